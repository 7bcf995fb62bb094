#include "engine/consultas/busqueda_jugadores.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/texto.h"
#include "engine/analisis/posiciones.h"
#include "engine/anotaciones/clasificacion.h"
#include "engine/anotaciones/limites.h"
#include "engine/bd/consulta.h"
#include "engine/bd/errores.h"
#include "engine/bd/lector_filas.h"
#include "engine/bd/orden_escrito.h"
#include "engine/bd/tabla_guardada.h"
#include "engine/consultas/columnas_busqueda.h"
#include "engine/consultas/paginas.h"
#include "engine/filtros/filtro_sql.h"

namespace talvex {
namespace {


Fallo no_valida() { return rechazo(TipoErrorFiltro::BusquedaNoValida); }

// Whether the scope tests the hand's room or game mode, and so needs the hands joined.
bool alcance_con_manos(const BusquedaJugadores& b) { return !b.salas.empty() || b.modo == 0 || b.modo == 1; }

// Rooms and game mode of the hands or summary rows `alias`, written as fixed words: a room is one of the
// three known words or refused.
Resultado<std::string> alcance(const BusquedaJugadores& b, std::string_view alias) {
  const std::string a(alias);
  std::string sql = "TRUE";
  if (!b.salas.empty()) {
    std::vector<std::string> salas;
    for (const std::string& sala : b.salas) {
      if (sala != "pokerstars" && sala != "winamax" && sala != "ipoker") return no_valida();
      salas.push_back("'" + sala + "'");
    }
    sql = a + ".sala IN (" + unir(salas, ", ") + ")";
  }
  if (b.modo == 0) sql += " AND " + a + ".tipo_juego = 'cash'";
  if (b.modo == 1) sql += " AND " + a + ".tipo_juego = 'torneo'";
  return sql;
}

// A column a condition can test: a number, so neither the name nor the type.
Resultado<std::string> columna_condicion(const std::string& clave, bool con_spot) {
  auto columna = columna_busqueda(clave, con_spot);
  if (!columna || *columna == "jugador" || *columna == "tipo") return no_valida();
  return std::move(*columna);
}

struct Condiciones {
  std::vector<std::vector<std::string>> grupos;  // the bound pieces of each condition that has any
  ParametrosSql valores;
};

Resultado<Condiciones> condiciones_columnas(const BusquedaJugadores& b, bool con_spot) {
  Condiciones c;
  for (const CondicionColumna& condicion : b.condiciones) {
    auto expresion = columna_condicion(condicion.columna, con_spot);
    if (!expresion) return std::move(expresion).fallo();
    if (condicion.otra) {
      auto otra = columna_condicion(*condicion.otra, con_spot);
      if (!otra) return std::move(otra).fallo();
      *expresion = condicion.operacion == OperacionColumnas::resta
                       ? "(" + *expresion + " - " + *otra + ")"
                       : "(" + *expresion + " / nullif(" + *otra + ", 0))";
    }
    std::vector<std::string> piezas;
    for (const auto& [cota, operador] : {std::pair{condicion.min, ">="}, std::pair{condicion.max, "<="}}) {
      if (!cota) continue;
      if (!std::isfinite(*cota)) return no_valida();
      piezas.push_back(*expresion + " " + operador + " ?");
      c.valores.emplace_back(*cota);
    }
    if (!piezas.empty()) c.grupos.push_back(std::move(piezas));
  }
  return c;
}

// b, gh and tor over the seats, for a spot: its figures are no sums the summary keeps. Without rooms or
// mode b reads hand_players alone: every row has its hand, and the tournaments are counted apart over
// tournament hands. gh is joined to b's names only, so it needs no test of b's own. The hero rows of the
// scope come with their hand's big blind and winnings total (hx), so the millions of other rows are joined
// once, not to the hero rows, the hands and the totals in turn. The hero's loss and a rival's winnings are
// multiplied in double: near 3 * 10^9 hundredths each their BIGINT product would overflow and fail every
// search over the hand.
std::string ctes_de_asientos(const BusquedaJugadores& b, const Estadistica& spot,
                             const std::string& donde_manos, const std::string& scope) {
  return "b AS (SELECT " + lista_busqueda_b(&spot) + " FROM hand_players p" +
         (alcance_con_manos(b) ? " JOIN hands h USING (hand_key)" : "") + " WHERE " + donde_manos +
         " GROUP BY p.jugador), "
         "t AS (SELECT hand_key, sum(ganado) AS total FROM hand_players GROUP BY hand_key HAVING sum(ganado) "
         "> "
         "0), "
         "hx AS (SELECT x.hand_key, x.jugador, x.neto, x.ganado, h.bb, t.total FROM hand_players x "
         "JOIN hands h USING (hand_key) LEFT JOIN t USING (hand_key) WHERE x.es_heroe AND " +
         scope +
         "), "
         "gh AS (SELECT p.jugador, count(*) AS manos_contigo, "
         "sum(CASE WHEN x.neto < 0 AND p.ganado > 0 THEN -x.neto::DOUBLE * p.ganado / x.total "
         "WHEN p.neto < 0 AND x.ganado > 0 THEN p.neto::DOUBLE * x.ganado / x.total "
         "ELSE 0 END / x.bb) AS ganado_heroe "
         "FROM hand_players p JOIN hx x ON x.hand_key = p.hand_key AND x.jugador <> p.jugador "
         "WHERE NOT p.es_heroe GROUP BY p.jugador), "
         "tor AS (SELECT p.jugador, count(DISTINCT h.id_torneo) AS torneos FROM hand_players p JOIN hands h "
         "USING (hand_key) WHERE " +
         donde_manos + " AND h.id_torneo IS NOT NULL GROUP BY p.jugador), ";
}

// The same without a spot, from the per-player summary: every figure is a sum it keeps, and it is tens of
// thousands of rows where the seats are millions. `donde` tests its rows `r`.
std::string ctes_de_resumen(const std::string& donde) {
  return "w AS (SELECT " + lista_resumen_b() + " FROM resumen_jugadores r WHERE " + donde +
         " GROUP BY r.jugador), "
         "bp AS (SELECT " +
         lista_resumen_posiciones() + " FROM resumen_posiciones r WHERE " + donde +
         " GROUP BY r.jugador), "
         "b AS (SELECT " +
         columnas_resumen_b() +
         " FROM w LEFT JOIN bp USING (jugador)), "
         "gh AS (SELECT r.jugador, sum(r.manos_contigo)::BIGINT AS manos_contigo, sum(r.ganado_heroe) AS "
         "ganado_heroe FROM resumen_jugadores r WHERE " +
         donde +
         " GROUP BY r.jugador), "
         "tor AS (SELECT r.jugador, count(DISTINCT r.id_torneo) AS torneos FROM resumen_torneos r WHERE " +
         donde + " GROUP BY r.jugador), ";
}

// The kept d rows: a temporary table of this connection whose first column holds the key they were read
// under. A sort, page, bound or type change of the same scope reads them instead of aggregating every
// hand again; any change of the data moves the change count in the key.
constexpr std::string_view kTablaD = "busqueda_d";

void anadir_pieza(std::string& clave, std::string_view pieza) {
  clave += std::to_string(pieza.size());
  clave += ':';
  clave += pieza;
}

// What decides the d rows, each piece prefixed by its length so that no two scopes share a key. The name
// fragment is not among them: it picks rows of d, each of which is one name's.
std::string clave_d(const BusquedaJugadores& b, std::uint64_t cambios) {
  std::string clave;
  anadir_pieza(clave, std::to_string(cambios));
  anadir_pieza(clave, b.excluir_heroes ? "1" : "0");
  anadir_pieza(clave, b.con_notas ? "1" : "0");
  anadir_pieza(clave, std::to_string(b.modo));
  anadir_pieza(clave, b.spot.value_or(""));
  anadir_pieza(clave, b.spot ? "1" : "0");
  for (const std::string& sala : b.salas) anadir_pieza(clave, sala);
  return clave;
}

Resultado<ResultadoBusqueda> buscar(Conexion& con, const BusquedaJugadores& b) {
  if (caracteres(b.texto) > kMaxCaracteresTextoBusqueda || b.condiciones.size() > kMaxCondicionesBusqueda)
    return no_valida();
  auto scope = alcance(b, "h");
  if (!scope) return std::move(scope).fallo();
  auto scope_resumen = alcance(b, "r");
  if (!scope_resumen) return std::move(scope_resumen).fallo();
  const Estadistica* spot = nullptr;
  if (b.spot) {
    spot = buscar_estadistica(*b.spot);
    if (!spot) return fallo_motor(ErrorFiltro{TipoErrorFiltro::EstadisticaDesconocida, *b.spot});
  }
  const bool con_spot = spot != nullptr;

  // Every figure of a d row is of one name, so the name fragment is tested on the kept rows: the list's rows
  // serve every fragment typed after it, instead of each fragment aggregating every hand again.
  // The names kept, of the seats `p` or the summary rows `r`.
  const auto de_nombres = [&](std::string_view alias) {
    const std::string a(alias);
    std::string sql = "TRUE";
    if (b.excluir_heroes)
      sql += " AND " + a + ".jugador NOT IN (SELECT jugador FROM resumen_jugadores WHERE heroe > 0)";
    if (b.con_notas) sql += " AND " + a + ".jugador IN (SELECT jugador FROM notas)";
    return sql;
  };
  const std::string_view texto = recortar(b.texto);
  const std::string donde_manos = de_nombres("p") + " AND " + *scope;

  ParametrosSql valores;
  std::vector<std::string> de_jugadores;
  if (!texto.empty()) {
    de_jugadores.push_back("contains(lower(jugador), lower(?))");
    valores.emplace_back(std::string(texto));
  }
  de_jugadores.push_back("manos >= ?");
  de_jugadores.push_back("torneos >= ?");
  valores.emplace_back(b.manos_min);
  valores.emplace_back(b.torneos_min);
  if (b.tipo) {
    if (*b.tipo != "reg" && *b.tipo != "fish" && *b.tipo != "nuevo") return no_valida();
    de_jugadores.push_back("tipo = ?");
    valores.emplace_back(*b.tipo);
  }
  auto condiciones = condiciones_columnas(b, con_spot);
  if (!condiciones) return std::move(condiciones).fallo();
  std::string donde = unir(de_jugadores, " AND ");
  if (b.alguna && !condiciones->grupos.empty()) {
    std::vector<std::string> grupos;
    for (const auto& piezas : condiciones->grupos) grupos.push_back("(" + unir(piezas, " AND ") + ")");
    donde += " AND (" + unir(grupos, " OR ") + ")";
  } else {
    for (const auto& piezas : condiciones->grupos) donde += " AND " + unir(piezas, " AND ");
  }
  valores.insert(valores.end(), condiciones->valores.begin(), condiciones->valores.end());

  const auto orden = columna_busqueda(b.orden, con_spot);
  if (!orden) return no_valida();

  const std::string sql_d = "WITH " +
                            (spot ? ctes_de_asientos(b, *spot, donde_manos, *scope)
                                  : ctes_de_resumen(de_nombres("r") + " AND " + *scope_resumen)) +
                            "d AS (SELECT b.*, " + columnas_busqueda_d(spot) +
                            " FROM b LEFT JOIN tor USING (jugador) LEFT JOIN gh USING (jugador) LEFT JOIN (" +
                            std::string(spot ? SQL_CLASIFICACION : SQL_CLASIFICACION_RESUMEN) +
                            ") tp USING (jugador)) SELECT * FROM d";
  const auto guardar_d = [&] { return guardar_tabla(con, kTablaD, clave_d(b, con.cambios()), sql_d); };
  // DuckDB's own order builds gh's hash tables on the millions of non-hero rows joined to the hero's; in the
  // written order they hold hx and, within it, the hands and t (1M hands: 2.1 s against 1.4 s).
  if (auto guardada = en_orden_escrito(con, guardar_d); !guardada) return std::move(guardada).fallo();
  // The total is counted apart: a count over the window would make every kept row, with its hundred
  // columns, go through the window before the sort keeps the page's rows (3-5x slower over 15,000 names).
  const std::string de_d = " FROM " + std::string(kTablaD) + " WHERE " + donde;
  const std::string sql = "SELECT " + lista_busqueda_final(spot) + ", (SELECT count(*)" + de_d + ")" + de_d +
                          " ORDER BY " + *orden + (b.descendente ? " DESC" : " ASC") +
                          " NULLS LAST, jugador LIMIT ? OFFSET ?";
  ParametrosSql propios = valores;
  propios.emplace_back(b.limite == 0 ? std::int64_t{1}
                                     : static_cast<std::int64_t>(std::min(b.limite, kMaxFilasBusqueda)));
  propios.emplace_back(cuenta_pagina(b.desplazamiento));
  auto r = ejecutar_consulta(con, sql, valores, propios);
  if (!r) return std::move(r).fallo();
  ResultadoBusqueda resultado;
  LectorFilas l(*r);
  while (l.siguiente()) {
    auto leida = leer_fila_jugador(l, con_spot);
    resultado.total = leida.total;
    resultado.filas.push_back(std::move(leida.fila));
  }
  if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
  return resultado;
}

}  // namespace

FilaJugadorLeida leer_fila_jugador(LectorFilas& l, bool con_spot) {
  FilaJugadorLeida leida;
  FilaJugador& f = leida.fila;
  f.jugador = l.texto(0);
  f.heroe = l.booleano(1);
  f.manos = l.entero(2);
  f.torneos = l.entero(3);
  f.neto_bb = l.real(4);
  f.neto_ev_bb = l.real(5);
  f.bb100 = l.real(6);
  f.bb100_ev = l.real(7);
  f.manos_contigo = l.entero(8);
  f.ganado_heroe = l.real(9);
  f.tipo = l.texto_opcional(10).value_or("nuevo");
  f.marcador = l.texto_opcional(11);
  std::uint64_t col = 12;
  for (auto& estadistica : f.estadisticas) estadistica = l.real_opcional(col++);
  for (std::uint8_t i = 0; i < kPosiciones; ++i) {
    PosicionJugador p{std::string(palabra(static_cast<Posicion>(i))), l.entero(col), l.real_opcional(col + 1),
                      l.real_opcional(col + 2)};
    col += 3;
    if (p.manos > 0) f.posiciones.push_back(std::move(p));
  }
  if (con_spot) {
    SpotJugador s;
    s.oportunidades = l.entero(col++);
    s.veces = l.entero(col++);
    s.porcentaje = l.real_opcional(col++);
    s.ev_bb = l.real_opcional(col++);
    s.ev_por_mano = l.real_opcional(col++);
    s.beneficio = l.real_opcional(col++);
    f.spot = s;
  }
  leida.total = l.entero(col);
  return leida;
}

Resultado<ResultadoBusqueda> consultar_jugadores(Conexion& con, const BusquedaJugadores& busqueda) {
  auto resultado = buscar(con, busqueda);
  if (!resultado || !resultado->filas.empty() || busqueda.desplazamiento == 0) return resultado;
  // A page past the end: the total comes from the first page.
  BusquedaJugadores primera = busqueda;
  primera.limite = 1;
  primera.desplazamiento = 0;
  auto total = buscar(con, primera);
  if (!total) return std::move(total).fallo();
  return ResultadoBusqueda{total->total, {}};
}

}  // namespace talvex
