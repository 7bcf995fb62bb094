// talvex-dev leer: reads history files (PokerStars, iPoker XML sessions and text) and prints one JSON line
// per hand, per tournament summary or per failure, then a count.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "core/carta.h"
#include "core/lectores/ipoker.h"
#include "core/lectores/ipoker_xml.h"
#include "core/lectores/listado.h"
#include "core/lectores/lote.h"
#include "core/lectores/pokerstars.h"
#include "core/texto.h"
#include "tools/verbos.h"

namespace talvex::dev {
namespace {

using Json = nlohmann::ordered_json;

struct Cuenta {
  std::uint64_t archivos = 0;
  std::uint64_t manos = 0;
  std::uint64_t errores = 0;
};

void imprimir(const Json& linea) {
  // Names in the histories are the players' own text: never let one stop the output.
  const std::string texto = linea.dump(-1, ' ', false, Json::error_handler_t::replace);
  std::fwrite(texto.data(), 1, texto.size(), stdout);
  std::fputc('\n', stdout);
}

void imprimir_error(Cuenta& cuenta, const std::string& archivo, const std::string& mensaje) {
  ++cuenta.errores;
  imprimir(Json{{"archivo", archivo}, {"error", mensaje}});
}

std::string texto_error(const ErrorLectura& e) {
  const std::string lugar = "linea " + std::to_string(e.linea) + ": " + e.mensaje;
  return e.id_mano ? "mano " + *e.id_mano + ", " + lugar : lugar;
}

Json json_mano(const std::string& archivo, const Mano& m) {
  auto nombre = [&](const std::optional<std::size_t>& i) {
    return i ? Json(m.jugadores[*i].nombre) : Json();
  };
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
    acciones.push_back(
        {palabra_calle(a.calle), a.jugador, palabra_tipo(a.tipo), a.importe, a.total_calle, a.all_in});
  }
  return Json{{"archivo", archivo},
              {"hand_key", std::string(palabra_sala(m.sala)) + ":" + m.id_mano},
              {"mesa", m.mesa},
              {"max_jugadores", m.max_jugadores},
              {"torneo", m.id_torneo ? Json(*m.id_torneo) : Json()},
              {"buyin", m.buyin ? Json(*m.buyin) : Json()},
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

Json json_resumen(const std::string& archivo, const ResumenTorneo& r) {
  auto opcional = [](const std::optional<std::int64_t>& v) { return v ? Json(*v) : Json(); };
  Json jugadores = Json::array();
  for (const JugadorTorneo& j : r.jugadores) {
    jugadores.push_back({{"jugador", j.jugador}, {"premio", j.premio}, {"puesto", j.puesto}});
  }
  return Json{{"archivo", archivo},
              {"resumen",
               {{"sala", r.sala},
                {"id_torneo", r.id_torneo},
                {"tipo_mesa", r.tipo_mesa},
                {"inicio_utc", opcional(r.inicio_utc)},
                {"fin_utc", opcional(r.fin_utc)},
                {"buyin", r.buyin},
                {"fee", r.fee},
                {"bote", r.bote},
                {"num_jugadores", r.num_jugadores},
                {"jugadores", std::move(jugadores)}}}};
}

bool es_utf8(std::string_view texto) {
  std::size_t i = 0;
  while (i < texto.size()) {
    const auto b = static_cast<unsigned char>(texto[i]);
    std::size_t largo = 0;
    char32_t minimo = 0;
    char32_t c = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      largo = 2, minimo = 0x80, c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      largo = 3, minimo = 0x800, c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      largo = 4, minimo = 0x10000, c = b & 0x07;
    } else {
      return false;
    }
    if (i + largo > texto.size()) return false;
    for (std::size_t k = 1; k < largo; ++k) {
      const auto s = static_cast<unsigned char>(texto[i + k]);
      if ((s & 0xC0) != 0x80) return false;
      c = (c << 6) | (s & 0x3F);
    }
    if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += largo;
  }
  return true;
}

void leer_archivo(const std::filesystem::path& ruta, Cuenta& cuenta) {
  ++cuenta.archivos;
  const std::string archivo = ruta.string();
  std::ifstream entrada(ruta, std::ios::binary);
  std::ostringstream contenido;
  if (entrada) contenido << entrada.rdbuf();
  if (!entrada || entrada.bad()) {
    imprimir_error(cuenta, archivo,
                   "no se puede leer: " + std::error_code(errno, std::generic_category()).message());
    return;
  }
  const std::string texto = std::move(contenido).str();
  if (!es_utf8(texto)) {
    imprimir_error(cuenta, archivo, "no se puede leer: stream did not contain valid UTF-8");
    return;
  }
  auto anotar = [&](const std::variant<Mano, ErrorLectura>& resultado) {
    if (const auto* mano = std::get_if<Mano>(&resultado)) {
      ++cuenta.manos;
      imprimir(json_mano(archivo, *mano));
    } else {
      imprimir_error(cuenta, archivo, texto_error(std::get<ErrorLectura>(resultado)));
    }
  };
  switch (detectar_formato(texto)) {
    case Formato::pokerstars:
      for (const auto& resultado : leer_mano_pokerstars(texto)) anotar(resultado);
      break;
    case Formato::sesion_xml: {
      const SesionIpoker sesion = leer_sesion_ipoker_xml(texto);
      for (const auto& resultado : sesion.manos) anotar(resultado);
      if (sesion.resumen) imprimir(json_resumen(archivo, *sesion.resumen));
      break;
    }
    case Formato::ipoker_texto:
      for (const Bloque& bloque : partir_bloques(texto)) anotar(leer_mano_ipoker(bloque));
      break;
    default:
      imprimir_error(cuenta, archivo, "formato de historial desconocido");
      break;
  }
}

}  // namespace

int leer(std::span<const std::string_view> args) {
  if (args.empty()) {
    std::fprintf(stderr, "uso: talvex-dev leer ARCHIVO|CARPETA...\n");
    return 2;
  }
  Cuenta cuenta;
  int salida = 0;
  for (std::string_view arg : args) {
    const std::filesystem::path ruta(arg);
    std::error_code error;
    if (!std::filesystem::is_directory(ruta, error)) {
      leer_archivo(ruta, cuenta);
      continue;
    }
    auto archivos = listar_historiales(ruta);
    if (!archivos) {
      std::fprintf(stderr, "%s: %s\n", ruta.c_str(), archivos.error().c_str());
      salida = 1;
      continue;
    }
    for (const ArchivoHistorial& archivo : *archivos) leer_archivo(archivo.ruta, cuenta);
  }
  imprimir(Json{{"archivos", cuenta.archivos}, {"manos", cuenta.manos}, {"errores", cuenta.errores}});
  return salida;
}

}  // namespace talvex::dev
