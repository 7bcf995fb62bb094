#include "core/cadena_de_mesas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/texto.h"

namespace talvex {
namespace {

using ::testing::ElementsAre;

std::int64_t hora(const char* texto) { return leer_fecha(texto).value(); }

// A table where the owner arrives with `al_llegar` at `desde` and leaves with `al_irse` at `hasta`, blinds
// 20/40 all along.
PasoPorMesa mesa(std::string id, const char* desde, std::int64_t al_llegar, const char* hasta,
                 std::optional<std::int64_t> al_irse) {
  return {.id_torneo = std::move(id),
          .jugador = "Ann",
          .nombre = "Turbo",
          .juegos = 5,
          .primera = hora(desde),
          .al_llegar = al_llegar,
          .ciega_al_llegar = 4000,
          .ultima = hora(hasta),
          .al_irse = al_irse,
          .ciega_al_irse = 4000};
}

TEST(CadenaDeMesas, SigueEnOtraMesa) {
  const PasoPorMesa a = mesa("1", "2024-01-01 20:00:00", 150000, "2024-01-01 20:40:00", 148000);
  const PasoPorMesa b = mesa("2", "2024-01-01 20:41:00", 148000, "2024-01-01 21:00:00", 0);
  struct Caso {
    const char* nombre;
    PasoPorMesa a, b;
    bool sigue;
  };
  const auto con = [](PasoPorMesa p, auto cambio) {
    cambio(p);
    return p;
  };
  const Caso casos[] = {
      {"ConSusFichas", a, b, true},
      {"ConOtrasFichas", a, con(b, [](PasoPorMesa& p) { p.al_llegar = 149000; }), false},
      {"EnLaMismaMesa", a, con(b, [](PasoPorMesa& p) { p.id_torneo = "1"; }), false},
      {"SinFichas", con(a, [](PasoPorMesa& p) { p.al_irse = 0; }),
       con(b, [](PasoPorMesa& p) { p.al_llegar = 0; }), false},
      {"SinSaberConQueSeFue", con(a, [](PasoPorMesa& p) { p.al_irse.reset(); }), b, false},
      // Everyone sits with the same chips: the first hand of another tournament.
      {"UnTorneoQueEmpieza", a, con(b, [](PasoPorMesa& p) { p.empieza = true; }), false},
      {"ConCiegasMasBajas", a, con(b, [](PasoPorMesa& p) { p.ciega_al_llegar = 2000; }), false},
      {"ConCiegasMasAltas", a, con(b, [](PasoPorMesa& p) { p.ciega_al_llegar = 6000; }), true},
      {"SinSaberSusCiegas", a, con(b, [](PasoPorMesa& p) { p.ciega_al_llegar.reset(); }), true},
      {"MediaHoraDespues", a, con(b, [](PasoPorMesa& p) { p.primera = hora("2024-01-01 21:10:00"); }), true},
      {"MasDeMediaHoraDespues", a, con(b, [](PasoPorMesa& p) { p.primera = hora("2024-01-01 21:10:01"); }),
       false},
      {"AntesDeQueSeFuera", a, con(b, [](PasoPorMesa& p) { p.primera = hora("2024-01-01 20:39:00"); }),
       false},
      {"SinJuegos", a, con(b, [](PasoPorMesa& p) { p.juegos = 0; }), false},
      // The night summer time ends the next table's first hand may be written before the last one here.
      {"LaNocheQueSeAtrasaLaHora", con(a, [](PasoPorMesa& p) { p.ultima = hora("2024-10-27 02:55:00"); }),
       con(b, [](PasoPorMesa& p) { p.primera = hora("2024-10-27 02:05:00"); }), true},
      {"LaNocheQueSeAtrasaEnAmerica", con(a, [](PasoPorMesa& p) { p.ultima = hora("2024-11-03 01:55:00"); }),
       con(b, [](PasoPorMesa& p) { p.primera = hora("2024-11-03 01:10:00"); }), true},
      {"MasDeUnaHoraAntes", con(a, [](PasoPorMesa& p) { p.ultima = hora("2024-10-27 02:55:00"); }),
       con(b, [](PasoPorMesa& p) { p.primera = hora("2024-10-27 01:54:00"); }), false},
      {"OtroDomingo", con(a, [](PasoPorMesa& p) { p.ultima = hora("2024-10-20 02:55:00"); }),
       con(b, [](PasoPorMesa& p) { p.primera = hora("2024-10-20 02:05:00"); }), false},
      {"OtraHoraDeEseDomingo", con(a, [](PasoPorMesa& p) { p.ultima = hora("2024-10-27 20:55:00"); }),
       con(b, [](PasoPorMesa& p) { p.primera = hora("2024-10-27 20:05:00"); }), false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(sigue_en(c.a, c.b), c.sigue);
  }
}

// Tables A and C state the owner's result; between them he played M, which states none; D is the next
// tournament of the same name, which he starts with the starting stack like everyone.
TEST(CadenaDeMesas, SoloLaUltimaMesaConResultadoLoConserva) {
  PasoPorMesa d = mesa("D", "2024-01-01 21:05:00", 150000, "2024-01-01 21:30:00", 0);
  d.empieza = true;
  const std::vector<PasoPorMesa> mesas = {
      mesa("A", "2024-01-01 20:00:00", 150000, "2024-01-01 20:20:00", 170000),
      mesa("M", "2024-01-01 20:21:00", 170000, "2024-01-01 20:40:00", 150000),
      mesa("C", "2024-01-01 20:41:00", 150000, "2024-01-01 21:00:00", 0),
      d,
  };
  const std::vector<bool> con_resultado = {true, false, true, true};
  std::vector<std::size_t> orden = {0, 1, 2, 3};
  do {
    std::vector<PasoPorMesa> en_orden;
    std::vector<bool> resultados;
    for (std::size_t i : orden) {
      en_orden.push_back(mesas[i]);
      resultados.push_back(con_resultado[i]);
    }
    const std::vector<bool> superados = encadenar_mesas(en_orden, resultados).superados;
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < orden.size(); ++i) {
      if (superados[i]) ids.push_back(en_orden[i].id_torneo);
    }
    EXPECT_THAT(ids, ElementsAre("A"));
  } while (std::next_permutation(orden.begin(), orden.end()));

  // Without M, nothing tells that A went on at C: both keep their result.
  EXPECT_THAT(encadenar_mesas(std::vector{mesas[0], mesas[2]}, {true, true}).superados, ElementsAre(false, false));
}

// The hands of A, M and C are the tournament C shows; D, the next tournament, and a table whose chain keeps
// no result keep their own.
TEST(CadenaDeMesas, LasManosDeLaCadenaSonDeSuTorneo) {
  PasoPorMesa d = mesa("D", "2024-01-01 21:05:00", 150000, "2024-01-01 21:30:00", 0);
  d.empieza = true;
  const std::vector<PasoPorMesa> mesas = {
      mesa("C", "2024-01-01 20:41:00", 150000, "2024-01-01 21:00:00", 0),
      mesa("M", "2024-01-01 20:21:00", 170000, "2024-01-01 20:40:00", 150000),
      d,
      mesa("A", "2024-01-01 20:00:00", 150000, "2024-01-01 20:20:00", 170000),
  };
  const CadenasDeMesas cadenas = encadenar_mesas(mesas, {true, false, true, true});
  EXPECT_THAT(cadenas.superados, ElementsAre(false, false, false, true));
  EXPECT_THAT(cadenas.torneo, ElementsAre(0u, 0u, 2u, 0u));
  // Without a result anywhere in it, each table is its own.
  EXPECT_THAT(encadenar_mesas(mesas, {false, false, false, false}).torneo, ElementsAre(0u, 1u, 2u, 3u));
  // A chain that keeps two results (he went on from A at two tables) merges nothing.
  const std::vector<PasoPorMesa> dos = {mesas[3], mesa("B", "2024-01-01 20:22:00", 170000, "2024-01-01 20:50:00", 0),
                                        mesa("B2", "2024-01-01 20:23:00", 170000, "2024-01-01 20:51:00", 0)};
  EXPECT_THAT(encadenar_mesas(dos, {true, true, true}).torneo, ElementsAre(0u, 1u, 2u));
}

// The night the clock goes back two overlapping tables of one name, with chips that match both ways, each
// look like the other's continuation: one of them keeps the result, in either order.
TEST(CadenaDeMesas, RelojQueVuelveAtrasConFichasEspejo) {
  const PasoPorMesa a = mesa("A", "2024-10-27 02:10:00", 90000, "2024-10-27 02:55:00", 120000);
  const PasoPorMesa b = mesa("B", "2024-10-27 02:05:00", 120000, "2024-10-27 02:50:00", 90000);
  ASSERT_TRUE(sigue_en(a, b));
  ASSERT_TRUE(sigue_en(b, a));
  for (const auto& [mesas, guardada] : {std::pair{std::vector{a, b}, 0u}, std::pair{std::vector{b, a}, 1u}}) {
    const CadenasDeMesas cadenas = encadenar_mesas(mesas, {true, true});
    EXPECT_EQ(std::count(cadenas.superados.begin(), cadenas.superados.end(), false), 1);
    // B's first game is written first: it goes on at A, which keeps the result.
    EXPECT_FALSE(cadenas.superados[guardada]);
    EXPECT_EQ(mesas[guardada].id_torneo, "A");
    EXPECT_THAT(cadenas.torneo, ElementsAre(guardada, guardada));
  }
  // Three tables each going on at the next, round (A at B at C at A): the last to end keeps its result.
  const PasoPorMesa a3 = mesa("A", "2024-10-27 02:10:00", 80000, "2024-10-27 02:55:00", 120000);
  const PasoPorMesa c3 = mesa("C", "2024-10-27 02:06:00", 90000, "2024-10-27 02:40:00", 80000);
  const CadenasDeMesas tres = encadenar_mesas(std::vector{a3, b, c3}, {true, true, true});
  EXPECT_THAT(tres.superados, ElementsAre(false, true, true));
  EXPECT_THAT(tres.torneo, ElementsAre(0u, 0u, 0u));
}

}  // namespace
}  // namespace talvex
