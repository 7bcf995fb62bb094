/*
 * Checks that reports answered from the hero summary equal those counted seat by seat, and that
 * only eligible reports use the summary. The suite imports one corpus into an in-memory database
 * that both tests share through static pointers. The first test runs each case both ways and
 * compares the rows as text. The second shifts the summary's hand counts by 1000, so that a
 * report's size tells where it was read from, and then undoes the shift.
 */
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

// Every figure of a selection row, reals to their ninth decimal (the summary adds them up per room and
// position first).
std::string texto_fila(const FilaInforme& f, const SeleccionInforme& s) {
  // The two reals, the space and the closing null must fit in 64 characters, which leaves 21
  // before the decimal point of each; snprintf would cut anything longer.
  char reales[64];
  std::snprintf(reales, sizeof reales, "%.9f %.9f", f.neto_bb, f.neto_ev_bb);
  std::string t = f.grupo.value_or("(total)") + " " + std::to_string(f.manos) + " " + std::to_string(f.neto) +
                  " " + std::to_string(f.neto_ev) + " " + reales;
  for (std::int64_t n :
       {f.agresivas_post, f.calls_post, f.ganadas, f.showdowns, f.ganadas_showdown, f.agr_flop, f.call_flop,
        f.fold_flop, f.agr_turn, f.call_turn, f.fold_turn, f.agr_river, f.call_river, f.fold_river})
    t += " " + std::to_string(n);
  // `contadores` of a row is indexed by the statistic's own index, not by its place in the
  // selection, so a short selection still looks up its figures by `i`.
  for (std::size_t i : s.contadores)
    t += " " + std::to_string(f.contadores[i].first) + "/" + std::to_string(f.contadores[i].second);
  return t;
}

// A failed report gives an empty list, and two empty lists compare equal, so the failure is
// recorded here as well.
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
  // The indices run from 0 to kNumEstadisticas - 1, which selects every statistic; profits stay
  // empty, since asking for one rules the summary out.
  s.contadores.resize(kNumEstadisticas);
  std::iota(s.contadores.begin(), s.contadores.end(), 0);
  return s;
}

// The report as asked, and the same report over the stored seats.
std::pair<Resultado<std::vector<FilaInforme>>, Resultado<std::vector<FilaInforme>>> ambos(
    Estado& estado, const FiltroManos& f, Agrupacion agrupacion, const SeleccionInforme& s) {
  // The guard is held until both reports are done, so they see the same data, and it must outlive
  // `con`, which refers into it.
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
  // An ASSERT that fails leaves this function at once, with the later pointers still null. The
  // corpus files are needed only during the import, as the rows then live in the in-memory
  // database.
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
    // Ordering by name after the count settles ties, so the same player is picked on each run.
    const auto heroe = prueba::filas(
        con, "SELECT jugador FROM hand_players WHERE es_heroe GROUP BY 1 ORDER BY count(*) DESC, 1 LIMIT 1");
    ASSERT_EQ(heroe.size(), 1u);
    heroe_ = new std::string(heroe[0]);
    // This player has at least one seat that is not the hero's, which makes him the subject the
    // summary can't answer for.
    const auto rival = prueba::filas(
        con,
        "SELECT jugador FROM hand_players WHERE NOT es_heroe GROUP BY 1 ORDER BY count(*) DESC, 1 LIMIT 1");
    ASSERT_EQ(rival.size(), 1u);
    rival_ = new std::string(rival[0]);
    ASSERT_TRUE(con.ejecutar("INSERT INTO aliases (id, nombre) VALUES (1, 'yo')").ok());
    // DISTINCT leaves one member row per room and player, however many hands each played there.
    ASSERT_TRUE(
        con.ejecutar("INSERT INTO alias_miembros SELECT DISTINCT 1, h.sala, p.jugador FROM hand_players p "
                     "JOIN hands h USING (hand_key) WHERE p.jugador IN ('" +
                     *heroe_ + "', '" + *rival_ + "')")
            .ok());
  }
  // Deleting a null pointer does nothing, so this also works after a setup that stopped halfway.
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

// A subject in a mode, at some positions and table sizes, in total, by position or by table size, reads the
// summary when all its seats there are hero seats; either way its figures are those of the seats.
TEST_F(InformeResumen, ElResumenDaLasCifrasDeLosAsientos) {
  // An empty list of positions or table sizes leaves that side unfiltered, so most cases need not
  // name them.
  struct Caso {
    std::string jugador;
    std::optional<std::int64_t> alias;
    std::uint8_t modo;
    std::uint8_t agrupacion;
    std::vector<std::uint8_t> posiciones = {};
    std::vector<std::uint8_t> mesas = {};
  };
  // The hero's cases can use the summary, while the rival's fall back to the seats. "Nadie" has no
  // rows, which resumen_cubre counts as covered, so the summary must then give the same result as
  // the seats do.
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
      {*heroe_, std::nullopt, kModoCash, Agrupacion::kJugadores},
      {*heroe_, std::nullopt, kModoCash, Agrupacion::kPosicion, {}, {6}},
      {*heroe_, std::nullopt, kModoCualquiera, Agrupacion::kJugadores, {kBtn}, {2, 6}},
      {"", 1, kModoTorneo, Agrupacion::kJugadores, {}, {3}},
      {*rival_, std::nullopt, kModoCash, Agrupacion::kJugadores, {}, {2, 6}},
  };
  const SeleccionInforme todas = todas_las_estadisticas();
  // A selection of two statistics checks that the counters still land under their own index when
  // few columns are asked for.
  const SeleccionInforme algunas{{buscar_estadistica("vpip")->indice, buscar_estadistica("3bet")->indice},
                                 {}};
  for (const Caso& c : casos) {
    for (const SeleccionInforme* s : {&todas, &algunas}) {
      SCOPED_TRACE(c.jugador + " alias " + std::to_string(c.alias.value_or(0)) + " modo " +
                   std::to_string(c.modo) + " agrupacion " + std::to_string(c.agrupacion) + " posiciones " +
                   std::to_string(c.posiciones.size()) + " mesas " + std::to_string(c.mesas.size()) +
                   " estadisticas " + std::to_string(s->contadores.size()));
      FiltroManos f;
      f.jugador = c.jugador;
      f.alias = c.alias;
      f.modo = c.modo;
      f.posiciones = c.posiciones;
      f.jugadores_mesa = c.mesas;
      const auto [resumen, asientos] = ambos(*estado_, f, Agrupacion{c.agrupacion}, *s);
      EXPECT_EQ(textos(resumen, *s), textos(asientos, *s));
      // Two empty reports would pass the comparison above, so each subject who did play must also
      // give rows.
      if (c.jugador != "Nadie") {
        EXPECT_FALSE(textos(asientos, *s).empty());
      }
    }
  }
}

// Only a report that needs no seat, of a subject whose seats in the mode are all hero seats, reads the
// summary: with the hero's summary rows changed, his report shows the change, while a filter with a
// condition, a grouping by anything else, a profit asked or a player who also sat as a rival still count the
// seats.
TEST_F(InformeResumen, SoloSinCondicionesNiBeneficiosLeeElResumen) {
  FiltroManos heroe;
  heroe.jugador = *heroe_;
  heroe.modo = kModoCash;
  FiltroManos rival = heroe;
  rival.jugador = *rival_;
  FiltroManos alias = heroe;
  // The alias alone names the subject here; condiciones_sujeto ignores the player once an alias is
  // set.
  alias.jugador.clear();
  alias.alias = 1;
  {
    // The block releases the connection before `ambos` asks for it again.
    auto g = estado_->conexion_bd.bloquear();
    Conexion& con = (*g)->conexion;
    // The alias is not covered because it includes the rival, whose seats in cash games are not
    // all hero seats.
    for (const auto& [f, cubre] : {std::pair{&heroe, true}, {&rival, false}, {&alias, false}}) {
      SCOPED_TRACE(f->jugador);
      const auto r = resumen_cubre(con, *f);
      ASSERT_TRUE(r.ok()) << r.error();
      EXPECT_EQ(*r, cubre);
    }
    // Each summary row gains 1000 hands while the seats stay as they were, so the two sources can
    // be told apart by size.
    ASSERT_TRUE(con.ejecutar("UPDATE resumen_heroe SET manos = manos + 1000").ok());
  }
  const SeleccionInforme vpip{{buscar_estadistica("vpip")->indice}, {}};
  // Takes the last row of the report as asked, the first of the pair. A failed or empty report
  // gives -1, which neither range checked at the end accepts.
  const auto manos_total = [&](const FiltroManos& f, Agrupacion a, const SeleccionInforme& s) {
    const auto filas = ambos(*estado_, f, a, s).first;
    EXPECT_TRUE(filas.ok()) << filas.error();
    return filas.ok() && !filas->empty() ? filas->back().manos : -1;
  };
  const auto por_posicion = Agrupacion{Agrupacion::kPosicion};
  FiltroManos heroe_seis = heroe;
  heroe_seis.jugadores_mesa = {6};
  // These run while the shift is in place. Each row they return adds up at least one summary row,
  // so it carries 1000 hands or more on top of the real ones.
  const std::int64_t leidos[] = {manos_total(heroe, por_posicion, vpip),
                                 manos_total(heroe_seis, Agrupacion{Agrupacion::kJugadores}, vpip)};
  FiltroManos con_showdown = heroe;
  con_showdown.showdown = true;
  const SeleccionInforme con_beneficio{{}, {buscar_estadistica("vpip")->indice}};
  // Each report is turned away by a different check: the compiled text differs, the grouping is
  // not in the summary, a profit is asked, and resumen_cubre answers false.
  const std::int64_t contados[] = {
      manos_total(con_showdown, por_posicion, vpip), manos_total(heroe, Agrupacion{Agrupacion::kMano}, vpip),
      manos_total(heroe, por_posicion, con_beneficio), manos_total(rival, por_posicion, vpip)};
  {
    // The other test shares this database, so the shift is undone before the expectations and the
    // tests can run in either order.
    auto g = estado_->conexion_bd.bloquear();
    ASSERT_TRUE((*g)->conexion.ejecutar("UPDATE resumen_heroe SET manos = manos - 1000").ok());
  }
  // At least one real hand on top of the 1000 shows that the summary was read.
  for (const std::int64_t n : leidos) EXPECT_GT(n, 1000);
  // Below 1000 means no shifted row was added in, and the lower bound catches the -1 of a failed
  // or empty report.
  for (const std::int64_t n : contados) {
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 1000);
  }
}

}  // namespace
}  // namespace talvex
