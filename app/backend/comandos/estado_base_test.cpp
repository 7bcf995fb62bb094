/*
 * Tests the two database status commands through the application, comparing whole answers as text.
 * They run on an empty schema, on small tables made by hand and on a connection whose lock is
 * poisoned. The time zone tests also read the connection itself, to see what a command left behind
 * and not only what it answered.
 */
#include <string>

#include <gtest/gtest.h>

#include "pruebas/aplicacion.h"

namespace talvex::app {
namespace {

TEST(EstadoBase, BaseVaciaConsuMarcaDeReinicio) {
  // The second argument is the restart mark that the command reports as "reiniciada"; the counts
  // of an empty database stay at zero.
  AppPrueba reiniciada(AppPrueba::base_con_esquema(), true);
  EXPECT_EQ(reiniciada.llamar("estado_base"),
            R"({"manos":0,"manosCash":0,"manosTorneo":0,"heroe":null,"reiniciada":true})");
}

// Only the columns the command reads: the counts come from the hands, the hero from the per-player summary,
// whose hero seats add up over rooms and game modes (zoe's 2 + 3 beat ana's 4 and bea's 1 + 1 + 1).
TEST(EstadoBase, CuentaManosYEligeAlHeroeMasFrecuente) {
  auto con = abrir_en_memoria();
  ASSERT_TRUE(con.ok());
  AppPrueba prueba(std::move(*con));
  // The row 'otro' counts in the total but in neither kind, so 4 is more than 2 + 1. The player
  // rival has the most rows, but they add up to 0 hero seats, so counting rows instead of adding
  // seats would choose the wrong hero.
  prueba.sql(
      "CREATE TABLE hands (tipo_juego VARCHAR); INSERT INTO hands VALUES ('cash'), ('cash'), ('torneo'), "
      "('otro');"
      "CREATE TABLE resumen_jugadores (jugador VARCHAR, heroe BIGINT);"
      "INSERT INTO resumen_jugadores VALUES ('zoe', 2), ('ana', 4), ('zoe', 3), ('bea', 1), ('bea', 1),"
      " ('bea', 1), ('rival', 0), ('rival', 0), ('rival', 0), ('rival', 0);");
  EXPECT_EQ(prueba.llamar("estado_base"),
            R"({"manos":4,"manosCash":2,"manosTorneo":1,"heroe":"zoe","reiniciada":false})");
}

// Both commands need the connection, so a valid zone is refused with the same error as the counts.
TEST(EstadoBase, ConexionEnvenenada) {
  AppPrueba prueba(AppPrueba::base_con_esquema());
  prueba.envenenar_conexion();
  EXPECT_EQ(prueba.llamar("estado_base"), "error: la base de datos no esta disponible");
  EXPECT_EQ(prueba.llamar("fijar_zona_horaria", R"({"zona":"UTC"})"),
            "error: la base de datos no esta disponible");
}

TEST(FijarZonaHoraria, SoloZonasConocidasDeCaracteresPermitidos) {
  AppPrueba prueba(AppPrueba::base_con_esquema());
  // Reads the setting from the connection directly, independently of the command's answer. The
  // guard is released when the lambda returns, which leaves the lock free for the next command.
  auto zona_actual = [&] {
    auto bd = prueba.estado().conexion_bd.bloquear();
    auto r = (*bd)->conexion.consultar("SELECT current_setting('TimeZone')");
    return r.ok() ? r->texto(0, 0).value_or("") : "";
  };
  EXPECT_EQ(prueba.llamar("fijar_zona_horaria", R"({"zona":"Europe/Madrid"})"), "true");
  EXPECT_EQ(zona_actual(), "Europe/Madrid");

  // Wrong in different ways: empty, a trailing space or line break, a forbidden character, other
  // case, an unknown place, a text of 65 letters and an attempt to end the SQL string.
  const std::string rechazadas[] = {
      "",
      "Europe/Madrid ",
      "Europe.Madrid",
      "europe/madrid",
      "Marte/Olimpo",
      std::string(65, 'A'),
      "UTC'; DROP TABLE hands; --",
      "UTC\\",
      "Europe/Madrid\n",
  };
  for (const auto& zona : rechazadas) {
    // The argument is built with dump so that the backslash and the line break are escaped in the
    // JSON and reach the command as the exact characters.
    EXPECT_EQ(prueba.llamar("fijar_zona_horaria", nlohmann::ordered_json{{"zona", zona}}.dump()), "false")
        << zona;
    // A rejected name must also leave the zone that was set before in force.
    EXPECT_EQ(zona_actual(), "Europe/Madrid") << zona;
  }
  // Checks that the hands table can still be read after the name that carried a DROP TABLE.
  EXPECT_EQ(prueba.llamar("estado_base"),
            R"({"manos":0,"manosCash":0,"manosTorneo":0,"heroe":null,"reiniciada":false})");

  EXPECT_EQ(prueba.llamar("fijar_zona_horaria", R"({"zona":"UTC"})"), "true");
  EXPECT_EQ(zona_actual(), "UTC");
  // Digits and the plus sign are allowed characters, since real zone names contain them.
  EXPECT_EQ(prueba.llamar("fijar_zona_horaria", R"({"zona":"Etc/GMT+3"})"), "true");
  // A missing key and a wrong type answer with an error that names the argument, unlike an unknown
  // zone, which answers false.
  EXPECT_EQ(prueba.llamar("fijar_zona_horaria", R"({})"),
            "error: invalid args `zona` for command `fijar_zona_horaria`: command fijar_zona_horaria missing "
            "required key zona");
  EXPECT_EQ(
      prueba.llamar("fijar_zona_horaria", R"({"zona":3})"),
      "error: invalid args `zona` for command `fijar_zona_horaria`: invalid type: integer `3`, expected a "
      "string");
}

// A window that starts sets the zone in force: the data read under it stay as they were, so the kept
// answers and statements stay; another zone is a change.
TEST(FijarZonaHoraria, LaZonaEnVigorNoEsUnCambio) {
  AppPrueba prueba(AppPrueba::base_con_esquema());
  auto cambios = [&] { return (*prueba.estado().conexion_bd.bloquear())->conexion.cambios(); };
  EXPECT_EQ(prueba.llamar("fijar_zona_horaria", R"({"zona":"Europe/Madrid"})"), "true");
  // Taken after the first call, because setting Madrid may itself be a change from the zone the
  // connection started with.
  const auto antes = cambios();
  EXPECT_EQ(prueba.llamar("fijar_zona_horaria", R"({"zona":"Europe/Madrid"})"), "true");
  EXPECT_EQ(cambios(), antes);
  EXPECT_EQ(prueba.llamar("fijar_zona_horaria", R"({"zona":"UTC"})"), "true");
  // The counter has to move for a different zone; otherwise the equality above would prove
  // nothing.
  EXPECT_NE(cambios(), antes);
}

}  // namespace
}  // namespace talvex::app
