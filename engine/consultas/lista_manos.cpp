#include "engine/consultas/lista_manos.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>

#include "engine/analisis/posiciones.h"
#include "engine/anotaciones/limites.h"
#include "engine/bd/consulta.h"
#include "engine/bd/lector_filas.h"
#include "engine/bd/tabla_guardada.h"
#include "engine/consultas/paginas.h"
#include "engine/filtros/compilador.h"

namespace talvex {
namespace {

struct ColumnaOrden {
  std::string_view palabra;
  ColumnaOrdenManos columna;
};

constexpr std::array<ColumnaOrden, 10> kColumnasOrden{{
    {"fecha", ColumnaOrdenManos::fecha},
    {"posicion", ColumnaOrdenManos::posicion},
    {"cartas", ColumnaOrdenManos::cartas},
    {"linea", ColumnaOrdenManos::linea},
    {"neto", ColumnaOrdenManos::neto},
    {"netoBb", ColumnaOrdenManos::netoBb},
    {"netoEvBb", ColumnaOrdenManos::netoEvBb},
    {"difEvBb", ColumnaOrdenManos::difEvBb},
    {"ciegas", ColumnaOrdenManos::ciegas},
    {"showdown", ColumnaOrdenManos::showdown},
}};

// UTG lowest to BB highest; NULL for no position or a word outside the list.
std::string orden_posicion() {
  std::string sql = "CASE p.posicion";
  for (std::uint8_t i = 0; i <= static_cast<std::uint8_t>(Posicion::bb); ++i) {
    sql += " WHEN '" + std::string(palabra(static_cast<Posicion>(i))) + "' THEN " + std::to_string(i);
  }
  return sql + " END";
}

// Higher rank * 16 + lower rank, 2 counting 1 and A 13; NULL without both ranks.
std::string orden_cartas() {
  const auto rango = [](const char* lugar) {
    return "nullif(strpos('23456789TJQKA', substr(p.cartas, " + std::string(lugar) + ", 1)), 0)";
  };
  return "greatest(" + rango("1") + ", " + rango("3") + ") * 16 + least(" + rango("1") + ", " + rango("3") +
         ")";
}

std::string expresion_orden(ColumnaOrdenManos columna) {
  switch (columna) {
    case ColumnaOrdenManos::fecha:
      return "h.inicio_utc";
    case ColumnaOrdenManos::posicion:
      return orden_posicion();
    case ColumnaOrdenManos::cartas:
      return orden_cartas();
    case ColumnaOrdenManos::linea:
      return "p.linea";
    case ColumnaOrdenManos::neto:
      return "p.neto";
    case ColumnaOrdenManos::netoBb:
      return "p.neto_bb";
    case ColumnaOrdenManos::netoEvBb:
      return "p.neto_ev_bb";
    case ColumnaOrdenManos::difEvBb:
      return "p.neto_ev_bb - p.neto_bb";
    case ColumnaOrdenManos::ciegas:
      return "h.bb * 1000000 + h.sb";
    case ColumnaOrdenManos::showdown:
      return "p.showdown";
  }
  return "h.inicio_utc";
}

// From this offset on a window is picked by numbering the sorted rows.
constexpr std::uint64_t kPaginaHonda = 10000;

// Pages are read from a window of the list kept on this connection: the first page asked in a window picks
// its rows and reads their hands' rows and actions with one scan of hand_players and one of actions, and
// the next pages of the window read the kept rows. A scan of either table costs the same for a thousand
// hands as for a hundred; the sort of every selected row is done once per window instead of once per page.
constexpr std::uint64_t kVentana = 1000;
constexpr std::string_view kTablaFilas = "lista_manos_filas";
constexpr std::string_view kTablaAcciones = "lista_manos_acciones";

// The rows [inicio, inicio + tamano) of the list, 0-based: whole windows around the page asked.
struct Ventana {
  std::uint64_t inicio = 0;
  std::uint64_t tamano = 0;
};

Ventana ventana_de(std::uint64_t limite, std::uint64_t desplazamiento) {
  const std::uint64_t desde = std::min(desplazamiento, kMaxDesplazamiento);
  const std::uint64_t inicio = desde - desde % kVentana;
  const std::uint64_t hasta = desde + std::min(limite, kMaxDesplazamiento);
  return {inicio, (hasta - inicio + kVentana - 1) / kVentana * kVentana};
}

void anadir_pieza(std::string& clave, std::string_view pieza) {
  clave += std::to_string(pieza.size());
  clave += ':';
  clave += pieza;
}

// What decides a window's rows, each piece prefixed by its length so that no two windows share a key: the
// change count, the filter's text and values (each with its kind; a double by its bits), the column, the
// direction and the window.
std::string clave_ventana(const FiltroSql& filtro, ColumnaOrdenManos columna, bool descendente,
                          const Ventana& v, std::uint64_t cambios) {
  std::string clave;
  anadir_pieza(clave, std::to_string(cambios));
  anadir_pieza(clave, filtro.texto);
  for (const ValorSql& valor : filtro.parametros) {
    anadir_pieza(clave, std::to_string(valor.index()));
    std::visit(
        [&clave](const auto& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, std::string>) {
            anadir_pieza(clave, x);
          } else if constexpr (std::is_same_v<T, double>) {
            anadir_pieza(clave, std::to_string(std::bit_cast<std::uint64_t>(x)));
          } else {
            anadir_pieza(clave, std::to_string(x));
          }
        },
        valor);
  }
  anadir_pieza(clave, std::to_string(static_cast<int>(columna)));
  anadir_pieza(clave, descendente ? "1" : "0");
  anadir_pieza(clave, std::to_string(v.inicio));
  anadir_pieza(clave, std::to_string(v.tamano));
  return clave;
}

// Keeps the window's rows: every player's row of each picked hand, numbered from 1 by the picked row's
// place in the window, `propia` on the picked row itself (the others give the actions their players'
// positions).
Resultado<void> guardar_filas_ventana(Conexion& con, const FiltroSql& filtro, ColumnaOrdenManos columna,
                                      bool descendente, const Ventana& v, const std::string& clave) {
  // The window is chosen by its keys alone, then its rows are read: the sort keeps only the key and the
  // sort values of every selected row, not the fifteen columns. A deep window numbers every selected row in
  // order instead of keeping the best offset + size of them while reading, which costs more once the
  // offset runs into the tens of thousands. Rows equal in everything else follow their player's name, so
  // both ways give the same rows. The picked hands are found again by their row number, which the same
  // statement reads: no second scan of every hand key.
  const std::string direccion = descendente ? " DESC" : " ASC";
  const std::string orden = expresion_orden(columna) + direccion +
                            " NULLS LAST, h.inicio_utc DESC, p.hand_key DESC, p.jugador DESC";
  const bool honda = v.inicio >= kPaginaHonda;
  const std::string eleccion = honda
                                   ? " QUALIFY row_number() OVER (ORDER BY " + orden + ") - ? BETWEEN 1 AND ?"
                                   : " ORDER BY " + orden + " LIMIT ? OFFSET ?";
  const std::string sql =
      "WITH pagina AS MATERIALIZED (SELECT p.hand_key AS clave, p.jugador AS sujeto, " +
      expresion_orden(columna) + " AS valor, h.inicio_utc AS inicio, h.rowid AS fila_mano " + filtro.texto +
      eleccion + "), numerada AS (SELECT row_number() OVER (ORDER BY valor" + direccion +
      " NULLS LAST, inicio DESC, clave DESC, sujeto DESC) AS n, clave, sujeto, fila_mano FROM pagina) "
      "SELECT numerada.n, p.hand_key, h.inicio_utc, p.posicion, p.cartas, h.board, p.linea, p.neto, "
      "p.neto_bb, p.showdown, p.neto_ev, p.neto_ev_bb, h.bb, p.jugador, h.sb, h.ante, "
      "p.jugador = numerada.sujeto AS propia "
      "FROM numerada JOIN hand_players p ON p.hand_key = numerada.clave "
      "JOIN hands h ON h.rowid = numerada.fila_mano";
  ParametrosSql valores = filtro.parametros;
  if (honda) {
    valores.emplace_back(cuenta_pagina(v.inicio));
    valores.emplace_back(cuenta_pagina(v.tamano));
  } else {
    valores.emplace_back(cuenta_pagina(v.tamano));
    valores.emplace_back(cuenta_pagina(v.inicio));
  }
  return guardar_tabla(con, kTablaFilas, clave, sql, valores);
}

// Keeps the actions of every hand of the kept window (read with the same key).
Resultado<void> guardar_acciones_ventana(Conexion& con, const std::string& clave) {
  return guardar_tabla(con, kTablaAcciones, clave,
                       "SELECT a.hand_key, a.orden, a.calle, a.jugador, a.tipo, a.importe, a.total_calle, "
                       "a.all_in FROM actions a WHERE a.hand_key IN (SELECT hand_key FROM " +
                           std::string(kTablaFilas) + ")");
}

// The columns the window statements read, by table: the mode's, the sort expressions', the rows' and the
// actions'.
struct ColumnasLeidas {
  std::string_view tabla;
  std::span<const std::string_view> columnas;
};
constexpr std::string_view kLeidasHands[] = {"hand_key", "tipo_juego", "inicio_utc", "board",
                                             "bb",       "sb",         "ante"};
constexpr std::string_view kLeidasHandPlayers[] = {"hand_key", "jugador",   "posicion", "cartas",
                                                   "linea",    "neto",      "neto_bb",  "showdown",
                                                   "neto_ev",  "neto_ev_bb"};
constexpr std::string_view kLeidasActions[] = {"hand_key", "orden",   "calle",       "jugador",
                                               "tipo",     "importe", "total_calle", "all_in"};
constexpr std::array<ColumnasLeidas, 3> kColumnasLeidas{{
    {"hands", kLeidasHands},
    {"hand_players", kLeidasHandPlayers},
    {"actions", kLeidasActions},
}};

using AccionesPorMano = std::unordered_map<std::string, std::vector<AccionListada>>;

// The position of every player of the page's hands, by hand key and name; NULL for a player without one.
using PosicionesDeManos = std::map<std::pair<std::string, std::string>, std::optional<std::string>>;

// The kept actions of the page's hands (rows `desde` to `hasta` of the window), each hand's in the order of
// play, with the acting player's position when the hand has his row.
Resultado<AccionesPorMano> leer_acciones_listadas(Conexion& con, std::int64_t desde, std::int64_t hasta,
                                                  const PosicionesDeManos& posiciones) {
  const std::array<ValorSql, 2> numeros{desde, hasta};
  auto r =
      ejecutar_guardada(con,
                        "SELECT hand_key, calle, jugador, tipo, importe, total_calle, all_in FROM " +
                            std::string(kTablaAcciones) + " WHERE hand_key IN (SELECT hand_key FROM " +
                            std::string(kTablaFilas) + " WHERE n BETWEEN ? AND ?) ORDER BY hand_key, orden",
                        numeros);
  if (!r) return std::move(r).fallo();
  AccionesPorMano acciones;
  LectorFilas l(*r);
  while (l.siguiente()) {
    AccionListada a;
    a.hand_key = l.texto(0);
    a.calle = l.texto(1);
    a.jugador = l.texto(2);
    a.tipo = l.texto(3);
    a.importe = l.entero(4);
    a.total_calle = l.entero(5);
    a.all_in = l.booleano(6);
    if (const auto it = posiciones.find(std::pair(a.hand_key, a.jugador)); it != posiciones.end())
      a.posicion = it->second;
    acciones[a.hand_key].push_back(std::move(a));
  }
  if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
  return acciones;
}

struct CalleMostrada {
  std::string_view calle;
  std::size_t board_minimo;  // a board this long shows the street even without actions
};
constexpr std::size_t kSoloConAcciones = std::numeric_limits<std::size_t>::max();
constexpr std::array<CalleMostrada, 4> kCalles{{
    {"preflop", kSoloConAcciones},
    {"flop", 6},
    {"turn", 8},
    {"river", 10},
}};

void construir_calles(FilaMano& fila, const std::vector<AccionListada>& acciones) {
  std::int64_t bote = 0;
  std::vector<const AccionListada*> de_calle;
  for (const CalleMostrada& c : kCalles) {
    de_calle.clear();
    for (const AccionListada& a : acciones) {
      if (a.calle == c.calle) de_calle.push_back(&a);
    }
    if (!de_calle.empty() || (c.board_minimo != kSoloConAcciones && fila.board.size() >= c.board_minimo)) {
      CalleMano calle{std::string(c.calle), bote, {}};
      std::span<const AccionListada* const> cursor(de_calle);
      while (auto d = siguiente_decision(cursor, fila.jugador)) calle.acciones.push_back(std::move(*d));
      fila.calles.push_back(std::move(calle));
    }
    for (const AccionListada* a : de_calle) bote += a->importe;
  }
}

// The rows of each hand key, for matching tags and notes.
using IndiceFilas = std::unordered_map<std::string_view, std::vector<std::size_t>>;

IndiceFilas filas_por_mano(const std::vector<FilaMano>& filas) {
  IndiceFilas indice;
  for (std::size_t i = 0; i < filas.size(); ++i) indice[filas[i].hand_key].push_back(i);
  return indice;
}

std::span<const std::size_t> filas_de(const IndiceFilas& indice, std::string_view clave) {
  const auto it = indice.find(clave);
  if (it == indice.end()) return {};
  return it->second;
}

// Gives the page's rows (`numeros`: rows `desde` to `hasta` of the window) their hands' tags and notes,
// found through the kept rows by one statement of two values instead of one statement per kind with a value
// per hand. A key longer than any tagged hand's is refused as the look-up by keys refuses it.
Resultado<void> anotar_pagina(Conexion& con, std::span<const ValorSql> numeros,
                              std::vector<FilaMano>& filas) {
  if (filas.empty()) return {};
  for (const FilaMano& f : filas) {
    if (!hand_key_valida(f.hand_key)) return rechazo(TipoErrorFiltro::EtiquetaNoValida);
  }
  auto r =
      ejecutar_guardada(con,
                        "WITH pagina AS (SELECT DISTINCT hand_key FROM " + std::string(kTablaFilas) +
                            " WHERE propia AND n BETWEEN ? AND ?), "
                            "etiquetas AS (SELECT hand_key, list(etiqueta_id ORDER BY etiqueta_id) AS lista "
                            "FROM manos_etiquetas WHERE hand_key IN (SELECT hand_key FROM pagina) "
                            "GROUP BY hand_key), "
                            "notas AS (SELECT hand_key, texto FROM notas_mano "
                            "WHERE hand_key IN (SELECT hand_key FROM pagina)) "
                            "SELECT hand_key, coalesce(etiquetas.lista, []::BIGINT[]), notas.texto "
                            "FROM etiquetas FULL JOIN notas USING (hand_key)",
                        numeros);
  if (!r) return std::move(r).fallo();
  const auto indice = filas_por_mano(filas);
  LectorFilas l(*r);
  while (l.siguiente()) {
    const std::string clave = l.texto(0);
    const std::vector<std::int64_t> etiquetas = l.enteros(1);
    const std::optional<std::string> nota = l.texto_opcional(2);
    for (std::size_t i : filas_de(indice, clave)) {
      filas[i].etiquetas = etiquetas;
      filas[i].nota = nota;
    }
  }
  return l.fin();
}

}  // namespace

std::optional<ColumnaOrdenManos> columna_orden_manos(std::string_view palabra) {
  for (const ColumnaOrden& c : kColumnasOrden) {
    if (c.palabra == palabra) return c.columna;
  }
  return std::nullopt;
}

Resultado<void> precargar_columnas_lista(Conexion& con) {
  // One row of each table's minimums: an aggregate that must read every value of every column.
  std::string sql = "SELECT * FROM ";
  for (const ColumnasLeidas& t : kColumnasLeidas) {
    if (&t != kColumnasLeidas.data()) sql += ", ";
    sql += "(SELECT ";
    for (const std::string_view c : t.columnas) {
      if (c != t.columnas.front()) sql += ", ";
      sql += "min(" + std::string(c) + ")";
    }
    sql += " FROM " + std::string(t.tabla) + ")";
  }
  auto r = ejecutar_guardada(con, sql, {});
  if (!r) return std::move(r).fallo();
  return {};
}

FilaMano leer_fila_lista_manos(LectorFilas& l) {
  FilaMano f;
  f.hand_key = l.texto(0);
  f.inicio_utc = l.entero(1);
  f.posicion = l.texto_opcional(2);
  f.cartas = l.texto_opcional(3);
  f.board = l.texto(4);
  f.linea = l.texto(5);
  f.neto = l.entero(6);
  f.neto_bb = l.real(7);
  f.showdown = l.booleano(8);
  f.neto_ev = l.entero(9);
  f.neto_ev_bb = l.real(10);
  f.ciega_grande = l.entero(11);
  f.jugador = l.texto(12);
  f.ciega_pequena = l.entero(13);
  f.ante = l.entero(14);
  return f;
}

std::optional<DecisionCalle> siguiente_decision(std::span<const AccionListada* const>& cursor,
                                                std::string_view jugador) {
  while (!cursor.empty()) {
    const AccionListada& a = *cursor.front();
    cursor = cursor.subspan(1);
    if (a.tipo != "bet" && a.tipo != "check" && a.tipo != "raise" && a.tipo != "fold" && a.tipo != "call")
      continue;
    return DecisionCalle{a.posicion, a.jugador == jugador, a.tipo,
                         a.tipo == "raise" ? a.total_calle : a.importe, a.all_in};
  }
  return std::nullopt;
}

Resultado<std::vector<FilaMano>> consultar_lista_manos(Conexion& con, const FiltroManos& filtro,
                                                       ColumnaOrdenManos columna, bool descendente,
                                                       std::uint64_t limite, std::uint64_t desplazamiento) {
  auto sql = compilar_filtro(filtro);
  if (!sql) return std::move(sql).fallo();
  const Ventana v = ventana_de(limite, desplazamiento);
  const std::string clave = clave_ventana(*sql, columna, descendente, v, con.cambios());
  if (auto guardadas = guardar_filas_ventana(con, *sql, columna, descendente, v, clave); !guardadas)
    return std::move(guardadas).fallo();
  // The page's rows of the window, numbered from 1.
  const std::uint64_t desde = std::min(desplazamiento, kMaxDesplazamiento) - v.inicio + 1;
  const std::array<ValorSql, 2> numeros{cuenta_pagina(desde),
                                        cuenta_pagina(desde - 1 + std::min(limite, kMaxDesplazamiento))};
  auto r = ejecutar_guardada(con,
                             "SELECT hand_key, inicio_utc, posicion, cartas, board, linea, neto, neto_bb, "
                             "showdown, neto_ev, neto_ev_bb, bb, jugador, sb, ante, propia FROM " +
                                 std::string(kTablaFilas) + " WHERE n BETWEEN ? AND ? ORDER BY n",
                             numeros);
  if (!r) return std::move(r).fallo();
  std::vector<FilaMano> filas;
  PosicionesDeManos posiciones;
  {
    constexpr std::uint64_t kPropia = 15;
    LectorFilas l(*r);
    while (l.siguiente()) {
      posiciones.try_emplace(std::pair(l.texto(0), l.texto(12)), l.texto_opcional(2));
      if (l.booleano(kPropia)) filas.push_back(leer_fila_lista_manos(l));
    }
    if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
  }

  if (!filas.empty()) {
    if (auto guardadas = guardar_acciones_ventana(con, clave); !guardadas)
      return std::move(guardadas).fallo();
    auto acciones = leer_acciones_listadas(con, std::get<std::int64_t>(numeros[0]),
                                           std::get<std::int64_t>(numeros[1]), posiciones);
    if (!acciones) return std::move(acciones).fallo();
    for (FilaMano& f : filas) {
      if (auto it = acciones->find(f.hand_key); it != acciones->end()) construir_calles(f, it->second);
    }
  }

  if (auto anotadas = anotar_pagina(con, numeros, filas); !anotadas) return std::move(anotadas).fallo();
  return filas;
}

}  // namespace talvex
