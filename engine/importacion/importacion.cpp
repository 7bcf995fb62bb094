#include "engine/importacion/importacion.h"

#include <algorithm>
#include <chrono>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/capturar.h"
#include "core/lectores/lote.h"
#include "core/texto.h"
#include "engine/bd/memoria_liberada.h"
#include "engine/importacion/lectura_adelantada.h"
#include "engine/importacion/torneos.h"
#include "engine/importacion/valores_fila.h"

namespace talvex {
namespace {

constexpr std::size_t kPrimerosErrores = 10;

struct HashRuta {
  std::size_t operator()(const std::filesystem::path& p) const { return std::filesystem::hash_value(p); }
};

std::string nombre_archivo(const std::filesystem::path& ruta) { return texto_ruta(ruta.filename()); }

}  // namespace

std::string texto_ruta(const std::filesystem::path& ruta) {
  const std::string& bytes = ruta.native();
  std::string texto;
  texto.reserve(bytes.size());
  std::string_view resto = bytes;
  while (!resto.empty()) {
    if (static_cast<unsigned char>(resto[0]) < 0x80) {
      texto += resto[0];
      resto.remove_prefix(1);
      continue;
    }
    std::size_t prefijo = 0;
    if (const std::size_t largo = secuencia_utf8(resto, prefijo)) {
      texto += resto.substr(0, largo);
      resto.remove_prefix(largo);
    } else {
      texto += "\xEF\xBF\xBD";
      resto.remove_prefix(prefijo);
    }
  }
  return texto;
}

Resultado<void> registrar_archivos(Conexion& con, std::span<const RegistroArchivo> registros) {
  if (registros.empty()) return {};
  // A path given twice keeps its last record, as one statement per file did; one statement may not
  // replace the same row twice.
  std::unordered_map<std::string_view, std::size_t> ultimo;
  for (std::size_t i = 0; i < registros.size(); ++i) ultimo[registros[i].ruta] = i;
  std::vector<const RegistroArchivo*> unicos;
  unicos.reserve(ultimo.size());
  for (std::size_t i = 0; i < registros.size(); ++i) {
    if (ultimo[registros[i].ruta] == i) unicos.push_back(&registros[i]);
  }

  auto tx = Transaccion::iniciar(con);
  if (!tx) return std::move(tx).fallo();
  // One appender and one statement: statements of a thousand rows each still cost most of a second per
  // 10,000 files under the connection lock.
  if (auto r = con.ejecutar("CREATE OR REPLACE TEMP TABLE archivos_leidos (ruta VARCHAR, tamano BIGINT, "
                            "modificado BIGINT)");
      !r) {
    return std::move(r).fallo();
  }
  {
    auto a = con.anexador("archivos_leidos");
    if (!a) return std::move(a).fallo();
    for (const RegistroArchivo* r : unicos) {
      if (auto hecho = a->valor(r->ruta).valor(r->tamano).valor(r->modificado).fin_fila(); !hecho)
        return hecho;
    }
    if (auto hecho = a->vaciar(); !hecho) return hecho;
  }
  if (auto r = con.ejecutar("INSERT OR REPLACE INTO archivos_importados SELECT ruta, tamano, modificado, "
                            "epoch(now())::BIGINT FROM archivos_leidos");
      !r) {
    return std::move(r).fallo();
  }
  if (auto r = con.ejecutar("DROP TABLE archivos_leidos"); !r) return std::move(r).fallo();
  return tx->confirmar();
}

namespace {

// Texts of one kind, in the order they are made: how many, and the first ones.
struct TextosError {
  std::uint64_t cuantos = 0;
  std::vector<std::string> primeros;

  void anadir(std::string texto) {
    ++cuantos;
    if (primeros.size() < kPrimerosErrores) primeros.push_back(std::move(texto));
  }
};

// The hand writer reports each slice on its own; the windows follow one story per phase over the whole
// call: the hands done of every slice so far, out of the hands of every slice so far, never going back.
class ProgresoDeTandas {
 public:
  explicit ProgresoDeTandas(EmisorProgreso& emisor) : emisor_(emisor) {}

  // The emitter of one slice's writer. It passes every event on (its clock moves a second a call), so
  // that the call's emitter alone thins them.
  EmisorProgreso de_tanda() {
    return EmisorProgreso(
        [this](const Progreso& p) { emisor_.emitir_progreso(p.fase, previas_ + p.hechos, previas_ + p.total); },
        [segundos = 0]() mutable { return EmisorProgreso::Instante{} + std::chrono::seconds(++segundos); });
  }

  void tanda_escrita(std::uint64_t manos) { previas_ += manos; }

 private:
  EmisorProgreso& emisor_;
  std::uint64_t previas_ = 0;
};

// Stores one slice, under the connection lock: its new balanced hands in one transaction, then its
// tournaments and the record of its files that could be read. Adds what it stored to `resumen`.
Resultado<void> guardar_tanda(Conexion& con, ResultadoLectura& lectura,
                              std::span<const RegistroArchivo> registros, EmisorProgreso& emisor,
                              CalculoFilas calcular, const OpcionesGuardado& opciones,
                              ResumenImportacion& resumen, TextosError& descuadres) {
  // Freed memory kept for a later report would add to the write's peak, and stay on top of the reading and
  // computing of the next slice.
  DevolucionInmediata devolucion_inmediata(con);
  // Hands are held back by their key (room and number): a hand of another room with the same number is
  // another hand.
  std::vector<std::string> claves;
  claves.reserve(lectura.manos.size());
  for (const Mano& m : lectura.manos) claves.push_back(clave_mano(m));
  std::vector<bool> descuadrada(lectura.manos.size(), false);
  if (!lectura.descuadres.empty()) {
    for (std::size_t i = 0; i < lectura.manos.size(); ++i)
      descuadrada[i] = !comprobar_bote(lectura.manos[i]).empty();
  }

  auto g = claves_guardadas(con, claves);
  if (!g) return std::move(g).fallo();
  const std::unordered_set<std::string> guardadas = std::move(*g);

  // The hands to write and their keys are moved to the front of the slice's own lists rather than copied.
  std::uint64_t sin_cuadrar = 0;
  std::size_t a_escribir = 0;
  for (std::size_t i = 0; i < lectura.manos.size(); ++i) {
    if (guardadas.contains(claves[i])) continue;
    if (descuadrada[i]) {
      descuadres.anadir("mano " + lectura.manos[i].id_mano + ": el bote no cuadra");
      ++sin_cuadrar;
      continue;
    }
    if (a_escribir != i) {
      lectura.manos[a_escribir] = std::move(lectura.manos[i]);
      claves[a_escribir] = std::move(claves[i]);
    }
    ++a_escribir;
  }
  const std::uint64_t leidas = lectura.manos.size();
  lectura.manos.resize(a_escribir);
  claves.resize(a_escribir);

  // Which hands are stored was asked once, above: the writer is told none of these is.
  auto escritas = guardar_manos_nuevas(con, lectura.manos, std::move(claves), {}, emisor, calcular, opciones);
  if (!escritas) return std::move(escritas).fallo();
  lectura.manos.clear();
  lectura.manos.shrink_to_fit();

  auto torneos = guardar_torneos(con, lectura.resumenes);
  if (!torneos) return std::move(torneos).fallo();

  if (auto r = registrar_archivos(con, registros); !r) return std::move(r).fallo();

  resumen.nuevas += escritas->escritas;
  resumen.repetidas += leidas - a_escribir - sin_cuadrar + escritas->omitidas;
  resumen.torneos_nuevos += *torneos;
  return {};
}

Resultado<ResumenImportacion> importar_sin_capturar(Estado& estado, std::vector<ArchivoImportar> archivos,
                                                    EmisorProgreso& emisor, CalculoFilas calcular,
                                                    const OpcionesGuardado& opciones, LimitesTanda limites) {
  std::vector<std::filesystem::path> rutas;
  rutas.reserve(archivos.size());
  for (const auto& a : archivos) rutas.push_back(a.ruta);
  LecturaAdelantada lectura(std::move(rutas), emisor, limites);
  ProgresoDeTandas progreso(emisor);
  // The next slice is read once a slice's hand_players rows are written, while its write ends.
  OpcionesGuardado opciones_tanda = opciones;
  opciones_tanda.tras_jugadores = [&lectura, antes = opciones.tras_jugadores] {
    if (antes) antes();
    lectura.adelantar();
  };

  ResumenImportacion resumen;
  TextosError errores;
  TextosError descuadres;
  std::size_t primero = 0;  // the slice's first file in `archivos`
  // One slice at a time is stored, the next one read (without the connection lock) while it ends; a failure
  // stops the import with the slices before it stored.
  do {
    ResultadoLectura tanda = lectura.siguiente();
    const std::span<const ArchivoImportar> suyos(archivos.data() + primero, tanda.archivos);
    primero += tanda.archivos;

    const std::unordered_set<std::filesystem::path, HashRuta> ilegibles(tanda.ilegibles.begin(),
                                                                        tanda.ilegibles.end());
    std::vector<RegistroArchivo> registros;
    for (const auto& a : suyos) {
      if (!a.registro || ilegibles.contains(a.ruta)) continue;
      registros.push_back({texto_ruta(a.ruta), a.registro->tamano, a.registro->modificado});
    }
    resumen.archivos += tanda.archivos;
    resumen.manos_leidas += tanda.manos.size();

    EmisorProgreso emisor_tanda = progreso.de_tanda();
    const std::uint64_t nuevas_antes = resumen.nuevas;
    {
      auto conexion = estado.conexion_bd.bloquear();
      if (!conexion) return base_no_disponible();
      // Caught under the lock: a write that ran out of memory has been rolled back, and the connection
      // serves on.
      auto escrito = capturar_fallo([&] {
        return guardar_tanda((*conexion)->conexion, tanda, registros, emisor_tanda, calcular, opciones_tanda,
                             resumen, descuadres);
      });
      if (!escrito) return std::move(escrito).fallo();
    }
    progreso.tanda_escrita(resumen.nuevas - nuevas_antes);
    for (const ErrorArchivo& e : tanda.errores) errores.anadir(nombre_archivo(e.ruta) + ": " + e.mensaje);
  } while (!lectura.terminada());

  // File errors first, then unbalanced hands, as one slice would give them whatever the slices.
  resumen.errores = errores.cuantos + descuadres.cuantos;
  resumen.primeros_errores = std::move(errores.primeros);
  for (std::string& texto : descuadres.primeros) {
    if (resumen.primeros_errores.size() == kPrimerosErrores) break;
    resumen.primeros_errores.push_back(std::move(texto));
  }
  return resumen;
}

}  // namespace

Resultado<ResumenImportacion> importar_archivos(Estado& estado, std::vector<ArchivoImportar> archivos,
                                                EmisorProgreso& emisor, CalculoFilas calcular,
                                                OpcionesGuardado opciones, LimitesTanda limites) {
  return capturar_fallo([&] {
    return importar_sin_capturar(estado, std::move(archivos), emisor, calcular, opciones, limites);
  });
}

}  // namespace talvex
