#include "engine/consultas/detalle_mano.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/evaluador.h"
#include "core/texto.h"
#include "engine/anotaciones/clasificacion.h"
#include "engine/bd/consulta.h"
#include "engine/bd/insercion_paralela.h"
#include "engine/bd/lector_filas.h"
#include "engine/bd/tabla_guardada.h"
#include "engine/consultas/anotaciones_manos.h"
#include "engine/filtros/filtro_sql.h"

namespace talvex {
namespace {

// By the category of the hand's value.
constexpr std::array<std::string_view, 9> kJugadas{
    "carta_alta", "pareja", "doble_pareja", "trio", "escalera", "color", "full", "poker", "escalera_color",
};

// Two hole cards and a flop, turn or river; more board cards than a river would be more than the
// evaluator takes.
std::optional<std::string> jugada(const std::optional<std::string>& cartas, std::string_view board) {
  if (!cartas) return std::nullopt;
  auto mano = partir_cartas(*cartas);
  if (!mano || mano->size() != 2) return std::nullopt;
  auto comunes = partir_cartas(board);
  if (!comunes || comunes->size() < 3 || comunes->size() > 5) return std::nullopt;
  mano->insert(mano->end(), comunes->begin(), comunes->end());
  return std::string(kJugadas[static_cast<std::size_t>(categoria(evaluar(*mano)))]);
}

// The first player of that name, byte for byte.
JugadorDetalle* jugador_llamado(std::vector<JugadorDetalle>& jugadores, std::string_view nombre) {
  for (JugadorDetalle& j : jugadores) {
    if (j.nombre == nombre) return &j;
  }
  return nullptr;
}

// Every player's figures over all his hands and his type, kept under the change count: one pass over all
// players costs about twice a pass over one hand's players (its hero alone has hundreds of thousands of
// rows), and every later hand shown reads the kept rows.
constexpr std::string_view kTablaCifras = "clasificacion_cifras";

// Each player's figures and type. A stored name no command takes (a database written before the import
// refused such names) is left unclassified rather than failing the hand.
Resultado<void> leer_cifras_y_tipos(Conexion& con, std::vector<JugadorDetalle>& jugadores) {
  std::vector<Parametro> nombres;
  for (const JugadorDetalle& j : jugadores) {
    if (nombre_jugador_valido(j.nombre)) nombres.emplace_back(j.nombre);
  }
  if (nombres.empty()) return {};
  if (auto guardada = guardar_tabla(con, kTablaCifras, std::to_string(con.cambios()),
                                    std::string(SQL_CLASIFICACION_CON_CIFRAS));
      !guardada)
    return std::move(guardada).fallo();
  auto r = consultar(con,
                     "SELECT jugador, manos, vpip, pfr, tipo, marcador FROM " + std::string(kTablaCifras) +
                         " WHERE list_contains([" + lista_interrogantes(nombres.size()) + "], jugador)",
                     nombres);
  if (!r) return std::move(r).fallo();
  LectorFilas l(*r);
  while (l.siguiente()) {
    const std::string nombre = l.texto(0);
    const std::int64_t manos = l.entero(1);
    const auto vpip = l.real_opcional(2);
    const auto pfr = l.real_opcional(3);
    std::string tipo = l.texto(4);
    auto marcador = l.texto_opcional(5);
    if (JugadorDetalle* j = jugador_llamado(jugadores, nombre)) {
      j->manos_jugador = manos;
      j->vpip = vpip;
      j->pfr = pfr;
      j->tipo = std::move(tipo);
      j->marcador = std::move(marcador);
    }
  }
  return l.fin();
}

constexpr std::string_view kColumnasJugador =
    "SELECT jugador, asiento, posicion, stack, cartas, es_heroe, ganado, neto, linea, equity_allin, neto_ev, "
    "hand_key FROM hand_players WHERE ";

// Where the import puts a hand's rows: written by one thread, hand_players holds the rows of the hands in
// their stored order, `jugadores` rows each, in pieces of kFilasPorGrupo rows sorted by player inside, so
// the hand's rows lie in the one or two pieces that the rows of every hand stored before it reach into.
// Only a scan by row number skips the rest of the table (hand keys share their first bytes, so no block of
// them is skipped). Several writing threads store their pieces in the order they finish, so the pieces
// are trusted only when they hold exactly the hand's `jugadores` rows: as many as the import writes for a
// hand, so none is left elsewhere; otherwise every row is read.
Resultado<std::vector<JugadorDetalle>> leer_jugadores(Conexion& con, std::string_view hand_key,
                                                      std::int64_t fila_mano, std::int64_t jugadores) {
  const auto leer = [&](ResultadoBd& r) -> Resultado<std::vector<JugadorDetalle>> {
    std::vector<JugadorDetalle> leidos;
    LectorFilas l(r);
    while (l.siguiente()) {
      if (l.texto(11) != hand_key) continue;
      leidos.push_back(leer_jugador_mano(l));
    }
    if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
    return leidos;
  };
  auto previas = consultar_entero(
      con, "SELECT coalesce(sum(jugadores), 0)::BIGINT FROM hands WHERE rowid < ?", {fila_mano});
  if (!previas) return std::move(previas).fallo();
  const std::int64_t pieza = static_cast<std::int64_t>(kFilasPorGrupo);
  const std::int64_t desde = *previas / pieza * pieza;
  const std::int64_t hasta = (std::max<std::int64_t>(*previas + jugadores - 1, desde) / pieza + 1) * pieza;
  // The key is compared outside the scan: DuckDB skips the pieces out of the rowid range only when that
  // range is the scan's one filter.
  auto r = consultar(
      con, std::string(kColumnasJugador) + "rowid >= ? AND rowid < ? AND hand_key || '' = ? ORDER BY asiento",
      {desde, hasta, hand_key});
  if (!r) return std::move(r).fallo();
  auto en_su_sitio = leer(*r);
  if (!en_su_sitio || en_su_sitio->size() == static_cast<std::size_t>(jugadores)) return en_su_sitio;
  auto todas = consultar(con, std::string(kColumnasJugador) + "hand_key = ? ORDER BY asiento", {hand_key});
  if (!todas) return std::move(todas).fallo();
  return leer(*todas);
}

}  // namespace

std::optional<std::vector<Carta>> partir_cartas(std::string_view texto) {
  const std::u32string puntos = puntos_codigo(texto);
  std::vector<Carta> cartas;
  for (std::size_t i = 0; i < puntos.size(); i += 2) {
    const Carta carta = leer_carta(utf8(std::u32string_view(puntos).substr(i, 2)));
    if (!carta.conocida()) return std::nullopt;
    cartas.push_back(carta);
  }
  return cartas;
}

JugadorDetalle leer_jugador_mano(LectorFilas& l) {
  JugadorDetalle j;
  j.nombre = l.texto(0);
  j.asiento = l.entero32(1);
  j.posicion = l.texto_opcional(2);
  j.stack = l.entero(3);
  j.cartas = l.texto_opcional(4);
  j.es_heroe = l.booleano(5);
  j.ganado = l.entero(6);
  j.neto = l.entero(7);
  j.linea = l.texto(8);
  j.equity_allin = l.real_opcional(9);
  j.neto_ev = l.entero(10);
  return j;
}

Resultado<std::vector<AccionMano>> leer_acciones_mano(ResultadoBd& resultado) {
  std::vector<AccionMano> acciones;
  LectorFilas l(resultado);
  while (l.siguiente()) {
    AccionMano a;
    a.calle = l.texto(0);
    a.jugador = l.texto(1);
    a.tipo = l.texto(2);
    a.importe = l.entero(3);
    a.total_calle = l.entero(4);
    a.all_in = l.booleano(5);
    acciones.push_back(std::move(a));
  }
  if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
  return acciones;
}

Resultado<std::optional<DetalleMano>> consultar_detalle_mano(Conexion& con, std::string_view hand_key) {
  DetalleMano d;
  std::int64_t fila_mano = 0;
  std::int64_t jugadores = 0;
  {
    auto r = consultar(con,
                       "SELECT hand_key, inicio_utc, mesa, max_jugadores, sb, bb, ante, board, bote, rake, "
                       "tipo_juego, rowid, jugadores FROM hands WHERE hand_key = ?",
                       {hand_key});
    if (!r) return std::move(r).fallo();
    LectorFilas l(*r);
    if (!l.siguiente()) {
      if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
      return std::optional<DetalleMano>();
    }
    d.hand_key = l.texto(0);
    d.inicio_utc = l.entero(1);
    d.mesa = l.texto(2);
    d.max_jugadores = l.entero32(3);
    d.ciega_pequena = l.entero(4);
    d.ciega_grande = l.entero(5);
    d.ante = l.entero(6);
    d.board = l.texto(7);
    d.bote = l.entero(8);
    d.rake = l.entero(9);
    d.torneo = l.texto(10) == "torneo";
    fila_mano = l.entero(11);
    jugadores = l.entero(12);
    if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
  }
  {
    auto leidos = leer_jugadores(con, hand_key, fila_mano, jugadores);
    if (!leidos) return std::move(leidos).fallo();
    d.jugadores = std::move(*leidos);
  }
  for (JugadorDetalle& j : d.jugadores) j.jugada = jugada(j.cartas, d.board);
  if (!d.jugadores.empty()) {
    if (auto r = leer_cifras_y_tipos(con, d.jugadores); !r) return std::move(r).fallo();
  }
  {
    auto r = consultar(con,
                       "SELECT calle, jugador, tipo, importe, total_calle, all_in FROM actions "
                       "WHERE hand_key = ? ORDER BY orden",
                       {hand_key});
    if (!r) return std::move(r).fallo();
    auto acciones = leer_acciones_mano(*r);
    if (!acciones) return std::move(acciones).fallo();
    d.acciones = std::move(*acciones);
  }
  const std::vector<std::string> clave{std::string(hand_key)};
  auto etiquetas = etiquetas_de_manos(con, clave);
  if (!etiquetas) return std::move(etiquetas).fallo();
  if (!etiquetas->empty()) d.etiquetas = std::move(etiquetas->front().etiquetas);
  auto notas = notas_de_manos(con, clave);
  if (!notas) return std::move(notas).fallo();
  if (!notas->empty()) d.nota = std::move(notas->front().texto);
  return std::optional<DetalleMano>(std::move(d));
}

}  // namespace talvex
