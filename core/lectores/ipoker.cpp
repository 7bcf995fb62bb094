/*
 * Turns the lines of one iPoker text hand into a finished hand, or into an error that carries the
 * line where reading stopped. leer_mano_ipoker reads the first line into an id and a CabeceraMano,
 * then feeds the later lines to a LectorMano, which sorts them by their opening words and the
 * section reached so far. Seats must come before lines that name a player, because posts, actions,
 * cards and winnings are stored under the player's index. Play gathers in mano_, table and pot
 * data in cabecera_, and terminar joins both at the end. The first line that fails ends the hand.
 */
#include "core/lectores/ipoker.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/aritmetica.h"
#include "core/constructor_mano.h"
#include "core/texto.h"

namespace talvex {
namespace {

// Matches bytes of the form 10xxxxxx, which UTF-8 uses inside a character but not at its start.
// For "€", bytes E2 82 AC, the first gives C0 and is no continuation, while 82 and AC both give
// 80.
bool es_continuacion_utf8(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Decides which lines leer_linea accepts and what a "Name: " line means: an action up to the
// summary, a result within it. Only separator lines change it.
enum class Seccion : std::uint8_t { antes_de_cartas = 0, juego = 1, resumen = 2 };

// One block being read: the header, the hand under construction and the section of the line at hand.
class LectorMano {
 public:
  LectorMano(std::string id_mano, CabeceraMano cabecera)
      : id_mano_(std::move(id_mano)), cabecera_(std::move(cabecera)) {}

  Resultado<void> leer_linea(std::string_view linea);
  // No hand, and no failure, for a game nobody played.
  Resultado<std::optional<Mano>> terminar();

 private:
  Resultado<void> leer_separador(std::string_view resto);
  Resultado<void> leer_datos_mesa(std::string_view resto);
  void leer_mesa(std::string_view resto);
  Resultado<void> leer_asiento(std::string_view resto);
  Resultado<void> leer_bote(std::string_view resto);
  Resultado<void> leer_cartas_propias(std::string_view resto);
  Resultado<void> leer_resumen(std::size_t jugador, std::string_view resto);
  Resultado<void> leer_accion(std::size_t jugador, std::string_view resto);

  std::string id_mano_;
  // Starts with what the "GAME #" line gave; the table, blinds and pot lines fill in more until
  // terminar moves it out.
  CabeceraMano cabecera_;
  // A player is known here by the index in jugadores, and the same index is used for en_calle,
  // ganado, mostro, cartas and repartido.
  ManoEnCurso mano_;
  Seccion seccion_ = Seccion::antes_de_cartas;
};

Resultado<void> LectorMano::leer_linea(std::string_view linea) {
  if (auto resto = tras(linea, "*** ")) return leer_separador(*resto);
  if (seccion_ == Seccion::antes_de_cartas) {
    // Must be tested before "Table ", which is a prefix of this text too and would take the size
    // and blinds for a table name.
    if (auto resto = tras(linea, "Table Info: ")) return leer_datos_mesa(*resto);
    if (auto resto = tras(linea, "Table ")) {
      leer_mesa(*resto);
      return {};
    }
    if (auto resto = tras(linea, "Seat ")) return leer_asiento(*resto);
  }
  // Tested only here, so during play a player whose name begins with "Total pot " still reads as a
  // player.
  if (seccion_ == Seccion::resumen) {
    if (auto resto = tras(linea, "Total pot ")) return leer_bote(*resto);
  }
  if (auto resto = tras(linea, "Dealt to ")) return leer_cartas_propias(*resto);
  // Finds only players already seated, so a post or action placed before its player's "Seat " line
  // ends as an unrecognized line.
  if (auto encontrado = buscar_jugador(mano_, linea, ": ")) {
    if (seccion_ == Seccion::resumen) return leer_resumen(encontrado->jugador, encontrado->resto);
    return leer_accion(encontrado->jugador, encontrado->resto);
  }
  return Fallo{citado("linea no reconocida: ", linea)};
}

// "*** NAME ***" or "*** NAME *** cards".
Resultado<void> LectorMano::leer_separador(std::string_view resto) {
  const auto separador = partir_separador(resto);
  if (!separador) return Fallo{"separador no valido"};
  const auto [nombre, cartas] = *separador;
  if (nombre == "HOLE CARDS") {
    seccion_ = Seccion::juego;
    return {};
  }
  if (nombre == "SUMMARY") {
    seccion_ = Seccion::resumen;
    return {};
  }
  Calle calle;
  if (nombre == "FLOP") {
    calle = Calle::flop;
  } else if (nombre == "TURN") {
    calle = Calle::turn;
  } else if (nombre == "RIVER") {
    calle = Calle::river;
  } else {
    return Fallo{"separador desconocido: " + std::string(nombre)};
  }
  // The card reader accepts hidden cards, since a player's pair may have them, but a board card
  // must be known.
  auto board = leer_cartas_ipoker(cartas);
  if (!board || std::any_of(board->begin(), board->end(), [](Carta c) { return !c.conocida(); })) {
    return Fallo{"cartas del board no validas"};
  }
  auto anotado = anotar_board(mano_, calle, *board);
  if (!anotado) return anotado;
  // A board line opens play as well, so actions are accepted after it even in a hand without a
  // "HOLE CARDS" line.
  seccion_ = Seccion::juego;
  return {};
}

// "Size: 6, Blinds: €0.01/€0.02, Ante: €0.00", every part known.
Resultado<void> LectorMano::leer_datos_mesa(std::string_view resto) {
  while (true) {
    // Splits at a comma followed by a space, so a comma inside an amount, as in 1,000, does not
    // cut it. Without another separator the rest is the last part, and the loop returns after
    // reading it. The parts may come in any order, and one that is absent leaves its field as it
    // was.
    auto partes = partir_en_primero(resto, ", ");
    std::string_view parte = partes ? partes->first : resto;
    if (auto tamano = tras(parte, "Size: ")) {
      auto valor = leer_u8(recortar(*tamano));
      if (!valor) return Fallo{"tamano de mesa no valido"};
      cabecera_.max_jugadores = *valor;
    } else if (auto ciegas = tras(parte, "Blinds: ")) {
      auto barra = partir_en_primero(*ciegas, "/");
      if (!barra) return Fallo{"ciegas no validas"};
      auto sb = leer_importe(barra->first);
      if (!sb) return Fallo{"ciega pequena no valida"};
      auto bb = leer_importe(barra->second);
      if (!bb) return Fallo{"ciega grande no valida"};
      cabecera_.sb = *sb;
      cabecera_.bb = *bb;
    } else if (auto ante = tras(parte, "Ante: ")) {
      auto valor = leer_importe(*ante);
      if (!valor) return Fallo{"ante no valida"};
      cabecera_.ante = *valor;
    } else {
      return Fallo{"dato de mesa desconocido: " + std::string(parte)};
    }
    if (!partes) return {};
    resto = partes->second;
  }
}

// "Sunday, 12, 3 (Tournament: Sunday Buy-In: €10+€1)": table name, table number, tournament number.
void LectorMano::leer_mesa(std::string_view resto) {
  // Nothing on this line can fail the hand. The table part is read from its end, because the name
  // itself may contain commas. "Sunday, 12, 3" splits into "Sunday, 12" and "3", then into
  // "Sunday" and "12", giving table 12 of tournament 3. "Oslo, 817196375" has one trailing number,
  // so it is the table's and there is no tournament number.
  auto antes_de_torneo = partir_en_primero(resto, " (Tournament: ");
  std::string_view mesa = recortar(antes_de_torneo ? antes_de_torneo->first : resto);

  cabecera_.buyin.reset();
  // Takes the last match, so a tournament name that holds the same words does not hide the real
  // buy-in. The closing brackets are then cut: "€10+€1)" becomes "€10+€1".
  if (auto buyin = partir_en_ultimo(resto, " Buy-In: ")) {
    std::string_view texto = recortar_final(buyin->second);
    while (texto.ends_with(')')) texto.remove_suffix(1);
    cabecera_.buyin = leer_buyin(texto);
  }

  cabecera_.numero_mesa.reset();
  cabecera_.id_torneo.reset();
  if (auto ultima = partir_en_ultimo(mesa, ", ")) {
    auto penultima = partir_en_ultimo(ultima->first, ", ");
    if (penultima && solo_digitos_ascii(penultima->second) && solo_digitos_ascii(ultima->second)) {
      cabecera_.mesa = penultima->first;
      cabecera_.numero_mesa = std::string(penultima->second);
      cabecera_.id_torneo = std::string(ultima->second);
      return;
    }
    // Only the last piece is a number: "Lima, A, 5" gives the name "Lima, A" and the number 5.
    if (solo_digitos_ascii(ultima->second)) {
      cabecera_.mesa = ultima->first;
      cabecera_.numero_mesa = std::string(ultima->second);
      return;
    }
  }
  // Without a trailing number the whole text is the name, commas included.
  cabecera_.mesa = mesa;
}

// "3: Ann B (€12.50 in chips) DEALER".
Resultado<void> LectorMano::leer_asiento(std::string_view resto) {
  // The seat number ends at the first ": ", and the rest is taken apart from its end, so a name
  // may hold ": " or " (" itself. From "Ann B (€12.50 in chips) DEALER" the mark goes first, then
  // " in chips)", and the last " (" parts "Ann B" from "€12.50".
  auto partes = partir_en_primero(resto, ": ");
  if (!partes) return Fallo{"asiento no valido"};
  auto asiento = leer_u8(partes->first);
  if (!asiento) return Fallo{"numero de asiento no valido"};
  std::string_view texto = recortar_final(partes->second);
  const bool boton = quitar_final(texto, "DEALER");
  if (boton) texto = recortar_final(texto);
  if (!quitar_final(texto, " in chips)")) return Fallo{"asiento sin fichas"};
  auto nombre_y_fichas = partir_en_ultimo(texto, " (");
  if (!nombre_y_fichas) return Fallo{"asiento sin fichas"};
  auto fichas = leer_importe(nombre_y_fichas->second);
  if (!fichas) return Fallo{"fichas del asiento no validas"};
  auto indice = anadir_asiento(mano_, *asiento, nombre_y_fichas->first, *fichas);
  if (!indice) return std::move(indice).fallo();
  // Holds the seat's number as written, not the player's index, and is set only once the seat has
  // been added.
  if (boton) mano_.asiento_boton = *asiento;
  return {};
}

// "€1.50 Rake €0.05".
Resultado<void> LectorMano::leer_bote(std::string_view resto) {
  auto partes = partir_en_primero(resto, " Rake ");
  if (!partes) return Fallo{"bote sin rake"};
  auto bote = leer_importe(partes->first);
  if (!bote) return Fallo{"bote no valido"};
  auto rake = leer_importe(partes->second);
  if (!rake) return Fallo{"rake no valido"};
  // Stored only after both amounts have read, so the header does not get a pot without its rake.
  cabecera_.bote = *bote;
  cabecera_.rake = *rake;
  return {};
}

// "Ann [SA HK]": the owner's cards; the last such line names the hero.
Resultado<void> LectorMano::leer_cartas_propias(std::string_view resto) {
  // The last " [" starts the cards, so a name may contain one: "Ann [x] [SA HK]" names "Ann [x]".
  // The later substr skips the space but keeps the bracket, which belongs to the card list.
  auto corchete = resto.rfind(" [");
  if (corchete == std::string_view::npos) return Fallo{"cartas propias no validas"};
  std::string_view nombre = resto.substr(0, corchete);
  auto jugador = std::find_if(mano_.jugadores.begin(), mano_.jugadores.end(),
                              [&](const JugadorMano& j) { return j.nombre == nombre; });
  if (jugador == mano_.jugadores.end()) return Fallo{"cartas para un jugador sin asiento"};
  auto indice = static_cast<std::size_t>(jugador - mano_.jugadores.begin());
  auto anotadas = anotar_cartas_ipoker(mano_, indice, resto.substr(corchete + 1));
  if (!anotadas) return anotadas;
  // Set only after the cards were stored, as an index and not a seat number.
  mano_.heroe = indice;
  return {};
}

Resultado<void> LectorMano::leer_resumen(std::size_t jugador, std::string_view resto) {
  if (auto ganancia = tras(resto, "wins ")) {
    auto importe = leer_importe(*ganancia);
    // Winnings add up, so a player with several "wins" lines gets their sum; a sum that sumar_en
    // refuses fails the hand.
    if (!importe || !sumar_en(mano_.ganado[jugador], *importe)) {
      return Fallo{"ganancia no valida"};
    }
    return {};
  }
  const auto mostradas = tras(resto, "Shows ");
  // Shown and mucked cards are both merged with those already known, but only "Shows" marks the
  // player as having shown.
  if (const auto cartas = mostradas ? mostradas : tras(resto, "Mucks ")) {
    auto cierre = cartas->find(']');
    if (cierre == std::string_view::npos) return Fallo{"cartas del resumen no validas"};
    // Keeps the text up to and including the first bracket that closes, and ignores whatever
    // follows it.
    auto anotadas = anotar_cartas_ipoker(mano_, jugador, cartas->substr(0, cierre + 1));
    if (!anotadas) return anotadas;
    if (mostradas) mano_.mostro[jugador] = 1;
    return {};
  }
  return Fallo{citado("linea de resumen desconocida: ", resto)};
}

Resultado<void> LectorMano::leer_accion(std::size_t jugador, std::string_view resto) {
  std::string_view palabra = resto;
  std::optional<std::int64_t> importe;
  // The amount, if there is one, is the last word. "Call Allin €0.50" gives that amount and "Call
  // Allin", from which the suffix is cut to leave "Call". A plain "Allin €5.00" keeps its word,
  // because the suffix needs a space before it. When the last word is no amount, the whole text
  // stays as the action.
  auto espacio = resto.rfind(' ');
  if (espacio != std::string_view::npos) {
    importe = leer_importe(resto.substr(espacio + 1));
    if (importe) palabra = resto.substr(0, espacio);
  }
  const bool sufijo_all_in = quitar_final(palabra, " Allin");

  auto con_importe = [&](TipoAccion tipo) -> Resultado<void> {
    if (!importe) return Fallo{citado("falta el importe: ", resto)};
    return anotar_accion(mano_, jugador, tipo, *importe, sufijo_all_in);
  };
  if (palabra == "Post SB") return con_importe(TipoAccion::sb);
  if (palabra == "Post BB") return con_importe(TipoAccion::bb);
  if (palabra == "Post Ante") return con_importe(TipoAccion::ante);
  // Posts are handled above because they come before the cards; any other action needs play to
  // have begun.
  if (seccion_ == Seccion::antes_de_cartas) return Fallo{citado("accion antes de repartir: ", resto)};

  if (palabra == "Bet") return con_importe(TipoAccion::bet);
  if (palabra == "Call") return con_importe(TipoAccion::call);
  // A fold or check that carries an amount or the all-in suffix matches nothing here and ends as
  // an unknown action.
  if ((palabra == "Fold" || palabra == "Check") && !importe && !sufijo_all_in) {
    return anotar_accion(mano_, jugador, palabra == "Fold" ? TipoAccion::fold : TipoAccion::check, 0, false);
  }
  const std::int64_t en_calle = mano_.en_calle[jugador];
  if (palabra == "Raise" || palabra == "Raise (NF)") {
    if (!importe) return Fallo{citado("falta el importe: ", resto)};
    // "Raise to": the amount is the player's new street total.
    const Fallo no_sube{citado("raise que no sube: ", resto)};
    // The action is stored as the chips added, so what the player already has in on this street is
    // subtracted. With 5 in and a level of 10, a raise to 30 adds 25, while a raise to 10 is
    // refused because it only matches the level.
    if (*importe - en_calle <= 0 || *importe <= mano_.nivel) return no_sube;
    if (!anotar_accion(mano_, jugador, TipoAccion::raise, *importe - en_calle, sufijo_all_in)) return no_sube;
    return {};
  }
  if (palabra == "Allin" && !sufijo_all_in) {
    if (!importe) return Fallo{citado("falta el importe: ", resto)};
    // Here the amount is the chips added, unlike in a raise, so it is passed on whole and its type
    // is worked out from the bets on the street.
    return anotar_accion(mano_, jugador, tipo_de_all_in(mano_, jugador, *importe), *importe, true);
  }
  return Fallo{citado("accion desconocida: ", resto)};
}

Resultado<std::optional<Mano>> LectorMano::terminar() {
  // Needs mano_ intact, so it is computed in its own statement before the move below. Afterwards
  // both members are moved from, so terminar is to be called once, after the last line.
  std::vector<std::int64_t> devuelto = calcular_devuelto(mano_);
  return construir_mano(std::move(cabecera_), std::move(mano_), std::move(devuelto));
}

// "GAME #123 Hold'em NL €0.01/€0.02 ... 2024/01/01 10:00:00/GMT".
std::variant<std::pair<std::string, CabeceraMano>, ErrorLectura> leer_cabecera(const LineaNumerada& linea) {
  // For failures before the hand number has been checked: the error has a line but no id. Later
  // ones go through con_id.
  auto sin_id = [&](std::string mensaje) {
    return ErrorLectura{std::move(mensaje), std::nullopt, linea.numero};
  };
  auto resto = tras(linea.texto, "GAME #");
  if (!resto) return sin_id("no empieza por «GAME #»");
  auto partes = partir_en_primero(*resto, " ");
  if (!partes) return sin_id("cabecera incompleta");
  if (!solo_digitos_ascii(partes->first)) return sin_id("numero de mano no valido");
  std::string id_mano(partes->first);
  auto con_id = [&](std::string_view mensaje, Rechazo rechazo = Rechazo::Invalida) {
    return error_mano(id_mano, mensaje, linea.numero, rechazo);
  };

  // The rest is read from its end, where the date has a fixed length, whatever the description
  // before it holds. The blinds written here are not read; leer_datos_mesa sets them.
  std::string_view descripcion = recortar_final(partes->second);
  if (!quitar_final(descripcion, "/GMT")) return con_id("la hora no esta en GMT");
  constexpr std::size_t kLargoFecha = 19;  // YYYY/MM/DD HH:MM:SS
  if (descripcion.size() < kLargoFecha ||
      es_continuacion_utf8(descripcion[descripcion.size() - kLargoFecha])) {
    return con_id("falta la fecha");
  }
  auto inicio = leer_fecha(descripcion.substr(descripcion.size() - kLargoFecha));
  if (!inicio) return con_id("fecha no valida");
  // Leaves only the description for the checks on the game and the tournament. As the date was
  // checked first, another game with a bad date is reported as invalid, not as another game.
  descripcion.remove_suffix(kLargoFecha);
  if (descripcion.find("Hold'em NL") == std::string_view::npos)
    return con_id("solo se lee Hold'em No Limit", Rechazo::OtroJuego);

  CabeceraMano cabecera;
  // A copy, taken before id_mano is moved into the result, which carries the id in both places.
  cabecera.id_mano = id_mano;
  cabecera.inicio_utc = *inicio;
  cabecera.torneo = es_de_torneo(descripcion);
  cabecera.sala = Sala::ipoker;
  return std::pair{std::move(id_mano), std::move(cabecera)};
}

}  // namespace

// Needs digits followed by a space, so "GAME #123" alone does not pass. It checks no more than
// that: a line it accepts can still fail in leer_cabecera, for example by its date.
bool es_cabecera_ipoker(std::string_view linea) {
  const auto resto = tras(linea, "GAME #");
  const auto numero = resto ? partir_en_primero(*resto, " ") : std::nullopt;
  return numero && solo_digitos_ascii(numero->first);
}

std::variant<Mano, ErrorLectura> leer_mano_ipoker(const Bloque& bloque) {
  // Must come before front(), which is undefined on an empty block. There is no line to point at,
  // so the error gives 0.
  if (bloque.empty()) return ErrorLectura{"mano vacia", std::nullopt, 0};
  auto cabecera = leer_cabecera(bloque.front());
  if (auto* error = std::get_if<ErrorLectura>(&cabecera)) return std::move(*error);
  auto& [id_mano, datos] = std::get<0>(cabecera);
  // The id is copied and only the header moved, because id_mano still names the hand in the errors
  // below.
  LectorMano lector(id_mano, std::move(datos));
  for (std::size_t i = 1; i < bloque.size(); ++i) {
    auto leida = lector.leer_linea(recortar_final(bloque[i].texto));
    if (!leida) return error_mano(id_mano, leida.error(), bloque[i].numero);
  }
  auto mano = lector.terminar();
  if (!mano) return error_mano(id_mano, mano.error(), bloque.back().numero);
  // Two levels: a failed result was handled above, and an empty optional inside a good one is a
  // game nobody played, reported under its own kind of rejection.
  if (!*mano) return error_mano(id_mano, kMenosDeDosJugadores, bloque.back().numero, Rechazo::NoJugada);
  return std::move(**mano);
}

bool es_de_torneo(std::string_view texto) {
  std::size_t i = 0;
  while (i < texto.size()) {
    while (std::size_t largo = espacio_en(texto, i)) i += largo;
    std::size_t inicio = i;
    while (i < texto.size() && espacio_en(texto, i) == 0) ++i;
    if (texto.substr(inicio, i - inicio) == "Tournament") return true;
  }
  return false;
}

TipoAccion tipo_de_all_in(const ManoEnCurso& mano, std::size_t jugador, std::int64_t importe) {
  // Amounts are never negative and `nivel` is at least 0, so `nivel - importe` cannot overflow.
  if (mano.en_calle[jugador] <= mano.nivel - importe) return TipoAccion::call;
  // Reached only when the player's new total passes the level. With 5 in and a level of 20, 15
  // more makes exactly 20 and was a call above, while 16 is a raise. At level 0, any amount above
  // zero is a bet.
  return mano.nivel == 0 ? TipoAccion::bet : TipoAccion::raise;
}

Resultado<void> fundir_cartas_ipoker(ManoEnCurso& mano, std::size_t jugador, std::span<const Carta> nuevas) {
  if (nuevas.size() != 2) return Fallo{"no son dos cartas"};
  // Works on a copy, stored only after both slots agree, so a conflict in the second card does not
  // leave the first one changed.
  ParCartas par = mano.cartas[jugador];
  for (std::size_t i = 0; i < 2; ++i) {
    if (!nuevas[i].conocida()) continue;
    // Compared slot by slot, so order matters: "HK SA" after "SA HK" is a conflict, while "X HK"
    // after "SA X" completes the pair.
    if (par[i].conocida() && par[i] != nuevas[i]) return Fallo{"las cartas del jugador no coinciden"};
    par[i] = nuevas[i];
  }
  mano.cartas[jugador] = par;
  mano.repartido[jugador] = 1;
  return {};
}

Resultado<void> anotar_cartas_ipoker(ManoEnCurso& mano, std::size_t jugador, std::string_view texto) {
  auto cartas = leer_cartas_ipoker(texto);
  if (!cartas) return Fallo{"cartas no validas"};
  return fundir_cartas_ipoker(mano, jugador, *cartas);
}

}  // namespace talvex
