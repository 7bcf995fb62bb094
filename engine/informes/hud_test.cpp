#include "engine/informes/hud.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/bd/lector_filas.h"
#include "engine/informes/prueba_informes.h"
#include "pruebas/base_memoria.h"

namespace talvex {
namespace {

class Hud : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { estado_ = prueba::estado_informes().release(); }
  static void TearDownTestSuite() { delete estado_; }

  static Resultado<std::vector<FilaHud>> hud(const std::vector<std::string>& jugadores,
                                             const std::vector<std::string>& codigos, std::uint8_t modo = 2,
                                             const FiltroHud& filtro = {}) {
    auto g = estado_->conexion_bd.bloquear();
    return calcular_hud((*g)->conexion, jugadores, codigos, modo, filtro);
  }

  // The same figures by an independent road: each player's newest hands through ORDER BY ... LIMIT.
  static std::map<std::string, std::string> esperado(const std::vector<std::string>& jugadores,
                                                     const std::string& condiciones, std::int64_t limite) {
    auto g = estado_->conexion_bd.bloquear();
    std::map<std::string, std::string> salida;
    for (const auto& j : jugadores) {
      const auto filas = prueba::filas(
          (*g)->conexion,
          "SELECT count(*), coalesce(sum(neto_bb), 0), coalesce(sum(agresivas_post), 0), "
          "coalesce(sum(calls_post), 0), coalesce(sum(neto) FILTER (showdown), 0), "
          "coalesce(sum(neto) FILTER (NOT showdown), 0), count_if(vpip), count_if(op_vpip), "
          "count_if(tres_bet), count_if(op_3bet), count_if(vh_vpip AND vpip), count_if(vh_vpip), "
          "count_if(vh_tres_bet AND tres_bet), count_if(vh_tres_bet) FROM (SELECT p.* FROM hand_players p "
          "JOIN hands h USING (hand_key) WHERE p.jugador = '" +
              j + "'" + condiciones + " ORDER BY h.inicio_utc DESC, p.hand_key LIMIT " +
              std::to_string(limite) + ")");
      if (!filas.empty() && filas[0].rfind("0|", 0) != 0) salida[j] = filas[0];
    }
    return salida;
  }

  static std::map<std::string, std::string> obtenido(const std::vector<FilaHud>& filas) {
    std::map<std::string, std::string> salida;
    for (const FilaHud& f : filas) {
      std::string t = std::to_string(f.manos) + "|" + texto_real(f.neto_bb) + "|" +
                      std::to_string(f.agresivas_post) + "|" + std::to_string(f.calls_post) + "|" +
                      std::to_string(f.neto_sd) + "|" + std::to_string(f.neto_nosd);
      for (const auto& [h, o] : f.contadores) t += "|" + std::to_string(h) + "|" + std::to_string(o);
      for (const auto& [h, o] : f.contra_heroe) t += "|" + std::to_string(h) + "|" + std::to_string(o);
      salida[f.jugador] = t;
    }
    return salida;
  }

  static Estado* estado_;
};

Estado* Hud::estado_ = nullptr;

// Each case against the per-player LIMIT query with the same conditions.
TEST_F(Hud, CuentaLasUltimasManosDeCadaJugadorComoUnaConsultaIndependiente) {
  const std::vector<std::string> jugadores = {"Heroe", "Ana", "Ines", "Nadie"};
  struct Caso {
    const char* nombre;
    std::uint8_t modo;
    FiltroHud filtro;
    std::string condiciones;
  };
  const std::int64_t sin_limite = 4294967295;
  const Caso casos[] = {
      {"todo", 2, {}, ""},
      {"ultimas 3", 2, {.ultimas = 3}, ""},
      {"cash", 0, {}, " AND h.tipo_juego = 'cash'"},
      {"torneo", 1, {}, " AND h.tipo_juego = 'torneo'"},
      {"mesas 9 y 2", 2, {.jugadores_mesa = {9, 2}}, " AND h.jugadores IN (9, 2)"},
      {"desde", 2, {.desde_utc = 1709997000}, " AND h.inicio_utc >= 1709997000"},
      {"stacks", 2, {.stack_min = 8, .stack_max = 100}, " AND p.stack_bb >= 8 AND p.stack_bb < 100"},
      {"ultimas 2 de cash en mesas de 9",
       0,
       {.jugadores_mesa = {9}, .ultimas = 2},
       " AND h.tipo_juego = 'cash' AND h.jugadores = 9"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto filas = hud(jugadores, {"vpip", "3bet"}, c.modo, c.filtro);
    ASSERT_TRUE(filas.ok()) << filas.error();
    const auto limite = c.filtro.ultimas ? static_cast<std::int64_t>(*c.filtro.ultimas) : sin_limite;
    const auto e = esperado(jugadores, c.condiciones, limite);
    EXPECT_FALSE(e.empty());
    EXPECT_EQ(obtenido(*filas), e);
  }
  // A player named twice counts each of his hands once, with or without a hand limit.
  for (const std::optional<std::uint32_t> ultimas :
       {std::optional<std::uint32_t>{}, std::optional<std::uint32_t>{3}}) {
    auto dos_veces = hud({"Heroe", "Ana", "Heroe"}, {"vpip", "3bet"}, 2, {.ultimas = ultimas});
    ASSERT_TRUE(dos_veces.ok()) << dos_veces.error();
    EXPECT_EQ(obtenido(*dos_veces), esperado({"Heroe", "Ana"}, "", ultimas.value_or(sin_limite)));
  }
}

// Hands 10 (net 0) and 11 (net +5) start at the same second and are the hero's newest cash hands.
TEST_F(Hud, EntreDosManosDelMismoSegundoCuentaLaDeClaveMenor) {
  auto filas = hud({"Heroe"}, {}, 0, {.ultimas = 1});
  ASSERT_TRUE(filas.ok()) << filas.error();
  ASSERT_EQ(filas->size(), 1u);
  EXPECT_EQ(filas->at(0).manos, 1);
  EXPECT_EQ(filas->at(0).neto_nosd, 0);
  EXPECT_EQ(serializar_filas_hud(*filas),
            R"([{"jugador":"Heroe","manos":1,"netoBb":0.0,"agresivasPost":0,"callsPost":0,"netoSd":0,)"
            R"("netoNosd":0,"contadores":[],"contraHeroe":[]}])");
}

TEST_F(Hud, BordesDeLaPeticion) {
  auto vacio = hud({"Heroe"}, {"vpip"}, 2, {.stack_min = 20, .stack_max = 20});
  ASSERT_TRUE(vacio.ok());
  EXPECT_TRUE(vacio->empty());

  auto doble = hud({"Heroe"}, {"pfr", "vpip", "pfr"});
  ASSERT_TRUE(doble.ok());
  const FilaHud& f = doble->at(0);
  EXPECT_EQ(f.contadores[0], f.contadores[2]);
  EXPECT_EQ(f.contra_heroe[0], f.contra_heroe[2]);
  auto g = estado_->conexion_bd.bloquear();
  EXPECT_EQ(prueba::filas((*g)->conexion, "SELECT sum(neto) FROM hand_players WHERE jugador = 'Heroe'"),
            std::vector<std::string>{std::to_string(f.neto_sd + f.neto_nosd)});
}

TEST_F(Hud, ErroresEnSuOrden) {
  const std::vector<std::string> once(11, "Heroe");
  const std::vector<std::string> desconocidos(41, "nada");
  struct Caso {
    const char* nombre;
    std::vector<std::string> jugadores, codigos;
    FiltroHud filtro;
    std::string error;  // empty: an empty answer
  };
  const Caso casos[] = {
      {"sin jugadores", {}, desconocidos, {}, ""},
      {"once jugadores", once, {"vpip"}, {}, "filtro: busqueda de jugadores no valida"},
      {"41 codigos",
       {"Heroe"},
       std::vector<std::string>(41, "vpip"),
       {},
       "filtro: busqueda de jugadores no valida"},
      {"codigo desconocido", {"Heroe"}, {"vpip", "VPIP"}, {}, "filtro: estadistica desconocida: VPIP"},
      {"mesa de 1", {"Heroe"}, {"vpip"}, {.jugadores_mesa = {1}}, "filtro: busqueda de jugadores no valida"},
      {"mesa de 11",
       {"Heroe"},
       {"vpip"},
       {.jugadores_mesa = {11}},
       "filtro: busqueda de jugadores no valida"},
      {"stack negativo", {"Heroe"}, {"vpip"}, {.stack_min = -1}, "filtro: busqueda de jugadores no valida"},
      {"stack infinito",
       {"Heroe"},
       {"vpip"},
       {.stack_max = INFINITY},
       "filtro: busqueda de jugadores no valida"},
      {"desconocido antes que la mesa",
       {"Heroe"},
       {"x"},
       {.jugadores_mesa = {1}},
       "filtro: estadistica desconocida: x"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto r = hud(c.jugadores, c.codigos, 2, c.filtro);
    if (c.error.empty()) {
      ASSERT_TRUE(r.ok()) << r.error();
      EXPECT_TRUE(r->empty());
    } else {
      ASSERT_FALSE(r.ok());
      EXPECT_EQ(r.error(), c.error);
    }
  }
  auto cero_negativo = hud({"Heroe"}, {"vpip"}, 2, {.stack_min = -0.0});
  ASSERT_TRUE(cero_negativo.ok()) << cero_negativo.error();
  EXPECT_EQ(cero_negativo->at(0).manos, 13);
}

}  // namespace
}  // namespace talvex
