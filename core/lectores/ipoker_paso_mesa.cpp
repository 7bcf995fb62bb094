#include "core/lectores/ipoker_paso_mesa.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/aritmetica.h"
#include "core/lectores/nodos_ipoker.h"
#include "core/texto.h"

namespace talvex {
namespace {

// A seat of a game as it is written, and what its player put in.
struct Sentado {
  std::string_view nombre;
  std::int64_t fichas = 0;
  std::int64_t gana = 0;
  std::int64_t puesto = 0;
  std::int64_t en_calle = 0;  // antes excluded
};

// The seats with a name; none when one's chips or win do not read.
std::optional<std::vector<Sentado>> sentados(xml::Nodo general) {
  auto jugadores = hijo(general, "players");
  if (!jugadores) return std::nullopt;
  std::vector<Sentado> asientos;
  for (xml::Nodo jugador : jugadores->hijos()) {
    if (!jugador.es_elemento() || jugador.nombre() != "player") continue;
    const std::string_view nombre = jugador.atributo("name").value_or("");
    if (nombre.empty()) continue;
    auto fichas = leer_importe(jugador.atributo("chips").value_or(""));
    auto gana = leer_importe(jugador.atributo("win").value_or(""));
    if (!fichas || !gana) return std::nullopt;
    asientos.push_back({nombre, *fichas, *gana});
  }
  return asientos;
}

// Books what each seat put in, round by round in the order of their numbers: blinds, antes, calls, bets and
// all-ins by their amount, a raise ("23") up to its amount, the player's new total on the street. The posts
// (round 0) and the preflop betting (round 1) are one street. False for an action it cannot book.
bool anotar_aportes(xml::Nodo juego, std::vector<Sentado>& asientos) {
  std::vector<std::pair<std::uint8_t, xml::Nodo>> rondas;
  for (xml::Nodo ronda : juego.hijos()) {
    if (!ronda.es_elemento() || ronda.nombre() != "round") continue;
    auto numero = leer_u8(ronda.atributo("no").value_or(""));
    if (!numero) return false;
    rondas.emplace_back(*numero, ronda);
  }
  std::stable_sort(rondas.begin(), rondas.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [numero, ronda] : rondas) {
    if (numero >= 2) {
      for (Sentado& s : asientos) s.en_calle = 0;
    }
    for (xml::Nodo accion : ronda.hijos()) {
      if (!accion.es_elemento() || accion.nombre() != "action") continue;
      const std::string_view nombre = accion.atributo("player").value_or("");
      auto s = std::find_if(asientos.begin(), asientos.end(),
                            [&](const Sentado& a) { return a.nombre == nombre; });
      auto suma = leer_importe(accion.atributo("sum").value_or(""));
      if (s == asientos.end() || !suma) return false;
      const std::string_view tipo = accion.atributo("type").value_or("");
      std::int64_t pone = 0;
      if (tipo == "23") {
        pone = *suma - s->en_calle;
        if (pone < 0) return false;
        s->en_calle = *suma;
      } else if (tipo == "1" || tipo == "2" || tipo == "3" || tipo == "5" || tipo == "7") {
        pone = *suma;
        if (!sumar_en(s->en_calle, pone)) return false;
      } else if (tipo == "15") {
        pone = *suma;
      } else if (tipo != "0" && tipo != "4" && !((tipo == "8" || tipo == "9") && *suma == 0)) {
        return false;
      }
      if (!sumar_en(s->puesto, pone)) return false;
    }
  }
  return true;
}

// What the owner had after a game whose hand did not read, from its amounts as written: his chips, less
// what he put in, plus his win, and plus what of his bet nobody called where the wins leave it out (a
// client pays it inside the win or apart; the wins add up to the pot one way or the other). None when they
// add up neither way.
std::optional<std::int64_t> fichas_tras_juego(xml::Nodo juego, std::vector<Sentado>& asientos,
                                              std::size_t dueno) {
  if (!anotar_aportes(juego, asientos)) return std::nullopt;
  std::int64_t puesto = 0, ganado = 0, mayor = 0, segundo = 0;
  for (const Sentado& s : asientos) {
    if (!sumar_en(puesto, s.puesto) || !sumar_en(ganado, s.gana)) return std::nullopt;
    segundo = std::max(segundo, std::min(mayor, s.puesto));
    mayor = std::max(mayor, s.puesto);
  }
  const Sentado& yo = asientos[dueno];
  std::int64_t devuelto = 0;
  if (ganado != puesto) {
    if (sumar(ganado, mayor - segundo) != puesto) return std::nullopt;
    if (yo.puesto == mayor) devuelto = mayor - segundo;
  }
  auto queda = restar(yo.fichas, yo.puesto);
  if (!queda || !sumar_en(*queda, yo.gana) || !sumar_en(*queda, devuelto)) return std::nullopt;
  return queda;
}

// His chips after a hand that read: his stack less what stayed in the pot, plus what he won.
std::optional<std::int64_t> fichas_tras_mano(const Mano& mano, std::size_t i) {
  auto queda = restar(mano.jugadores[i].stack, mano.aportado[i]);
  if (!queda || !sumar_en(*queda, mano.devuelto[i]) || !sumar_en(*queda, mano.ganado[i])) return std::nullopt;
  return queda;
}

}  // namespace

std::optional<JuegoDelDueno> juego_del_dueno(xml::Nodo juego, std::string_view dueno,
                                             const std::variant<Mano, ErrorLectura>& leido) {
  auto general = hijo(juego, "general");
  if (!general) return std::nullopt;
  auto inicio = leer_fecha_ipoker(texto_hijo(*general, "startdate").value_or(""));
  auto asientos = inicio ? sentados(*general) : std::nullopt;
  if (!asientos) return std::nullopt;
  const auto suyo =
      std::find_if(asientos->begin(), asientos->end(), [&](const Sentado& s) { return s.nombre == dueno; });
  if (suyo == asientos->end()) return std::nullopt;

  // A list of players cut short by broken markup tells what he had at the start, nothing of the others.
  const bool completos = hijo(*general, "players")->cerrado();
  JuegoDelDueno visto;
  visto.inicio = *inicio;
  visto.al_empezar = suyo->fichas;
  visto.todos_iguales =
      completos && asientos->size() >= 2 && std::all_of(asientos->begin(), asientos->end(),
                                           [&](const Sentado& s) { return s.fichas == suyo->fichas; });
  if (const auto* mano = std::get_if<Mano>(&leido)) {
    const auto i = std::find_if(mano->jugadores.begin(), mano->jugadores.end(),
                                [&](const JugadorMano& j) { return j.nombre == dueno; });
    // A seat that took no part is no player of the hand: he left with what he had.
    visto.al_acabar = i == mano->jugadores.end()
                          ? suyo->fichas
                          : fichas_tras_mano(*mano, static_cast<std::size_t>(i - mano->jugadores.begin()));
    if (mano->bb > 0) visto.ciega = mano->bb;
  } else {
    if (completos)
      visto.al_acabar = fichas_tras_juego(juego, *asientos, static_cast<std::size_t>(suyo - asientos->begin()));
    visto.ciega = leer_importe(texto_hijo(*general, "bigblind").value_or(""));
  }
  return visto;
}

void anadir_juego(PasoPorMesa& paso, const JuegoDelDueno& juego) {
  if (paso.juegos == 0 || juego.inicio < paso.primera) {
    paso.primera = juego.inicio;
    paso.al_llegar = juego.al_empezar;
    paso.empieza = juego.todos_iguales;
    paso.ciega_al_llegar = juego.ciega;
  }
  const bool sin_salida = juego.roto && !juego.al_acabar && paso.juegos > 0;
  if (!sin_salida && (paso.juegos == 0 || juego.inicio >= paso.ultima)) {
    paso.ultima = juego.inicio;
    paso.al_irse = juego.al_acabar;
    paso.ciega_al_irse = juego.ciega;
  }
  ++paso.juegos;
}

}  // namespace talvex
