/*
 * Tests the player types, the stored criterion and the decimal format it is saved in. The fixture
 * seats one player for nearly every branch of the classification, then adds markers, including one
 * with an unknown type and one for a player without hands. Types are read as name:type:marker
 * text, with - for no marker. The remaining tests need no seats and start from a database of their
 * own or from none.
 */
#include "engine/anotaciones/clasificacion.h"

#include <gtest/gtest.h>

#include "engine/anotaciones/prueba_anotaciones.h"

namespace talvex {
namespace {

struct Jugador {
  const char* nombre;
  int manos;
  int vpip;  // hands with VPIP, out of `manos` opportunities (-1: no opportunity at all)
  int pfr;
  bool heroe = false;
};

class Clasificacion : public ::testing::Test {
 protected:
  // Each player aims at one rule under the default criterion of 100 hands, VPIP 45 and gap 12.
  // regular has 20 and 20 - 15 = 5 and passes; suelto fails on VPIP 60, pasivo on the gap 30 - 10
  // = 20, and novato is one hand short.
  void SetUp() override {
    const Jugador jugadores[] = {
        {"regular", 100, 20, 15},      {"suelto", 100, 60, 50},      {"pasivo", 100, 30, 10},
        {"novato", 99, 20, 15},        {"heroe", 5, 90, 0, true},    {"sin_op", 100, -1, -1},
        {"marcado", 100, 80, 0, true}, {"pez_marcado", 200, 20, 15}, {"huerfano", 200, 20, 15},
    };
    for (const auto& j : jugadores) {
      // Rows are numbered from 0, so "i < 20" over 100 rows gives 20 hands, a VPIP of 20. With -1
      // the opportunities are false too, which makes the percentage null instead of 0.
      const std::string vpip = j.vpip < 0 ? "false" : "i < " + std::to_string(j.vpip);
      const std::string pfr = j.pfr < 0 ? "false" : "i < " + std::to_string(j.pfr);
      const std::string oportunidad = j.vpip < 0 ? "false" : "true";
      insertar_filas(con, "hand_players", j.manos,
                     {{"jugador", "'" + std::string(j.nombre) + "'"},
                      {"es_heroe", j.heroe ? "i = 0" : "false"},
                      {"vpip", vpip},
                      {"op_vpip", oportunidad},
                      {"pfr", pfr},
                      {"op_pfr", oportunidad}});
    }
    // lag counts as regular and whale does not, against what those players' figures say. borrado
    // is no existing marker type, so huerfano is judged by figures.
    ASSERT_TRUE(con.ejecutar("INSERT INTO marcadores VALUES ('marcado', 'lag'), ('pez_marcado', 'whale'),"
                             " ('huerfano', 'borrado'), ('sin_manos', 'reg')")
                    .ok());
  }

  std::string tipos(const std::vector<std::string>& nombres) {
    auto r = clasificar_jugadores(con, nombres);
    if (!r.ok()) return "error: " + r.error();
    std::string texto;
    for (const auto& t : *r) texto += t.jugador + ":" + t.tipo + ":" + t.marcador.value_or("-") + " ";
    return texto;
  }

  Conexion con = base_anotaciones();
};

TEST_F(Clasificacion, ElMarcadorDecideAntesQueHeroeYCifras) {
  // heroe keeps its type with 5 hands because the hero seat is looked at before the hand count.
  // huerfano shows no marker, as the code comes from the type table. sin_manos and nadie have no
  // seats and are left out.
  EXPECT_EQ(
      tipos({"suelto", "regular", "pasivo", "novato", "heroe", "sin_op", "marcado", "pez_marcado", "huerfano",
             "sin_manos", "nadie"}),
      "heroe:heroe:- huerfano:reg:- marcado:reg:lag novato:nuevo:- pasivo:fish:- pez_marcado:fish:whale "
      "regular:reg:- sin_op:fish:- suelto:fish:- ");
}

TEST_F(Clasificacion, ElCriterioGuardadoSeAplicaALaSiguienteConsulta) {
  // At 100 and 100 even sin_op passes, because its missing percentages count as 100 and the
  // comparison includes the limit.
  ASSERT_TRUE(guardar_criterio_regular(con, {50, 100, 100}).ok());
  EXPECT_EQ(tipos({"novato", "sin_op", "suelto", "pasivo"}),
            "novato:reg:- pasivo:reg:- sin_op:reg:- suelto:reg:- ");
  // pasivo sits exactly on both limits, VPIP 30 and gap 20, and still passes; suelto fails with
  // 60.
  ASSERT_TRUE(guardar_criterio_regular(con, {50, 30, 20}).ok());
  EXPECT_EQ(tipos({"novato", "sin_op", "suelto", "pasivo"}),
            "novato:reg:- pasivo:reg:- sin_op:fish:- suelto:fish:- ");
  // A value edited into something that is not a number is the default for that key alone.
  ASSERT_TRUE(con.ejecutar("UPDATE meta SET valor = 'mucho' WHERE clave = 'reg_manos_min'").ok());
  // The minimum falls back to 100, so novato with 99 hands is new again, while pasivo still passes
  // on the stored 30 and 20.
  EXPECT_EQ(tipos({"novato", "pasivo"}), "novato:nuevo:- pasivo:reg:- ");
  EXPECT_EQ(leer_criterio_regular(con), (CriterioRegular{100, 30, 20}));
}

TEST_F(Clasificacion, RepetidosUnaVezYLimitesDeLaPeticion) {
  EXPECT_EQ(tipos({"regular", "regular"}), "regular:reg:- ");
  EXPECT_EQ(tipos({}), "");
  // The limit counts names as sent: 500 copies pass and give one row, while 501 are refused
  // although they name a single player.
  EXPECT_EQ(tipos(std::vector<std::string>(500, "regular")), "regular:reg:- ");
  EXPECT_EQ(tipos(std::vector<std::string>(501, "regular")),
            "error: filtro: busqueda de jugadores no valida");
  std::string cien;
  // é is two bytes in UTF-8, so the 100-character limit must count characters. The accepted name
  // has no hands and the answer is empty.
  for (int i = 0; i < 100; ++i) cien += "é";
  EXPECT_EQ(tipos({cien}), "");
  EXPECT_EQ(tipos({cien + "e"}), "error: filtro: busqueda de jugadores no valida");
}

TEST(ClasificarJugadores, ListaVaciaSinTocarLaBase) {
  auto con = abrir_en_memoria();  // no tables: any query would fail
  ASSERT_TRUE(con.ok());
  auto r = clasificar_jugadores(*con, {});
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(r->empty());
}

TEST(CriterioRegular, PorDefectoGuardadoYRechazos) {
  Conexion con = base_anotaciones();
  EXPECT_EQ(leer_criterio_regular(con), (CriterioRegular{100, 45, 12}));
  ASSERT_TRUE(guardar_criterio_regular(con, {200, 30.5, 8}).ok());
  EXPECT_EQ(leer_criterio_regular(con), (CriterioRegular{200, 30.5, 8}));
  // Numbers are stored in their shortest form, 8 and not 8.000000, and the rows come sorted by
  // key.
  const std::string guardado = "reg_dif_max|8\nreg_manos_min|200\nreg_vpip_max|30.5\n";
  EXPECT_EQ(filas_texto(con, "SELECT * FROM meta WHERE clave LIKE 'reg_%' ORDER BY clave"), guardado);

  // Each case breaks a single field, just past a limit or with a value that is not finite, so no
  // check can hide behind another.
  const CriterioRegularDto rechazados[] = {
      {1000001, 45, 12},
      {100, 100.5, 12},
      {100, 45, -1},
      {100, -0.1, 12},
      {100, 45, 100.01},
      {100, std::numeric_limits<double>::quiet_NaN(), 12},
      {100, 45, std::numeric_limits<double>::infinity()},
  };
  for (const auto& criterio : rechazados) {
    SCOPED_TRACE(std::to_string(criterio.manos_min) + " " + std::to_string(criterio.vpip_max) + " " +
                 std::to_string(criterio.dif_max));
    auto r = guardar_criterio_regular(con, criterio);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "filtro: busqueda de jugadores no valida");
    // The earlier rows must survive every refusal, also when the bad field is the last one
    // written: a check made key by key would already have changed the minimum.
    EXPECT_EQ(filas_texto(con, "SELECT * FROM meta WHERE clave LIKE 'reg_%' ORDER BY clave"), guardado);
  }
  // The limits themselves are accepted: the largest minimum, 100 percent and 0.
  EXPECT_TRUE(guardar_criterio_regular(con, {1000000, 100, 0}).ok());
  EXPECT_EQ(leer_criterio_regular(con), (CriterioRegular{1000000, 100, 0}));
}

TEST(CriterioRegular, ManosMinTruncadasYSaturadas) {
  Conexion con = base_anotaciones();
  // Written straight to meta, since a save would refuse some of these. -3.7 becomes -3, not -4:
  // truncation goes toward zero. abc is no number and gives the default.
  const std::pair<const char*, std::int64_t> casos[] = {
      {"99.9", 99}, {"-3.7", -3}, {"1e30", INT64_MAX}, {"-1e30", INT64_MIN}, {"abc", 100}};
  for (const auto& [texto, esperado] : casos) {
    SCOPED_TRACE(texto);
    ASSERT_TRUE(consultar(con, "INSERT OR REPLACE INTO meta VALUES ('reg_manos_min', ?)", {texto}).ok());
    EXPECT_EQ(leer_criterio_regular(con).manos_min, esperado);
  }
}

TEST(DecimalExacto, MasCortoSinExponente) {
  // 1e-7 must come out without an exponent, and 1.0 / 3 needs 16 digits to read back as the same
  // double.
  const std::pair<double, const char*> casos[] = {
      {45, "45"},
      {30.5, "30.5"},
      {0, "0"},
      {100, "100"},
      {0.1, "0.1"},
      {12.345, "12.345"},
      {1e-7, "0.0000001"},
      {1.0 / 3, "0.3333333333333333"},
      {99.99999999999999, "99.99999999999999"},
  };
  for (const auto& [valor, texto] : casos) {
    SCOPED_TRACE(texto);
    EXPECT_EQ(decimal_exacto(valor), texto);
    // Exact equality on purpose: the text must lose nothing.
    EXPECT_EQ(std::stod(decimal_exacto(valor)), valor);
  }
}

}  // namespace
}  // namespace talvex
