#include "engine/importacion/importacion.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/capturar.h"
#include "core/lectores/lote.h"
#include "core/texto.h"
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

Resultado<ResumenImportacion> importar_sin_capturar(Estado& estado, std::vector<ArchivoImportar> archivos,
                                                    EmisorProgreso& emisor, CalculoFilas calcular,
                                                    const OpcionesGuardado& opciones) {
  std::vector<std::filesystem::path> rutas;
  rutas.reserve(archivos.size());
  for (const auto& a : archivos) rutas.push_back(a.ruta);
  ResultadoLectura lectura = leer_historiales(std::move(rutas), emisor);

  const std::unordered_set<std::filesystem::path, HashRuta> ilegibles(lectura.ilegibles.begin(),
                                                                      lectura.ilegibles.end());
  std::vector<RegistroArchivo> registros;
  for (const auto& a : archivos) {
    if (!a.registro || ilegibles.contains(a.ruta)) continue;
    registros.push_back({texto_ruta(a.ruta), a.registro->tamano, a.registro->modificado});
  }
  archivos.clear();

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

  ResumenImportacion resumen;
  resumen.archivos = lectura.archivos;
  resumen.manos_leidas = lectura.manos.size();
  std::vector<std::string> textos_descuadre;
  {
    auto conexion = estado.conexion_bd.bloquear();
    if (!conexion) return base_no_disponible();
    Conexion& con = (*conexion)->conexion;
    // Caught under the lock: a write that ran out of memory has been rolled back, and the connection
    // serves on.
    auto escrito = capturar_fallo([&]() -> Resultado<void> {
      auto g = claves_guardadas(con, claves);
      if (!g) return std::move(g).fallo();
      const std::unordered_set<std::string> guardadas = std::move(*g);

      // The hands to write and their keys are moved to the front of the batch's own lists rather than
      // copied.
      std::size_t a_escribir = 0;
      for (std::size_t i = 0; i < lectura.manos.size(); ++i) {
        if (guardadas.contains(claves[i])) continue;
        if (descuadrada[i]) {
          textos_descuadre.push_back("mano " + lectura.manos[i].id_mano + ": el bote no cuadra");
          continue;
        }
        if (a_escribir != i) {
          lectura.manos[a_escribir] = std::move(lectura.manos[i]);
          claves[a_escribir] = std::move(claves[i]);
        }
        ++a_escribir;
      }
      lectura.manos.resize(a_escribir);
      claves.resize(a_escribir);

      // Which hands are stored was asked once, above: the writer is told none of these is.
      auto escritas =
          guardar_manos_nuevas(con, lectura.manos, std::move(claves), {}, emisor, calcular, opciones);
      if (!escritas) return std::move(escritas).fallo();
      resumen.nuevas = escritas->escritas;
      const std::uint64_t retenidas = resumen.manos_leidas - a_escribir - textos_descuadre.size();
      resumen.repetidas = retenidas + escritas->omitidas;
      lectura.manos.clear();

      auto torneos = guardar_torneos(con, lectura.resumenes);
      if (!torneos) return std::move(torneos).fallo();
      resumen.torneos_nuevos = *torneos;

      if (auto r = registrar_archivos(con, registros); !r) return std::move(r).fallo();
      return {};
    });
    if (!escrito) return std::move(escrito).fallo();
  }

  std::vector<std::string> errores;
  for (const ErrorArchivo& e : lectura.errores) errores.push_back(nombre_archivo(e.ruta) + ": " + e.mensaje);
  errores.insert(errores.end(), std::make_move_iterator(textos_descuadre.begin()),
                 std::make_move_iterator(textos_descuadre.end()));
  resumen.errores = errores.size();
  errores.resize(std::min(errores.size(), kPrimerosErrores));
  resumen.primeros_errores = std::move(errores);
  return resumen;
}

}  // namespace

Resultado<ResumenImportacion> importar_archivos(Estado& estado, std::vector<ArchivoImportar> archivos,
                                                EmisorProgreso& emisor, CalculoFilas calcular,
                                                OpcionesGuardado opciones) {
  return capturar_fallo(
      [&] { return importar_sin_capturar(estado, std::move(archivos), emisor, calcular, opciones); });
}

}  // namespace talvex
