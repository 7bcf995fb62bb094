/*
 * Counts how often each starting-hand class took each decision, and with what bet size, by
 * wrapping compiled filters in larger SQL statements. Each calculation compiles its filters first,
 * builds the statement text, runs it with the filters' parameters and hands the result to a row
 * reader, returning at the first failure. The compiled text is placed right after a SELECT list
 * and gets further " AND" conditions appended, so it must start at FROM and end inside its WHERE.
 * The serializers turn the finished rows into JSON and need no connection.
 */
#include "engine/informes/mezclas.h"

#include <array>

#include "core/escritor_json.h"
#include "core/mano.h"
#include "engine/analisis/catalogo.h"
#include "engine/bd/consulta.h"
#include "engine/bd/lector_filas.h"
#include "engine/filtros/compilador.h"
#include "engine/filtros/secciones.h"
#include "engine/informes/tamanos.h"

namespace talvex {
namespace {


// The size of an action in table `t` and its bucket width, as the statement writes them.
struct MedidaCalle {
  std::string_view calle;
  // Written against the aliases t (the action) and m (the player-hand), so a statement using it
  // must define both, with bb in m.
  std::string_view tamano;
  std::string_view ancho;
};

// Preflop the size is the player's total on the street in big blinds: 25 with a big blind of 10
// gives 2.5. Later it is the amount as a percentage of the pot before it: 33 into 100 gives 33.
// The nullif turns a zero divisor into a NULL size. `calle` must be 0 to 3, as it is cast to the
// enum unchecked.
MedidaCalle medida_calle(unsigned calle) {
  if (calle == 0) return {palabra_calle(Calle::preflop), "1.0 * t.total_calle / nullif(m.bb, 0)", "0.05"};
  return {palabra_calle(static_cast<Calle>(calle)), "100.0 * t.importe / nullif(t.bote_previo, 0)", "5"};
}

// Layout only: a line break and blanks that keep the long statement readable.
std::string sangria(int blancos) { return "\n" + std::string(blancos, ' '); }

// Turns a null lookup into a filter error. The callers put the catalogue's column names into the
// SQL, not `codigo` itself.
Resultado<const Estadistica*> estadistica(std::string_view codigo) {
  const Estadistica* e = buscar_estadistica(codigo);
  if (!e) return fallo_filtro(TipoErrorFiltro::EstadisticaDesconocida, std::string(codigo));
  return e;
}

}  // namespace

// Groups the chosen player-hands by class and decision letter, keeping those where the statistic
// was offered and both columns have a value.
Resultado<std::vector<FilaMezclaAcciones>> calcular_mezcla_acciones(Conexion& con, const FiltroManos& filtro,
                                                                    std::string_view codigo) {
  auto sql = compilar_filtro(filtro);
  if (!sql) return std::move(sql).fallo();
  auto e = estadistica(codigo);
  if (!e) return std::move(e).fallo();
  // The letter column is "da_" plus the statistic's column, da_vpip for vpip, while clave_op names
  // the column telling whether the chance existed.
  const std::string decision = "da_" + std::string((*e)->columna);
  auto resultado =
      ejecutar_consulta(con,
                        "SELECT p.mano169, p." + decision + ", count(*) " + sql->texto + " AND p." +
                            std::string((*e)->clave_op) + " AND p.mano169 IS NOT NULL AND p." + decision +
                            " IS NOT NULL GROUP BY 1, 2 ORDER BY 1, 2",
                        sql->parametros);
  if (!resultado) return std::move(resultado).fallo();
  return leer_filas_acciones(*resultado);
}

// Builds three steps: m holds the player-hands with their letter, t the street's bets and raises
// with the number of earlier ones, and e the first matching action of each player-hand. The final
// LEFT JOIN keeps player-hands without a match: their letter stays as it is and the size is NULL.
// An all-in bet or raise becomes "A" without a size.
Resultado<std::vector<FilaMezcla>> calcular_mezcla_tamanos(Conexion& con, const FiltroManos& filtro,
                                                           std::string_view codigo) {
  // Compiled before the statistic is looked up, so when both are wrong the filter's error is the
  // one reported.
  auto sql = compilar_filtro(filtro);
  if (!sql) return std::move(sql).fallo();
  auto e = estadistica(codigo);
  if (!e) return std::move(e).fallo();
  // A known statistic without a size class, such as vpip, gets the same error as an unknown one.
  const auto clase = tamano_de_estadistica(codigo);
  if (!clase) return fallo_filtro(TipoErrorFiltro::EstadisticaDesconocida, std::string(codigo));
  const MedidaCalle medida = medida_calle(clase->calle);
  // Level 1 keeps an action with exactly one earlier bet or raise on the street, by whichever
  // player. Without a level the player's first bet or raise counts.
  const std::string nivel = clase->nivel ? " AND t.previas = " + std::to_string(*clase->nivel) : "";
  const std::string decision = "da_" + std::string((*e)->columna);
  // Sizes are rounded to the nearest multiple of this: with 5, 33 gives round(6.6) * 5 = 35 and 32
  // gives round(6.4) * 5 = 30.
  const std::string ancho(medida.ancho);
  // Only bets and raises are sized, and `previas` counts the bets and raises before each one: the street's
  // other actions are left out before the window, which gives those rows the same counts.
  const std::string texto =
      "WITH m AS (SELECT p.hand_key, p.jugador, p.mano169, p." + decision + " AS accion, h.bb " + sql->texto +
      " AND p." + std::string((*e)->clave_op) + " AND p.mano169 IS NOT NULL AND p." + decision +
      " IS NOT NULL)," + sangria(13) +
      "t AS (SELECT a.hand_key, a.jugador, a.orden, a.tipo, a.all_in, a.importe, a.total_calle, "
      "a.bote_previo," +
      sangria(26) + "coalesce(sum(CASE WHEN a.tipo IN ('bet', 'raise') THEN 1 ELSE 0 END)" + sangria(30) +
      "OVER (PARTITION BY a.hand_key ORDER BY a.orden ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) "
      "AS previas" +
      sangria(19) + "FROM actions a WHERE a.calle = '" + std::string(medida.calle) +
      "' AND a.tipo IN ('bet', 'raise')" + sangria(21) +
      "AND a.hand_key IN (SELECT hand_key FROM m WHERE accion IN ('R', 'B')))," + sangria(13) +
      "e AS (SELECT t.hand_key, t.jugador, t.all_in, " + std::string(medida.tamano) + " AS tam" +
      sangria(19) + "FROM t JOIN m ON m.hand_key = t.hand_key AND m.jugador = t.jugador" + sangria(19) +
      "WHERE m.accion IN ('R', 'B') AND t.tipo IN ('bet', 'raise')" + nivel + sangria(19) +
      "QUALIFY row_number() OVER (PARTITION BY t.hand_key, t.jugador ORDER BY t.orden) = 1)" + sangria(13) +
      "SELECT m.mano169," + sangria(20) +
      "CASE WHEN m.accion IN ('R', 'B') AND e.all_in THEN 'A' ELSE m.accion END," + sangria(20) +
      "CASE WHEN m.accion IN ('R', 'B') AND NOT e.all_in THEN round(e.tam / " + ancho + ") * " + ancho +
      " END," + sangria(20) + "count(*)" + sangria(13) +
      "FROM m LEFT JOIN e ON e.hand_key = m.hand_key AND e.jugador = m.jugador" + sangria(13) +
      "GROUP BY 1, 2, 3 ORDER BY 1, 2, 3";
  auto resultado = ejecutar_consulta(con, texto, sql->parametros);
  if (!resultado) return std::move(resultado).fallo();
  return leer_filas_mezcla(*resultado);
}

// Like the size mix, but the spot comes from two filters and the letter from the action's own
// type. A call that is all-in stays "C"; "A" is for bets and raises.
Resultado<std::vector<FilaMezcla>> calcular_mezcla_filtros(Conexion& con, const FiltroManos& oportunidad,
                                                           const FiltroManos& hecho, unsigned calle,
                                                           std::optional<std::uint8_t> decision) {
  auto sql_oportunidad = compilar_filtro(oportunidad);
  if (!sql_oportunidad) return std::move(sql_oportunidad).fallo();
  // Compiled even when `decision` makes it unnecessary, so an invalid `hecho` is an error in both
  // modes.
  auto sql_hecho = compilar_filtro(hecho);
  if (!sql_hecho) return std::move(sql_hecho).fallo();
  const MedidaCalle medida = medida_calle(calle);
  std::string condicion, parte_hecho, expresion_hecho;
  ParametrosSql parametros = sql_oportunidad->parametros;
  if (decision) {
    // n numbers the player's own folds, checks, calls, bets and raises on the street from 0, so
    // other action types do not shift it.
    condicion = "t.n = " + std::to_string(*decision);
    // The mark plays no part in this mode, and a constant keeps the statement's shape the same.
    expresion_hecho = "TRUE";
  } else {
    // Player-hands not marked find no action here and end up under "N".
    condicion = "t.tipo IN ('bet', 'raise') AND m.hecho";
    parte_hecho = ", hh AS (SELECT DISTINCT p.hand_key, p.jugador " + sql_hecho->texto + ")";
    // Compares hand and player together, because one hand has several players and only some may
    // fit the filter.
    expresion_hecho = "(m0.hand_key, m0.jugador) IN (SELECT hand_key, jugador FROM hh)";
    // Appended in this branch alone, since only here does the statement contain the second filter.
    // Its placeholders come after those of the first, so the values must too.
    parametros.insert(parametros.end(), sql_hecho->parametros.begin(), sql_hecho->parametros.end());
  }
  const std::string ancho(medida.ancho);
  const std::string texto =
      "WITH m0 AS (SELECT DISTINCT p.hand_key, p.jugador, p.mano169, h.bb " + sql_oportunidad->texto +
      " AND p.mano169 IS NOT NULL)" + parte_hecho + "," + sangria(13) + "m AS (SELECT m0.*, " +
      expresion_hecho + " AS hecho FROM m0)," + sangria(13) +
      "t AS (SELECT a.hand_key, a.jugador, a.orden, a.tipo, a.all_in, a.importe, a.total_calle, "
      "a.bote_previo," +
      sangria(26) + "row_number() OVER (PARTITION BY a.hand_key, a.jugador ORDER BY a.orden) - 1 AS n" +
      sangria(19) + "FROM actions a WHERE a.calle = '" + std::string(medida.calle) +
      "' AND a.tipo IN ('fold', 'check', 'call', 'bet', 'raise')" + sangria(21) +
      "AND a.hand_key IN (SELECT hand_key FROM m0))," + sangria(13) +
      "e AS (SELECT t.hand_key, t.jugador, t.tipo, t.all_in, " + std::string(medida.tamano) + " AS tam" +
      sangria(19) + "FROM t JOIN m ON m.hand_key = t.hand_key AND m.jugador = t.jugador" + sangria(19) +
      "WHERE " + condicion + sangria(19) +
      "QUALIFY row_number() OVER (PARTITION BY t.hand_key, t.jugador ORDER BY t.orden) = 1)" + sangria(13) +
      "SELECT m.mano169," + sangria(20) + "CASE WHEN e.tipo IS NULL THEN 'N'" + sangria(25) +
      "WHEN e.tipo IN ('bet', 'raise') AND e.all_in THEN 'A'" + sangria(25) +
      "ELSE CASE e.tipo WHEN 'fold' THEN 'F' WHEN 'check' THEN 'X' WHEN 'call' THEN 'C' WHEN 'bet' THEN 'B' "
      "ELSE 'R' END END," +
      sangria(20) + "CASE WHEN e.tipo IN ('bet', 'raise') AND NOT e.all_in THEN round(e.tam / " + ancho +
      ") * " + ancho + " END," + sangria(20) + "count(*)" + sangria(13) +
      "FROM m LEFT JOIN e ON e.hand_key = m.hand_key AND e.jugador = m.jugador" + sangria(13) +
      "GROUP BY 1, 2, 3 ORDER BY 1, 2, 3";
  auto resultado = ejecutar_consulta(con, texto, parametros);
  if (!resultado) return std::move(resultado).fallo();
  return leer_filas_mezcla(*resultado);
}

// Reads columns by position, so it depends on the order of the SELECT list in
// calcular_mezcla_acciones.
Resultado<std::vector<FilaMezclaAcciones>> leer_filas_acciones(ResultadoBd& resultado) {
  LectorFilas l(resultado);
  std::vector<FilaMezclaAcciones> filas;
  while (l.siguiente()) filas.push_back({l.texto(0), l.texto(1), l.entero(2)});
  // The loop also stops on a read error; without this check a cut-off list would pass for a
  // complete one.
  if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
  return filas;
}

// Shared by both size calculations, whose SELECT lists must therefore keep the same four columns.
// Only the size may be NULL.
Resultado<std::vector<FilaMezcla>> leer_filas_mezcla(ResultadoBd& resultado) {
  LectorFilas l(resultado);
  std::vector<FilaMezcla> filas;
  while (l.siguiente()) filas.push_back({l.texto(0), l.texto(1), l.real_opcional(2), l.entero(3)});
  if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
  return filas;
}

std::string serializar_filas_acciones(const std::vector<FilaMezclaAcciones>& filas) {
  EscritorJson json;
  json.abrir_lista();
  for (const auto& f : filas) {
    json.abrir_objeto().clave("mano").texto(f.mano).clave("accion").texto(f.accion);
    json.clave("veces").entero(f.veces).cerrar_objeto();
  }
  json.cerrar_lista();
  return std::move(json).json();
}

// A row without a size is still written with its "tamano" key, as null.
std::string serializar_filas_mezcla(const std::vector<FilaMezcla>& filas) {
  EscritorJson json;
  json.abrir_lista();
  for (const auto& f : filas) {
    json.abrir_objeto().clave("mano").texto(f.mano).clave("accion").texto(f.accion);
    json.clave("tamano").real(f.tamano).clave("veces").entero(f.veces).cerrar_objeto();
  }
  json.cerrar_lista();
  return std::move(json).json();
}

}  // namespace talvex
