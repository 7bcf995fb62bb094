// The annotation reads over a large database: the classification of 500 names, an account search by three
// letters, the alias list (20 aliases, 200 members), the note counts of 500 names over 10,000 notes and the
// tag list (50 tags, 100,000 links). The database is a copy of one imported by talvex-dev (give its path
// with --base=PATH or TALVEX_BENCH_BASE); the annotations are added to the copy. Each read is run once to
// warm up, then timed five times; compare the medians.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bench/lecturas.h"
#include "engine/anotaciones/alias.h"
#include "engine/anotaciones/clasificacion.h"
#include "engine/anotaciones/cuentas.h"
#include "engine/anotaciones/etiquetas.h"
#include "engine/anotaciones/notas.h"
#include "engine/bd/consulta.h"
#include "pruebas/carpeta_temporal.h"

namespace talvex {
namespace {

struct Datos {
  std::vector<std::string> jugadores;  // the 500 players with most hands
  std::string letras;                  // three letters of the busiest player's name
};

// 20 notes for each of the 500 names, 50 tags over the first 100,000 hands, 20 aliases of 10 accounts.
Resultado<Datos> anotar(Conexion& con) {
  const char* pasos[] = {
      "INSERT INTO notas (jugador, texto, creada, cambiada) SELECT jugador, 'nota ' || n, 0, n "
      "FROM (SELECT jugador FROM hand_players GROUP BY 1 ORDER BY count(*) DESC, 1 LIMIT 500), range(20) "
      "t(n)",
      "INSERT INTO etiquetas (nombre, color) SELECT 'etiqueta ' || i, '#112233' FROM range(50) t(i)",
      "INSERT INTO manos_etiquetas SELECT hand_key, 1 + row_number() OVER () % 50 "
      "FROM (SELECT hand_key FROM hands ORDER BY 1 LIMIT 100000)",
      "INSERT INTO meta VALUES ('etiquetas_iniciales', '1')",
      "INSERT INTO aliases (nombre) SELECT 'alias ' || i FROM range(20) t(i)",
      "INSERT INTO alias_miembros SELECT 1 + (n - 1) // 10, sala, jugador FROM (SELECT h.sala, p.jugador, "
      "row_number() OVER (ORDER BY count(*) DESC, 2, 1) AS n FROM hand_players p JOIN hands h USING "
      "(hand_key) "
      "GROUP BY 1, 2 ORDER BY n LIMIT 200)",
  };
  for (const char* paso : pasos) {
    if (auto r = con.ejecutar(paso); !r.ok()) return std::move(r).fallo();
  }
  auto filas =
      con.consultar("SELECT jugador FROM hand_players GROUP BY 1 ORDER BY count(*) DESC, 1 LIMIT 500");
  if (!filas.ok()) return std::move(filas).fallo();
  Datos datos;
  for (std::uint64_t f = 0; f < filas->filas(); ++f)
    datos.jugadores.push_back(filas->texto(0, f).value_or(""));
  if (datos.jugadores.empty()) return Fallo{"la base no tiene manos"};
  datos.letras = datos.jugadores.front().substr(0, 3);
  return datos;
}

}  // namespace
}  // namespace talvex

int main(int argc, char** argv) {
  using namespace talvex;
  CarpetaTemporal carpeta;
  Conexion c = abrir_base_pedida(argc, argv, "bench_anotaciones", carpeta.ruta() / "tracker.duckdb");
  auto datos = anotar(c);
  if (!datos.ok()) {
    std::fprintf(stderr, "%s\n", datos.error().c_str());
    return 1;
  }

  const Datos& d = *datos;
  registrar("tipos_jugadores/500", [&] { return clasificar_jugadores(c, d.jugadores); });
  registrar("buscar_cuentas/3_letras", [&] { return buscar_cuentas(c, d.letras, false, 200); });
  registrar("listar_alias/20x10", [&] { return listar_alias(c); });
  registrar("contar_notas/500_de_10000", [&] { return contar_notas(c, d.jugadores); });
  registrar("listar_etiquetas/50_100000", [&] { return listar_etiquetas(c); });
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
