#include "engine/importacion/cadena_de_mesas.h"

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
    const std::vector<bool> superados = resultados_superados(en_orden, resultados);
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < orden.size(); ++i) {
      if (superados[i]) ids.push_back(en_orden[i].id_torneo);
    }
    EXPECT_THAT(ids, ElementsAre("A"));
  } while (std::next_permutation(orden.begin(), orden.end()));

  // Without M, nothing tells that A went on at C: both keep their result.
  EXPECT_THAT(resultados_superados(std::vector{mesas[0], mesas[2]}, {true, true}), ElementsAre(false, false));
}

}  // namespace
}  // namespace talvex
