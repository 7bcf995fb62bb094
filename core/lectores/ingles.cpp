/*
 * Reads one hand-history line at a time and either books it on the hand being built or returns a
 * small value. A parser that can decline a line answers otra_forma before it touches the hand;
 * once the shape is recognised, bad content is a failure. The checks lean on what earlier lines
 * booked: raises on the level and the chips in front, streets on the board so far, names and
 * summary seats on the seated players. Lines therefore have to arrive in the order in which they
 * are played. The helpers at the top turn unreadable amounts and cards into failures that quote
 * the text.
 */
#include "core/lectores/ingles.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/aritmetica.h"
#include "core/constructor_mano.h"
#include "core/texto.h"

namespace talvex {
namespace {

// Drops a final " and is all-in" and tells whether it was there.
bool quitar_all_in(std::string_view& texto) { return quitar_final(texto, " and is all-in"); }

// The result is in hundredths: '$0.01' gives 1 and '10' gives 1000.
Resultado<std::int64_t> importe(std::string_view texto) {
  auto valor = leer_importe(texto);
  if (!valor) return Fallo{citado("importe no valido: ", texto)};
  return *valor;
}

// The text must keep its brackets: '[Ah Kd]' is read, a bare 'Ah Kd 2c' is refused.
Resultado<std::vector<Carta>> cartas(std::string_view texto) {
  auto leidas = leer_cartas(texto);
  if (!leidas) return Fallo{citado("cartas no validas: ", texto)};
  return std::move(*leidas);
}

// Passes on the hand builder's verdict. A refused booking stays a failure with its own message and
// does not become otra_forma, which would invite the caller to try other shapes.
Resultado<Lectura> anotada(Resultado<void> r) {
  if (!r) return std::move(r).fallo();
  return Lectura::leida;
}

// The two printed amounts check each other before anything is booked. With a level of 2 and 1
// already in front, 'raises $0.04 to $0.06' passes because 6 - 2 is 4, and books 6 - 1 = 5.
Resultado<Lectura> leer_raise(ManoEnCurso& mano, std::size_t jugador, std::string_view texto, bool all_in,
                              std::optional<std::int64_t> otra_base) {
  auto partes = partir_en_primero(texto, " to ");
  if (!partes) return Fallo{citado("raise no valido: ", texto)};
  auto sube = importe(partes->first);
  if (!sube) return std::move(sube).fallo();
  auto hasta = importe(partes->second);
  if (!hasta) return std::move(hasta).fallo();
  // Amounts are never negative, so neither difference can overflow.
  if (*hasta - mano.nivel != *sube && !(otra_base && *hasta - *otra_base == *sube)) {
    return Fallo{"raise incoherente: sube " + std::to_string(*sube) + " hasta " + std::to_string(*hasta)};
  }
  // The builder takes the chips this action adds, not the player's total on the street.
  const std::int64_t incremento = *hasta - mano.en_calle[jugador];
  // Coherent amounts can still raise nothing: 'raises $0 to $0.02' at a level of 2 passes the
  // check above, since 2 - 2 is 0.
  if (*hasta <= mano.nivel || incremento <= 0)
    return Fallo{"raise que no sube: hasta " + std::to_string(*hasta)};
  return anotada(anotar_accion(mano, jugador, TipoAccion::raise, incremento, all_in));
}

// Collect lines name the pot in lower case and the breakdown with a capital, hence two separate
// checks. The prefix match lets numbered pots such as 'side pot-2' through.
bool es_bote_de_cobro(std::string_view bote) {
  return bote == "pot" || bote == "main pot" || bote.starts_with("side pot");
}

bool es_bote_de_desglose(std::string_view nombre) {
  return nombre == "Main pot" || nombre.starts_with("Side pot");
}

// An amount of the pot line: exact, or where the room rounds to thousands ('6.02k'), within its rounding.
Resultado<ImporteRedondeado> importe_de_bote(std::string_view texto, bool miles_redondeados) {
  // '6.02k' becomes 602000 with a margin of 500, half a step of its last digit; '1k' becomes
  // 100000 with a margin of 50000. Without the flag such a text goes to importe and is refused.
  if (miles_redondeados && recortar(texto).ends_with('k')) {
    auto valor = leer_importe_en_miles(texto);
    if (!valor) return Fallo{citado("importe no valido: ", texto)};
    return *valor;
  }
  auto valor = importe(texto);
  if (!valor) return std::move(valor).fallo();
  return ImporteRedondeado{*valor, 0};
}

// Both ends of the margin count as inside. A difference that restar cannot give counts as outside.
bool dentro_del_margen(std::int64_t valor, std::int64_t objetivo, std::int64_t margen) {
  const auto diferencia = restar(valor, objetivo);
  return diferencia && *diferencia <= margen && *diferencia >= -margen;
}

// Checks the pot's breakdown ('Main pot $8. Side pot-1 $2.50.') against the pot. PokerStars prints the
// pots after the rake is taken, so a breakdown that adds up to the pot minus the rake is as good.
Resultado<void> comprobar_desglose(std::string_view desglose, const ImporteRedondeado& bote,
                                   std::int64_t rake, bool miles_redondeados) {
  std::int64_t suma = 0;
  // Roundings add up, so the tolerance starts at the pot's own margin and grows by that of each
  // piece. It stays 0 while all amounts are exact.
  std::int64_t margen = bote.margen;
  std::size_t inicio = 0;
  while (inicio <= desglose.size()) {
    // Pieces are cut at a period followed by a space, because amounts hold periods too: '$8. Side
    // pot-1 $2.50.' is cut after '$8' but not inside '$2.50'.
    std::size_t fin = desglose.find(". ", inicio);
    if (fin == std::string_view::npos) fin = desglose.size();
    std::string_view pieza = desglose.substr(inicio, fin - inicio);
    // For the last piece this lands beyond the end of the text, which is what ends the loop.
    inicio = fin + 2;
    while (pieza.ends_with('.')) pieza.remove_suffix(1);
    // The pot's name contains spaces, so the amount is what follows the last one: 'Side pot-1' and
    // '$2.50'.
    auto partes = partir_en_ultimo(pieza, " ");
    if (!partes) return Fallo{"desglose del bote no valido"};
    if (!es_bote_de_desglose(partes->first)) return Fallo{citado("bote desconocido: ", partes->first)};
    auto valor = importe_de_bote(partes->second, miles_redondeados);
    if (!valor) return std::move(valor).fallo();
    if (!sumar_en(suma, valor->valor) || !sumar_en(margen, valor->margen))
      return Fallo{citado("importe no valido: ", partes->second)};
  }
  // With a pot of 948000 and a rake of 500, pieces of 527500 and 420000 add up to 947500 and pass
  // on the second comparison.
  if (!dentro_del_margen(suma, bote.valor, margen) && !dentro_del_margen(suma, bote.valor - rake, margen)) {
    return Fallo{"el desglose del bote suma " + std::to_string(suma) + " y no " + std::to_string(bote.valor)};
  }
  return {};
}

}  // namespace

Resultado<LineaMesa> leer_linea_mesa(std::string_view texto) {
  auto partes = partir_en_primero(texto, "-max ");
  std::optional<std::uint8_t> tamano;
  std::string_view resto = texto;
  // Without '-max ' the size stays empty and the whole text has to be the button phrase.
  if (partes) {
    tamano = leer_u8(recortar(partes->first));
    if (!tamano) return Fallo{"tamano de mesa no valido"};
    resto = partes->second;
  }
  // At most one label is dropped. An unlisted one, such as '(fun money) ', stays in front and
  // makes the 'Seat #' test below fail.
  for (std::string_view dinero : {"(real money) ", "(play money) ", "(Play Money) "}) {
    if (quitar_prefijo(resto, dinero)) break;
  }
  if (!quitar_prefijo(resto, "Seat #") || !quitar_final(resto, " is the button")) {
    // Neither a size nor a button phrase was found, so the missing size is reported; with a size,
    // the whole text is quoted instead.
    if (!partes) return Fallo{"falta el tamano de la mesa"};
    return Fallo{citado("mesa no valida: ", texto)};
  }
  auto boton = leer_u8(resto);
  if (!boton) return Fallo{"boton no valido"};
  return LineaMesa{tamano, *boton};
}

Resultado<Lectura> leer_ciega(ManoEnCurso& mano, std::size_t jugador, std::string_view texto) {
  // The suffix has to go first, or it would be read as part of the amount.
  const bool all_in = quitar_all_in(texto);
  struct Prefijo {
    std::string_view texto;
    TipoAccion tipo;
  };
  // No prefix here is the start of another, so their order does not matter. 'posts small & big
  // blinds $0.03' matches none and is left to the caller.
  static constexpr Prefijo kPrefijos[] = {
      {"posts small blind ", TipoAccion::sb},
      {"posts big blind ", TipoAccion::bb},
      {"posts the ante ", TipoAccion::ante},
      {"posts ante ", TipoAccion::ante},
  };
  for (const auto& prefijo : kPrefijos) {
    const auto resto = tras(texto, prefijo.texto);
    if (!resto) continue;
    auto valor = importe(*resto);
    if (!valor) return std::move(valor).fallo();
    return anotada(anotar_accion(mano, jugador, prefijo.tipo, *valor, all_in));
  }
  return Lectura::otra_forma;
}

Resultado<Lectura> leer_accion(ManoEnCurso& mano, std::size_t jugador, std::string_view texto,
                               std::optional<std::int64_t> otra_base_del_raise) {
  // Folding and checking put no chips in, so with this suffix they are not recognised and end as
  // otra_forma.
  const bool all_in = quitar_all_in(texto);
  if (!all_in && texto == "folds") return anotada(anotar_accion(mano, jugador, TipoAccion::fold, 0, false));
  if (const auto resto = tras(texto, "folds "); resto && !all_in) {
    auto vistas = cartas(*resto);
    if (!vistas) return std::move(vistas).fallo();
    if (auto r = anotar_cartas(mano.cartas, jugador, *vistas); !r) return std::move(r).fallo();
    return anotada(anotar_accion(mano, jugador, TipoAccion::fold, 0, false));
  }
  if (!all_in && texto == "checks") return anotada(anotar_accion(mano, jugador, TipoAccion::check, 0, false));
  // The space belongs to the prefix: 'calls' alone is declined, while 'calls ' is recognised and
  // fails on its empty amount. Both amounts are what the player adds, so they are booked as
  // printed, unlike a raise.
  for (auto [prefijo, tipo] : {std::pair{std::string_view("calls "), TipoAccion::call},
                               std::pair{std::string_view("bets "), TipoAccion::bet}}) {
    const auto resto = tras(texto, prefijo);
    if (!resto) continue;
    auto valor = importe(*resto);
    if (!valor) return std::move(valor).fallo();
    return anotada(anotar_accion(mano, jugador, tipo, *valor, all_in));
  }
  if (const auto resto = tras(texto, "raises "))
    return leer_raise(mano, jugador, *resto, all_in, otra_base_del_raise);
  return Lectura::otra_forma;
}

Resultado<Lectura> leer_calle(ManoEnCurso& mano, std::string_view palabra, std::string_view resto) {
  Calle calle;
  if (palabra == "FLOP") {
    calle = Calle::flop;
  } else if (palabra == "TURN") {
    calle = Calle::turn;
  } else if (palabra == "RIVER") {
    calle = Calle::river;
  } else {
    return Lectura::otra_forma;
  }

  // When the loop ends, ultimo holds the last group, the newly dealt cards, and previas all those
  // before it. '[Ah Kd 2c] [5s]' leaves Ah Kd 2c in previas and 5s in ultimo.
  std::vector<Carta> previas;
  std::vector<Carta> ultimo;
  bool hay_grupo = false;
  resto = recortar(resto);
  while (!(resto = recortar_inicio(resto)).empty()) {
    const std::size_t cierra = resto.find(']');
    if (resto.front() != '[' || cierra == std::string_view::npos) return Fallo{"cartas del board no validas"};
    auto grupo = cartas(resto.substr(0, cierra + 1));
    if (!grupo) return std::move(grupo).fallo();
    // The group held so far must move to previas before the new one overwrites it.
    previas.insert(previas.end(), ultimo.begin(), ultimo.end());
    ultimo = std::move(*grupo);
    hay_grupo = true;
    resto.remove_prefix(cierra + 1);
  }
  if (!hay_grupo) return Fallo{"calle sin cartas"};
  // Cards and order must match, but not the grouping: '[Ah Kd] [2c] [5s]' is a good turn after Ah
  // Kd 2c. On the flop previas is empty, so a second flop fails here.
  if (previas != mano.board) return Fallo{"el " + std::string(palabra) + " no repite el board"};
  return anotada(anotar_board(mano, calle, ultimo));
}

Resultado<void> leer_cartas_propias(ManoEnCurso& mano, std::string_view texto) {
  // The last ' [' opens the cards, so a nick may itself contain spaces or that sequence.
  const std::size_t corte = texto.rfind(" [");
  if (corte == std::string_view::npos) return Fallo{"cartas propias no validas"};
  const std::string_view nombre = texto.substr(0, corte);
  const auto it = std::find_if(mano.jugadores.begin(), mano.jugadores.end(),
                               [&](const JugadorMano& j) { return j.nombre == nombre; });
  if (it == mano.jugadores.end()) return Fallo{"cartas para un jugador sin asiento"};
  const auto jugador = static_cast<std::size_t>(it - mano.jugadores.begin());

  auto dadas = cartas(texto.substr(corte + 1));
  if (!dadas) return std::move(dadas).fallo();
  if (dadas->size() != 2) return Fallo{"no son dos cartas"};
  ParCartas& par = mano.cartas[jugador];
  for (std::size_t i = 0; i < 2; ++i) {
    const Carta dada = (*dadas)[i];
    // Slots are compared by position. An unknown slot is filled, and an unknown dealt card leaves
    // a known one alone.
    if (!par[i].conocida()) {
      par[i] = dada;
    } else if (dada.conocida() && par[i] != dada) {
      return Fallo{"las cartas del jugador no coinciden"};
    }
  }
  // Set last, so that a line whose cards clash leaves the previous hero in place.
  mano.heroe = jugador;
  return {};
}

Resultado<Lectura> leer_cobro(std::vector<std::int64_t>& ganado, std::size_t jugador,
                              std::string_view texto) {
  const auto cobro = tras(texto, "collected ");
  if (!cobro) return Lectura::otra_forma;
  auto partes = partir_en_primero(*cobro, " from ");
  if (!partes) return Fallo{"cobro sin bote"};
  if (!es_bote_de_cobro(partes->second)) return Fallo{citado("bote desconocido: ", partes->second)};
  auto valor = importe(partes->first);
  if (!valor) return std::move(valor).fallo();
  // Added and not assigned, because a player can collect several pots in one hand.
  if (!sumar_en(ganado[jugador], *valor)) return Fallo{citado("importe no valido: ", partes->first)};
  return Lectura::leida;
}

Resultado<void> leer_cartas_mostradas(std::vector<ParCartas>& cartas_mano, std::size_t jugador,
                                      std::string_view texto) {
  const std::size_t abre = texto.find('[');
  if (abre == std::string_view::npos) return Fallo{"faltan las cartas"};
  // The search starts at the opening bracket, so a stray ']' before it is ignored.
  const std::size_t cierra = texto.find(']', abre);
  if (cierra == std::string_view::npos) return Fallo{"cartas sin cerrar"};
  auto vistas = cartas(texto.substr(abre, cierra - abre + 1));
  if (!vistas) return std::move(vistas).fallo();
  return anotar_cartas(cartas_mano, jugador, *vistas);
}

Resultado<BoteTotal> leer_bote_total(std::string_view texto, bool miles_redondeados) {
  auto partes = partir_en_primero(texto, " | ");
  if (!partes) return Fallo{"bote sin rake"};

  std::int64_t rake = 0;
  const std::string_view parte_rake = recortar(partes->second);
  if (const auto texto_rake = tras(parte_rake, "Rake ")) {
    // The rake is read as exact even where the pot may be rounded: 'Rake 1k' fails.
    auto valor = importe(*texto_rake);
    if (!valor) return std::move(valor).fallo();
    rake = *valor;
  } else if (parte_rake != "No rake") {
    return Fallo{citado("rake no valido: ", parte_rake)};
  }

  const std::string_view parte_bote = partes->first;
  const std::size_t espacio = parte_bote.find(' ');
  auto bote = importe_de_bote(parte_bote.substr(0, espacio), miles_redondeados);
  if (!bote) return std::move(bote).fallo();
  // '$5  | Rake $0' leaves '$5 ' here: a space with nothing after it means there is no breakdown
  // to check.
  if (espacio != std::string_view::npos && espacio + 1 < parte_bote.size()) {
    if (auto r = comprobar_desglose(parte_bote.substr(espacio + 1), *bote, rake, miles_redondeados); !r)
      return std::move(r).fallo();
  }
  return BoteTotal{bote->valor, rake, bote->margen};
}

Resultado<void> comprobar_board_resumen(const std::vector<Carta>& board, std::string_view texto) {
  auto resumen = cartas(texto);
  if (!resumen) return std::move(resumen).fallo();
  // Order counts as well: the same cards in another order are refused.
  if (*resumen != board) return Fallo{"el board del resumen no es el de las calles"};
  return {};
}

Resultado<void> leer_asiento_resumen(ManoEnCurso& mano, std::string_view texto) {
  auto partes = partir_en_primero(texto, ": ");
  std::optional<std::uint8_t> asiento;
  if (partes) asiento = leer_u8(partes->first);
  if (!asiento) return Fallo{"asiento del resumen no valido"};
  // Seat numbers can have gaps, so the player's index has to be looked up.
  const auto it = std::find_if(mano.jugadores.begin(), mano.jugadores.end(),
                               [&](const JugadorMano& j) { return j.asiento == *asiento; });
  if (it == mano.jugadores.end()) return Fallo{"asiento del resumen sin jugador"};
  const auto jugador = static_cast<std::size_t>(it - mano.jugadores.begin());

  const auto tras_nombre = tras(partes->second, it->nombre);
  // The nick must end where the seated name ends, or 'Bobby' would pass for Bob.
  if (!tras_nombre || !(tras_nombre->empty() || tras_nombre->starts_with(' '))) {
    return Fallo{"el nick del resumen no es el del asiento"};
  }
  const std::string_view resto = *tras_nombre;
  if (const std::size_t pos = resto.find(" showed ["); pos != std::string_view::npos) {
    if (auto r = leer_cartas_mostradas(mano.cartas, jugador, resto.substr(pos)); !r) return r;
    // Only shown cards set this mark; mucked ones are recorded without it.
    mano.mostro[jugador] = 1;
  }
  if (const std::size_t pos = resto.find(" mucked ["); pos != std::string_view::npos) {
    if (auto r = leer_cartas_mostradas(mano.cartas, jugador, resto.substr(pos)); !r) return r;
  }
  return {};
}

}  // namespace talvex
