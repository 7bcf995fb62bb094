#include "engine/consultas/lista_manos.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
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

void anadir_pieza_ventana(std::string& clave, std::string_view pieza) {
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
  anadir_pieza_ventana(clave, std::to_string(cambios));
  anadir_pieza_ventana(clave, filtro.texto);
  for (const ValorSql& valor : filtro.parametros) {
    anadir_pieza_ventana(clave, std::to_string(valor.index()));
    std::visit(
        [&clave](const auto& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, std::string>) {
            anadir_pieza_ventana(clave, x);
          } else if constexpr (std::is_same_v<T, double>) {
            anadir_pieza_ventana(clave, std::to_string(std::bit_cast<std::uint64_t>(x)));
          } else {
            anadir_pieza_ventana(clave, std::to_string(x));
          }
        },
        valor);
  }
  anadir_pieza_ventana(clave, std::to_string(static_cast<int>(columna)));
  anadir_pieza_ventana(clave, descendente ? "1" : "0");
  anadir_pieza_ventana(clave, std::to_string(v.inicio));
  anadir_pieza_ventana(clave, std::to_string(v.tamano));
  return clave;
}

// The columns a window keeps of each row besides its number, key, player and start: the row's own, its
// hand's, and the hand's street sequences, which give the actions their players' positions.
constexpr std::string_view kColumnasFila =
    "p.posicion, p.cartas, p.linea, p.neto, p.neto_bb, p.showdown, p.neto_ev, p.neto_ev_bb, h.board, h.bb, "
    "h.sb, h.ante, h.sec_preflop, h.sec_flop, h.sec_turn, h.sec_river";

// Keeps the window's rows, numbered from 1 by their place in the window.
Resultado<void> guardar_filas_ventana(Conexion& con, const FiltroSql& filtro, ColumnaOrdenManos columna,
                                      bool descendente, const Ventana& v, const std::string& clave) {
  // A window's first rows are the best offset + size of the selected rows, kept while reading with their
  // columns. A deep window numbers every selected row in order instead, which costs less once the offset
  // runs into the tens of thousands; its sort keeps only the sort values and the rows' numbers in their
  // tables, by which the picked rows are read again. Rows equal in everything else follow their player's
  // name, so both ways give the same rows.
  const std::string direccion = descendente ? " DESC" : " ASC";
  const std::string orden = expresion_orden(columna) + direccion +
                            " NULLS LAST, h.inicio_utc DESC, p.hand_key DESC, p.jugador DESC";
  const std::string numero =
      "row_number() OVER (ORDER BY pagina.valor" + direccion +
      " NULLS LAST, pagina.inicio_utc DESC, pagina.hand_key DESC, pagina.jugador DESC) AS n";
  const std::string eleccion =
      "SELECT p.hand_key, p.jugador, h.inicio_utc, " + expresion_orden(columna) + " AS valor, ";
  const bool honda = v.inicio >= kPaginaHonda;
  const std::string sql =
      honda ? "WITH pagina AS MATERIALIZED (" + eleccion + "p.rowid AS fila_jugador, h.rowid AS fila_mano " +
                  filtro.texto + " QUALIFY row_number() OVER (ORDER BY " + orden +
                  ") - ? BETWEEN 1 AND ?) SELECT " + numero +
                  ", pagina.hand_key, pagina.jugador, pagina.inicio_utc, " + std::string(kColumnasFila) +
                  " FROM pagina JOIN hand_players p ON p.rowid = pagina.fila_jugador "
                  "JOIN hands h ON h.rowid = pagina.fila_mano"
            : "WITH pagina AS MATERIALIZED (" + eleccion + std::string(kColumnasFila) + " " + filtro.texto +
                  " ORDER BY " + orden + " LIMIT ? OFFSET ?) SELECT " + numero +
                  ", * EXCLUDE (valor) FROM pagina";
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
                                             "bb",       "sb",         "ante",       "sec_preflop",
                                             "sec_flop", "sec_turn",   "sec_river"};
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

// The kept actions of the page's hands (rows `desde` to `hasta` of the window), each hand's in the order of
// play.
Resultado<AccionesPorMano> leer_acciones_listadas(Conexion& con, std::int64_t desde, std::int64_t hasta) {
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

// A hand's stored street sequences, preflop to river: one "position:letter" per decision, in order, "?" for
// a player without a position.
using SecuenciasMano = std::array<std::string, kCalles.size()>;

// The acting player's position of each decision of a street sequence, in order.
std::vector<std::optional<std::string>> posiciones_secuencia(std::string_view secuencia) {
  std::vector<std::optional<std::string>> posiciones;
  while (!secuencia.empty()) {
    const std::size_t espacio = std::min(secuencia.find(' '), secuencia.size());
    const std::string_view paso = secuencia.substr(0, espacio);
    const std::string_view posicion = paso.substr(0, paso.rfind(':'));
    posiciones.push_back(posicion == "?" ? std::nullopt : std::optional<std::string>(posicion));
    secuencia.remove_prefix(std::min(espacio + 1, secuencia.size()));
  }
  return posiciones;
}

void construir_calles(FilaMano& fila, const std::vector<AccionListada>& acciones,
                      const SecuenciasMano& secuencias) {
  std::int64_t bote = 0;
  std::vector<const AccionListada*> de_calle;
  for (std::size_t i = 0; i < kCalles.size(); ++i) {
    const CalleMostrada& c = kCalles[i];
    de_calle.clear();
    for (const AccionListada& a : acciones) {
      if (a.calle == c.calle) de_calle.push_back(&a);
    }
    if (!de_calle.empty() || (c.board_minimo != kSoloConAcciones && fila.board.size() >= c.board_minimo)) {
      CalleMano calle{std::string(c.calle), bote, {}};
      std::span<const AccionListada* const> cursor(de_calle);
      const auto posiciones = posiciones_secuencia(secuencias[i]);
      while (auto d = siguiente_decision(cursor, fila.jugador)) {
        if (calle.acciones.size() < posiciones.size()) d->posicion = posiciones[calle.acciones.size()];
        calle.acciones.push_back(std::move(*d));
      }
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
                            " WHERE n BETWEEN ? AND ?), "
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
    return DecisionCalle{std::nullopt, a.jugador == jugador, a.tipo,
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
                             "showdown, neto_ev, neto_ev_bb, bb, jugador, sb, ante, sec_preflop, sec_flop, "
                             "sec_turn, sec_river FROM " +
                                 std::string(kTablaFilas) + " WHERE n BETWEEN ? AND ? ORDER BY n",
                             numeros);
  if (!r) return std::move(r).fallo();
  std::vector<FilaMano> filas;
  std::vector<SecuenciasMano> secuencias;
  {
    constexpr std::uint64_t kPrimeraSecuencia = 15;
    LectorFilas l(*r);
    while (l.siguiente()) {
      filas.push_back(leer_fila_lista_manos(l));
      SecuenciasMano& s = secuencias.emplace_back();
      for (std::size_t i = 0; i < s.size(); ++i) s[i] = l.texto_opcional(kPrimeraSecuencia + i).value_or("");
    }
    if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
  }

  if (!filas.empty()) {
    if (auto guardadas = guardar_acciones_ventana(con, clave); !guardadas)
      return std::move(guardadas).fallo();
    auto acciones =
        leer_acciones_listadas(con, std::get<std::int64_t>(numeros[0]), std::get<std::int64_t>(numeros[1]));
    if (!acciones) return std::move(acciones).fallo();
    for (std::size_t i = 0; i < filas.size(); ++i) {
      if (auto it = acciones->find(filas[i].hand_key); it != acciones->end())
        construir_calles(filas[i], it->second, secuencias[i]);
    }
  }

  if (auto anotadas = anotar_pagina(con, numeros, filas); !anotadas) return std::move(anotadas).fallo();
  return filas;
}

}  // namespace talvex
