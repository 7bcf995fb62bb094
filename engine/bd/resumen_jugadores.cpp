#include "engine/bd/resumen_jugadores.h"

#include <vector>

#include "engine/analisis/catalogo.h"

namespace talvex {
namespace {

struct ColumnaResumen {
  std::string nombre;
  std::string_view tipo;
  std::string suma;  // over the seats `p` of one key, their hands `h`
};

constexpr std::string_view kClave[] = {"jugador", "sala", "tipo_juego", "posicion"};

// The seats' own sums, in table order after the key.
std::vector<ColumnaResumen> columnas_sumadas() {
  std::vector<ColumnaResumen> columnas{
      {"heroe", "BIGINT", "count_if(p.es_heroe)"},
      {"manos", "BIGINT", "count(*)"},
      {"neto_bb", "DOUBLE", "sum(p.neto_bb)"},
      {"neto_ev_bb", "DOUBLE", "sum(p.neto_ev_bb)"},
  };
  for (const Estadistica& e : ESTADISTICAS) {
    for (std::string_view columna : {e.clave_op, e.columna}) {
      columnas.push_back({std::string(columna), "BIGINT", "count_if(p." + std::string(columna) + ")"});
    }
  }
  return columnas;
}

// What a non-hero seat did against each hero seat of its hand: the hands shared and, in big blinds, the
// hero's losses it won plus its losses the hero won, each share in proportion to the winnings of the hand.
// The products are taken in double: near 3 * 10^9 hundredths each a BIGINT product would overflow.
constexpr std::string_view kColumnasContigo[] = {"manos_contigo", "ganado_heroe"};

std::string filtro_claves(bool todas, std::string_view alias) {
  if (todas) return "TRUE";
  return std::string(alias) + ".hand_key IN (SELECT hand_key FROM " + std::string(kTablaClavesResumen) + ")";
}

}  // namespace

std::string texto_crear_resumen() {
  std::string sql = "CREATE TABLE IF NOT EXISTS " + std::string(kTablaResumen) + " (\n";
  for (std::string_view clave : kClave) sql += "    " + std::string(clave) + " VARCHAR NOT NULL,\n";
  for (const ColumnaResumen& c : columnas_sumadas())
    sql += "    " + c.nombre + " " + std::string(c.tipo) + " NOT NULL,\n";
  sql += "    manos_contigo BIGINT NOT NULL,\n    ganado_heroe DOUBLE NOT NULL,\n    PRIMARY KEY (";
  for (std::string_view clave : kClave) sql += std::string(clave) + (clave == kClave[3] ? ")\n);\n" : ", ");
  return sql;
}

Resultado<void> sumar_al_resumen(Conexion& con, bool todas) {
  const std::vector<ColumnaResumen> sumadas = columnas_sumadas();
  std::string nombres = "jugador, sala, tipo_juego, posicion";
  std::string sumas;
  std::string acumular;
  for (const ColumnaResumen& c : sumadas) {
    nombres += ", " + c.nombre;
    sumas += ", " + c.suma + " AS " + c.nombre;
    acumular += (acumular.empty() ? "" : ", ") + c.nombre + " = " + c.nombre + " + excluded." + c.nombre;
  }
  for (std::string_view c : kColumnasContigo) {
    const std::string nombre(c);
    nombres += ", " + nombre;
    acumular += ", " + nombre + " = " + nombre + " + excluded." + nombre;
  }
  const std::string clave = "p.jugador, h.sala, h.tipo_juego, coalesce(p.posicion, '') AS posicion";
  const std::string sql =
      "INSERT INTO " + std::string(kTablaResumen) + " (" + nombres + ") SELECT a.*, " +
      "coalesce(g.manos_contigo, 0), coalesce(g.ganado_heroe, 0.0) FROM (SELECT " + clave + sumas +
      " FROM hand_players p JOIN hands h USING (hand_key) WHERE " + filtro_claves(todas, "p") +
      " GROUP BY ALL) a LEFT JOIN (SELECT p.jugador, x.sala, x.tipo_juego, coalesce(p.posicion, '') AS "
      "posicion, count(*) AS manos_contigo, "
      "sum(CASE WHEN x.neto < 0 AND p.ganado > 0 THEN -x.neto::DOUBLE * p.ganado / x.total "
      "WHEN p.neto < 0 AND x.ganado > 0 THEN p.neto::DOUBLE * x.ganado / x.total "
      "ELSE 0 END / x.bb) AS ganado_heroe "
      "FROM hand_players p JOIN (SELECT x.hand_key, x.jugador, x.neto, x.ganado, h.bb, h.sala, h.tipo_juego, "
      "t.total FROM hand_players x JOIN hands h USING (hand_key) LEFT JOIN (SELECT hand_key, sum(ganado) AS "
      "total FROM hand_players p WHERE " +
      filtro_claves(todas, "p") + " GROUP BY hand_key HAVING sum(ganado) > 0) t USING (hand_key) WHERE x.es_heroe AND " +
      filtro_claves(todas, "x") +
      ") x ON x.hand_key = p.hand_key AND x.jugador <> p.jugador WHERE NOT p.es_heroe AND " +
      filtro_claves(todas, "p") +
      " GROUP BY ALL) g USING (jugador, sala, tipo_juego, posicion) ON CONFLICT (jugador, sala, tipo_juego, "
      "posicion) DO UPDATE SET " +
      acumular;
  return con.ejecutar(sql);
}

}  // namespace talvex
