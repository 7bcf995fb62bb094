#include "engine/informes/informe_resumen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <numeric>

#include "engine/analisis/calculo_filas.h"
#include "engine/analisis/posiciones.h"
#include "engine/filtros/compilador.h"
#include "engine/filtros/palabras_filtro.h"
#include "engine/importacion/importacion.h"
#include "engine/informes/prueba_informes.h"
#include "pruebas/base_memoria.h"
#include "pruebas/carpeta_temporal.h"
#include "tools/generador.h"

namespace talvex {
namespace {

using ::testing::IsEmpty;
using ::testing::Not;

// Every figure of a selection row, reals to their ninth decimal (the summary adds them up per room and
// position first).
std::string texto_fila(const FilaInforme& f, const SeleccionInforme& s) {
  char reales[64];
  std::snprintf(reales, sizeof reales, "%.9f %.9f", f.neto_bb, f.neto_ev_bb);
  std::string t = f.grupo.value_or("(total)") + " " + std::to_string(f.manos) + " " + std::to_string(f.neto) +
                  " " + std::to_string(f.neto_ev) + " " + reales;
  for (std::int64_t n :
       {f.agresivas_post, f.calls_post, f.ganadas, f.showdowns, f.ganadas_showdown, f.agr_flop, f.call_flop,
        f.fold_flop, f.agr_turn, f.call_turn, f.fold_turn, f.agr_river, f.call_river, f.fold_river})
    t += " " + std::to_string(n);
  for (std::size_t i : s.contadores)
    t += " " + std::to_string(f.contadores[i].first) + "/" + std::to_string(f.contadores[i].second);
  return t;
}

std::vector<std::string> textos(const Resultado<std::vector<FilaInforme>>& filas, const SeleccionInforme& s) {
  EXPECT_TRUE(filas.ok()) << filas.error();
  std::vector<std::string> salida;
  if (filas.ok()) {
    for (const FilaInforme& f : *filas) salida.push_back(texto_fila(f, s));
  }
  return salida;
}

SeleccionInforme todas_las_estadisticas() {
  SeleccionInforme s;
  s.contadores.resize(kNumEstadisticas);
  std::iota(s.contadores.begin(), s.contadores.end(), 0);
  return s;
}

// The report as asked, and the same report over the stored seats.
std::pair<Resultado<std::vector<FilaInforme>>, Resultado<std::vector<FilaInforme>>> ambos(
    Estado& estado, const FiltroManos& f, Agrupacion agrupacion, const SeleccionInforme& s) {
  auto g = estado.conexion_bd.bloquear();
  Conexion& con = (*g)->conexion;
  auto compilado = compilar_filtro(f);
  EXPECT_TRUE(compilado.ok());
  return {calcular_informe(con, f, agrupacion, nullptr, &s),
          calcular_informe_sql(con, compilado->texto, compilado->parametros, agrupacion, nullptr, &s)};
}

// A synthetic corpus of three rooms, cash games and tournaments, imported once; alias 1 joins the hero and
// the player who sat with him most, in every room each played.
class InformeResumen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CarpetaTemporal carpeta;
    auto rutas = escribir_corpus(CorpusSintetico(11, 900), carpeta.ruta(), 2);
    ASSERT_TRUE(rutas) << rutas.error();
    std::vector<ArchivoImportar> archivos;
    for (const auto& r : *rutas) archivos.push_back({r, std::nullopt});
    estado_ = new Estado("/datos", prueba::base_en_memoria(), false);
    EmisorProgreso emisor([](const Progreso&) {});
    ASSERT_TRUE(importar_archivos(*estado_, std::move(archivos), emisor, calcular_filas_mano));
    auto g = estado_->conexion_bd.bloquear();
    Conexion& con = (*g)->conexion;
    const auto heroe = prueba::filas(
        con, "SELECT jugador FROM hand_players WHERE es_heroe GROUP BY 1 ORDER BY count(*) DESC, 1 LIMIT 1");
    ASSERT_EQ(heroe.size(), 1u);
    heroe_ = new std::string(heroe[0]);
    const auto rival = prueba::filas(
        con,
        "SELECT jugador FROM hand_players WHERE NOT es_heroe GROUP BY 1 ORDER BY count(*) DESC, 1 LIMIT 1");
    ASSERT_EQ(rival.size(), 1u);
    rival_ = new std::string(rival[0]);
    ASSERT_TRUE(con.ejecutar("INSERT INTO aliases (id, nombre) VALUES (1, 'yo')").ok());
    ASSERT_TRUE(
        con.ejecutar("INSERT INTO alias_miembros SELECT DISTINCT 1, h.sala, p.jugador FROM hand_players p "
                     "JOIN hands h USING (hand_key) WHERE p.jugador IN ('" +
                     *heroe_ + "', '" + *rival_ + "')")
            .ok());
  }
  static void TearDownTestSuite() {
    delete estado_;
    delete heroe_;
    delete rival_;
  }

  static Estado* estado_;
  static std::string* heroe_;
  static std::string* rival_;
};
Estado* InformeResumen::estado_ = nullptr;
std::string* InformeResumen::heroe_ = nullptr;
std::string* InformeResumen::rival_ = nullptr;

constexpr auto kBtn = static_cast<std::uint8_t>(Posicion::btn);
constexpr auto kCo = static_cast<std::uint8_t>(Posicion::co);
constexpr auto kBb = static_cast<std::uint8_t>(Posicion::bb);

// A subject in a mode and at some positions, in total or by position, reads the summary; its figures are
// those of the seats.
TEST_F(InformeResumen, ElResumenDaLasCifrasDeLosAsientos) {
  struct Caso {
    std::string jugador;
    std::optional<std::int64_t> alias;
    std::uint8_t modo;
    std::uint8_t agrupacion;
    std::vector<std::uint8_t> posiciones = {};
  };
  const Caso casos[] = {
      {*heroe_, std::nullopt, kModoCash, Agrupacion::kPosicion},
      {*heroe_, std::nullopt, kModoTorneo, Agrupacion::kPosicion},
      {*heroe_, std::nullopt, kModoCualquiera, Agrupacion::kTotal},
      {*rival_, std::nullopt, kModoCualquiera, Agrupacion::kPosicion},
      {"", 1, kModoCash, Agrupacion::kPosicion},
      {"", 1, kModoCualquiera, Agrupacion::kTotal},
      {"Nadie", std::nullopt, kModoCash, Agrupacion::kPosicion},
      {*heroe_, std::nullopt, kModoCash, Agrupacion::kPosicion, {kBtn, kCo}},
      {"", 1, kModoCualquiera, Agrupacion::kTotal, {kBb}},
  };
  const SeleccionInforme todas = todas_las_estadisticas();
  const SeleccionInforme algunas{{buscar_estadistica("vpip")->indice, buscar_estadistica("3bet")->indice},
                                 {}};
  for (const Caso& c : casos) {
    for (const SeleccionInforme* s : {&todas, &algunas}) {
      SCOPED_TRACE(c.jugador + " alias " + std::to_string(c.alias.value_or(0)) + " modo " +
                   std::to_string(c.modo) + " agrupacion " + std::to_string(c.agrupacion) + " posiciones " +
                   std::to_string(c.posiciones.size()) + " estadisticas " +
                   std::to_string(s->contadores.size()));
      FiltroManos f;
      f.jugador = c.jugador;
      f.alias = c.alias;
      f.modo = c.modo;
      f.posiciones = c.posiciones;
      const auto [resumen, asientos] = ambos(*estado_, f, Agrupacion{c.agrupacion}, *s);
      EXPECT_EQ(textos(resumen, *s), textos(asientos, *s));
    }
  }
}

// Only a report that needs no seat reads the summary: with the summary emptied, the subject's report has no
// row, while a filter with a condition, a grouping by anything else or a profit asked still count the seats.
TEST(InformeSinResumen, SoloSinCondicionesNiBeneficiosLeeElResumen) {
  const auto estado = prueba::estado_informes();
  {
    auto g = estado->conexion_bd.bloquear();
    ASSERT_TRUE((*g)->conexion.ejecutar("DELETE FROM resumen_posiciones").ok());
  }
  const SeleccionInforme vpip{{buscar_estadistica("vpip")->indice}, {}};
  FiltroManos heroe;
  heroe.jugador = prueba::kHeroe;
  heroe.modo = kModoCash;
  EXPECT_THAT(textos(ambos(*estado, heroe, Agrupacion{Agrupacion::kPosicion}, vpip).first, vpip), IsEmpty());

  FiltroManos con_showdown = heroe;
  con_showdown.showdown = true;
  EXPECT_THAT(textos(ambos(*estado, con_showdown, Agrupacion{Agrupacion::kPosicion}, vpip).first, vpip),
              Not(IsEmpty()));
  EXPECT_THAT(textos(ambos(*estado, heroe, Agrupacion{Agrupacion::kMano}, vpip).first, vpip), Not(IsEmpty()));
  const SeleccionInforme con_beneficio{{}, {buscar_estadistica("vpip")->indice}};
  EXPECT_THAT(
      textos(ambos(*estado, heroe, Agrupacion{Agrupacion::kPosicion}, con_beneficio).first, con_beneficio),
      Not(IsEmpty()));
}

}  // namespace
}  // namespace talvex
