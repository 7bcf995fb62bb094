#include "core/lectores/pokerstars.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "core/aritmetica.h"
#include "core/calendario.h"
#include "core/constructor_mano.h"
#include "core/lectores/ingles.h"
#include "core/lectores/tamano_mesa.h"
#include "core/texto.h"

namespace talvex {
namespace {

constexpr std::int64_t kHora = 3600;
constexpr std::int64_t kDia = 86400;

// Summer time applies when `candidato`, the local time read with the summer offset, falls in
// [inicio, fin) of its own year; otherwise the winter offset does.
std::optional<std::int64_t> con_horario_de_verano(std::int64_t local, std::int64_t verano,
                                                  std::int64_t invierno, bool europeo) {
  auto candidato = sumar(local, verano);
  if (!candidato) return std::nullopt;
  const std::int64_t anio = anio_de(*candidato);
  const auto domingos = domingos_de_verano(anio, europeo ? ZonaVerano::europa : ZonaVerano::norteamerica);
  if (!domingos) return std::nullopt;
  // At 01:00 UTC in Europe; at 02:00 local in New York (07:00 UTC in March, 06:00 in November).
  const auto inicio = sumar(domingos->empieza, europeo ? kHora : 7 * kHora);
  const auto fin = sumar(domingos->acaba, europeo ? kHora : 6 * kHora);
  if (!inicio || !fin) return std::nullopt;
  if (*candidato >= *inicio && *candidato < *fin) return candidato;
  return sumar(local, invierno);
}

// A player coming, going, sitting out, losing his connection or chatting: the table's news, which move
// no chips. PokerStars writes them for players left out of the seat list too (those sitting out, those
// waiting for the button), so the name is whatever comes before the fixed words: that name, when the line
// is one.
std::optional<std::string_view> aviso_de_mesa(std::string_view linea) {
  static constexpr std::string_view kFinales[] = {
      " leaves the table",
      ": sits out",
      ": is sitting out",
      " is sitting out",
      " has returned",
      " is connected",
      " is disconnected",
      " has timed out",
      " has timed out while disconnected",
      " has timed out while being disconnected",
      " will be allowed to play after the button",
      " was removed from the table for failing to post",
  };
  auto nombre = [](std::string_view texto, bool forma) -> std::optional<std::string_view> {
    if (!forma || texto.empty()) return std::nullopt;
    return texto;
  };
  for (std::string_view final : kFinales) {
    if (auto quien = sin_final(linea, final)) return nombre(*quien, true);
  }
  if (auto llegada = partir_en_ultimo(linea, " joins the table at seat #"))
    return nombre(llegada->first, leer_u8(llegada->second).has_value());
  // 'Bob said, "nh"': whatever the chat holds, quotes included.
  if (auto charla = partir_en_primero(linea, " said, \""))
    return nombre(charla->first, charla->second.ends_with('"'));
  return std::nullopt;
}

// The amount of a line that moves no chips is never used: one too large for 64 bits passes like any
// other, its integer part cut to what can be read.
bool es_importe_ignorado(std::string_view texto) {
  std::string legible;
  std::size_t cifras = 0;
  bool fraccion = false;
  for (char c : texto) {
    fraccion = fraccion || c == '.';
    if (!fraccion && es_digito_ascii(c) && ++cifras > 15) continue;
    legible += c;
  }
  return leer_importe(legible).has_value();
}

// The blinds before the currency code, as in '$0.01/$0.02 USD'; the rupees' word keeps its space, as in
// 'Rs. 10/Rs. 20 INR'.
std::string_view sin_codigo_de_moneda(std::string_view ciegas) {
  std::size_t espacio = ciegas.find(' ');
  while (espacio != std::string_view::npos && ciegas.substr(0, espacio).ends_with("Rs."))
    espacio = ciegas.find(' ', espacio + 1);
  return ciegas.substr(0, espacio);
}

// The pot line with the rupees' word joined to its amounts ('Rs. 40' as 'Rs.40'), since the line is cut
// at its spaces.
std::string sin_espacio_de_rupias(std::string_view texto) {
  std::string junto;
  while (!texto.empty()) {
    if (quitar_prefijo(texto, "Rs. ") || quitar_prefijo(texto, "Rs.\u00a0")) {
      junto += "Rs.";
      continue;
    }
    junto += texto.front();
    texto.remove_prefix(1);
  }
  return junto;
}

// Drops the end of 'Bob (1500 in chips) out of hand (moved from another table into small blind)', a
// player seated but not dealt in, and tells whether it was there.
bool quitar_fuera_de_la_mano(std::string_view& resto) {
  auto partes = partir_en_ultimo(resto, ") out of hand");
  if (!partes) return false;
  const std::string_view motivo = partes->second;
  if (!motivo.empty() && !(motivo.starts_with(" (") && motivo.ends_with(')'))) return false;
  resto = resto.substr(0, partes->first.size() + 1);
  return true;
}

enum class SeccionPokerStars { previa, juego, resumen };

struct ImporteJugador {
  std::size_t jugador;
  std::int64_t importe;
};

// One block of lines read into a hand; every step fails with the message of the hand's rejection.
class LectorPokerStars {
 public:
  Resultado<void> leer_cabecera(std::string_view linea);
  Resultado<void> leer_linea(std::string_view linea);
  // No hand, and no failure, for a game nobody played.
  Resultado<std::optional<Mano>> terminar();

  // The hand number once the header has given it, for the error of a later step.
  const std::string& id_mano() const { return cabecera_.id_mano; }
  // What kind of refusal a failed step was.
  Rechazo rechazo() const { return rechazo_; }
  // What the hand tells about its table's size, once its lines are read.
  IndiciosTamano indicios_tamano(std::size_t indice) const {
    return {indice, tamano_por_asientos_ ? std::nullopt : cabecera_.max_jugadores,
            tamano_en_nombre(cabecera_.mesa), asientos_};
  }

 private:
  Resultado<void> leer_fecha_cabecera(std::string_view fecha);
  Resultado<void> leer_juego(std::string_view juego);
  Resultado<void> leer_separador(std::string_view linea);
  Resultado<void> leer_mesa(std::string_view texto);
  Resultado<void> leer_asiento(std::string_view texto);
  Resultado<void> leer_devolucion(std::string_view linea, std::string_view resto);
  Resultado<void> leer_linea_jugador(std::string_view linea);
  Resultado<void> leer_linea_con_nombre(std::string_view linea, std::size_t jugador, bool con_dos_puntos,
                                        std::string_view resto);
  Resultado<void> leer_accion_jugador(std::size_t jugador, std::string_view resto);
  Resultado<void> leer_otra_linea(std::string_view linea, std::size_t jugador, std::string_view resto);
  Resultado<Lectura> leer_ciegas_juntas(std::size_t jugador, std::string_view texto);
  bool es_jugador_con_accion(std::string_view texto) const;
  std::vector<std::int64_t> no_igualado() const;
  bool es_recompensa(std::string_view resto) const;
  static bool es_recompra(std::string_view resto);

  CabeceraMano cabecera_;
  ManoEnCurso mano_;
  SeccionPokerStars seccion_ = SeccionPokerStars::previa;
  bool tamano_por_asientos_ = false;  // the table line did not say the size
  AsientosMesa asientos_;             // of every seat line, players out of the hand included
  std::vector<ImporteJugador> devoluciones_;
  std::vector<ImporteJugador> muertas_;  // dead money of the posts of both blinds
  Rechazo rechazo_ = Rechazo::Invalida;
};

// What follows "PokerStars Hand #", "PokerStars Game #" (until 2010), "PokerStars Zoom Hand #" or
// "PokerStars Home Game Hand #".
std::optional<std::string_view> tras_inicio_de_mano(std::string_view linea) {
  if (!quitar_prefijo(linea, "PokerStars ")) return std::nullopt;
  if (!quitar_prefijo(linea, "Zoom ")) quitar_prefijo(linea, "Home Game ");
  if (quitar_prefijo(linea, "Hand #") || quitar_prefijo(linea, "Game #")) return linea;
  return std::nullopt;
}

// Until 2008 the date and the time were apart, the zone in parentheses: 'Level III (25/50) - 2008/03/09 -
// 21:15:07 (ET)'. The game text and the date as written since, '2008/03/09 21:15:07 ET', when it is so.
std::optional<std::pair<std::string_view, std::string>> fecha_separada(std::string_view juego,
                                                                       std::string_view hora) {
  auto juego_y_dia = partir_en_ultimo(juego, " - ");
  if (!juego_y_dia || !leer_fecha(std::string(juego_y_dia->second) + " 00:00:00")) return std::nullopt;
  std::string fecha = std::string(juego_y_dia->second) + " ";
  if (auto hora_y_zona = partir_en_ultimo(hora, " (")) {
    if (auto zona = sin_final(hora_y_zona->second, ")")) {
      fecha.append(hora_y_zona->first).append(" ").append(*zona);
      return std::pair{juego_y_dia->first, std::move(fecha)};
    }
  }
  fecha.append(hora);
  return std::pair{juego_y_dia->first, std::move(fecha)};
}

Resultado<void> LectorPokerStars::leer_cabecera(std::string_view linea) {
  cabecera_.sala = Sala::pokerstars;
  const auto tras_inicio = tras_inicio_de_mano(linea);
  if (!tras_inicio) return Fallo{"no es una mano de PokerStars"};
  auto partes = partir_en_primero(*tras_inicio, ": ");
  if (!partes) return Fallo{"cabecera incompleta"};
  const std::string_view numero = partes->first;
  if (!solo_digitos_ascii(numero)) {
    return Fallo{"numero de mano no valido"};
  }
  cabecera_.id_mano = std::string(numero);

  auto juego_fecha = partir_en_ultimo(partes->second, " - ");
  if (!juego_fecha) return Fallo{"falta la fecha"};
  if (auto separada = fecha_separada(juego_fecha->first, juego_fecha->second)) {
    if (auto r = leer_fecha_cabecera(separada->second); !r) return r;
    return leer_juego(separada->first);
  }
  if (auto r = leer_fecha_cabecera(juego_fecha->second); !r) return r;
  return leer_juego(juego_fecha->first);
}

// 'yyyy/mm/dd hh:mm:ss ZONA' in one of the zones PokerStars names; no value for another zone.
std::optional<std::string_view> zona_conocida(std::string_view fecha_y_zona) {
  static constexpr std::string_view kZonas[] = {"UTC", "GMT", "CET", "CEST", "ET"};
  auto partes = partir_en_ultimo(fecha_y_zona, " ");
  if (!partes || std::find(std::begin(kZonas), std::end(kZonas), partes->second) == std::end(kZonas))
    return std::nullopt;
  return partes->second;
}

std::optional<std::int64_t> hora_utc(std::string_view fecha_y_zona) {
  auto partes = partir_en_ultimo(fecha_y_zona, " ");
  if (!partes) return std::nullopt;
  auto local = leer_fecha(partes->first);
  if (!local) return std::nullopt;
  return hora_utc_pokerstars(*local, partes->second);
}

// The first time of the header as written, its zone word (if any) left aside.
std::optional<std::int64_t> hora_local(std::string_view fecha_y_zona) {
  if (auto local = leer_fecha(fecha_y_zona)) return local;
  auto partes = partir_en_ultimo(fecha_y_zona, " ");
  return partes ? leer_fecha(partes->first) : std::nullopt;
}

Resultado<void> LectorPokerStars::leer_fecha_cabecera(std::string_view fecha) {
  // The first time is in the zone the player chose; PokerStars adds the same moment in ET between brackets
  // when that zone is another one, and then the bracketed time is the one to read.
  std::string_view primera = fecha;
  std::optional<std::string_view> entre_corchetes;
  if (auto partes = partir_en_primero(fecha, " [")) {
    primera = partes->first;
    entre_corchetes = sin_final(recortar(partes->second), "]");
  }
  primera = recortar(primera);
  std::optional<std::int64_t> utc;
  if (zona_conocida(primera)) {
    utc = hora_utc(primera);
  } else if (entre_corchetes && zona_conocida(*entre_corchetes) == "ET") {
    // Both are the same moment, and every zone is within 14 hours of UTC: a bracketed time more than a day
    // away from the first one is not this hand's.
    utc = hora_utc(*entre_corchetes);
    const auto local = hora_local(primera);
    const auto distancia = utc && local ? restar(*utc, *local) : std::nullopt;
    if (!distancia || *distancia > kDia || *distancia < -kDia) utc.reset();
  }
  if (!utc) return Fallo{"fecha no valida"};
  cabecera_.inicio_utc = *utc;
  return {};
}

Resultado<void> LectorPokerStars::leer_juego(std::string_view juego) {
  // Home Games name the club first, '{Club Name} Tournament #3, ...': no part of the game.
  if (recortar_inicio(juego).starts_with('{')) juego.remove_prefix(juego.rfind('}') + 1);
  if (juego.find("Hold'em No Limit") == std::string_view::npos) {
    rechazo_ = Rechazo::OtroJuego;
    return Fallo{"solo se lee Hold'em No Limit"};
  }

  // A Zoom tournament, 'Zoom Tournament #932545562, $3.00+$0.30 USD Hold'em No Limit - Level X (100/200)',
  // is played for chips like any other.
  std::string_view partida = recortar_inicio(juego);
  quitar_prefijo(partida, "Zoom ");
  if (const auto torneo = tras(partida, "Tournament #")) {
    auto partes = partir_en_primero(*torneo, ", ");
    if (!partes) return Fallo{"torneo no valido"};
    cabecera_.id_torneo = std::string(partes->first);
    cabecera_.torneo = true;
    if (auto precio = partir_en_primero(partes->second, " Hold'em"))
      cabecera_.buyin = leer_buyin(precio->first);
  }

  const std::size_t abre = juego.rfind('(');
  std::optional<std::string_view> ciegas;
  if (abre != std::string_view::npos) ciegas = interior_parentesis(juego, abre);
  if (!ciegas) return Fallo{"faltan las ciegas"};
  // A mixed game names the game it plays before the blinds: 'Mixed NLH/PLO (Hold'em No Limit, $0.10/$0.25
  // USD)'.
  quitar_prefijo(*ciegas, "Hold'em No Limit, ");
  auto partes = partir_en_primero(sin_codigo_de_moneda(*ciegas), "/");
  if (!partes) return Fallo{"ciegas no validas"};
  cabecera_.sb = leer_importe(partes->first);
  if (!cabecera_.sb) return Fallo{"ciega pequena no valida"};
  cabecera_.bb = leer_importe(partes->second);
  if (!cabecera_.bb) return Fallo{"ciega grande no valida"};
  return {};
}

Resultado<void> LectorPokerStars::leer_linea(std::string_view linea) {
  linea = recortar_final(linea);
  if (const auto resto = tras(linea, "*** ")) return leer_separador(*resto);
  if (seccion_ == SeccionPokerStars::previa) {
    if (const auto resto = tras(linea, "Table '")) return leer_mesa(*resto);
    if (const auto resto = tras(linea, "Seat ")) return leer_asiento(*resto);
  }
  if (seccion_ == SeccionPokerStars::resumen) {
    if (const auto resto = tras(linea, "Total pot ")) {
      auto total = leer_bote_total(sin_espacio_de_rupias(*resto));
      if (!total) return std::move(total).fallo();
      cabecera_.bote = total->bote;
      cabecera_.rake = total->rake;
      return {};
    }
    if (const auto resto = tras(linea, "Board ")) return comprobar_board_resumen(mano_.board, *resto);
    if (const auto resto = tras(linea, "Seat ")) return leer_asiento_resumen(mano_, *resto);
  }
  if (const auto resto = tras(linea, "Dealt to ")) return leer_cartas_propias(mano_, *resto);
  if (const auto resto = tras(linea, "Uncalled bet (")) return leer_devolucion(linea, *resto);
  return leer_linea_jugador(linea);
}

Resultado<void> LectorPokerStars::leer_separador(std::string_view resto) {
  const auto separador = partir_separador(resto);
  if (!separador) return Fallo{"separador no valido"};
  const auto [nombre, texto] = *separador;

  if (seccion_ == SeccionPokerStars::previa && nombre == "HOLE CARDS") {
    seccion_ = SeccionPokerStars::juego;
    return {};
  }
  if (seccion_ != SeccionPokerStars::juego) return Fallo{"separador fuera de sitio: " + std::string(nombre)};
  if (nombre == "SHOW DOWN") return {};
  if (nombre == "SUMMARY") {
    seccion_ = SeccionPokerStars::resumen;
    return {};
  }
  auto calle = leer_calle(mano_, nombre, texto);
  if (!calle) return std::move(calle).fallo();
  if (*calle == Lectura::otra_forma) return Fallo{"separador desconocido: " + std::string(nombre)};
  return {};
}

Resultado<void> LectorPokerStars::leer_mesa(std::string_view texto) {
  auto partes = partir_en_ultimo(texto, "' ");
  if (!partes) return Fallo{"mesa no valida"};
  auto mesa = leer_linea_mesa(partes->second);
  if (!mesa) return std::move(mesa).fallo();
  cabecera_.mesa = std::string(partes->first);
  cabecera_.numero_mesa = cabecera_.mesa;
  // Without the size (until 2009) it comes from the seats, once they are read.
  cabecera_.max_jugadores = mesa->tamano;
  tamano_por_asientos_ = !mesa->tamano;
  mano_.asiento_boton = mesa->boton;
  return {};
}

Resultado<void> LectorPokerStars::leer_asiento(std::string_view texto) {
  auto partes = partir_en_primero(texto, ": ");
  if (!partes) return Fallo{"asiento no valido"};
  auto asiento = leer_u8(partes->first);
  if (!asiento) return Fallo{"numero de asiento no valido"};
  std::string_view resto = partes->second;
  // A player sitting out still holds his seat and his chips; one who takes no part in the hand is left out
  // when it is built.
  quitar_final(resto, " is sitting out");
  const bool fuera_de_la_mano = quitar_fuera_de_la_mano(resto);
  // '(1500 in chips, $2 bounty)': the bounty is a prize of the tournament, not chips of the hand.
  if (auto recompensa = partir_en_ultimo(resto, " in chips, ");
      recompensa && recompensa->second.ends_with(" bounty)")) {
    resto = recompensa->first;
  } else if (!quitar_final(resto, " in chips)")) {
    return Fallo{"asiento sin fichas"};
  }
  auto nombre_fichas = partir_en_ultimo(resto, " (");
  if (!nombre_fichas) return Fallo{"asiento sin fichas"};
  auto stack = leer_importe(nombre_fichas->second);
  if (!stack) return Fallo{"fichas del asiento no validas"};
  asientos_.set(*asiento);
  if (fuera_de_la_mano) return {};
  auto jugador = anadir_asiento(mano_, *asiento, nombre_fichas->first, *stack);
  if (!jugador) return std::move(jugador).fallo();
  return {};
}

// `resto` follows "Uncalled bet (" in the line.
Resultado<void> LectorPokerStars::leer_devolucion(std::string_view linea, std::string_view resto) {
  // 'Uncalled bet ($0.04) returned to Bob': names may hold anything, so the name is matched at the end.
  for (std::size_t jugador : mano_.orden_nombres) {
    std::string_view texto = resto;
    if (!quitar_final(texto, mano_.jugadores[jugador].nombre) || !quitar_final(texto, ") returned to "))
      continue;
    auto importe = leer_importe(texto);
    if (!importe) return Fallo{"devolucion no valida"};
    devoluciones_.push_back({jugador, *importe});
    return {};
  }
  return Fallo{citado("devolucion no valida: ", linea)};
}

Resultado<void> LectorPokerStars::leer_linea_jugador(std::string_view linea) {
  if (auto quien = aviso_de_mesa(linea); quien && !es_jugador_con_accion(*quien)) return {};

  // One seated name may be another's and more ('Bob' and 'Bob collected'): every seated name that starts
  // the line is tried, those followed by ": " first, longest first, until one reads the line.
  struct Candidato {
    std::size_t jugador;
    bool con_dos_puntos;
    std::string_view resto;
  };
  std::vector<Candidato> candidatos;
  for (const bool con_dos_puntos : {true, false}) {
    for (const std::size_t jugador : mano_.orden_nombres) {
      auto resto = tras(linea, mano_.jugadores[jugador].nombre);
      if (resto && quitar_prefijo(*resto, con_dos_puntos ? ": " : " "))
        candidatos.push_back({jugador, con_dos_puntos, *resto});
    }
  }
  if (candidatos.empty()) return Fallo{citado("linea no reconocida: ", linea)};
  if (candidatos.size() == 1) {
    const Candidato& unico = candidatos.front();
    return leer_linea_con_nombre(linea, unico.jugador, unico.con_dos_puntos, unico.resto);
  }
  // A reading that fails may have booked part of the line: each one starts from the hand as it was.
  std::optional<Fallo> primer_fallo;
  for (const Candidato& candidato : candidatos) {
    ManoEnCurso antes = mano_;
    auto leida = leer_linea_con_nombre(linea, candidato.jugador, candidato.con_dos_puntos, candidato.resto);
    if (leida) return leida;
    mano_ = std::move(antes);
    if (!primer_fallo) primer_fallo = std::move(leida).fallo();
  }
  return std::move(*primer_fallo);
}

Resultado<void> LectorPokerStars::leer_linea_con_nombre(std::string_view linea, std::size_t jugador,
                                                        bool con_dos_puntos, std::string_view resto) {
  if (con_dos_puntos) return leer_accion_jugador(jugador, resto);
  return leer_otra_linea(linea, jugador, resto);
}

// A line of a player's name and a space: what he collected, or what the table says of his tournament.
Resultado<void> LectorPokerStars::leer_otra_linea(std::string_view linea, std::size_t jugador,
                                                  std::string_view resto) {
  auto cobro = leer_cobro(mano_.ganado, jugador, resto);
  if (!cobro) return std::move(cobro).fallo();
  if (*cobro == Lectura::leida) return {};
  // What the table says about a player's tournament changes nothing in the hand.
  if (resto.starts_with("finished the tournament in ") || resto.starts_with("wins the tournament") ||
      (resto.starts_with("wins a '") && resto.ends_with("' ticket")) || es_recompensa(resto) ||
      es_recompra(resto)) {
    return {};
  }
  return Fallo{citado("linea no reconocida: ", linea)};
}

// Whether the name of a table's notice is a seated player followed by an action ('Bob: calls $1' of 'Bob:
// calls $1 is connected'): such a line is no notice, and is read as the player's.
bool LectorPokerStars::es_jugador_con_accion(std::string_view texto) const {
  return std::ranges::any_of(mano_.jugadores, [&](const JugadorMano& j) {
    auto resto = tras(texto, j.nombre);
    return resto && (resto->starts_with(": ") || resto->starts_with(" collected "));
  });
}

// 'wins the $2.50 bounty for eliminating Bob' or, in a progressive knockout, 'wins $0.31 for eliminating
// Bob and their own bounty increases by $0.30 to $4': prizes of the tournament, paid outside the hand.
bool LectorPokerStars::es_recompensa(std::string_view resto) const {
  std::optional<std::pair<std::string_view, std::string_view>> premio_y_eliminado;
  if (const auto fija = tras(resto, "wins the ")) {
    premio_y_eliminado = partir_en_primero(*fija, " bounty for eliminating ");
  } else if (const auto progresiva = tras(resto, "wins ")) {
    premio_y_eliminado = partir_en_primero(*progresiva, " for eliminating ");
    if (!premio_y_eliminado) return false;
    auto eliminado_y_subida =
        partir_en_ultimo(premio_y_eliminado->second, " and their own bounty increases by ");
    auto subida = eliminado_y_subida ? partir_en_primero(eliminado_y_subida->second, " to ") : std::nullopt;
    if (!subida || !es_importe_ignorado(subida->first) || !es_importe_ignorado(subida->second)) return false;
    premio_y_eliminado->second = eliminado_y_subida->first;
  }
  if (!premio_y_eliminado || !es_importe_ignorado(premio_y_eliminado->first)) return false;
  return std::ranges::any_of(mano_.jugadores,
                             [&](const JugadorMano& j) { return j.nombre == premio_y_eliminado->second; });
}

// 're-buys and receives 1500 chips for $1', or for points ('for 2 FPPs', 'for 100 StarsCoin'): the chips
// come with the next hand.
bool LectorPokerStars::es_recompra(std::string_view resto) {
  auto compra = tras(resto, "re-buys and receives ");
  auto partes = compra ? partir_en_primero(*compra, " chips for ") : std::nullopt;
  if (!partes || !es_importe_ignorado(partes->first)) return false;
  std::string_view precio = partes->second;
  if (!quitar_final(precio, " FPPs")) quitar_final(precio, " StarsCoin");
  return es_importe_ignorado(precio);
}

// 'posts small & big blinds $0.15' at a table of $0.05/$0.10: a big blind of the table's size, and the rest
// dead money that goes to the pot without counting toward what the player has in front of him, as an ante.
Resultado<Lectura> LectorPokerStars::leer_ciegas_juntas(std::size_t jugador, std::string_view texto) {
  const bool all_in = quitar_final(texto, " and is all-in");
  const auto total = leer_importe(texto);
  const auto muerta = total ? restar(*total, *cabecera_.bb) : std::nullopt;
  if (!muerta || *muerta <= 0) return Fallo{citado("importe no valido: ", texto)};
  if (auto r = anotar_accion(mano_, jugador, TipoAccion::ante, *muerta, false); !r)
    return std::move(r).fallo();
  if (auto r = anotar_accion(mano_, jugador, TipoAccion::bb, *cabecera_.bb, all_in); !r)
    return std::move(r).fallo();
  muertas_.push_back({jugador, *muerta});
  return Lectura::leida;
}

Resultado<void> LectorPokerStars::leer_accion_jugador(std::size_t jugador, std::string_view resto) {
  // Capped tables: 'bets $2 and has reached the $10 cap'; the action is read as written.
  if (auto tope = partir_en_ultimo(resto, " and has reached the ")) {
    if (auto importe = sin_final(tope->second, " cap"); importe && es_importe_ignorado(*importe))
      resto = tope->first;
  }
  const auto juntas = tras(resto, "posts small & big blinds ");
  auto ciega = juntas ? leer_ciegas_juntas(jugador, *juntas) : leer_ciega(mano_, jugador, resto);
  const bool es_ciega = !ciega || *ciega == Lectura::leida;
  if (es_ciega && seccion_ != SeccionPokerStars::previa)
    return Fallo{citado("ciega fuera de sitio: ", resto)};
  if (!ciega) return std::move(ciega).fallo();
  if (es_ciega) {
    const Accion& post = mano_.acciones.back();
    if (post.tipo == TipoAccion::ante) cabecera_.ante = std::max(cabecera_.ante, post.importe);
    return {};
  }
  if (seccion_ == SeccionPokerStars::previa) return Fallo{citado("accion antes de repartir: ", resto)};

  auto accion = leer_accion(mano_, jugador, resto);
  if (!accion) return std::move(accion).fallo();
  if (*accion == Lectura::leida) return {};

  if (const auto cartas = tras(resto, "shows ")) {
    if (auto r = leer_cartas_mostradas(mano_.cartas, jugador, *cartas); !r) return r;
    mano_.mostro[jugador] = 1;
    return {};
  }
  if (resto == "doesn't show hand" || resto == "mucks hand") return {};
  return Fallo{citado("accion desconocida: ", resto)};
}

// Dead money is in the pot but nobody has to match it: what was not called leaves it out.
std::vector<std::int64_t> LectorPokerStars::no_igualado() const {
  if (muertas_.empty()) return calcular_devuelto(mano_);
  ManoEnCurso en_juego = mano_;
  for (const ImporteJugador& muerta : muertas_) en_juego.aportado[muerta.jugador] -= muerta.importe;
  return calcular_devuelto(en_juego);
}

Resultado<std::optional<Mano>> LectorPokerStars::terminar() {
  if (tamano_por_asientos_) cabecera_.max_jugadores = tamano_por_mayor_asiento(asientos_);

  // Until 2009 PokerStars often left out the "Uncalled bet" line: a hand without any takes what the
  // actions leave uncalled, and the pot line still checks the sum.
  std::vector<std::int64_t> devuelto = no_igualado();
  if (!devoluciones_.empty()) {
    std::vector<std::int64_t> declarado(mano_.jugadores.size(), 0);
    for (const ImporteJugador& d : devoluciones_) {
      // A declared sum beyond 64 bits cannot be the uncalled amount either.
      if (!sumar_en(declarado[d.jugador], d.importe)) {
        return Fallo{"lo devuelto no es lo no igualado"};
      }
    }
    if (declarado != devuelto) return Fallo{"lo devuelto no es lo no igualado"};
  }
  return construir_mano(std::move(cabecera_), std::move(mano_), std::move(devuelto));
}

// One hand, and what it tells about its table's size for `tamanos` when it is read.
std::variant<Mano, ErrorLectura> leer_bloque(const Bloque& bloque, std::size_t indice,
                                             std::vector<IndiciosTamano>& tamanos) {
  LectorPokerStars lector;
  const LineaNumerada& cabecera = bloque.front();
  if (auto r = lector.leer_cabecera(cabecera.texto); !r) {
    // Until the hand number is read the error names no hand.
    if (lector.id_mano().empty()) return ErrorLectura{r.error(), std::nullopt, cabecera.numero};
    return error_mano(lector.id_mano(), r.error(), cabecera.numero, lector.rechazo());
  }
  for (std::size_t i = 1; i < bloque.size(); ++i) {
    if (auto r = lector.leer_linea(bloque[i].texto); !r)
      return error_mano(lector.id_mano(), r.error(), bloque[i].numero);
  }
  const std::string id_mano = lector.id_mano();
  IndiciosTamano indicios = lector.indicios_tamano(indice);
  auto mano = lector.terminar();
  if (!mano) return error_mano(id_mano, mano.error(), bloque.back().numero);
  if (!*mano) return error_mano(id_mano, kMenosDeDosJugadores, bloque.back().numero, Rechazo::NoJugada);
  tamanos.push_back(std::move(indicios));
  return std::move(**mano);
}

}  // namespace

bool es_cabecera_pokerstars(std::string_view linea) { return tras_inicio_de_mano(linea).has_value(); }

std::optional<std::int64_t> hora_utc_pokerstars(std::int64_t local, std::string_view zona) {
  if (zona == "UTC" || zona == "GMT") return local;
  if (zona == "CET" || zona == "CEST") return con_horario_de_verano(local, -2 * kHora, -kHora, true);
  if (zona == "ET") return con_horario_de_verano(local, 4 * kHora, 5 * kHora, false);
  return std::nullopt;
}

std::vector<std::variant<Mano, ErrorLectura>> leer_mano_pokerstars(std::string_view texto) {
  std::vector<std::variant<Mano, ErrorLectura>> resultado;
  std::vector<IndiciosTamano> tamanos;
  for (const Bloque& bloque : partir_bloques(texto, es_cabecera_pokerstars))
    resultado.push_back(leer_bloque(bloque, resultado.size(), tamanos));
  // Tables of the years their lines did not say the size: one size for each table of the file.
  fijar_tamanos_de_mesa(resultado, tamanos, tamano_por_mayor_asiento);
  return resultado;
}

}  // namespace talvex
