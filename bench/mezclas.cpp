// The HUD, results graph, size mix, cross report and goals over an imported database (give its path with
// --base=PATH or TALVEX_BENCH_BASE; it is only read): the HUD of the busiest hero and the 8 rivals with
// most hands for 40 codes, with no hand limit and with the last 100; the hero's graph per hand with 1,000
// points; his "3bet" size mix; position against stack for "3bet"; 68 goals (17 metrics, 4 periods).
// Each is run once to warm up, then timed five times; compare the medians.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/lecturas.h"
#include "engine/analisis/catalogo.h"
#include "engine/bd/abrir_base.h"
#include "engine/bd/consulta.h"
#include "engine/bd/lector_filas.h"
#include "engine/informes/cruzado.h"
#include "engine/informes/grafica.h"
#include "engine/informes/hud.h"
#include "engine/informes/mezclas.h"
#include "engine/informes/objetivos.h"

namespace talvex {
namespace {

// The busiest hero first, then the 8 other players with most hands; the hero's newest start time.
Resultado<std::pair<std::vector<std::string>, std::int64_t>> jugadores_y_fin(Conexion& con) {
  auto r =
      consultar(con,
                "(SELECT jugador, count(*) AS n, max(h.inicio_utc) FROM hand_players JOIN hands h USING "
                "(hand_key) WHERE es_heroe GROUP BY 1 ORDER BY 2 DESC LIMIT 1) UNION ALL (SELECT jugador, "
                "count(*) AS n, 0 FROM hand_players WHERE NOT es_heroe GROUP BY 1 ORDER BY 2 DESC LIMIT 8)",
                std::vector<Parametro>{});
  if (!r) return std::move(r).fallo();
  LectorFilas l(*r);
  std::vector<std::string> jugadores;
  std::int64_t fin = 0;
  while (l.siguiente()) {
    jugadores.push_back(l.texto(0));
    fin = std::max(fin, l.entero(2));
  }
  if (auto f = l.fin(); !f) return std::move(f).fallo();
  if (jugadores.empty()) return Fallo{"la base no tiene manos del heroe"};
  return std::pair{jugadores, fin};
}

}  // namespace
}  // namespace talvex

int main(int argc, char** argv) {
  using namespace talvex;
  Conexion c = abrir_base_pedida(argc, argv, "bench_mezclas");
  auto datos = jugadores_y_fin(c);
  if (!datos.ok()) {
    std::fprintf(stderr, "%s\n", datos.error().c_str());
    return 1;
  }
  const auto& [jugadores, fin] = *datos;
  std::vector<std::string> codigos;
  for (const Estadistica& e : ESTADISTICAS) {
    if (codigos.size() < 40) codigos.emplace_back(e.clave);
  }
  FiltroManos filtro;
  filtro.jugador = jugadores[0];
  registrar("estadisticas_hud/9x40", [&] { return calcular_hud(c, jugadores, codigos, 2, {}); });
  registrar("estadisticas_hud/9x40/ultimas_100", [&] {
    FiltroHud f;
    f.ultimas = 100;
    return calcular_hud(c, jugadores, codigos, 2, f);
  });
  registrar("grafica/manos/1000", [&] { return serie_por_mano(c, filtro, 1000); });
  registrar("mezcla_tamanos/3bet", [&] { return calcular_mezcla_tamanos(c, filtro, "3bet"); });
  registrar("informe_cruzado/posicion_stack", [&] {
    return calcular_informe_cruzado(c, filtro, *leer_agrupacion("posicion"), *leer_agrupacion("stack"),
                                    "3bet");
  });
  std::vector<PeticionObjetivo> objetivos;
  for (std::int64_t dias : {1, 7, 30, 365}) {
    for (std::uint8_t m = 0; m < 17; ++m) {
      PeticionObjetivo p;
      p.metrica = static_cast<MetricaObjetivo>(m);
      p.desde_utc = fin - dias * 86400;
      p.hasta_utc = fin + 1;
      p.hueco_sesion = 1800;
      p.estadistica = "vpip";
      objetivos.push_back(std::move(p));
    }
  }
  registrar("progreso_objetivos/68", [&] { return progreso_objetivos(c, objetivos); });
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
