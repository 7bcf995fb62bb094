/*
 * Builds an object around two calls and compares the whole text, which checks the commas between
 * members and pairs, the empty list, and the largest 64-bit integer digit for digit.
 */
#include "engine/informes/contadores.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace talvex {
namespace {

TEST(SerializarContadores, UnMiembroConUnParPorEstadistica) {
  const std::vector<ParContadores> pares = {{1, 3}, {0, 0}, {std::numeric_limits<std::int64_t>::max(), -1}};
  EscritorJson json;
  json.abrir_objeto().clave("jugador").texto("H");
  serializar_contadores(json, "contadores", pares);
  serializar_contadores(json, "vacios", {});
  json.cerrar_objeto();
  EXPECT_EQ(json.json(),
            R"({"jugador":"H","contadores":[[1,3],[0,0],[9223372036854775807,-1]],"vacios":[]})");
}

}  // namespace
}  // namespace talvex
