/*
 * Checks that a generated identifier is accepted by both the predicate and the regular expression,
 * and that near misses are refused.
 */
#include "core/torneo_sin_codigo.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "core/texto.h"

namespace talvex {
namespace {

TEST(TorneoSinCodigo, NombreDeSuMesa) {
  const std::string id = id_torneo_sin_codigo(leer_fecha("2012-06-24 19:56:00").value(), "987654321", "Turbo $5");
  EXPECT_EQ(id, "20120624195600-987654321-Turbo $5");
  EXPECT_TRUE(es_id_torneo_sin_codigo(id, "Turbo $5"));
  EXPECT_TRUE(std::regex_search(id, std::regex(patron_id_torneo_sin_codigo())));
  EXPECT_TRUE(std::regex_search("ipoker:" + id, std::regex(patron_id_torneo_sin_codigo("ipoker:"))));
  // Each case breaks a different condition: the first id does not end in '-Turbo', the second has
  // 24 characters where more than 14 + 1 + 9 are needed, the third is too short, the last has its
  // hyphen after 13 digits.
  struct Caso {
    const char* id;
    const char* nombre;
  };
  // Another tournament's name, the earlier naming without it, a tournament number, a short start.
  for (const Caso& c : {Caso{"20120624195600-987654321-Turbo $5", "Turbo"},
                        Caso{"20120624195600-987654321", "987654321"}, Caso{"555123", "Turbo $5"},
                        Caso{"2012062419560-9-Turbo $5", "Turbo $5"}}) {
    SCOPED_TRACE(c.id);
    EXPECT_FALSE(es_id_torneo_sin_codigo(c.id, c.nombre));
  }
  EXPECT_FALSE(std::regex_search("555123", std::regex(patron_id_torneo_sin_codigo())));
}

}  // namespace
}  // namespace talvex
