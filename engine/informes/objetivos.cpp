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

// The hero's hand rows under one set of conditions are read once, into base{f}, with the columns the
// metrics read (the statistics' own are added); the metrics' branches read them from there as b.
constexpr std::array<std::string_view, 12> kColumnasBase = {
    "h.inicio_utc", "h.tipo_juego", "h.sala", "h.id_torneo", "h.rake",    "h.bote",
    "p.hand_key",   "p.jugador",    "p.neto", "p.neto_bb",   "p.neto_ev", "p.neto_ev_bb"};

// Requests answered together: those that differ only in their period and, for the metrics that are one
// aggregate over the hero's hands, those with the same game type, each aggregate being one column.
struct Grupo {
  PeticionObjetivo peticion;           // the first one's fields but the period
  std::vector<std::string> agregados;  // distinct; none for the other metrics
  std::vector<std::size_t> ramas;      // the statement's branches giving the group's values
  struct Destino {
    std::size_t peticion, periodo, columna;
  };
  std::vector<Destino> destinos;
};

// The groups with the same conditions, which share the hero's rows and one list of periods.
struct Familia {
  CondicionSql condiciones;                                     // compiled, with their values
  std::vector<std::pair<std::int64_t, std::int64_t>> periodos;  // distinct
  std::vector<std::string> columnas;                            // "p." and the statistics' columns read
  std::vector<Grupo> grupos;
  bool lee_base = false, lee_aportes = false;  // set by its branches
};

// The metric's aggregate when it is one over the hero's hands of the period, on the rows b of the base.
std::optional<std::string> agregado_de_manos(const PeticionObjetivo& p) {
  switch (p.metrica) {
    case MetricaObjetivo::Manos:
      return "count(*)::DOUBLE";
    case MetricaObjetivo::Dias:
      return "count(DISTINCT strftime(to_timestamp(b.inicio_utc), '%Y-%m-%d'))::DOUBLE";
    case MetricaObjetivo::GananciaBb:
      return "sum(b.neto_bb)";
    case MetricaObjetivo::GananciaEvBb:
      return "sum(b.neto_ev_bb)";
    case MetricaObjetivo::Bb100:
      return "100.0 * sum(b.neto_bb) / nullif(count(*), 0)";
    case MetricaObjetivo::Bb100Ev:
      return "100.0 * sum(b.neto_ev_bb) / nullif(count(*), 0)";
    case MetricaObjetivo::Chips:
      return "sum(b.neto) / 100.0";
    case MetricaObjetivo::ChipsEv:
      return "sum(b.neto_ev) / 100.0";
    case MetricaObjetivo::Estadistica: {
      const Estadistica* e = buscar_estadistica(p.estadistica.value_or(""));
      if (!e) return std::nullopt;
      return "100.0 * count_if(b." + std::string(e->columna) + ") / nullif(count_if(b." +
             std::string(e->clave_op) + "), 0)";
    }
    default:
      return std::nullopt;
  }
}

// A statement part: its text and its values in the order of their marks.
struct Texto {
  std::string sql;
  ParametrosSql parametros;

  Texto& operator+=(const Texto& otro) {
    sql += otro.sql;
    parametros.insert(parametros.end(), otro.parametros.begin(), otro.parametros.end());
    return *this;
  }
};

Texto operator+(Texto a, const Texto& b) { return a += b; }
Texto texto(std::string sql) { return {std::move(sql), {}}; }
Texto con_valor(std::string sql, ValorSql valor) { return {std::move(sql), {std::move(valor)}}; }

// One branch of the statement: rows (k, values) for the periods k of its family that have rows.
struct Rama {
  Texto consulta;
  std::size_t columnas = 1;
  std::size_t periodos = 0;
};

// Builds the branches of the groups of one family (number f), which read base{f}, aportes{f} and heroes,
// and notes which of them they read.
class Ramas {
 public:
  Ramas(std::vector<Rama>& ramas, Familia& familia, std::size_t f, bool& lee_heroes)
      : ramas_(ramas), familia_(familia), f_(std::to_string(f)), lee_heroes_(lee_heroes) {}

  void de_grupo(Grupo& g) {
    const std::uint8_t tipo = g.peticion.tipo_juego;
    switch (g.peticion.metrica) {
      case MetricaObjetivo::Torneos:
        if (tipo != 0) agregar(g, torneos(tipo));
        return;
      case MetricaObjetivo::Horas:
      case MetricaObjetivo::Sesiones:
        agregar(g, sesiones(g.peticion));
        return;
      case MetricaObjetivo::Beneficio:
      case MetricaObjetivo::Rake:
        dinero(g);
        return;
      case MetricaObjetivo::TorneosGanados:
        if (tipo != 0) agregar(g, de_torneos("count_if(tp.puesto = 1)::DOUBLE"));
        return;
      case MetricaObjetivo::Itm:
        if (tipo != 0) agregar(g, de_torneos("100.0 * count_if(tp.premio > 0) / nullif(count(*), 0)"));
        return;
      case MetricaObjetivo::Roi:
        if (tipo != 0) {
          agregar(g,
                  de_torneos("100.0 * sum(tp.premio - t.buyin - t.fee) / nullif(sum(t.buyin + t.fee), 0)"));
        }
        return;
      default: {
        std::string seleccion;
        for (const std::string& a : g.agregados) seleccion += ", " + a;
        agregar(g, texto("SELECT periodo.k" + seleccion + " ") + fuente(tipo) + texto(" GROUP BY periodo.k"),
                g.agregados.size());
      }
    }
  }

 private:
  void agregar(Grupo& g, Texto consulta, std::size_t columnas = 1) {
    g.ramas.push_back(ramas_.size());
    ramas_.push_back({std::move(consulta), columnas, familia_.periodos.size()});
  }

  std::string en_periodo(const std::string& inicio) const {
    return " JOIN periodo ON periodo.f = " + f_ + " AND " + inicio + " >= periodo.desde AND " + inicio +
           " < periodo.hasta";
  }

  // The base's rows of the game type (0 cash, 1 tournament, 2 both) joined to their periods.
  Texto fuente(std::uint8_t tipo) {
    familia_.lee_base = true;
    Texto t = texto("FROM base" + f_ + " b" + en_periodo("b.inicio_utc"));
    if (tipo == 0 || tipo == 1)
      t += con_valor(" WHERE b.tipo_juego = ?", std::string(tipo == 0 ? "cash" : "torneo"));
    return t;
  }

  Texto sesiones(const PeticionObjetivo& p) {
    const std::string expresion =
        p.metrica == MetricaObjetivo::Horas
            ? "coalesce(sum(CASE WHEN hueco <= ? THEN hueco ELSE 0 END), 0) / 3600.0"
            : "count_if(hueco IS NULL OR hueco > ?)::DOUBLE";
    return con_valor(
               "SELECT k, " + expresion +
                   " FROM (SELECT k, inicio - lag(inicio) OVER (PARTITION BY k ORDER BY inicio) AS hueco "
                   "FROM (SELECT DISTINCT periodo.k, b.inicio_utc AS inicio ",
               std::max(p.hueco_sesion, kHuecoMinimo)) +
           fuente(p.tipo_juego) + texto(")) GROUP BY k");
  }

  // Each tournament with hands of the hero under the conditions, placed by its first such hand.
  Texto torneos(std::uint8_t tipo) {
    familia_.lee_base = true;
    Texto t = texto("SELECT periodo.k, count(*)::DOUBLE FROM (SELECT min(b.inicio_utc) AS inicio FROM base" +
                    f_ + " b WHERE b.id_torneo IS NOT NULL");
    if (tipo == 1) t += con_valor(" AND b.tipo_juego = ?", std::string("torneo"));
    return t + texto(" GROUP BY b.sala, b.id_torneo)" + en_periodo("inicio") + " GROUP BY periodo.k");
  }

  Texto de_torneos(const std::string& expresion) {
    lee_heroes_ = true;
    return texto("SELECT periodo.k, " + expresion +
                 " FROM tournament_players tp JOIN tournaments t USING (torneo_key)" +
                 en_periodo("t.inicio_utc") +
                 " WHERE tp.jugador IN (SELECT jugador FROM heroes) GROUP BY periodo.k");
  }

  // Cash hands' part plus tournaments' part, each by the game type. The rake of a hand is shared in
  // proportion to what the hero put in: his actions' amounts, summed once per row in aportes{f}.
  void dinero(Grupo& g) {
    const bool rake = g.peticion.metrica == MetricaObjetivo::Rake;
    if (g.peticion.tipo_juego != 1) {
      familia_.lee_base = true;
      familia_.lee_aportes = familia_.lee_aportes || rake;
      Texto cash = rake ? texto(
                              "SELECT periodo.k, sum(b.rake * coalesce(a.aporte, 0) / nullif(b.bote, 0)) / "
                              "100.0 FROM base" +
                              f_ + " b LEFT JOIN aportes" + f_ +
                              " a ON a.hand_key = b.hand_key AND a.jugador = b.jugador" +
                              en_periodo("b.inicio_utc") + " WHERE b.tipo_juego = ?")
                        : texto("SELECT periodo.k, sum(b.neto) / 100.0 FROM base" + f_ + " b" +
                                en_periodo("b.inicio_utc") + " WHERE b.tipo_juego = ?");
      cash.parametros.emplace_back(std::string("cash"));
      agregar(g, cash + texto(" GROUP BY periodo.k"));
    }
    if (g.peticion.tipo_juego != 0) {
      agregar(g,
              de_torneos(std::string(rake ? "sum(t.fee)" : "sum(tp.premio - t.buyin - t.fee)") + " / 100.0"));
    }
  }

  std::vector<Rama>& ramas_;
  Familia& familia_;
  std::string f_;
  bool& lee_heroes_;
};

// The statement's head: the periods of every family, then per family the hero's rows, once.
Texto tablas(const std::vector<Familia>& familias, bool lee_heroes) {
  Texto t = texto("WITH periodo(f, k, desde, hasta) AS (VALUES ");
  for (std::size_t f = 0; f < familias.size(); ++f) {
    for (std::size_t k = 0; k < familias[f].periodos.size(); ++k) {
      t += texto(std::string(f == 0 && k == 0 ? "" : ", ") + "(" + std::to_string(f) + ", " +
                 std::to_string(k) + ", ?::BIGINT, ?::BIGINT)");
      t.parametros.emplace_back(familias[f].periodos[k].first);
      t.parametros.emplace_back(familias[f].periodos[k].second);
    }
  }
  t += texto(")");
  for (std::size_t f = 0; f < familias.size(); ++f) {
    const std::string base = "base" + std::to_string(f);
    const Familia& familia = familias[f];
    if (!familia.lee_base) continue;
    std::string columnas;
    for (const std::string& c : familia.columnas) columnas += (columnas.empty() ? "" : ", ") + c;
    // Only hands before the last period's end can place a value in a period.
    std::int64_t hasta = familia.periodos.front().second;
    for (const auto& periodo : familia.periodos) hasta = std::max(hasta, periodo.second);
    t += con_valor(
        ",\n" + base + " AS MATERIALIZED (SELECT " + columnas +
            " FROM hand_players p JOIN hands h USING (hand_key) WHERE p.es_heroe AND h.inicio_utc < ?",
        hasta);
    if (!familia.condiciones.texto.empty()) {
      t += Texto{" AND (" + familia.condiciones.texto + ")", familia.condiciones.parametros};
    }
    t += texto(")");
    // Hands without rake add 0 and pots of 0 add nothing, whatever the hero put in.
    const std::string aportes = "aportes" + std::to_string(f);
    if (familia.lee_aportes) {
      t += con_valor(
          ",\n" + aportes +
              " AS (SELECT a.hand_key, a.jugador, sum(a.importe) AS aporte FROM actions a SEMI JOIN "
              "(SELECT hand_key, jugador FROM " +
              base +
              " WHERE tipo_juego = ? AND rake <> 0 AND bote <> 0) b ON a.hand_key = b.hand_key AND "
              "a.jugador = b.jugador WHERE a.importe <> 0 GROUP BY a.hand_key, a.jugador)",
          std::string("cash"));
    }
  }
  if (lee_heroes) {
    t += texto(",\nheroes AS MATERIALIZED (SELECT DISTINCT jugador FROM hand_players WHERE es_heroe)");
  }
  return t;
}

using Valores = std::vector<std::vector<double>>;  // [column][period]

// Runs every branch in one statement; a period without a row, or a NULL, is 0.0.
Resultado<std::vector<Valores>> consultar_ramas(Conexion& con, const std::vector<Familia>& familias,
                                                const std::vector<Rama>& ramas, bool lee_heroes) {
  std::vector<Valores> valores;
  for (const Rama& r : ramas) valores.emplace_back(r.columnas, std::vector<double>(r.periodos, 0.0));
  if (ramas.empty()) return valores;
  std::size_t ancho = 0;
  for (const Rama& r : ramas) ancho = std::max(ancho, r.columnas);
  Texto sql = tablas(familias, lee_heroes) + texto("\n");
  for (std::size_t n = 0; n < ramas.size(); ++n) {
    std::string nombres, reales;
    for (std::size_t c = 0; c < ancho; ++c) {
      // Sums of hundredths over 100.0 come as decimals; every value is read as a real.
      if (c < ramas[n].columnas) {
        nombres += ", v" + std::to_string(c);
        reales += ", CAST(v" + std::to_string(c) + " AS DOUBLE)";
      } else {
        reales += ", NULL::DOUBLE";
      }
    }
    sql += texto(std::string(n == 0 ? "" : "\nUNION ALL\n") + "SELECT " + std::to_string(n) + ", k" + reales +
                 " FROM (") +
           ramas[n].consulta + texto(") AS valor(k" + nombres + ")");
  }
  auto resultado = ejecutar_consulta(con, sql.sql, sql.parametros);
  if (!resultado) return std::move(resultado).fallo();
  LectorFilas l(*resultado);
  while (l.siguiente()) {
    const std::int64_t n = l.entero(0), k = l.entero(1);
    if (n < 0 || static_cast<std::size_t>(n) >= ramas.size() || k < 0 ||
        static_cast<std::size_t>(k) >= ramas[n].periodos) {
      continue;
    }
    for (std::size_t c = 0; c < ramas[n].columnas; ++c)
      valores[n][c][k] = l.real_opcional(2 + c).value_or(0.0);
  }
  if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
  return valores;
}

bool mismo_grupo(const Grupo& g, const PeticionObjetivo& p, bool de_manos) {
  if (de_manos != !g.agregados.empty() || g.peticion.tipo_juego != p.tipo_juego) return false;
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
  std::vector<Familia> familias;
  for (std::size_t i = 0; i < peticiones.size(); ++i) {
    const PeticionObjetivo& p = peticiones[i];
    CondicionSql condiciones;
    if (p.condiciones) {
      if (p.condiciones->respuesta) return fallo_filtro(TipoErrorFiltro::RespuestaNoValida);
      auto c = compilar_condiciones(*p.condiciones);
      if (!c) return std::move(c).fallo();
      condiciones = std::move(*c);
    }
    const Estadistica* e = nullptr;
    if (p.metrica == MetricaObjetivo::Estadistica) {
      e = buscar_estadistica(p.estadistica.value_or(""));
      if (!e) return fallo_filtro(TipoErrorFiltro::EstadisticaDesconocida, p.estadistica.value_or(""));
    }
    auto familia = std::find_if(familias.begin(), familias.end(), [&](const Familia& f) {
      return f.condiciones.texto == condiciones.texto && f.condiciones.parametros == condiciones.parametros;
    });
    if (familia == familias.end()) {
      familia = familias.insert(familias.end(), Familia{std::move(condiciones), {}, {}, {}});
      familia->columnas.assign(kColumnasBase.begin(), kColumnasBase.end());
    }
    if (e) {
      for (const std::string_view c : {e->columna, e->clave_op})
        posicion(familia->columnas, "p." + std::string(c));
    }
    auto agregado = agregado_de_manos(p);
    auto g = std::find_if(familia->grupos.begin(), familia->grupos.end(),
                          [&](const Grupo& g) { return mismo_grupo(g, p, agregado.has_value()); });
    if (g == familia->grupos.end()) g = familia->grupos.insert(familia->grupos.end(), Grupo{p, {}, {}, {}});
    const std::size_t periodo = posicion(familia->periodos, std::pair{p.desde_utc, p.hasta_utc});
    const std::size_t columna = agregado ? posicion(g->agregados, std::move(*agregado)) : 0;
    g->destinos.push_back({i, periodo, columna});
  }
  std::vector<Rama> ramas;
  bool lee_heroes = false;
  for (std::size_t f = 0; f < familias.size(); ++f) {
    Ramas de_familia(ramas, familias[f], f, lee_heroes);
    for (Grupo& g : familias[f].grupos) de_familia.de_grupo(g);
  }
  auto t = consultar_ramas(con, familias, ramas, lee_heroes);
  if (!t) return std::move(t).fallo();
  std::vector<double> valores(peticiones.size(), 0.0);
  for (const Familia& f : familias) {
    for (const Grupo& g : f.grupos) {
      const bool suma =
          g.peticion.metrica == MetricaObjetivo::Beneficio || g.peticion.metrica == MetricaObjetivo::Rake;
      for (const Grupo::Destino& d : g.destinos) {
        if (!suma) {
          valores[d.peticion] = g.ramas.empty() ? 0.0 : (*t)[g.ramas.front()][d.columna][d.periodo];
          continue;
        }
        // Cash hands' part plus tournaments' part, a part that does not run adding 0.0.
        double v = 0.0;
        for (const std::size_t r : g.ramas) v += (*t)[r][d.columna][d.periodo];
        valores[d.peticion] = v;
      }
    }
  }
  return valores;
}

Resultado<double> progreso_objetivo(Conexion& con, const PeticionObjetivo& peticion) {
  auto v = progreso_objetivos(con, {peticion});
  if (!v) return std::move(v).fallo();
  return v->front();
}

}  // namespace talvex
