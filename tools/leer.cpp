// talvex-dev leer: reads history files through the reader batch, as an import does, and prints one JSON
// line per hand, tournament summary, failure, unreadable file and unbalanced hand, then the counts.
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <vector>

#include "core/carta.h"
#include "core/lectores/listado.h"
#include "core/lectores/lote.h"
#include "core/mano.h"
#include "core/progreso.h"
#include "engine/importacion/resumen_importacion.h"
#include "tools/verbos.h"

namespace talvex::dev {
namespace {

using Json = nlohmann::ordered_json;

// The indent of -1 keeps each object on one line, so the output can be read line by line. Bytes
// that are not valid UTF-8 come out as the replacement character, where the library's default
// would throw.
void imprimir(const Json& linea) {
  // Names in the histories are the players' own text: never let one stop the output.
  const std::string texto = linea.dump(-1, ' ', false, Json::error_handler_t::replace);
  std::fwrite(texto.data(), 1, texto.size(), stdout);
  std::fputc('\n', stdout);
}

// An absent value is printed as null, which keeps the key in each line and tells "unknown" from a
// real 0.
Json opcional(const std::optional<std::int64_t>& valor) { return valor ? Json(*valor) : Json(); }

// The player arrays of a hand run in parallel: index i means the same player in `jugadores`,
// `aportado`, `devuelto`, `ganado`, `cartas` and `mostro`. The button and the hero are optional
// indexes into the same list and are printed as names, or null when absent.
Json json_mano(const std::string& archivo, const Mano& m) {
  auto nombre = [&](const std::optional<std::size_t>& i) {
    return i ? Json(m.jugadores[*i].nombre) : Json();
  };
  // Created as an array explicitly, here and for the other lists, because an empty one must print
  // as [] while a default value would print as null.
  Json jugadores = Json::array();
  for (std::size_t i = 0; i < m.jugadores.size(); ++i) {
    jugadores.push_back({{"nombre", m.jugadores[i].nombre},
                         {"asiento", m.jugadores[i].asiento},
                         {"stack", m.jugadores[i].stack},
                         {"aportado", m.aportado[i]},
                         {"devuelto", m.devuelto[i]},
                         {"ganado", m.ganado[i]},
                         {"cartas", texto_carta(m.cartas[i][0]) + texto_carta(m.cartas[i][1])},
                         {"mostro", m.mostro[i] != 0}});
  }
  Json board = Json::array();
  for (const Carta& c : m.board) board.push_back(texto_carta(c));
  Json acciones = Json::array();
  for (const Accion& a : m.acciones) {
    // A list whose elements are not all key and value pairs becomes an array, so an action is read
    // by position: street, player, type, amount, street total, all-in.
    acciones.push_back(
        {palabra_calle(a.calle), a.jugador, palabra_tipo(a.tipo), a.importe, a.total_calle, a.all_in});
  }
  return Json{{"archivo", archivo},
              {"hand_key", clave_mano(m)},
              {"mesa", m.mesa},
              {"max_jugadores", m.max_jugadores},
              {"torneo", m.id_torneo ? Json(*m.id_torneo) : Json()},
              {"buyin", opcional(m.buyin)},
              {"inicio_utc", m.inicio_utc},
              {"sb", m.sb},
              {"bb", m.bb},
              {"ante", m.ante},
              {"boton", nombre(m.boton)},
              {"heroe", nombre(m.heroe)},
              {"jugadores", std::move(jugadores)},
              {"board", std::move(board)},
              {"bote", m.bote},
              {"rake", m.rake},
              {"acciones", std::move(acciones)}};
}

// The fields sit under a single "resumen" key, which tells this line from that of a hand.
Json json_resumen(const ResumenTorneo& t) {
  Json jugadores = Json::array();
  for (const auto& j : t.jugadores)
    jugadores.push_back({{"jugador", j.jugador}, {"premio", j.premio}, {"puesto", j.puesto}});
  return Json{{"resumen",
               {{"sala", t.sala},
                {"id_torneo", t.id_torneo},
                {"tipo_mesa", t.tipo_mesa},
                {"tipo_torneo", t.tipo_torneo},
                {"inicio_utc", opcional(t.inicio_utc)},
                {"fin_utc", opcional(t.fin_utc)},
                {"buyin", t.buyin},
                {"fee", t.fee},
                {"bote", t.bote},
                {"num_jugadores", t.num_jugadores},
                {"jugadores", std::move(jugadores)}}}};
}

Json json_descuadre(const ManoDescuadrada& d) {
  Json codigos = Json::array();
  for (const auto& h : d.descuadres) codigos.push_back({h.codigo, h.valor_a, h.valor_b});
  return Json{{"archivo", d.ruta.string()}, {"descuadre", d.id_mano}, {"codigos", std::move(codigos)}};
}

}  // namespace

// Gathers all the paths first, reads them in one batch and then prints the results by kind. It
// returns 2 for no input, 1 if some folder could not be listed and 0 otherwise; unreadable files
// are reported in the output and do not change the code.
int leer(std::span<const std::string_view> args) {
  bool progreso = false;
  std::vector<std::filesystem::path> rutas;
  int salida = 0;
  for (std::string_view arg : args) {
    if (arg == "--progreso") {
      progreso = true;
      continue;
    }
    const std::filesystem::path ruta(arg);
    std::error_code error;
    // With the error_code overload a missing path gives false and does not throw. It is therefore
    // added as a file, and the reader reports it as unreadable.
    if (!std::filesystem::is_directory(ruta, error)) {
      rutas.push_back(ruta);
      continue;
    }
    auto archivos = listar_historiales(ruta);
    if (!archivos) {
      std::fprintf(stderr, "%s: %s\n", ruta.c_str(), archivos.error().c_str());
      // The failure is remembered and the remaining arguments are still read, unlike in
      // `importar`, which stops at the first folder it cannot list.
      salida = 1;
      continue;
    }
    for (ArchivoHistorial& archivo : *archivos) rutas.push_back(std::move(archivo.ruta));
  }
  // A folder that failed to list has already been reported, so that case goes on to print its
  // counts and return 1. An empty folder on its own does end here.
  if (rutas.empty() && salida == 0) {
    std::fprintf(stderr, "uso: talvex-dev leer [--progreso] ARCHIVO|CARPETA...\n");
    return 2;
  }

  // The reader is given an emitter in any case; without the option its events are dropped. Reading
  // is over before the first result is printed, so progress lines come ahead of them.
  EmisorProgreso emisor([progreso](const Progreso& p) {
    if (progreso) imprimir(json_progreso(p));
  });
  const ResultadoLectura r = leer_historiales(rutas, emisor);

  // `archivo_de_mano` holds positions in `rutas`, so that list must not be changed or reordered
  // after the read.
  for (std::size_t i = 0; i < r.manos.size(); ++i)
    imprimir(json_mano(rutas[r.archivo_de_mano[i]].string(), r.manos[i]));
  for (const auto& t : r.resumenes) imprimir(json_resumen(t));
  for (const auto& e : r.errores) {
    imprimir(Json{{"archivo", e.ruta.string()}, {"error", e.mensaje}, {"clase", palabra_clase(e.clase)}});
  }
  // An unreadable file has two lines: one among the errors, with its message and class, and this
  // one.
  for (const auto& ruta : r.ilegibles) imprimir(Json{{"ilegible", ruta.string()}});
  for (const auto& d : r.descuadres) imprimir(json_descuadre(d));
  // The counts close the output, so a caller can take the last line alone. Repeated, unfinished
  // and unplayed hands and other games appear only here.
  imprimir(Json{{"archivos", r.archivos},
                {"manos", r.manos.size()},
                {"resumenes", r.resumenes.size()},
                {"errores", r.errores.size()},
                {"ilegibles", r.ilegibles.size()},
                {"descuadres", r.descuadres.size()},
                {"repetidas", r.repetidas},
                {"otrosJuegos", r.otros_juegos},
                {"sinTerminar", r.sin_terminar},
                {"noJugadas", r.no_jugadas}});
  return salida;
}

}  // namespace talvex::dev
