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
        [this](const Progreso& p) {
          emisor_.emitir_progreso(p.fase, previas_ + p.hechos, previas_ + p.total);
        },
        [segundos = 0]() mutable { return EmisorProgreso::Instante{} + std::chrono::seconds(++segundos); });
  }

  void tanda_escrita(std::uint64_t manos) { previas_ += manos; }

 private:
  EmisorProgreso& emisor_;
  std::uint64_t previas_ = 0;
};

// A hand whose amounts do not add up and that is not stored: the file it came from (its index in the import's
// list) and its text.
struct SinCuadrar {
  std::size_t archivo = 0;
  std::string texto;
};

// Stores one slice, under the connection lock: its new balanced hands in one transaction, then its
// tournaments and the record of its files that could be read. Adds what it stored to `resumen`, and the
// hands it held back because they do not add up to `sin_cuadrar`.
Resultado<void> guardar_tanda(Conexion& con, ResultadoLectura& lectura,
                              std::span<const RegistroArchivo> registros, EmisorProgreso& emisor,
                              CalculoFilas calcular, const OpcionesGuardado& opciones,
                              ResumenImportacion& resumen, std::vector<SinCuadrar>& sin_cuadrar) {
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
  const std::size_t sin_cuadrar_antes = sin_cuadrar.size();
  std::size_t a_escribir = 0;
  for (std::size_t i = 0; i < lectura.manos.size(); ++i) {
    if (guardadas.contains(claves[i])) continue;
    if (descuadrada[i]) {
      sin_cuadrar.push_back(
          {lectura.archivo_de_mano[i], "mano " + lectura.manos[i].id_mano + ": el bote no cuadra"});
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

  auto torneos = guardar_torneos(con, lectura.resumenes, lectura.pasos);
  if (!torneos) return std::move(torneos).fallo();

  if (auto r = registrar_archivos(con, registros); !r) return std::move(r).fallo();

  resumen.nuevas += escritas->escritas;
  resumen.repetidas += leidas - a_escribir - (sin_cuadrar.size() - sin_cuadrar_antes) + escritas->omitidas;
  resumen.torneos_nuevos += *torneos;
  return {};
}

// The slice's part of the report: its counts, and what it left out file by file, those the reader gave before
// the hands of the same file whose amounts do not add up. Every count leads to its lines: a game left
// unfinished is listed so that a crashed session is found, hands of other games and games nobody played so
// that the player sees which files hold them.
void informar_tanda(InformeImportacion& informe, const ResultadoLectura& tanda,
                    std::span<const ArchivoImportar> suyos, std::size_t primero,
                    const std::vector<SinCuadrar>& sin_cuadrar) {
  informe.archivos += tanda.archivos;
  informe.otros_juegos += tanda.otros_juegos;
  informe.sin_terminar += tanda.sin_terminar;
  informe.no_jugadas += tanda.no_jugadas;
  informe.fallidas += sin_cuadrar.size();
  // A file holds one summary, and its errors come together: a run of finishers left out is one summary.
  const std::filesystem::path* resumen_con_omitidos = nullptr;
  const auto anotar = [&](const ErrorArchivo& error) {
    switch (error.clase) {
      case ClaseError::fallo:
        ++informe.fallidas;
        break;
      case ClaseError::resumen:
        ++informe.resumenes_fallidos;
        break;
      case ClaseError::jugador_omitido:
        ++informe.jugadores_omitidos;
        if (resumen_con_omitidos == nullptr || *resumen_con_omitidos != error.ruta) {
          ++informe.resumenes_con_omitidos;
          resumen_con_omitidos = &error.ruta;
        }
        break;
      case ClaseError::ilegible:
        ++informe.ilegibles;
        break;
      case ClaseError::desconocido:
        ++informe.otras_salas;
        break;
      case ClaseError::sin_terminar:
        break;
      case ClaseError::otro_juego:
      case ClaseError::no_jugada:
        informe.anadir_aviso(texto_ruta(error.ruta), error.mensaje);
        return;
    }
    informe.anadir_fallo(texto_ruta(error.ruta), error.mensaje);
  };
  // The reader's errors come file by file in the slice's order, as do the hands held back.
  std::size_t e = 0;
  std::size_t d = 0;
  for (std::size_t k = 0; k < suyos.size(); ++k) {
    for (; e < tanda.errores.size() && tanda.errores[e].ruta == suyos[k].ruta; ++e) anotar(tanda.errores[e]);
    for (; d < sin_cuadrar.size() && sin_cuadrar[d].archivo == primero + k; ++d) {
      informe.anadir_fallo(texto_ruta(suyos[k].ruta), sin_cuadrar[d].texto);
    }
  }
  for (; e < tanda.errores.size(); ++e) anotar(tanda.errores[e]);
}

Resultado<ImportacionHecha> importar_sin_capturar(Estado& estado, std::vector<ArchivoImportar> archivos,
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
  InformeImportacion informe;
  TextosError errores;
  TextosError descuadres;
  std::size_t primero = 0;  // the slice's first file in `archivos`
  // One slice at a time is stored, the next one read (without the connection lock) while it ends; a failure
  // stops the import with the slices before it stored.
  do {
    ResultadoLectura tanda = lectura.siguiente();
    const std::span<const ArchivoImportar> suyos(archivos.data() + primero, tanda.archivos);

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
    std::vector<SinCuadrar> sin_cuadrar;
    {
      auto conexion = estado.conexion_bd.bloquear();
      if (!conexion) return base_no_disponible();
      // Caught under the lock: a write that ran out of memory has been rolled back, and the connection
      // serves on.
      auto escrito = capturar_fallo([&] {
        return guardar_tanda((*conexion)->conexion, tanda, registros, emisor_tanda, calcular, opciones_tanda,
                             resumen, sin_cuadrar);
      });
      if (!escrito) return std::move(escrito).fallo();
    }
    progreso.tanda_escrita(resumen.nuevas - nuevas_antes);
    // A game left for later and a game nobody played are no errors: one is read once complete, the other
    // holds nothing to store.
    for (const ErrorArchivo& e : tanda.errores) {
      if (e.clase != ClaseError::sin_terminar && e.clase != ClaseError::no_jugada)
        errores.anadir(nombre_archivo(e.ruta) + ": " + e.mensaje);
    }
    for (const SinCuadrar& s : sin_cuadrar) descuadres.anadir(s.texto);
    informar_tanda(informe, tanda, suyos, primero, sin_cuadrar);
    primero += tanda.archivos;
  } while (!lectura.terminada());

  // File errors first, then unbalanced hands, as one slice would give them whatever the slices.
  resumen.errores = errores.cuantos + descuadres.cuantos;
  resumen.primeros_errores = std::move(errores.primeros);
  for (std::string& texto : descuadres.primeros) {
    if (resumen.primeros_errores.size() == kPrimerosErrores) break;
    resumen.primeros_errores.push_back(std::move(texto));
  }
  informe.nuevas = resumen.nuevas;
  informe.repetidas = resumen.repetidas;
  informe.torneos_nuevos = resumen.torneos_nuevos;
  return ImportacionHecha{std::move(resumen), std::move(informe)};
}

}  // namespace

Resultado<ImportacionHecha> importar_con_informe(Estado& estado, std::vector<ArchivoImportar> archivos,
                                                 EmisorProgreso& emisor, CalculoFilas calcular,
                                                 OpcionesGuardado opciones, LimitesTanda limites) {
  return capturar_fallo([&] {
    return importar_sin_capturar(estado, std::move(archivos), emisor, calcular, opciones, limites);
  });
}

Resultado<ResumenImportacion> importar_archivos(Estado& estado, std::vector<ArchivoImportar> archivos,
                                                EmisorProgreso& emisor, CalculoFilas calcular,
                                                OpcionesGuardado opciones, LimitesTanda limites) {
  auto hecha =
      importar_con_informe(estado, std::move(archivos), emisor, calcular, std::move(opciones), limites);
  if (!hecha) return std::move(hecha).fallo();
  return std::move(hecha->resumen);
}

}  // namespace talvex
