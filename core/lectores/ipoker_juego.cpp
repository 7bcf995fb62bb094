#include "core/lectores/ipoker_juego.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/aritmetica.h"
#include "core/constructor_mano.h"
#include "core/lectores/ipoker.h"
#include "core/texto.h"

namespace talvex {
namespace {

std::optional<std::size_t> indice_por_nombre(const ManoEnCurso& mano, std::string_view nombre) {
  for (std::size_t i = 0; i < mano.jugadores.size(); ++i) {
    if (mano.jugadores[i].nombre == nombre) return i;
  }
  return std::nullopt;
}

struct Numerado {
  xml::Nodo elemento;
  std::uint8_t numero;
};

// The child elements named `nombre` with their numbers (seats, rounds), ordered by number; equal
// numbers keep document order. Every number is read before any element is used.
Resultado<std::vector<Numerado>> numerados(xml::Nodo padre, std::string_view nombre,
                                           std::string_view atributo_numero, std::string_view error,
                                           bool (*omitir)(xml::Nodo) = nullptr) {
  std::vector<Numerado> elegidos;
  for (xml::Nodo h : padre.hijos()) {
    if (!h.es_elemento() || h.nombre() != nombre || (omitir && omitir(h))) continue;
    auto texto = atributo(h, atributo_numero);
    if (!texto) return std::move(texto).fallo();
    auto numero = leer_u8(*texto);
    if (!numero) return Fallo{std::string(error)};
    elegidos.push_back({h, *numero});
  }
  std::stable_sort(elegidos.begin(), elegidos.end(),
                   [](const Numerado& a, const Numerado& b) { return a.numero < b.numero; });
  return elegidos;
}

// The cards of a <cards> element: its first-child text, as iPoker's bracketed list.
Resultado<std::vector<Carta>> leer_cartas_de(xml::Nodo cartas) {
  std::string_view texto;
  auto hijos = cartas.hijos();
  if (hijos.begin() != hijos.end() && (*hijos.begin()).es_texto()) texto = recortar((*hijos.begin()).texto());
  std::string entre_corchetes = "[" + std::string(texto) + "]";
  auto leidas = leer_cartas_ipoker(entre_corchetes);
  if (!leidas) return Fallo{"cartas no validas: " + entre_corchetes};
  return std::move(*leidas);
}

// A player written with no name is an empty seat.
bool asiento_vacio(xml::Nodo jugador) { return jugador.atributo("name") == std::string_view{}; }

// A round's actions in the order of their numbers `no`, which clients may write grouped by player; in
// document order when none has a number. Some numbered and some not leaves no order to trust.
Resultado<std::vector<xml::Nodo>> en_orden_de_juego(std::vector<xml::Nodo> acciones, std::uint8_t ronda) {
  const auto sin_numero = std::count_if(acciones.begin(), acciones.end(),
                                        [](xml::Nodo accion) { return !accion.atributo("no"); });
  if (sin_numero == std::ssize(acciones)) return acciones;
  if (sin_numero > 0) return Fallo{"accion sin numero en la ronda " + std::to_string(ronda)};
  std::vector<std::pair<std::int64_t, xml::Nodo>> numeradas;
  for (xml::Nodo accion : acciones) {
    auto texto = accion.atributo("no");
    auto numero = leer_natural(*texto);
    if (!numero) return Fallo{"numero de accion no valido: " + std::string(*texto)};
    numeradas.emplace_back(*numero, accion);
  }
  std::stable_sort(numeradas.begin(), numeradas.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < numeradas.size(); ++i) {
    if (i > 0 && numeradas[i].first == numeradas[i - 1].first) {
      return Fallo{"numero de accion repetido: " + std::to_string(numeradas[i].first)};
    }
    acciones[i] = numeradas[i].second;
  }
  return acciones;
}

std::optional<Calle> calle_de_ronda(std::uint8_t numero) {
  switch (numero) {
    case 2:
      return Calle::flop;
    case 3:
      return Calle::turn;
    case 4:
      return Calle::river;
    default:
      return std::nullopt;
  }
}

bool es_de_board(std::string_view tipo) { return tipo == "Flop" || tipo == "Turn" || tipo == "River"; }

Resultado<void> leer_board(ManoEnCurso& mano, std::uint8_t numero, xml::Nodo ronda) {
  for (xml::Nodo h : ronda.hijos()) {
    if (!h.es_elemento() || h.nombre() != "cards" || !es_de_board(h.atributo("type").value_or(""))) continue;
    auto calle = calle_de_ronda(numero);
    if (!calle) return Fallo{"board fuera de su ronda"};
    auto cartas = leer_cartas_de(h);
    if (!cartas) return std::move(cartas).fallo();
    if (std::any_of(cartas->begin(), cartas->end(), [](Carta c) { return !c.conocida(); })) {
      return Fallo{"board con cartas tapadas"};
    }
    return anotar_board(mano, *calle, *cartas);
  }
  return {};
}

// Hole cards may come in several rounds, partly hidden, as long as the known ones agree.
Resultado<void> leer_cartas_propias(ManoEnCurso& mano, xml::Nodo elemento) {
  auto cartas = leer_cartas_de(elemento);
  if (!cartas) return std::move(cartas).fallo();
  auto nombre = atributo(elemento, "player");
  if (!nombre) return std::move(nombre).fallo();
  auto jugador = indice_por_nombre(mano, *nombre);
  if (!jugador) return Fallo{"cartas para un jugador sin asiento"};
  return fundir_cartas_ipoker(mano, *jugador, *cartas);
}

Resultado<void> leer_accion(ManoEnCurso& mano, std::uint8_t numero, xml::Nodo accion) {
  auto nombre = atributo(accion, "player");
  if (!nombre) return std::move(nombre).fallo();
  auto jugador = indice_por_nombre(mano, *nombre);
  if (!jugador) return Fallo{"accion de un jugador sin asiento"};
  auto texto_suma = atributo(accion, "sum");
  if (!texto_suma) return std::move(texto_suma).fallo();
  auto suma = importe_de(*texto_suma, "importe");
  if (!suma) return std::move(suma).fallo();
  auto codigo = atributo(accion, "type");
  if (!codigo) return std::move(codigo).fallo();
  // A seated player sitting out.
  if ((*codigo == "8" || *codigo == "9") && *suma == 0) return {};

  const bool de_ciegas = *codigo == "1" || *codigo == "2" || *codigo == "15";
  if (de_ciegas != (numero == 0)) {
    return Fallo{"accion de tipo " + std::string(*codigo) + " en la ronda " + std::to_string(numero)};
  }
  const std::int64_t en_calle = mano.en_calle[*jugador];
  TipoAccion tipo = TipoAccion::fold;
  std::int64_t importe = *suma;
  bool all_in = false;
  if (*codigo == "0") {
    tipo = TipoAccion::fold;
    importe = 0;
  } else if (*codigo == "1") {
    tipo = TipoAccion::sb;
  } else if (*codigo == "2") {
    tipo = TipoAccion::bb;
  } else if (*codigo == "3") {
    tipo = TipoAccion::call;
  } else if (*codigo == "4") {
    tipo = TipoAccion::check;
    importe = 0;
  } else if (*codigo == "5") {
    tipo = TipoAccion::bet;
  } else if (*codigo == "7") {
    tipo = tipo_de_all_in(mano, *jugador, *suma);
    all_in = true;
  } else if (*codigo == "15") {
    tipo = TipoAccion::ante;
  } else if (*codigo == "23") {
    // "Raise to": the amount is the player's new street total.
    if (*suma - en_calle <= 0 || *suma <= mano.nivel) {
      return Fallo{"raise que no sube: hasta " + std::to_string(*suma)};
    }
    tipo = TipoAccion::raise;
    importe = *suma - en_calle;
  } else {
    return Fallo{"accion desconocida: tipo " + std::string(*codigo)};
  }
  return anotar_accion(mano, *jugador, tipo, importe, all_in);
}

// Pot and rake from the players' own amounts: what went in and stayed in, and what of it nobody took.
Resultado<std::pair<std::int64_t, std::int64_t>> bote_y_rake(const ManoEnCurso& mano,
                                                             const std::vector<std::int64_t>& devuelto) {
  std::int64_t bote = 0;
  std::int64_t repartido = 0;
  bool repartido_desborda = false;
  for (std::size_t i = 0; i < mano.jugadores.size(); ++i) {
    // Each term is at least 0: only the largest contributor gets something back, never more than he put.
    if (!sumar_en(bote, mano.aportado[i] - devuelto[i])) return Fallo{"importe no valido"};
    repartido_desborda = repartido_desborda || !sumar_en(repartido, mano.ganado[i]);
  }
  // Amounts read are never negative, so a sum of winnings beyond 64 bits is beyond any pot too.
  if (repartido_desborda || repartido > bote) return Fallo{"se reparte mas de lo que hay en el bote"};
  // A room never keeps a whole pot: nobody winning is a hand it did not write.
  if (bote > 0 && repartido == 0) return Fallo{"nadie gana el bote"};
  return std::pair{bote, bote - repartido};
}

// Whether the win of the player a bet went back to counts its uncalled part: as the session says
// (`uncalled_bet_enabled` true pays it apart), else as the older clients that leave the blinds to the
// session do; a game stating its own blinds pays the pot alone.
bool devuelto_en_ganancia(const DatosSesion& datos, bool ciegas_propias) {
  if (datos.devuelto_aparte) return !*datos.devuelto_aparte;
  return !ciegas_propias;
}

// A client that pays the uncalled part inside the win does so in every hand, whatever the rake: it comes
// off the win of the player it went back to. A win smaller than that part is not such a client's; wins
// all zero are left for bote_y_rake to refuse as they are.
Resultado<void> descontar_devuelto(ManoEnCurso& mano, const std::vector<std::int64_t>& devuelto) {
  if (std::all_of(mano.ganado.begin(), mano.ganado.end(), [](std::int64_t g) { return g == 0; })) return {};
  for (std::size_t i = 0; i < mano.jugadores.size(); ++i) {
    if (mano.ganado[i] < devuelto[i]) {
      return Fallo{"la ganancia de " + mano.jugadores[i].nombre + " no incluye lo que se le devuelve"};
    }
    mano.ganado[i] -= devuelto[i];
  }
  return {};
}

// The blinds a game lacks from its posts: the first small and big blind posted in full (below what the
// player had left after his ante) give the level; one missing or posted short all in is half or twice
// the other.
Resultado<void> ciegas_de_posts(const ManoEnCurso& mano, CabeceraMano& cabecera) {
  std::vector<std::int64_t> tras_ante(mano.jugadores.size());
  for (std::size_t i = 0; i < mano.jugadores.size(); ++i) tras_ante[i] = mano.jugadores[i].stack;
  for (const Accion& accion : mano.acciones) {
    if (accion.tipo == TipoAccion::ante) tras_ante[accion.jugador] -= accion.importe;
  }
  std::optional<std::int64_t> sb, bb;
  for (const Accion& accion : mano.acciones) {
    const bool entera = accion.importe < tras_ante[accion.jugador];
    if (accion.tipo == TipoAccion::sb && entera && !sb) sb = accion.importe;
    if (accion.tipo == TipoAccion::bb && entera && !bb) bb = accion.importe;
  }
  if (!bb && sb && sb <= std::numeric_limits<std::int64_t>::max() / 2) bb = *sb * 2;
  if (!sb && bb) sb = *bb / 2;
  if (!sb || !bb) return Fallo{"faltan las ciegas"};
  if (!cabecera.sb) cabecera.sb = sb;
  if (!cabecera.bb) cabecera.bb = bb;
  return {};
}

// No hand, and no failure, for a game nobody played.
Resultado<std::optional<Mano>> leer_juego(xml::Nodo juego, const DatosSesion& datos) {
  auto codigo = atributo(juego, "gamecode");
  if (!codigo) return std::move(codigo).fallo();
  if (!solo_digitos_ascii(*codigo)) return Fallo{"numero de mano no valido"};
  auto general = hijo(juego, "general");
  if (!general) return Fallo{"mano sin <general>"};
  auto fecha = texto_hijo(*general, "startdate");
  auto inicio = fecha ? leer_fecha_ipoker(*fecha) : std::nullopt;
  if (!inicio) return Fallo{"fecha no valida"};

  CabeceraMano cabecera;
  cabecera.buyin = datos.buyin;
  cabecera.mesa = datos.mesa;
  cabecera.numero_mesa = datos.numero_mesa;
  cabecera.id_torneo = datos.id_torneo;
  cabecera.max_jugadores = datos.max_jugadores;
  cabecera.torneo = datos.torneo;
  cabecera.id_mano = *codigo;
  cabecera.inicio_utc = *inicio;
  cabecera.sala = Sala::ipoker;
  ManoEnCurso mano;
  std::vector<std::int64_t> ganado;

  // A game's own blinds win; clients that do not write them give the session's, or the posts tell them.
  auto ciega_pequena = texto_hijo(*general, "smallblind");
  auto ciega_grande = texto_hijo(*general, "bigblind");
  const bool ciegas_propias = ciega_pequena && ciega_grande;
  if (ciega_pequena) {
    auto sb = importe_de(*ciega_pequena, "ciega pequena");
    if (!sb) return std::move(sb).fallo();
    cabecera.sb = *sb;
  }
  if (ciega_grande) {
    auto bb = importe_de(*ciega_grande, "ciega grande");
    if (!bb) return std::move(bb).fallo();
    cabecera.bb = *bb;
  }
  if (!cabecera.sb) cabecera.sb = datos.sb;
  if (!cabecera.bb) cabecera.bb = datos.bb;
  auto texto_ante = texto_hijo(*general, "ante");
  if (texto_ante) {
    auto ante = importe_de(*texto_ante, "ante");
    if (!ante) return std::move(ante).fallo();
    cabecera.ante = *ante;
  }

  auto jugadores = hijo(*general, "players");
  if (!jugadores) return Fallo{"mano sin jugadores"};
  auto asientos = numerados(*jugadores, "player", "seat", "numero de asiento no valido", asiento_vacio);
  if (!asientos) return std::move(asientos).fallo();
  for (const Numerado& asiento : *asientos) {
    auto nombre = atributo(asiento.elemento, "name");
    if (!nombre) return std::move(nombre).fallo();
    auto texto_fichas = atributo(asiento.elemento, "chips");
    if (!texto_fichas) return std::move(texto_fichas).fallo();
    auto fichas = importe_de(*texto_fichas, "stack");
    if (!fichas) return std::move(fichas).fallo();
    auto indice = anadir_asiento(mano, asiento.numero, *nombre, *fichas);
    if (!indice) return std::move(indice).fallo();
    // A client that writes no dealer mark leaves the button to the blinds.
    if (asiento.elemento.atributo("dealer") == std::string_view("1")) mano.asiento_boton = asiento.numero;
    auto texto_ganancia = atributo(asiento.elemento, "win");
    if (!texto_ganancia) return std::move(texto_ganancia).fallo();
    auto ganancia = importe_de(*texto_ganancia, "ganancia");
    if (!ganancia) return std::move(ganancia).fallo();
    ganado.push_back(*ganancia);
  }
  // A table that states no size is as large as its players until the session's reader, once it has read
  // all of the table's games in the file, gives them their size.
  if (!cabecera.max_jugadores) {
    cabecera.max_jugadores = static_cast<std::uint8_t>(std::min<std::size_t>(mano.jugadores.size(), 255));
  }

  auto rondas = numerados(juego, "round", "no", "ronda no valida");
  if (!rondas) return std::move(rondas).fallo();
  for (const Numerado& ronda : *rondas) {
    auto leida = leer_rondas_ipoker_xml(mano, ronda.numero, ronda.elemento);
    if (!leida) return std::move(leida).fallo();
    if (ronda.numero == 0) marcar_all_in_ciegas(mano);
  }
  if (!cabecera.sb || !cabecera.bb) {
    auto ciegas = ciegas_de_posts(mano, cabecera);
    if (!ciegas) return std::move(ciegas).fallo();
  }
  if (!texto_ante) {
    for (const Accion& accion : mano.acciones) {
      if (accion.tipo == TipoAccion::ante) cabecera.ante = std::max(cabecera.ante, accion.importe);
    }
  }

  if (datos.nick) {
    auto heroe = indice_por_nombre(mano, *datos.nick);
    if (heroe && (mano.cartas[*heroe][0].conocida() || mano.cartas[*heroe][1].conocida())) mano.heroe = heroe;
  }
  calcular_mostro_xml(mano);
  mano.ganado = std::move(ganado);
  std::vector<std::int64_t> devuelto = calcular_devuelto(mano);
  const bool con_devuelto = devuelto_en_ganancia(datos, ciegas_propias);
  if (con_devuelto) {
    auto descontado = descontar_devuelto(mano, devuelto);
    if (!descontado) return std::move(descontado).fallo();
  }
  auto bote = bote_y_rake(mano, devuelto);
  if (!bote) return std::move(bote).fallo();
  // A tournament rakes nothing: wins that, less what went back, fall short of the pot are misread.
  if (con_devuelto && datos.torneo && bote->second != 0) {
    return Fallo{"el bote del torneo no se reparte entero"};
  }
  cabecera.bote = bote->first;
  cabecera.rake = bote->second;
  return construir_mano(std::move(cabecera), std::move(mano), std::move(devuelto));
}

}  // namespace

std::variant<Mano, ErrorLectura> leer_juego_ipoker_xml(xml::Nodo juego, const DatosSesion& datos) {
  std::optional<std::string> id_mano;
  auto codigo = juego.atributo("gamecode");
  if (codigo && !codigo->empty()) id_mano = std::string(*codigo);
  const auto rechazo = [&](std::string mensaje, Rechazo clase) {
    return ErrorLectura{std::move(mensaje), std::move(id_mano), linea_de(juego), std::nullopt, clase};
  };
  if (!datos.holdem_nl) return rechazo("solo se lee Hold'em No Limit", Rechazo::OtroJuego);
  auto mano = leer_juego(juego, datos);
  if (!mano) return rechazo(std::move(mano).fallo().mensaje, Rechazo::Invalida);
  if (!*mano) return rechazo(std::string(kMenosDeDosJugadores), Rechazo::NoJugada);
  return std::move(**mano);
}

Resultado<void> leer_rondas_ipoker_xml(ManoEnCurso& mano, std::uint8_t numero, xml::Nodo ronda) {
  if (numero >= 5) return Fallo{"ronda desconocida: " + std::to_string(numero)};
  auto board = leer_board(mano, numero, ronda);
  if (!board) return board;
  std::vector<xml::Nodo> acciones;
  for (xml::Nodo h : ronda.hijos()) {
    if (!h.es_elemento()) continue;
    if (h.nombre() == "cards") {
      auto tipo = atributo(h, "type");
      if (!tipo) return std::move(tipo).fallo();
      if (es_de_board(*tipo)) continue;
      if (*tipo != "Pocket") return Fallo{"cartas de tipo desconocido: " + std::string(*tipo)};
      auto leidas = leer_cartas_propias(mano, h);
      if (!leidas) return leidas;
    } else if (h.nombre() == "action") {
      acciones.push_back(h);
    } else {
      return Fallo{"elemento desconocido en la ronda: <" + std::string(h.nombre()) + ">"};
    }
  }
  auto ordenadas = en_orden_de_juego(std::move(acciones), numero);
  if (!ordenadas) return std::move(ordenadas).fallo();
  for (xml::Nodo accion : *ordenadas) {
    auto leida = leer_accion(mano, numero, accion);
    if (!leida) return leida;
  }
  return {};
}

void marcar_all_in_ciegas(ManoEnCurso& mano) {
  for (Accion& accion : mano.acciones) {
    if (mano.aportado[accion.jugador] == mano.jugadores[accion.jugador].stack) accion.all_in = true;
  }
}

void calcular_mostro_xml(ManoEnCurso& mano) {
  std::vector<bool> foldeo(mano.jugadores.size(), false);
  for (const Accion& accion : mano.acciones) {
    if (accion.tipo == TipoAccion::fold) foldeo[accion.jugador] = true;
  }
  auto sin_foldear = std::count(foldeo.begin(), foldeo.end(), false);
  for (std::size_t i = 0; i < mano.jugadores.size(); ++i) {
    bool conocidas = mano.cartas[i][0].conocida() && mano.cartas[i][1].conocida();
    mano.mostro[i] = conocidas && !foldeo[i] && sin_foldear >= 2 ? 1 : 0;
  }
}

}  // namespace talvex
