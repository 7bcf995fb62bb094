/*
 * Checks the size table on chosen keys and against the whole catalogue, then the JSON list built
 * from both. The totals are fixed numbers, so adding a statistic or a table entry means updating
 * them.
 */
#include "engine/informes/tamanos.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/analisis/catalogo.h"

namespace talvex {
namespace {

TEST(TamanoDeEstadistica, CalleYNivelDeLaDecision) {
  // Covers a class without level, each street, and keys that must miss: uncatalogued sizes, other
  // case, a trailing space, an extra letter and the empty text.
  const std::pair<std::string_view, std::optional<ClaseTamano>> casos[] = {
      {"pfr", ClaseTamano{0, std::nullopt}},
      {"pfr_libre", ClaseTamano{0, std::nullopt}},
      {"rfi", ClaseTamano{0, 0}},
      {"xr_f", ClaseTamano{1, 1}},
      {"5bet", ClaseTamano{0, 3}},
      {"bmcb_t", ClaseTamano{2, 0}},
      {"ccbet_r", ClaseTamano{3, 1}},
      {"vpip", std::nullopt},
      {"f5bet", std::nullopt},
      {"PFR", std::nullopt},
      {"pfr ", std::nullopt},
      {"pfrx", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [clave, clase] : casos) {
    SCOPED_TRACE(clave);
    EXPECT_EQ(tamano_de_estadistica(clave), clase);
  }
}

TEST(TamanoDeEstadistica, CadaClaveDelCatalogo) {
  int con_clase = 0;
  // Each has_value adds 0 or 1. A table key misspelt against the catalogue would lower the total.
  for (const auto& e : ESTADISTICAS) con_clase += tamano_de_estadistica(e.clave).has_value();
  EXPECT_EQ(con_clase, 56);
}

TEST(ListaEstadisticas, UnObjetoPorEstadisticaEnOrdenDeCatalogo) {
  const std::string texto = lista_estadisticas_json();
  // Compared as raw text, since parsing would hide changes in spacing or key order.
  EXPECT_TRUE(texto.starts_with(R"([{"codigo":"vpip","nombre":"VPIP","calleTamano":null},)"
                                R"({"codigo":"pfr","nombre":"PFR","calleTamano":0},)"));
  EXPECT_TRUE(texto.ends_with(R"({"codigo":"bmcb_t","nombre":"Bet vs Missed C-Bet turn","calleTamano":2}])"));
  const auto lista = nlohmann::json::parse(texto);
  // Stops the test on a mismatch, because the loop uses the same index for both lists.
  ASSERT_EQ(lista.size(), ESTADISTICAS.size());
  int sin_calle = 0;
  for (std::size_t i = 0; i < lista.size(); ++i) {
    EXPECT_EQ(lista[i]["codigo"], ESTADISTICAS[i].clave);
    sin_calle += lista[i]["calleTamano"].is_null();
  }
  // The 7 without a street and the 56 with a class add up to a catalogue of 63.
  EXPECT_EQ(sin_calle, 7);
}

}  // namespace
}  // namespace talvex
