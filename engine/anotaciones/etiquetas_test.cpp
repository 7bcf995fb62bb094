/*
 * Runs the tag functions on the connection of the fixture and compares their results as plain
 * text. The helpers turn a refusal into "error: " plus its message, so one string comparison
 * covers success and failure alike. Nothing is seeded until listar_etiquetas first runs, so tests
 * that rely on the five defaults having ids 1 to 5 list before they do anything else. Links
 * between hands and tags are read straight from their table.
 */
#include "engine/anotaciones/etiquetas.h"

#include <gtest/gtest.h>

#include "engine/anotaciones/prueba_anotaciones.h"

namespace talvex {
namespace {

const std::string kErrorEtiqueta = "error: filtro: etiqueta no valida";

class Etiquetas : public ::testing::Test {
 protected:
  std::string lista() {
    auto r = listar_etiquetas(con);
    if (!r.ok()) return "error: " + r.error();
    std::string texto;
    for (const auto& e : *r) {
      texto += std::to_string(e.id) + "|" + e.nombre + "|" + e.color + "|" + std::to_string(e.manos) + "\n";
    }
    return texto;
  }
  std::string guardar(std::optional<std::int64_t> id, std::string nombre, std::string color = "#112233") {
    auto r = guardar_etiqueta(con, id, nombre, color);
    return r.ok() ? std::to_string(*r) : "error: " + r.error();
  }
  std::string etiquetar(std::string hand_key, std::vector<std::int64_t> ids) {
    auto r = etiquetar_mano(con, hand_key, ids);
    return r.ok() ? "ok" : "error: " + r.error();
  }
  // ORDER BY ALL sorts by every column from left to right, so the text does not depend on
  // insertion order.
  std::string enlaces() { return filas_texto(con, "SELECT * FROM manos_etiquetas ORDER BY ALL"); }

  Conexion con = base_anotaciones();
};

const std::string kIniciales =
    "1|Error|#e8574f|0\n2|Revisar con solver|#4f8fe8|0\n3|Preguntar al coach|#a46be0|0\n4|Bien "
    "jugada|#3fb37f|0\n"
    "5|Interesante|#e8b84f|0\n";

TEST_F(Etiquetas, SiembraUnaVezYLoBorradoNoVuelve) {
  EXPECT_EQ(lista(), kIniciales);
  EXPECT_EQ(lista(), kIniciales);
  // With a default missing, the next listing must still not seed again.
  ASSERT_TRUE(borrar_etiqueta(con, 1).ok());
  // Drops everything up to the first newline, which is the row of tag 1.
  EXPECT_EQ(lista(), kIniciales.substr(kIniciales.find('\n') + 1));
}

TEST_F(Etiquetas, LaSiembraSoloSaltaNombresExactos) {
  // Saving does not seed, so these take ids 1 to 50 ("t0" gets 1) before the first listing.
  for (int i = 0; i < 50; ++i)
    ASSERT_EQ(guardar(std::nullopt, "t" + std::to_string(i)), std::to_string(i + 1));
  // Tag 3 differs from "Error" in case and does not stop that default; tag 4 matches "Interesante"
  // exactly and does. The seeding so adds four rows, 50 + 4 = 54, past the fifty that saving
  // allows.
  ASSERT_EQ(guardar(3, "error"), "3");
  ASSERT_EQ(guardar(4, "Interesante"), "4");
  const std::string l = lista();
  EXPECT_EQ(filas_texto(con, "SELECT count(*) FROM etiquetas"), "54\n");  // "Error" differs in case
  EXPECT_NE(l.find("|Error|#e8574f|0\n"), std::string::npos);
  EXPECT_NE(l.find("4|Interesante|#112233|0\n"), std::string::npos);
}

TEST_F(Etiquetas, NombresYColores) {
  ASSERT_EQ(lista(), kIniciales);
  // Forty two-byte characters, 80 bytes: the name limit counts characters.
  const std::string cuarenta = [] {
    std::string s;
    for (int i = 0; i < 40; ++i) s += "é";
    return s;
  }();
  // In order: a blank name, 41 characters, a clash with "Error" once trimmed and case-folded, then
  // colours that are short, long, without "#", with a non-hexadecimal digit and with a trailing
  // space.
  const std::pair<std::string, std::string> rechazados[] = {
      {" \t ", "#112233"},   {cuarenta + "e", "#112233"}, {" error ", "#112233"}, {"Nueva", "#11223"},
      {"Nueva", "#1122334"}, {"Nueva", "112233"},         {"Nueva", "#11223G"},   {"Nueva", "#112233 "},
  };
  for (const auto& [nombre, color] : rechazados) {
    SCOPED_TRACE(nombre + " " + color);
    EXPECT_EQ(guardar(std::nullopt, nombre, color), kErrorEtiqueta);
  }
  EXPECT_EQ(guardar(99, "Nueva"), kErrorEtiqueta);  // an id that names no tag
  EXPECT_EQ(lista(), kIniciales);
  // The 44 characters sent are 40 after trimming, and id 6 shows that the refusals used up no id.
  EXPECT_EQ(guardar(std::nullopt, "  " + cuarenta + "  ", "#ABCDEF"), "6");
  EXPECT_EQ(guardar(1, "ERROR"), "1");
  // Recolouring keeps the name: an UPDATE of a unique column to its own value.
  EXPECT_EQ(guardar(1, "ERROR", "#000000"), "1");
  EXPECT_EQ(filas_texto(con, "SELECT * FROM etiquetas WHERE id IN (1, 6) ORDER BY id"),
            "1|ERROR|#000000\n6|" + cuarenta + "|#ABCDEF\n");
}

TEST_F(Etiquetas, CincuentaComoMuchoYRenombrarSigueValiendo) {
  ASSERT_EQ(lista(), kIniciales);
  for (int i = 6; i <= 50; ++i) ASSERT_EQ(guardar(std::nullopt, "t" + std::to_string(i)), std::to_string(i));
  EXPECT_EQ(guardar(std::nullopt, "t51"), kErrorEtiqueta);
  // Renaming adds no row, so it works with the table full.
  EXPECT_EQ(guardar(50, "t51"), "50");
  ASSERT_TRUE(borrar_etiqueta(con, 50).ok());
  EXPECT_EQ(guardar(std::nullopt, "otra"), "51");  // ids are never given out again
}

TEST_F(Etiquetas, EtiquetarYBorrar) {
  ASSERT_EQ(lista(), kIniciales);
  // The repeated 3 makes one link, and 999, which names no tag, is dropped without a refusal.
  EXPECT_EQ(etiquetar("m1", {3, 3, 999}), "ok");
  EXPECT_EQ(etiquetar("m2", {1, 3}), "ok");
  EXPECT_EQ(enlaces(), "m1|3\nm2|1\nm2|3\n");
  // The new list replaces {1, 3} instead of adding to it.
  EXPECT_EQ(etiquetar("m2", {2}), "ok");
  EXPECT_EQ(enlaces(), "m1|3\nm2|2\n");
  EXPECT_EQ(etiquetar(std::string(64, 'k'), {4}), "ok");
  EXPECT_EQ(etiquetar(std::string(65, 'k'), {4}), kErrorEtiqueta);
  EXPECT_EQ(etiquetar("", {4}), kErrorEtiqueta);
  // The length of the list is checked before duplicates collapse: 51 copies of tag 1 are refused,
  // 50 make one link.
  EXPECT_EQ(etiquetar("m1", std::vector<std::int64_t>(51, 1)), kErrorEtiqueta);
  EXPECT_EQ(etiquetar("m1", std::vector<std::int64_t>(50, 1)), "ok");
  // The inner find gives the first newline and the outer one the second, so this keeps the first
  // two rows.
  EXPECT_EQ(lista().substr(0, lista().find('\n', lista().find('\n') + 1) + 1),
            "1|Error|#e8574f|1\n2|Revisar con solver|#4f8fe8|1\n");
  ASSERT_TRUE(borrar_etiqueta(con, 2).ok());
  // Deleting an id that names no tag succeeds.
  ASSERT_TRUE(borrar_etiqueta(con, 777).ok());
  EXPECT_EQ(etiquetar("m2", {}), "ok");
  EXPECT_EQ(enlaces(), std::string(64, 'k') + "|4\nm1|1\n");
}

}  // namespace
}  // namespace talvex
