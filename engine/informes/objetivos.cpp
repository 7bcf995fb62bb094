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

// Every statement computes one value per period: the periods are the rows of `periodo`, numbered k from
// 0, and the statement answers k and the value, leaving out the periods without rows.
constexpr std::string_view kEnPeriodo =
    " JOIN periodo ON h.inicio_utc >= periodo.desde AND h.inicio_utc < periodo.hasta";

const std::string kTorneos =
    "FROM tournament_players tp JOIN tournaments t USING (torneo_key) JOIN periodo ON t.inicio_utc >= "
    "periodo.desde AND t.inicio_utc < periodo.hasta WHERE tp.jugador IN (SELECT DISTINCT jugador FROM "
    "hand_players WHERE es_heroe)";

// Requests that differ only in their period.
struct Grupo {
  PeticionObjetivo peticion;  // the first one's fields but the period
  CondicionSql condiciones;   // compiled, with their values
  std::vector<std::size_t> indices;
  std::vector<std::pair<std::int64_t, std::int64_t>> periodos;
};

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

using Valores = std::vector<double>;

// Runs `sql` (columns k and the value) over the group's periods; a period without a row, or with NULL,
// is 0.0.
Resultado<Valores> consultar_valores(Conexion& con, const Grupo& g, const std::string& sql,
                                     const ParametrosSql& parametros) {
  std::string valores;
  ParametrosSql propios;
  for (std::size_t k = 0; k < g.periodos.size(); ++k) {
    valores += std::string(k == 0 ? "" : ", ") + "(" + std::to_string(k) + ", ?::BIGINT, ?::BIGINT)";
    propios.emplace_back(g.periodos[k].first);
    propios.emplace_back(g.periodos[k].second);
  }
  // Sums of hundredths over 100.0 come as decimals; every value is read as a real.
  auto resultado = ejecutar_consulta(con,
                                     "WITH periodo(k, desde, hasta) AS (VALUES " + valores +
                                         ")\nSELECT k, CAST(v AS DOUBLE) FROM (" + sql + ") AS valor(k, v)",
                                     propios, parametros);
  if (!resultado) return std::move(resultado).fallo();
  Valores v(g.periodos.size(), 0.0);
  LectorFilas l(*resultado);
  while (l.siguiente()) {
    const std::int64_t k = l.entero(0);
    if (k >= 0 && static_cast<std::size_t>(k) < v.size()) v[k] = l.real_opcional(1).value_or(0.0);
  }
  if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
  return v;
}

Resultado<Valores> de_manos(Conexion& con, const Grupo& g, const std::string& seleccion) {
  const FuenteManos f = fuente_manos(g, true);
  return consultar_valores(con, g, "SELECT periodo.k, " + seleccion + " " + f.texto + " GROUP BY periodo.k",
                           f.parametros);
}

Resultado<Valores> sesiones(Conexion& con, const Grupo& g, bool horas) {
  const std::string expresion = horas
                                    ? "coalesce(sum(CASE WHEN hueco <= ? THEN hueco ELSE 0 END), 0) / 3600.0"
                                    : "count_if(hueco IS NULL OR hueco > ?)::DOUBLE";
  const FuenteManos f = fuente_manos(g, true);
  ParametrosSql parametros = {std::max(g.peticion.hueco_sesion, kHuecoMinimo)};
  parametros.insert(parametros.end(), f.parametros.begin(), f.parametros.end());
  return consultar_valores(
      con, g,
      "SELECT k, " + expresion +
          " FROM (SELECT k, inicio - lag(inicio) OVER (PARTITION BY k ORDER BY inicio) AS hueco FROM (SELECT "
          "DISTINCT periodo.k, h.inicio_utc AS inicio " +
          f.texto + ")) GROUP BY k",
      parametros);
}

// Each tournament with hands of the hero under the conditions, placed by its first such hand.
Resultado<Valores> torneos(Conexion& con, const Grupo& g) {
  const FuenteManos f = fuente_manos(g, false);
  return consultar_valores(con, g,
                           "SELECT periodo.k, count(*)::DOUBLE FROM (SELECT min(h.inicio_utc) AS inicio " +
                               f.texto +
                               " AND h.id_torneo IS NOT NULL GROUP BY h.sala, h.id_torneo) JOIN periodo ON "
                               "inicio >= periodo.desde AND inicio < periodo.hasta GROUP BY periodo.k",
                           f.parametros);
}

Resultado<Valores> de_torneos(Conexion& con, const Grupo& g, const std::string& expresion) {
  if (g.peticion.tipo_juego == 0) return Valores(g.periodos.size(), 0.0);
  return consultar_valores(con, g, "SELECT periodo.k, " + expresion + " " + kTorneos + " GROUP BY periodo.k",
                           {});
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
    auto cash = consultar_valores(
        con, g,
        "SELECT periodo.k, " + expresion + " / 100.0 " + f.texto + " AND h.tipo_juego = ? GROUP BY periodo.k",
        f.parametros);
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

Resultado<Valores> valores_grupo(Conexion& con, const Grupo& g) {
  switch (g.peticion.metrica) {
    case MetricaObjetivo::Manos:
      return de_manos(con, g, "count(*)::DOUBLE");
    case MetricaObjetivo::Torneos:
      if (g.peticion.tipo_juego == 0) return Valores(g.periodos.size(), 0.0);
      return torneos(con, g);
    case MetricaObjetivo::Horas:
      return sesiones(con, g, true);
    case MetricaObjetivo::Sesiones:
      return sesiones(con, g, false);
    case MetricaObjetivo::Dias:
      return de_manos(con, g, "count(DISTINCT strftime(to_timestamp(h.inicio_utc), '%Y-%m-%d'))::DOUBLE");
    case MetricaObjetivo::GananciaBb:
      return de_manos(con, g, "sum(p.neto_bb)");
    case MetricaObjetivo::Beneficio:
      return dinero(con, g, false);
    case MetricaObjetivo::Rake:
      return dinero(con, g, true);
    case MetricaObjetivo::GananciaEvBb:
      return de_manos(con, g, "sum(p.neto_ev_bb)");
    case MetricaObjetivo::Bb100:
      return de_manos(con, g, "100.0 * sum(p.neto_bb) / nullif(count(*), 0)");
    case MetricaObjetivo::Bb100Ev:
      return de_manos(con, g, "100.0 * sum(p.neto_ev_bb) / nullif(count(*), 0)");
    case MetricaObjetivo::Chips:
      return de_manos(con, g, "sum(p.neto) / 100.0");
    case MetricaObjetivo::ChipsEv:
      return de_manos(con, g, "sum(p.neto_ev) / 100.0");
    case MetricaObjetivo::TorneosGanados:
      return de_torneos(con, g, "count_if(tp.puesto = 1)::DOUBLE");
    case MetricaObjetivo::Itm:
      return de_torneos(con, g, "100.0 * count_if(tp.premio > 0) / nullif(count(*), 0)");
    case MetricaObjetivo::Roi:
      return de_torneos(con, g, "100.0 * sum(tp.premio - t.buyin - t.fee) / nullif(sum(t.buyin + t.fee), 0)");
    case MetricaObjetivo::Estadistica: {
      // Checked when the group was made.
      const Estadistica* e = buscar_estadistica(g.peticion.estadistica.value_or(""));
      return de_manos(con, g,
                      "100.0 * count_if(p." + std::string(e->columna) + ") / nullif(count_if(p." +
                          std::string(e->clave_op) + "), 0)");
    }
  }
  return Valores(g.periodos.size(), 0.0);
}

bool mismo_grupo(const Grupo& g, const PeticionObjetivo& p, const CondicionSql& c) {
  return g.peticion.metrica == p.metrica && g.peticion.tipo_juego == p.tipo_juego &&
         g.peticion.hueco_sesion == p.hueco_sesion && g.peticion.estadistica == p.estadistica &&
         g.condiciones.texto == c.texto && g.condiciones.parametros == c.parametros;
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
    auto g = std::find_if(grupos.begin(), grupos.end(),
                          [&](const Grupo& g) { return mismo_grupo(g, p, condiciones); });
    if (g == grupos.end()) g = grupos.insert(grupos.end(), Grupo{p, std::move(condiciones), {}, {}});
    g->indices.push_back(i);
    g->periodos.emplace_back(p.desde_utc, p.hasta_utc);
  }
  std::vector<double> valores(peticiones.size(), 0.0);
  for (const Grupo& g : grupos) {
    auto v = valores_grupo(con, g);
    if (!v) return std::move(v).fallo();
    for (std::size_t k = 0; k < g.indices.size(); ++k) valores[g.indices[k]] = (*v)[k];
  }
  return valores;
}

Resultado<double> progreso_objetivo(Conexion& con, const PeticionObjetivo& peticion) {
  auto v = progreso_objetivos(con, {peticion});
  if (!v) return std::move(v).fallo();
  return v->front();
}

}  // namespace talvex
