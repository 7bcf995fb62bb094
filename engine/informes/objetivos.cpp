#include "engine/informes/objetivos.h"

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

constexpr std::string_view kPeriodo = "h.inicio_utc >= ? AND h.inicio_utc < ?";
constexpr std::int64_t kHuecoMinimo = 60;

const std::string kTorneos =
    "FROM tournament_players tp JOIN tournaments t USING (torneo_key) WHERE tp.jugador IN (SELECT DISTINCT "
    "jugador FROM hand_players WHERE es_heroe) AND t.inicio_utc >= ? AND t.inicio_utc < ?";

// The hero's hands of the period, of the game type and under the goal's conditions.
struct FuenteManos {
  std::string texto;
  ParametrosSql parametros;
};

Resultado<FuenteManos> fuente_manos(const PeticionObjetivo& p) {
  FuenteManos f{"p.es_heroe AND " + std::string(kPeriodo), {p.desde_utc, p.hasta_utc}};
  if (p.tipo_juego == 0 || p.tipo_juego == 1) {
    f.texto += " AND h.tipo_juego = ?";
    f.parametros.emplace_back(std::string(p.tipo_juego == 0 ? "cash" : "torneo"));
  }
  if (p.condiciones) {
    if (p.condiciones->respuesta) return fallo_filtro(TipoErrorFiltro::RespuestaNoValida);
    auto c = compilar_condiciones(*p.condiciones);
    if (!c) return std::move(c).fallo();
    if (!c->texto.empty()) {
      f.texto += " AND (" + c->texto + ")";
      f.parametros.insert(f.parametros.end(), c->parametros.begin(), c->parametros.end());
    }
  }
  f.texto = "FROM hand_players p JOIN hands h USING (hand_key) WHERE " + f.texto;
  return f;
}

Resultado<double> sesiones(Conexion& con, const PeticionObjetivo& p, const FuenteManos& f, bool horas) {
  const std::string expresion = horas
                                    ? "coalesce(sum(CASE WHEN hueco <= ? THEN hueco ELSE 0 END), 0) / 3600.0"
                                    : "count_if(hueco IS NULL OR hueco > ?)::DOUBLE";
  ParametrosSql parametros = {std::max(p.hueco_sesion, kHuecoMinimo)};
  parametros.insert(parametros.end(), f.parametros.begin(), f.parametros.end());
  return consultar_valor(
      con,
      "SELECT " + expresion +
          " FROM (SELECT inicio - lag(inicio) OVER (ORDER BY inicio) AS hueco FROM (SELECT "
          "DISTINCT h.inicio_utc AS inicio " +
          f.texto + "))",
      parametros);
}

// Each tournament with hands of the hero under the conditions, placed by its first such hand.
Resultado<double> torneos(Conexion& con, const PeticionObjetivo& p, const FuenteManos& f) {
  std::string texto = f.texto;
  texto.replace(texto.find(kPeriodo), kPeriodo.size(), "TRUE");
  ParametrosSql parametros(f.parametros.begin() + 2, f.parametros.end());
  parametros.emplace_back(p.desde_utc);
  parametros.emplace_back(p.hasta_utc);
  return consultar_valor(
      con,
      "SELECT count(*)::DOUBLE FROM (SELECT min(h.inicio_utc) AS inicio " + texto +
          " AND h.id_torneo IS NOT NULL GROUP BY h.sala, h.id_torneo) WHERE inicio >= ? AND "
          "inicio < ?",
      parametros);
}

Resultado<double> de_torneos(Conexion& con, const PeticionObjetivo& p, const std::string& expresion) {
  if (p.tipo_juego == 0) return 0.0;
  return consultar_valor(con, "SELECT " + expresion + " " + kTorneos, {p.desde_utc, p.hasta_utc});
}

// Cash hands' part plus tournaments' part, each by the game type.
Resultado<double> dinero(Conexion& con, const PeticionObjetivo& p, const FuenteManos& f, bool rake) {
  double valor = 0;
  if (p.tipo_juego != 1) {
    const std::string expresion =
        rake ? "sum(h.rake * (SELECT coalesce(sum(a.importe), 0) FROM actions a WHERE "
               "a.hand_key = p.hand_key AND a.jugador = p.jugador) / nullif(h.bote, 0))"
             : "sum(p.neto)";
    ParametrosSql parametros = f.parametros;
    parametros.emplace_back(std::string("cash"));
    auto cash = consultar_valor(con, "SELECT " + expresion + " / 100.0 " + f.texto + " AND h.tipo_juego = ?",
                                parametros);
    if (!cash) return cash;
    valor += *cash;
  }
  if (p.tipo_juego != 0) {
    auto torneo = de_torneos(
        con, p, std::string(rake ? "sum(t.fee)" : "sum(tp.premio - t.buyin - t.fee)") + " / 100.0");
    if (!torneo) return torneo;
    valor += *torneo;
  }
  return valor;
}

}  // namespace

std::optional<MetricaObjetivo> metrica_de_texto(std::string_view texto) {
  for (std::size_t i = 0; i < kMetricas.size(); ++i) {
    if (kMetricas[i] == texto) return static_cast<MetricaObjetivo>(i);
  }
  return std::nullopt;
}

Resultado<double> progreso_objetivo(Conexion& con, const PeticionObjetivo& peticion) {
  auto fuente = fuente_manos(peticion);
  if (!fuente) return std::move(fuente).fallo();
  const FuenteManos& f = *fuente;
  const auto de_manos = [&](const std::string& seleccion) {
    return consultar_valor(con, "SELECT " + seleccion + " " + f.texto, f.parametros);
  };
  switch (peticion.metrica) {
    case MetricaObjetivo::Manos:
      return de_manos("count(*)::DOUBLE");
    case MetricaObjetivo::Torneos:
      if (peticion.tipo_juego == 0) return 0.0;
      return torneos(con, peticion, f);
    case MetricaObjetivo::Horas:
      return sesiones(con, peticion, f, true);
    case MetricaObjetivo::Sesiones:
      return sesiones(con, peticion, f, false);
    case MetricaObjetivo::Dias:
      return de_manos("count(DISTINCT strftime(to_timestamp(h.inicio_utc), '%Y-%m-%d'))::DOUBLE");
    case MetricaObjetivo::GananciaBb:
      return de_manos("sum(p.neto_bb)");
    case MetricaObjetivo::Beneficio:
      return dinero(con, peticion, f, false);
    case MetricaObjetivo::Rake:
      return dinero(con, peticion, f, true);
    case MetricaObjetivo::GananciaEvBb:
      return de_manos("sum(p.neto_ev_bb)");
    case MetricaObjetivo::Bb100:
      return de_manos("100.0 * sum(p.neto_bb) / nullif(count(*), 0)");
    case MetricaObjetivo::Bb100Ev:
      return de_manos("100.0 * sum(p.neto_ev_bb) / nullif(count(*), 0)");
    case MetricaObjetivo::Chips:
      return de_manos("sum(p.neto) / 100.0");
    case MetricaObjetivo::ChipsEv:
      return de_manos("sum(p.neto_ev) / 100.0");
    case MetricaObjetivo::TorneosGanados:
      return de_torneos(con, peticion, "count_if(tp.puesto = 1)::DOUBLE");
    case MetricaObjetivo::Itm:
      return de_torneos(con, peticion, "100.0 * count_if(tp.premio > 0) / nullif(count(*), 0)");
    case MetricaObjetivo::Roi:
      return de_torneos(con, peticion,
                        "100.0 * sum(tp.premio - t.buyin - t.fee) / nullif(sum(t.buyin + t.fee), 0)");
    case MetricaObjetivo::Estadistica: {
      const std::string clave = peticion.estadistica.value_or("");
      const Estadistica* e = buscar_estadistica(clave);
      if (!e) return fallo_filtro(TipoErrorFiltro::EstadisticaDesconocida, clave);
      return de_manos("100.0 * count_if(p." + std::string(e->columna) + ") / nullif(count_if(p." +
                      std::string(e->clave_op) + "), 0)");
    }
  }
  return 0.0;
}

Resultado<double> consultar_valor(Conexion& con, const std::string& sql, const ParametrosSql& parametros) {
  // Sums of hundredths over 100.0 come as decimals; every value is read as a real.
  auto resultado =
      ejecutar_consulta(con, "SELECT CAST(v AS DOUBLE) FROM (" + sql + ") AS valor(v)", parametros);
  if (!resultado) return std::move(resultado).fallo();
  LectorFilas l(*resultado);
  std::optional<double> valor;
  const bool fila = l.siguiente();
  if (fila) valor = l.real_opcional(0);
  if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
  if (!fila) return fallo_duckdb("la consulta no devolvio filas");
  return valor.value_or(0.0);
}

}  // namespace talvex
