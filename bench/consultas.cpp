// The hand list, hand detail and player search over an imported database (give its path with
// --base=PATH or TALVEX_BENCH_BASE; it is only read): 100-row and 1000-row pages of the busiest hero
// account by date and by result at the first page and deep in the list with nothing kept, page turns
// within the kept window of the list (the next 100 rows, at the start and deep), the detail of its newest
// hand (with nothing kept, and again), and player search pages (no text, by hands, with nothing kept; a
// sort change; a page change; the first page and a sort in cash games alone, and a name fragment's). Each is
// run once to warm up, then timed five times; compare the medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "bench/lecturas.h"
#include "engine/bd/consulta.h"
#include "engine/bd/lector_filas.h"
#include "engine/consultas/busqueda_jugadores.h"
#include "engine/consultas/detalle_mano.h"
#include "engine/consultas/lista_manos.h"
#include "engine/filtros/filtro_manos.h"

namespace talvex {
namespace {

struct Heroe {
  std::string nombre;
  std::int64_t filas = 0;
  std::string ultima_mano;
};

Resultado<Heroe> heroe_principal(Conexion& con) {
  auto r = consultar(con,
                     "SELECT jugador, count(*), arg_max(hand_key, inicio_utc) FROM hand_players JOIN hands "
                     "USING (hand_key) WHERE es_heroe GROUP BY 1 ORDER BY 2 DESC, 1 LIMIT 1",
                     std::vector<Parametro>{});
  if (!r) return std::move(r).fallo();
  LectorFilas l(*r);
  Heroe h;
  if (!l.siguiente()) return Fallo{"la base no tiene manos del heroe"};
  h.nombre = l.texto(0);
  h.filas = l.entero(1);
  h.ultima_mano = l.texto(2);
  if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
  return h;
}

BusquedaJugadores busqueda(std::string orden, std::uint64_t desplazamiento, std::uint8_t modo = 2) {
  BusquedaJugadores b;
  b.modo = modo;
  b.orden = std::move(orden);
  b.descendente = true;
  b.limite = 100;
  b.desplazamiento = desplazamiento;
  return b;
}

// Drops the rows the hand list keeps, so that the next page is read from the tables.
Resultado<void> olvidar_lista(Conexion& c) {
  return c.ejecutar(
      "DROP TABLE IF EXISTS temp.lista_manos_filas; DROP TABLE IF EXISTS temp.lista_manos_acciones");
}

}  // namespace
}  // namespace talvex

int main(int argc, char** argv) {
  using namespace talvex;
  Conexion c = abrir_base_pedida(argc, argv, "bench_consultas");
  auto heroe = heroe_principal(c);
  if (!heroe.ok()) {
    std::fprintf(stderr, "%s\n", heroe.error().c_str());
    return 1;
  }
  FiltroManos filtro;
  filtro.jugador = heroe->nombre;
  // 100,000 rows deep, or as deep as the account's rows allow.
  const std::uint64_t hondo =
      static_cast<std::uint64_t>(std::clamp<std::int64_t>(heroe->filas - 1000, 0, 100000));
  std::fprintf(stderr, "heroe %s: %lld filas; pagina honda %llu\n", heroe->nombre.c_str(),
               static_cast<long long>(heroe->filas), static_cast<unsigned long long>(hondo));
  for (const auto& [palabra, columna] :
       {std::pair{"fecha", ColumnaOrdenManos::fecha}, std::pair{"netoBb", ColumnaOrdenManos::netoBb}}) {
    for (const std::uint64_t limite : {100, 1000}) {
      for (const std::uint64_t desplazamiento : {std::uint64_t{0}, hondo}) {
        registrar("lista_manos/" + std::string(palabra) + "/" + std::to_string(limite) + "/desde_" +
                      std::to_string(desplazamiento),
                  [&c, &filtro, columna, limite, desplazamiento] {
                    if (auto r = olvidar_lista(c); !r)
                      return Resultado<std::vector<FilaMano>>(std::move(r).fallo());
                    return consultar_lista_manos(c, filtro, columna, true, limite, desplazamiento);
                  });
      }
    }
  }
  // Page turns: the warm-up asks the window's first page, each timed run the next one of the same window.
  for (const std::uint64_t desde : {std::uint64_t{0}, hondo - hondo % 1000}) {
    registrar("lista_manos/fecha/100/pasar_pagina_desde_" + std::to_string(desde),
              [&c, &filtro, desde, pagina = std::make_shared<std::uint64_t>(0)] {
                return consultar_lista_manos(c, filtro, ColumnaOrdenManos::fecha, true, 100,
                                             desde + 100 * ((*pagina)++ % 10));
              });
  }
  // The first hand shown after a change of data classifies every player; the next ones read the kept rows.
  registrar("detalle_mano/primera", [&c, clave = heroe->ultima_mano] {
    if (auto r = c.ejecutar("DROP TABLE IF EXISTS temp.clasificacion_cifras"); !r)
      return Resultado<std::optional<DetalleMano>>(std::move(r).fallo());
    return consultar_detalle_mano(c, clave);
  });
  registrar("detalle_mano/siguiente",
            [&c, clave = heroe->ultima_mano] { return consultar_detalle_mano(c, clave); });
  // The first page reads every hand: the rows kept by the previous run are dropped first. A sort or page
  // change of the same scope reads the kept rows.
  registrar("buscar_jugadores/manos/primera", [&c] {
    if (auto r = c.ejecutar("DROP TABLE IF EXISTS temp.busqueda_d"); !r)
      return Resultado<ResultadoBusqueda>(std::move(r).fallo());
    return consultar_jugadores(c, busqueda("manos", 0));
  });
  registrar("buscar_jugadores/bb100/primera", [&c] { return consultar_jugadores(c, busqueda("bb100", 0)); });
  registrar("buscar_jugadores/manos/segunda",
            [&c] { return consultar_jugadores(c, busqueda("manos", 100)); });
  // As the players view asks: in the window's game mode, cash here (the most hands).
  registrar("buscar_jugadores/cash/manos/primera", [&c] {
    if (auto r = c.ejecutar("DROP TABLE IF EXISTS temp.busqueda_d"); !r)
      return Resultado<ResultadoBusqueda>(std::move(r).fallo());
    return consultar_jugadores(c, busqueda("manos", 0, 0));
  });
  registrar("buscar_jugadores/cash/bb100/primera",
            [&c] { return consultar_jugadores(c, busqueda("bb100", 0, 0)); });
  // A name fragment typed in the search box, with nothing kept.
  registrar("buscar_jugadores/cash/texto/primera", [&c] {
    if (auto r = c.ejecutar("DROP TABLE IF EXISTS temp.busqueda_d"); !r)
      return Resultado<ResultadoBusqueda>(std::move(r).fallo());
    BusquedaJugadores b = busqueda("manos", 0, 0);
    b.texto = "ro";
    return consultar_jugadores(c, b);
  });
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
