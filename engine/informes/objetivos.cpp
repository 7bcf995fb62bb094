#include "engine/informes/objetivos.h"

#include <algorithm>
#include <array>

#include "engine/analisis/catalogo.h"
#include "engine/bd/consulta.h"
#include "engine/bd/lector_filas.h"
#include "engine/filtros/compilador.h"
#include "engine/filtros/secciones.h"

namespace talvex {
namespace {

constexpr std::array<std::string_view, 17> kMetricas = {
    "manos",          "torneos", "horas",    "sesiones", "dias",     "ganancia_bb",     "beneficio", "rake",
    "ganancia_ev_bb", "bb100",   "bb100_ev", "chips",    "chips_ev", "torneos_ganados", "itm",       "roi",
    "estadistica"};

constexpr std::int64_t kHuecoMinimo = 60;

// Every statement computes its values per period: the periods are the rows of `periodo`, numbered k from
// 0, and the statement answers k and the values, leaving out the periods without rows.
constexpr std::string_view kEnPeriodo =
    " JOIN periodo ON h.inicio_utc >= periodo.desde AND h.inicio_utc < periodo.hasta";

const std::string kTorneos =
    "FROM tournament_players tp JOIN tournaments t USING (torneo_key) JOIN periodo ON t.inicio_utc >= "
    "periodo.desde AND t.inicio_utc < periodo.hasta WHERE tp.jugador IN (SELECT DISTINCT jugador FROM "
    "hand_players WHERE es_heroe)";

// Requests answered by one statement: those that differ only in their period and, for the metrics that
// are one aggregate over the hero's hands, those with the same game type and conditions, each aggregate
// being one column.
struct Grupo {
  PeticionObjetivo peticion;                                    // the first one's fields but the period
  CondicionSql condiciones;                                     // compiled, with their values
  std::vector<std::pair<std::int64_t, std::int64_t>> periodos;  // distinct
  std::vector<std::string> agregados;                           // distinct; none for the other metrics
  struct Destino {
    std::size_t peticion, periodo, columna;
  };
  std::vector<Destino> destinos;
};

// The metric's aggregate when it is one over the hero's hands of the period.
std::optional<std::string> agregado_de_manos(const PeticionObjetivo& p) {
  switch (p.metrica) {
    case MetricaObjetivo::Manos:
      return "count(*)::DOUBLE";
    case MetricaObjetivo::Dias:
      return "count(DISTINCT strftime(to_timestamp(h.inicio_utc), '%Y-%m-%d'))::DOUBLE";
    case MetricaObjetivo::GananciaBb:
      return "sum(p.neto_bb)";
    case MetricaObjetivo::GananciaEvBb:
      return "sum(p.neto_ev_bb)";
    case MetricaObjetivo::Bb100:
      return "100.0 * sum(p.neto_bb) / nullif(count(*), 0)";
    case MetricaObjetivo::Bb100Ev:
      return "100.0 * sum(p.neto_ev_bb) / nullif(count(*), 0)";
    case MetricaObjetivo::Chips:
      return "sum(p.neto) / 100.0";
    case MetricaObjetivo::ChipsEv:
      return "sum(p.neto_ev) / 100.0";
    case MetricaObjetivo::Estadistica: {
      const Estadistica* e = buscar_estadistica(p.estadistica.value_or(""));
      if (!e) return std::nullopt;
      return "100.0 * count_if(p." + std::string(e->columna) + ") / nullif(count_if(p." +
             std::string(e->clave_op) + "), 0)";
    }
    default:
      return std::nullopt;
  }
}

// The hero's hands of the game type and under the goal's conditions: "FROM ..." with the join to the
// periods or without it, then the conditions.
struct FuenteManos {
  std::string texto;
  ParametrosSql parametros;
};

FuenteManos fuente_manos(const Grupo& g, bool en_periodo) {
  FuenteManos f{"FROM hand_players p JOIN hands h USING (hand_key)" +
                    (en_periodo ? std::string(kEnPeriodo) : std::string()) + " WHERE p.es_heroe",
                {}};
  if (g.peticion.tipo_juego == 0 || g.peticion.tipo_juego == 1) {
    f.texto += " AND h.tipo_juego = ?";
    f.parametros.emplace_back(std::string(g.peticion.tipo_juego == 0 ? "cash" : "torneo"));
  }
  if (!g.condiciones.texto.empty()) {
    f.texto += " AND (" + g.condiciones.texto + ")";
    f.parametros.insert(f.parametros.end(), g.condiciones.parametros.begin(), g.condiciones.parametros.end());
  }
  return f;
}

using Valores = std::vector<double>;  // one per period
using Tabla = std::vector<Valores>;   // one per column

// Runs `sql` (columns k and `columnas` values) over the group's periods; a period without a row, or a
// NULL, is 0.0.
Resultado<Tabla> consultar_valores(Conexion& con, const Grupo& g, const std::string& sql,
                                   const ParametrosSql& parametros, std::size_t columnas = 1) {
  std::string valores;
  ParametrosSql propios;
  for (std::size_t k = 0; k < g.periodos.size(); ++k) {
    valores += std::string(k == 0 ? "" : ", ") + "(" + std::to_string(k) + ", ?::BIGINT, ?::BIGINT)";
    propios.emplace_back(g.periodos[k].first);
    propios.emplace_back(g.periodos[k].second);
  }
  // Sums of hundredths over 100.0 come as decimals; every value is read as a real.
  std::string nombres, reales;
  for (std::size_t c = 0; c < columnas; ++c) {
    nombres += ", v" + std::to_string(c);
    reales += ", CAST(v" + std::to_string(c) + " AS DOUBLE)";
  }
  auto resultado = ejecutar_consulta(con,
                                     "WITH periodo(k, desde, hasta) AS (VALUES " + valores + ")\nSELECT k" +
                                         reales + " FROM (" + sql + ") AS valor(k" + nombres + ")",
                                     propios, parametros);
  if (!resultado) return std::move(resultado).fallo();
  Tabla t(columnas, Valores(g.periodos.size(), 0.0));
  LectorFilas l(*resultado);
  while (l.siguiente()) {
    const std::int64_t k = l.entero(0);
    if (k < 0 || static_cast<std::size_t>(k) >= g.periodos.size()) continue;
    for (std::size_t c = 0; c < columnas; ++c) t[c][k] = l.real_opcional(1 + c).value_or(0.0);
  }
  if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
  return t;
}

Resultado<Valores> columna_unica(Resultado<Tabla> t) {
  if (!t) return std::move(t).fallo();
  return std::move(t->front());
}

Resultado<Tabla> de_manos(Conexion& con, const Grupo& g) {
  const FuenteManos f = fuente_manos(g, true);
  std::string seleccion;
  for (const std::string& a : g.agregados) seleccion += ", " + a;
  return consultar_valores(con, g, "SELECT periodo.k" + seleccion + " " + f.texto + " GROUP BY periodo.k",
                           f.parametros, g.agregados.size());
}

Resultado<Valores> sesiones(Conexion& con, const Grupo& g, bool horas) {
  const std::string expresion = horas
                                    ? "coalesce(sum(CASE WHEN hueco <= ? THEN hueco ELSE 0 END), 0) / 3600.0"
                                    : "count_if(hueco IS NULL OR hueco > ?)::DOUBLE";
  const FuenteManos f = fuente_manos(g, true);
  ParametrosSql parametros = {std::max(g.peticion.hueco_sesion, kHuecoMinimo)};
  parametros.insert(parametros.end(), f.parametros.begin(), f.parametros.end());
  return columna_unica(consultar_valores(
      con, g,
      "SELECT k, " + expresion +
          " FROM (SELECT k, inicio - lag(inicio) OVER (PARTITION BY k ORDER BY inicio) AS hueco FROM (SELECT "
          "DISTINCT periodo.k, h.inicio_utc AS inicio " +
          f.texto + ")) GROUP BY k",
      parametros));
}

// Each tournament with hands of the hero under the conditions, placed by its first such hand.
Resultado<Valores> torneos(Conexion& con, const Grupo& g) {
  const FuenteManos f = fuente_manos(g, false);
  return columna_unica(consultar_valores(
      con, g,
      "SELECT periodo.k, count(*)::DOUBLE FROM (SELECT min(h.inicio_utc) AS inicio " + f.texto +
          " AND h.id_torneo IS NOT NULL GROUP BY h.sala, h.id_torneo) JOIN periodo ON "
          "inicio >= periodo.desde AND inicio < periodo.hasta GROUP BY periodo.k",
      f.parametros));
}

Resultado<Valores> de_torneos(Conexion& con, const Grupo& g, const std::string& expresion) {
  if (g.peticion.tipo_juego == 0) return Valores(g.periodos.size(), 0.0);
  return columna_unica(consultar_valores(
      con, g, "SELECT periodo.k, " + expresion + " " + kTorneos + " GROUP BY periodo.k", {}));
}

// Cash hands' part plus tournaments' part, each by the game type.
Resultado<Valores> dinero(Conexion& con, const Grupo& g, bool rake) {
  Valores valor(g.periodos.size(), 0.0);
  if (g.peticion.tipo_juego != 1) {
    const std::string expresion =
        rake ? "sum(h.rake * (SELECT coalesce(sum(a.importe), 0) FROM actions a WHERE "
               "a.hand_key = p.hand_key AND a.jugador = p.jugador) / nullif(h.bote, 0))"
             : "sum(p.neto)";
    FuenteManos f = fuente_manos(g, true);
    f.parametros.emplace_back(std::string("cash"));
    auto cash = columna_unica(consultar_valores(
        con, g,
        "SELECT periodo.k, " + expresion + " / 100.0 " + f.texto + " AND h.tipo_juego = ? GROUP BY periodo.k",
        f.parametros));
    if (!cash) return cash;
    for (std::size_t k = 0; k < valor.size(); ++k) valor[k] += (*cash)[k];
  }
  if (g.peticion.tipo_juego != 0) {
    auto torneo = de_torneos(
        con, g, std::string(rake ? "sum(t.fee)" : "sum(tp.premio - t.buyin - t.fee)") + " / 100.0");
    if (!torneo) return torneo;
    for (std::size_t k = 0; k < valor.size(); ++k) valor[k] += (*torneo)[k];
  }
  return valor;
}

Resultado<Valores> valores_metrica(Conexion& con, const Grupo& g) {
  switch (g.peticion.metrica) {
    case MetricaObjetivo::Torneos:
      if (g.peticion.tipo_juego == 0) return Valores(g.periodos.size(), 0.0);
      return torneos(con, g);
    case MetricaObjetivo::Horas:
      return sesiones(con, g, true);
    case MetricaObjetivo::Sesiones:
      return sesiones(con, g, false);
    case MetricaObjetivo::Beneficio:
      return dinero(con, g, false);
    case MetricaObjetivo::Rake:
      return dinero(con, g, true);
    case MetricaObjetivo::TorneosGanados:
      return de_torneos(con, g, "count_if(tp.puesto = 1)::DOUBLE");
    case MetricaObjetivo::Itm:
      return de_torneos(con, g, "100.0 * count_if(tp.premio > 0) / nullif(count(*), 0)");
    case MetricaObjetivo::Roi:
      return de_torneos(con, g, "100.0 * sum(tp.premio - t.buyin - t.fee) / nullif(sum(t.buyin + t.fee), 0)");
    default:  // the hands' aggregates, answered by de_manos
      return Valores(g.periodos.size(), 0.0);
  }
}

Resultado<Tabla> valores_grupo(Conexion& con, const Grupo& g) {
  if (!g.agregados.empty()) return de_manos(con, g);
  auto v = valores_metrica(con, g);
  if (!v) return std::move(v).fallo();
  return Tabla{std::move(*v)};
}

bool mismo_grupo(const Grupo& g, const PeticionObjetivo& p, const CondicionSql& c, bool de_manos) {
  if (de_manos != !g.agregados.empty() || g.peticion.tipo_juego != p.tipo_juego ||
      g.condiciones.texto != c.texto || g.condiciones.parametros != c.parametros) {
    return false;
  }
  return de_manos || (g.peticion.metrica == p.metrica && g.peticion.hueco_sesion == p.hueco_sesion &&
                      g.peticion.estadistica == p.estadistica);
}

// The index of `valor` in `v`, added at the end when missing.
template <class T>
std::size_t posicion(std::vector<T>& v, T valor) {
  const auto i = std::find(v.begin(), v.end(), valor);
  if (i != v.end()) return static_cast<std::size_t>(i - v.begin());
  v.push_back(std::move(valor));
  return v.size() - 1;
}

}  // namespace

std::optional<MetricaObjetivo> metrica_de_texto(std::string_view texto) {
  for (std::size_t i = 0; i < kMetricas.size(); ++i) {
    if (kMetricas[i] == texto) return static_cast<MetricaObjetivo>(i);
  }
  return std::nullopt;
}

Resultado<std::vector<double>> progreso_objetivos(Conexion& con,
                                                  const std::vector<PeticionObjetivo>& peticiones) {
  // Every request is checked, in order, before any statement runs.
  std::vector<Grupo> grupos;
  for (std::size_t i = 0; i < peticiones.size(); ++i) {
    const PeticionObjetivo& p = peticiones[i];
    CondicionSql condiciones;
    if (p.condiciones) {
      if (p.condiciones->respuesta) return fallo_filtro(TipoErrorFiltro::RespuestaNoValida);
      auto c = compilar_condiciones(*p.condiciones);
      if (!c) return std::move(c).fallo();
      condiciones = std::move(*c);
    }
    if (p.metrica == MetricaObjetivo::Estadistica && !buscar_estadistica(p.estadistica.value_or(""))) {
      return fallo_filtro(TipoErrorFiltro::EstadisticaDesconocida, p.estadistica.value_or(""));
    }
    auto agregado = agregado_de_manos(p);
    auto g = std::find_if(grupos.begin(), grupos.end(), [&](const Grupo& g) {
      return mismo_grupo(g, p, condiciones, agregado.has_value());
    });
    if (g == grupos.end()) g = grupos.insert(grupos.end(), Grupo{p, std::move(condiciones), {}, {}, {}});
    const std::size_t periodo = posicion(g->periodos, std::pair{p.desde_utc, p.hasta_utc});
    const std::size_t columna = agregado ? posicion(g->agregados, std::move(*agregado)) : 0;
    g->destinos.push_back({i, periodo, columna});
  }
  std::vector<double> valores(peticiones.size(), 0.0);
  for (const Grupo& g : grupos) {
    auto t = valores_grupo(con, g);
    if (!t) return std::move(t).fallo();
    for (const Grupo::Destino& d : g.destinos) valores[d.peticion] = (*t)[d.columna][d.periodo];
  }
  return valores;
}

Resultado<double> progreso_objetivo(Conexion& con, const PeticionObjetivo& peticion) {
  auto v = progreso_objetivos(con, {peticion});
  if (!v) return std::move(v).fallo();
  return v->front();
}

}  // namespace talvex
