// The tournament commands' reads over a copy of an imported database (give its path with --base=PATH or
// TALVEX_BENCH_BASE). Generated histories come without summaries, so the copy gets one tournament per
// tournament number of its hands that has none stored, every player of those hands a finisher, and an alias
// of the busiest hero's accounts. Then, for that hero: a 100-row list page, the graph, the report by each
// grouping, the unpaged list, and the hands per tournament. Each is run once to warm up, then timed five
// times.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/lecturas.h"
#include "engine/bd/consulta.h"
#include "engine/bd/lector_filas.h"
#include "engine/consultas/torneos.h"
#include "engine/consultas/torneos_grafica.h"
#include "engine/consultas/torneos_informe.h"
#include "engine/consultas/torneos_manos.h"
#include "engine/filtros/filtro_manos.h"
#include "pruebas/carpeta_temporal.h"

namespace talvex {
namespace {

// Tournaments and finishers from the hands; the busiest hero's name.
Resultado<std::string> preparar(Conexion& con) {
  const char* pasos[] = {
      "INSERT OR IGNORE INTO tournaments SELECT h.sala || ':' || h.id_torneo, CASE WHEN hash(h.id_torneo) % "
      "3 = 0 "
      "THEN upper(h.sala) ELSE h.sala END, h.id_torneo, min(h.inicio_utc), max(h.inicio_utc), "
      "100 * (1 + hash(h.id_torneo) % 5), 10 * (1 + hash(h.id_torneo) % 5), "
      "count(DISTINCT hp.jugador) * 100 * (1 + hash(h.id_torneo) % 5), count(DISTINCT hp.jugador), "
      "'9-max', 'Normal' FROM hands h JOIN hand_players hp USING (hand_key) WHERE h.id_torneo IS NOT NULL "
      "GROUP BY h.sala, h.id_torneo",
      "INSERT INTO tournament_players SELECT torneo_key, jugador, row_number() OVER (PARTITION BY torneo_key "
      "ORDER BY neto DESC, jugador), CASE WHEN row_number() OVER (PARTITION BY torneo_key ORDER BY neto "
      "DESC, "
      "jugador) = 1 THEN 500 ELSE 0 END FROM (SELECT h.sala || ':' || h.id_torneo AS torneo_key, hp.jugador, "
      "sum(hp.neto) AS neto FROM hands h JOIN hand_players hp USING (hand_key) "
      "WHERE h.id_torneo IS NOT NULL GROUP BY 1, 2) "
      "WHERE torneo_key NOT IN (SELECT torneo_key FROM tournament_players)",
      "INSERT INTO aliases (id, nombre) VALUES (424242, 'bench')",
      "INSERT INTO alias_miembros SELECT DISTINCT 424242, h.sala, hp.jugador FROM hands h JOIN hand_players "
      "hp "
      "USING (hand_key) WHERE hp.es_heroe",
  };
  for (const char* paso : pasos) {
    if (auto r = con.ejecutar(paso); !r.ok()) return std::move(r).fallo();
  }
  auto r =
      consultar(con,
                "SELECT jugador FROM hand_players p JOIN hands h USING (hand_key) "
                "WHERE es_heroe AND h.id_torneo IS NOT NULL GROUP BY 1 ORDER BY count(*) DESC, 1 LIMIT 1",
                std::vector<Parametro>{});
  if (!r.ok()) return std::move(r).fallo();
  LectorFilas l(*r);
  if (!l.siguiente()) return Fallo{"la base no tiene manos de torneo del heroe"};
  std::string heroe = l.texto(0);
  if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
  return heroe;
}

}  // namespace
}  // namespace talvex

int main(int argc, char** argv) {
  using namespace talvex;
  CarpetaTemporal carpeta;
  Conexion c = abrir_base_pedida(argc, argv, "bench_torneos", carpeta.ruta() / "tracker.duckdb");
  auto heroe = preparar(c);
  if (!heroe.ok()) {
    std::fprintf(stderr, "%s\n", heroe.error().c_str());
    return 1;
  }
  const FiltroJugadorTorneos jugador{*heroe};
  const FiltroJugadorTorneos alias{std::int64_t{424242}};
  FiltroDto dto;
  dto.jugador = *heroe;
  auto filtro = convertir_filtro(dto);
  if (!filtro.ok()) return 1;
  registrar("lista_torneos/100", [&] { return lista_torneos(c, jugador, 100, 0); });
  registrar("lista_torneos/100_alias", [&] { return lista_torneos(c, alias, 100, 0); });
  registrar("grafica_torneos", [&] { return grafica_torneos(c, jugador); });
  for (const auto& [nombre, agrupacion] :
       {std::pair{"total", AgrupacionTorneos::Total}, std::pair{"buyin", AgrupacionTorneos::Buyin},
        std::pair{"multiplicador", AgrupacionTorneos::Multiplicador},
        std::pair{"dia", AgrupacionTorneos::Dia}}) {
    registrar(std::string("informe_torneos/") + nombre,
              [&c, &jugador, agrupacion] { return informe_torneos(c, jugador, agrupacion); });
  }
  registrar("torneos_para_informes", [&] { return torneos_para_informes(c, jugador); });
  registrar("manos_por_torneo", [&] { return manos_por_torneo(c, *filtro); });
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
