/*
 * Checks the note and tag lookups on a few rows in memory: which hands come back, how the keys are
 * split into batches and that bad keys are refused before any SQL. Every test gets its own
 * database from the fixture, so the one that drops the tables does not disturb the rest.
 */
#include "engine/consultas/anotaciones_manos.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "pruebas/base_memoria.h"

namespace talvex {
namespace {

class AnotacionesManos : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tags of k1 go in as 7, 2, 5, so that an ascending answer has to come from the query.
    ASSERT_TRUE(con_.ejecutar("INSERT INTO manos_etiquetas VALUES ('k1', 7), ('k1', 2), ('k1', 5), ('k2', 3);"
                              "INSERT INTO notas_mano VALUES ('k1', 'uno', 0), ('k3', 'tres', 0)")
                    .ok());
  }

  Conexion con_ = prueba::base_en_memoria();
};

TEST_F(AnotacionesManos, SoloLasManosConEtiquetasONotaVuelvenYLasEtiquetasEnOrden) {
  const std::vector<std::string> claves{"k1", "k4", "k2", "k3"};
  auto etiquetas = etiquetas_de_manos(con_, claves);
  ASSERT_TRUE(etiquetas.ok()) << etiquetas.error();
  std::map<std::string, std::vector<std::int64_t>> por_mano;
  for (const auto& e : *etiquetas) por_mano[e.hand_key] = e.etiquetas;
  EXPECT_EQ(por_mano, (std::map<std::string, std::vector<std::int64_t>>{{"k1", {2, 5, 7}}, {"k2", {3}}}));
  // The map would hide a hand returned twice, so the pairs are counted as well.
  EXPECT_EQ(etiquetas->size(), 2u);

  auto notas = notas_de_manos(con_, claves);
  ASSERT_TRUE(notas.ok()) << notas.error();
  std::map<std::string, std::string> textos;
  for (const auto& n : *notas) textos[n.hand_key] = n.texto;
  EXPECT_EQ(textos, (std::map<std::string, std::string>{{"k1", "uno"}, {"k3", "tres"}}));
}

// A hand comes back once from each batch of 500 keys that lists it: the number of pairs shows the batches.
TEST_F(AnotacionesManos, CadaLoteDeQuinientasClavesDaSuPar) {
  const struct {
    std::size_t veces;
    std::size_t pares;
  } casos[] = {{3, 1}, {500, 1}, {501, 2}, {1000, 2}, {1001, 3}};
  // IN ignores repeats within one statement: 501 copies make batches of 500 and 1, and k1 comes
  // back from both.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.veces);
    const std::vector<std::string> claves(c.veces, "k1");
    auto etiquetas = etiquetas_de_manos(con_, claves);
    ASSERT_TRUE(etiquetas.ok()) << etiquetas.error();
    EXPECT_EQ(etiquetas->size(), c.pares);
    auto notas = notas_de_manos(con_, claves);
    ASSERT_TRUE(notas.ok()) << notas.error();
    EXPECT_EQ(notas->size(), c.pares);
  }
}

// Keys are checked before any statement: with the tables gone a statement would fail as a database error.
TEST_F(AnotacionesManos, UnaClaveMalaOUnaListaVaciaNoEjecutanNada) {
  ASSERT_TRUE(con_.ejecutar("DROP TABLE manos_etiquetas; DROP TABLE notas_mano").ok());
  std::vector<std::string> largas(1000, "k1");
  // The bad key is number 1001, in the third batch, so it must be refused before the first two
  // batches run.
  largas.push_back(std::string(65, 'k'));
  const std::vector<std::vector<std::string>> malas{largas, {"k1", ""}};
  for (const auto& claves : malas) {
    SCOPED_TRACE(claves.size());
    auto etiquetas = etiquetas_de_manos(con_, claves);
    ASSERT_FALSE(etiquetas.ok());
    EXPECT_EQ(etiquetas.error(), "filtro: etiqueta no valida");
    auto notas = notas_de_manos(con_, claves);
    ASSERT_FALSE(notas.ok());
    EXPECT_EQ(notas.error(), "filtro: nota no valida");
  }
  EXPECT_TRUE(etiquetas_de_manos(con_, {}).ok());
  EXPECT_TRUE(notas_de_manos(con_, {}).ok());
  // 64 bytes is the longest valid key: it passes the check, and the database error shows that the
  // statement was reached.
  auto limite = etiquetas_de_manos(con_, std::vector<std::string>{std::string(64, 'k')});
  ASSERT_FALSE(limite.ok());
  EXPECT_NE(limite.error().find("base de datos: "), std::string::npos) << limite.error();
}

}  // namespace
}  // namespace talvex
