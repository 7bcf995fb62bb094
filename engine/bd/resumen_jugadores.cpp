#include "engine/bd/resumen_jugadores.h"

#include <span>
#include <vector>

#include "engine/analisis/catalogo.h"

namespace talvex {
namespace {

struct ColumnaSumada {
  std::string nombre;
  std::string_view tipo;
  std::string suma;  // over the seats `p` of one key and their hands `h`
};

const std::vector<ColumnaSumada>& columnas_jugadores() {
  static const std::vector<ColumnaSumada> columnas = [] {
    std::vector<ColumnaSumada> c{
        {"heroe", "BIGINT", "count_if(p.es_heroe)"},
        {"manos", "BIGINT", "count(*)"},
        {"neto_bb", "DOUBLE", "sum(p.neto_bb)"},
        {"neto_ev_bb", "DOUBLE", "sum(p.neto_ev_bb)"},
    };
    for (const Estadistica& e : ESTADISTICAS) {
      for (std::string_view columna : {e.clave_op, e.columna})
        c.push_back({std::string(columna), "BIGINT", "count_if(p." + std::string(columna) + ")"});
    }
    return c;
  }();
  return columnas;
}

const std::vector<ColumnaSumada>& columnas_posiciones() {
  static const std::vector<ColumnaSumada> columnas{
      {"manos", "BIGINT", "count(*)"},
      {"neto_bb", "DOUBLE", "sum(p.neto_bb)"},
      {"neto_ev_bb", "DOUBLE", "sum(p.neto_ev_bb)"},
  };
  return columnas;
}

// Per position (none: '') and table size of the hero seats, what a report of their player asks: the sums of
// its selection statement and the counts of every statistic.
const std::vector<ColumnaSumada>& columnas_heroe() {
  static const std::vector<ColumnaSumada> columnas = [] {
    std::vector<ColumnaSumada> c{
        {"manos", "BIGINT", "count(*)"},
        {"neto_bb", "DOUBLE", "sum(p.neto_bb)"},
        {"neto_ev_bb", "DOUBLE", "sum(p.neto_ev_bb)"},
        // Amounts in hundredths, summed over any number of seats: a real never overflows.
        {"neto", "DOUBLE", "sum(p.neto)"},
        {"neto_ev", "DOUBLE", "sum(p.neto_ev)"},
        {"ganadas", "BIGINT", "count_if(p.ganado > 0)"},
        {"showdowns", "BIGINT", "count_if(p.showdown)"},
        {"ganadas_showdown", "BIGINT", "count_if(p.showdown AND p.ganado > 0)"},
    };
    for (std::string_view contador : kContadoresResumen)
      c.push_back({std::string(contador), "BIGINT", "sum(p." + std::string(contador) + ")"});
    for (const Estadistica& e : ESTADISTICAS) {
      for (std::string_view columna : {e.clave_op, e.columna})
        c.push_back({std::string(columna), "BIGINT", "count_if(p." + std::string(columna) + ")"});
    }
    return c;
  }();
  return columnas;
}

// What a non-hero seat did against the hero seats of its hand: the hands shared and, in big blinds, the
// hero's losses it won plus its losses the hero won, each share in proportion to the winnings of the hand.
// Summed apart from the seats' own figures, joined by the key. The products are taken in double: near
// 3 * 10^9 hundredths each a BIGINT product would overflow.
const std::vector<ColumnaSumada>& columnas_contigo() {
  static const std::vector<ColumnaSumada> columnas{
      {"manos_contigo", "BIGINT", "count(*)"},
      {"ganado_heroe", "DOUBLE",
       "sum(CASE WHEN x.neto < 0 AND p.ganado > 0 THEN -x.neto::DOUBLE * p.ganado / x.total "
       "WHEN p.neto < 0 AND x.ganado > 0 THEN p.neto::DOUBLE * x.ganado / x.total ELSE 0 END / x.bb)"},
  };
  return columnas;
}

// Each table's key, its first columns, all text.
struct ColumnaClave {
  std::string_view nombre;
  std::string_view tipo = "VARCHAR";
};

constexpr ColumnaClave kClaveJugadores[] = {{"jugador"}, {"sala"}, {"tipo_juego"}};
constexpr ColumnaClave kClavePosiciones[] = {{"jugador"}, {"sala"}, {"tipo_juego"}, {"posicion"}};
constexpr ColumnaClave kClaveTorneos[] = {{"jugador"}, {"sala"}, {"tipo_juego"}, {"id_torneo"}};
constexpr ColumnaClave kClaveHeroe[] = {
    {"jugador"}, {"sala"}, {"tipo_juego"}, {"posicion"}, {"jugadores", "INTEGER"}};

using Grupos = std::initializer_list<const std::vector<ColumnaSumada>*>;

std::string crear(std::string_view tabla, std::span<const ColumnaClave> clave, Grupos grupos) {
  std::string sql = "CREATE TABLE IF NOT EXISTS " + std::string(tabla) + " (\n";
  for (const ColumnaClave& c : clave)
    sql += "    " + std::string(c.nombre) + " " + std::string(c.tipo) + " NOT NULL,\n";
  for (const auto* grupo : grupos) {
    for (const ColumnaSumada& c : *grupo)
      sql += "    " + c.nombre + " " + std::string(c.tipo) + " NOT NULL,\n";
  }
  sql.resize(sql.size() - 2);
  return sql + "\n);\n";
}

// "MERGE INTO tabla USING nueva ON (same key) WHEN MATCHED THEN UPDATE SET c = r.c + n.c, ... WHEN NOT
// MATCHED THEN INSERT": a key summed once per statement, since the new rows hold each key once. The join on
// the key needs no index, which an import would otherwise load and keep.
std::string fundir(std::string_view tabla, std::string_view nueva, std::span<const ColumnaClave> clave,
                   Grupos grupos) {
  std::string sql = "MERGE INTO " + std::string(tabla) + " r USING " + std::string(nueva) + " n ON ";
  bool primera = true;
  for (const ColumnaClave& c : clave) {
    const std::string columna(c.nombre);
    sql += (primera ? "" : " AND ") + ("r." + columna + " = n." + columna);
    primera = false;
  }
  primera = true;
  for (const auto* grupo : grupos) {
    for (const ColumnaSumada& c : *grupo) {
      sql += (primera ? " WHEN MATCHED THEN UPDATE SET " : ", ") + c.nombre + " = r." + c.nombre + " + n." +
             c.nombre;
      primera = false;
    }
  }
  return sql + " WHEN NOT MATCHED THEN INSERT";
}

std::string sumas(const std::vector<ColumnaSumada>& columnas) {
  std::string sql;
  for (const ColumnaSumada& c : columnas) sql += ", " + c.suma + " AS " + c.nombre;
  return sql;
}

// Every stored seat summed into the (empty) summary.
Resultado<void> sumar_todo(Conexion& con) {
  const std::string de_asientos = " FROM hand_players p JOIN hands h USING (hand_key)";
  std::string contigo;
  for (const ColumnaSumada& c : columnas_contigo()) contigo += ", coalesce(g." + c.nombre + ", 0)";
  const std::string jugadores =
      "INSERT INTO " + std::string(kTablaResumen) + " SELECT a.*" + contigo +
      " FROM (SELECT p.jugador, h.sala, h.tipo_juego" + sumas(columnas_jugadores()) + de_asientos +
      " GROUP BY ALL) a LEFT JOIN (SELECT p.jugador, x.sala, x.tipo_juego" + sumas(columnas_contigo()) +
      " FROM hand_players p JOIN (SELECT x.hand_key, x.jugador, x.neto, x.ganado, h.bb, h.sala, "
      "h.tipo_juego, "
      "t.total FROM hand_players x JOIN hands h USING (hand_key) LEFT JOIN (SELECT hand_key, sum(ganado) AS "
      "total FROM hand_players GROUP BY hand_key HAVING sum(ganado) > 0) t USING (hand_key) WHERE "
      "x.es_heroe) x ON x.hand_key = p.hand_key AND x.jugador <> p.jugador WHERE NOT p.es_heroe GROUP BY "
      "ALL) g USING (jugador, sala, tipo_juego)";
  const std::string posiciones = "INSERT INTO " + std::string(kTablaPosicionesJugadores) +
                                 " SELECT p.jugador, h.sala, h.tipo_juego, p.posicion" +
                                 sumas(columnas_posiciones()) + de_asientos +
                                 " WHERE p.posicion IS NOT NULL GROUP BY ALL";
  const std::string torneos = "INSERT INTO " + std::string(kTablaTorneosJugadores) +
                              " SELECT DISTINCT p.jugador, h.sala, h.tipo_juego, h.id_torneo" + de_asientos +
                              " WHERE h.id_torneo IS NOT NULL";
  for (const std::string* sql : {&jugadores, &posiciones, &torneos}) {
    if (auto r = con.ejecutar(*sql); !r) return r;
  }
  return sumar_resumen_heroe(con);
}

}  // namespace

Resultado<void> sumar_resumen_heroe(Conexion& con) {
  return con.ejecutar("INSERT INTO " + std::string(kTablaResumenHeroe) +
                      " SELECT p.jugador, h.sala, h.tipo_juego, coalesce(p.posicion, ''), h.jugadores" +
                      sumas(columnas_heroe()) +
                      " FROM hand_players p JOIN hands h USING (hand_key) WHERE p.es_heroe GROUP BY ALL");
}

Resultado<void> compactar_resumen_heroe(Conexion& con) {
  const std::string tabla(kTablaResumenHeroe);
  auto filas = con.consultar("SELECT count(*) FROM " + tabla);
  if (!filas) return std::move(filas).fallo();
  if (filas->entero(0, 0) <= kFilasCompactarHeroe) return {};
  std::string sumado =
      "CREATE OR REPLACE TEMP TABLE heroe_compactado AS SELECT jugador, sala, tipo_juego, posicion, "
      "jugadores";
  for (const ColumnaSumada& c : columnas_heroe())
    sumado += ", sum(" + c.nombre + ")::" + std::string(c.tipo) + " AS " + c.nombre;
  sumado += " FROM " + tabla + " GROUP BY ALL";
  for (const std::string& sql :
       {sumado, "DELETE FROM " + tabla, "INSERT INTO " + tabla + " SELECT * FROM heroe_compactado",
        std::string("DROP TABLE heroe_compactado")}) {
    if (auto r = con.ejecutar(sql); !r) return r;
  }
  return {};
}

std::string texto_crear_resumen() {
  return crear(kTablaResumen, kClaveJugadores, {&columnas_jugadores(), &columnas_contigo()}) +
         crear(kTablaPosicionesJugadores, kClavePosiciones, {&columnas_posiciones()}) +
         crear(kTablaTorneosJugadores, kClaveTorneos, {}) +
         crear(kTablaResumenHeroe, kClaveHeroe, {&columnas_heroe()});
}

Resultado<void> crear_tablas_nuevas(Conexion& con) {
  for (std::size_t t = 0; t < std::size(kTablasNuevas); ++t) {
    if (auto r = con.ejecutar("CREATE OR REPLACE TEMP TABLE " + std::string(kTablasNuevas[t]) +
                              " AS SELECT * FROM " + std::string(kTablasResumen[t]) + " LIMIT 0");
        !r) {
      return r;
    }
  }
  return {};
}

Resultado<void> anadir_al_resumen(Conexion& con) {
  const std::string sumar[] = {
      fundir(kTablaResumen, kTablasNuevas[0], kClaveJugadores, {&columnas_jugadores(), &columnas_contigo()}),
      fundir(kTablaPosicionesJugadores, kTablasNuevas[1], kClavePosiciones, {&columnas_posiciones()}),
      fundir(kTablaTorneosJugadores, kTablasNuevas[2], kClaveTorneos, {}),
  };
  for (const std::string& sql : sumar) {
    if (auto r = con.ejecutar(sql); !r) return r;
  }
  for (const char* tabla : kTablasNuevas) (void)con.ejecutar("DROP TABLE IF EXISTS " + std::string(tabla));
  return {};
}

Resultado<void> rehacer_resumen(Conexion& con) {
  for (std::string_view tabla : kTablasResumen) {
    if (auto r = con.ejecutar("DELETE FROM " + std::string(tabla)); !r) return r;
  }
  return sumar_todo(con);
}

}  // namespace talvex
