#include "engine/informes/hud.h"

#include <cmath>

#include "core/escritor_json.h"
#include "engine/analisis/catalogo.h"
#include "engine/bd/consulta.h"
#include "engine/bd/lector_filas.h"
#include "engine/filtros/filtro_sql.h"
#include "engine/filtros/secciones.h"

namespace talvex {
namespace {

constexpr std::size_t kMaxJugadores = 10;
constexpr std::size_t kMaxCodigos = 40;
// The largest count arg_min keeps per group; a longer hand limit numbers the rows instead.
constexpr std::uint32_t kMaxTopN = 1000000;
// Seconds before the newest stored hand in which a player's newest hands are first looked for.
constexpr std::int64_t kVentanaReciente = 7 * 86400;

// DuckDB hands a join's build rows to the probing scan as a list of values only up to this database-wide
// setting (50 by default), else as a min/max range that skips almost nothing in hand_players. With the list
// of the picked row ids, the scan reads the counters' columns only in the vectors that hold them. Setting
// it changes no data, so it goes straight to the connection and leaves the statements it keeps alone.
void umbral_de_listas(Conexion& con, const char* sql) {
  duckdb_result r;
  (void)duckdb_query(con.crudo(), sql, &r);
  duckdb_destroy_result(&r);
}

bool stack_valido(const std::optional<double>& s) { return !s || (std::isfinite(*s) && !(*s < 0)); }

}  // namespace

Resultado<std::vector<FilaHud>> calcular_hud(Conexion& con, const std::vector<std::string>& jugadores,
                                             const std::vector<std::string>& codigos, std::uint8_t modo,
                                             const FiltroHud& filtro) {
  if (jugadores.empty()) return std::vector<FilaHud>{};
  if (jugadores.size() > kMaxJugadores || codigos.size() > kMaxCodigos) {
    return fallo_filtro(TipoErrorFiltro::BusquedaNoValida);
  }
  std::string contadores, contra_heroe;
  for (const std::string& codigo : codigos) {
    const Estadistica* e = buscar_estadistica(codigo);
    if (!e) return fallo_filtro(TipoErrorFiltro::EstadisticaDesconocida, codigo);
    const std::string c(e->columna), o(e->clave_op), v = "vh_" + c;
    contadores += ", count_if(p." + c + "), count_if(p." + o + ")";
    contra_heroe += ", count_if(p." + v + " AND p." + c + "), count_if(p." + v + ")";
  }

  ParametrosSql de_condiciones;
  std::string condiciones;
  if (modo == 0 || modo == 1) {
    condiciones += " AND h.tipo_juego = ?";
    de_condiciones.emplace_back(std::string(modo == 0 ? "cash" : "torneo"));
  }
  if (filtro.jugadores_mesa.size() > kMaxJugadores) return fallo_filtro(TipoErrorFiltro::BusquedaNoValida);
  for (const std::uint8_t n : filtro.jugadores_mesa) {
    if (n < 2 || n > 10) return fallo_filtro(TipoErrorFiltro::BusquedaNoValida);
    de_condiciones.emplace_back(static_cast<std::int32_t>(n));
  }
  if (!filtro.jugadores_mesa.empty()) {
    condiciones += " AND h.jugadores IN (" + lista_interrogantes(filtro.jugadores_mesa.size()) + ")";
  }
  if (filtro.desde_utc) {
    condiciones += " AND h.inicio_utc >= ?";
    de_condiciones.emplace_back(*filtro.desde_utc);
  }
  const bool con_mano = !condiciones.empty();
  if (!stack_valido(filtro.stack_min) || !stack_valido(filtro.stack_max)) {
    return fallo_filtro(TipoErrorFiltro::BusquedaNoValida);
  }
  if (filtro.stack_min) {
    condiciones += " AND p.stack_bb >= ?";
    de_condiciones.emplace_back(*filtro.stack_min);
  }
  if (filtro.stack_max) {
    condiciones += " AND p.stack_bb < ?";
    de_condiciones.emplace_back(*filtro.stack_max);
  }

  const std::string seleccion =
      "SELECT p.jugador, count(*), coalesce(sum(p.neto_bb), 0), coalesce(sum(p.agresivas_post), 0)::BIGINT,\n"
      "coalesce(sum(p.calls_post), 0)::BIGINT, coalesce(sum(CASE WHEN p.showdown THEN p.neto END), "
      "0)::DOUBLE,\n"
      "coalesce(sum(CASE WHEN p.showdown THEN 0 ELSE p.neto END), 0)::DOUBLE" +
      contadores + contra_heroe + "\n";
  // The players as a list rather than an IN list: DuckDB turns an IN list of nine values into a join
  // after reading every column of every row, but checks this condition inside the scan of `jugador`
  // before the counters' columns are read.
  const std::string de_jugadores =
      "list_contains([" + lista_interrogantes(jugadores.size()) + "], p.jugador)";
  // What the players' passing rows bind: the players, then the conditions.
  ParametrosSql de_filas(jugadores.begin(), jugadores.end());
  de_filas.insert(de_filas.end(), de_condiciones.begin(), de_condiciones.end());
  std::string sql;
  ParametrosSql parametros = de_filas;
  if (filtro.ultimas && *filtro.ultimas < kMaxTopN) {
    // Each player's newest hands are picked from the narrow columns first (a top-N per player by start
    // time, newest first, then the smaller key); the counters' columns are read only for those row ids.
    // Joining every row of the players with hands on the text key is what costs: a player with enough
    // passing hands in the last days has his newest ones among them, since every older hand ranks
    // after them, so only the others are joined over all their hands.
    sql =
        "WITH recientes AS MATERIALIZED (SELECT p.jugador, p.rowid AS fila, h.inicio_utc AS inicio, "
        "p.hand_key AS clave FROM hand_players p JOIN hands h USING (hand_key)\nWHERE " +
        de_jugadores + condiciones +
        " AND h.inicio_utc >= (SELECT max(inicio_utc) FROM hands) - ?),\n"
        "llenos AS MATERIALIZED (SELECT jugador FROM recientes GROUP BY jugador HAVING count(*) >= ?),\n"
        "resto AS MATERIALIZED (SELECT p.jugador, p.rowid AS fila, p.hand_key, p.stack_bb FROM "
        "hand_players p WHERE " +
        de_jugadores +
        " AND p.jugador NOT IN (SELECT jugador FROM llenos)),\n"
        "candidatas AS (SELECT jugador, fila, inicio, clave FROM recientes WHERE jugador IN (SELECT "
        "jugador FROM llenos) UNION ALL SELECT p.jugador, p.fila, h.inicio_utc, p.hand_key FROM resto p "
        "JOIN hands h USING (hand_key) WHERE TRUE" +
        condiciones +
        "),\n"
        "ultimas AS (SELECT unnest(arg_min(fila, {'t': ~inicio, 'k': clave}, ?)) AS fila FROM candidatas "
        "GROUP BY jugador)\n" +
        seleccion + "FROM hand_players p SEMI JOIN ultimas u ON p.rowid = u.fila GROUP BY p.jugador";
    const auto n_ultimas = static_cast<std::int64_t>(*filtro.ultimas);
    parametros.emplace_back(kVentanaReciente);
    parametros.emplace_back(n_ultimas);
    parametros.insert(parametros.end(), de_filas.begin(), de_filas.end());
    parametros.emplace_back(n_ultimas);
  } else if (filtro.ultimas) {
    // A limit this long numbers each player's rows instead.
    sql =
        "WITH ultimas AS (SELECT p.rowid AS fila FROM hand_players p JOIN hands h USING (hand_key)\nWHERE " +
        de_jugadores + condiciones +
        "\nQUALIFY row_number() OVER (PARTITION BY p.jugador ORDER BY h.inicio_utc DESC, p.hand_key) <= "
        "?)\n" +
        seleccion + "FROM hand_players p SEMI JOIN ultimas u ON p.rowid = u.fila GROUP BY p.jugador";
    parametros.emplace_back(static_cast<std::int64_t>(*filtro.ultimas));
  } else {
    // Without a condition on the hand, the players' rows alone are read.
    sql = seleccion + "FROM hand_players p" + (con_mano ? " JOIN hands h USING (hand_key)" : "") +
          "\nWHERE " + de_jugadores + condiciones + " GROUP BY p.jugador";
  }
  if (filtro.ultimas) umbral_de_listas(con, "SET dynamic_or_filter_threshold = 10000");
  auto resultado = ejecutar_consulta(con, sql, parametros);
  if (filtro.ultimas) umbral_de_listas(con, "RESET dynamic_or_filter_threshold");
  if (!resultado) return std::move(resultado).fallo();
  return leer_filas_hud(*resultado, codigos.size());
}

Resultado<std::vector<FilaHud>> leer_filas_hud(ResultadoBd& resultado, std::size_t n) {
  LectorFilas l(resultado);
  std::vector<FilaHud> filas;
  while (l.siguiente()) {
    FilaHud f;
    f.jugador = l.texto(0);
    f.manos = l.entero(1);
    f.neto_bb = l.real(2);
    f.agresivas_post = l.entero(3);
    f.calls_post = l.entero(4);
    f.neto_sd = l.real(5);
    f.neto_nosd = l.real(6);
    for (std::size_t i = 0; i < n; ++i) {
      f.contadores.emplace_back(l.entero(7 + 2 * i), l.entero(8 + 2 * i));
      f.contra_heroe.emplace_back(l.entero(7 + 2 * n + 2 * i), l.entero(8 + 2 * n + 2 * i));
    }
    filas.push_back(std::move(f));
  }
  if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
  return filas;
}

std::string serializar_filas_hud(const std::vector<FilaHud>& filas) {
  EscritorJson json;
  json.abrir_lista();
  for (const FilaHud& f : filas) {
    json.abrir_objeto().clave("jugador").texto(f.jugador).clave("manos").entero(f.manos);
    json.clave("netoBb").real(f.neto_bb).clave("agresivasPost").entero(f.agresivas_post);
    json.clave("callsPost").entero(f.calls_post).clave("netoSd").real(f.neto_sd);
    json.clave("netoNosd").real(f.neto_nosd);
    serializar_contadores(json, "contadores", f.contadores);
    serializar_contadores(json, "contraHeroe", f.contra_heroe);
    json.cerrar_objeto();
  }
  json.cerrar_lista();
  return std::move(json).json();
}

}  // namespace talvex
