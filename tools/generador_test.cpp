/*
 * Tests the corpus generator at two levels. The CorpusSintetico tests look at the plan of files,
 * the text of a file and what escribir_corpus leaves on disk. The SimularMano test skips the files
 * and feeds random tables straight to simular_mano, then recomputes the money of each hand from
 * its actions. Seeds are fixed throughout, so a failure comes back on the next run.
 */
#include "tools/generador.h"

#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <set>
#include <sstream>

#include "pruebas/carpeta_temporal.h"
#include "tools/generador_mano.h"

namespace talvex {
namespace {

// Binary mode keeps line endings untranslated, so the comparison is of the exact bytes on disk.
std::string leer(const std::filesystem::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(CorpusSintetico, LaMismaSemillaDaLosMismosBytesConCualquierNumeroDeHilos) {
  const CorpusSintetico corpus(42, 6000);
  CarpetaTemporal uno, varios;
  const auto rutas_uno = escribir_corpus(corpus, uno.ruta(), 1);
  const auto rutas_varios = escribir_corpus(CorpusSintetico(42, 6000), varios.ruta(), 4);
  ASSERT_TRUE(rutas_uno.ok()) << rutas_uno.error();
  ASSERT_TRUE(rutas_varios.ok()) << rutas_varios.error();
  ASSERT_EQ(rutas_uno->size(), rutas_varios->size());
  // Only the file names are compared, because the two runs write to different folders. The
  // position in the list must match too: the order of the returned paths may not depend on which
  // thread finished first.
  for (std::size_t k = 0; k < rutas_uno->size(); ++k) {
    EXPECT_EQ((*rutas_uno)[k].filename(), (*rutas_varios)[k].filename());
    EXPECT_EQ(leer((*rutas_uno)[k]), leer((*rutas_varios)[k])) << (*rutas_uno)[k];
  }

  const CorpusSintetico otro(43, 6000);
  EXPECT_NE(corpus.texto(corpus.archivos()[0]), otro.texto(otro.archivos()[0]));
}

TEST(CorpusSintetico, ReparteLasManosEnArchivosDeTodosLosFormatos) {
  for (std::uint64_t manos : {1ull, 10ull, 3000ull, 250000ull}) {
    const CorpusSintetico corpus(5, manos);
    std::uint64_t total = 0;
    std::set<std::string> nombres;
    std::set<std::pair<FormatoHistorial, bool>> clases;
    for (const auto& a : corpus.archivos()) {
      // Each file starts where the previous one ended, so hand numbers run on without gaps or
      // overlaps; with files of 400 and 300 hands, the third must start at 700.
      EXPECT_EQ(a.primera_mano, total);
      EXPECT_GE(a.manos, 1u);
      EXPECT_LE(a.manos, CorpusSintetico::kMaxManosArchivo);
      total += a.manos;
      nombres.insert(a.nombre);
      clases.emplace(a.formato, a.torneo);
    }
    EXPECT_EQ(total, manos);
    EXPECT_EQ(nombres.size(), corpus.archivos().size());
    // Eight is the four formats, each as cash and as tournament. Smaller corpora are not held to
    // it.
    if (manos >= 3000) {
      EXPECT_EQ(clases.size(), 8u) << manos;
    }
  }
  EXPECT_TRUE(CorpusSintetico(5, 0).archivos().empty());
}

TEST(CorpusSintetico, UnaCarpetaQueNoSePuedeCrearEsUnFallo) {
  CarpetaTemporal carpeta;
  // A plain file sits where the parent folder would have to be, so creating "dentro" below it must
  // fail.
  const auto archivo = carpeta.escribir("ocupado", "x");
  const auto rutas = escribir_corpus(CorpusSintetico(1, 10), archivo / "dentro");
  ASSERT_FALSE(rutas.ok());
  EXPECT_TRUE(rutas.error().starts_with("no se puede crear la carpeta ")) << rutas.error();
}

// The amounts of every simulated hand add up the way the readers check them, and the corpus has the
// situations it is meant to exercise: showdowns, uncalled bets, side pots, all-ins before the river.
TEST(SimularMano, LasCuentasCuadranYHayDeTodo) {
  Azar azar(9);
  std::size_t showdowns = 0, devoluciones = 0, botes_laterales = 0, all_in_antes_del_river = 0, empates = 0;
  constexpr std::size_t kManos = 20000;
  for (std::size_t k = 0; k < kManos; ++k) {
    const bool torneo = k % 3 == 0;
    const std::size_t n = 2 + k % 8;
    // Tournament amounts are hundredths of a chip: blinds of 50/100 with an ante of 10, in units
    // of one chip and without rake. The cash table plays 5/10 with a rake cap of 300.
    ReglasMano reglas = torneo ? ReglasMano{5000, 10000, 1000, 100, 0} : ReglasMano{5, 10, 0, 1, 300};
    std::vector<JugadorSimulado> jugadores;
    for (std::size_t i = 0; i < n; ++i) {
      // Stacks go down to a single big blind, which posting the blind already uses up; uneven
      // stacks are what bring about side pots and refunds.
      const std::int64_t stack = azar.entre(1, 120) * reglas.bb / reglas.unidad * reglas.unidad;
      jugadores.push_back({"j" + std::to_string(i), stack, static_cast<std::uint8_t>(i + 1)});
    }
    const ManoSimulada m = simular_mano(azar, jugadores, k % n, (k / 2) % n, reglas);

    std::vector<std::int64_t> por_acciones(n, 0);
    for (const auto& a : m.acciones) {
      // This sum matches aportado only if importe holds the chips an action adds, not the total a
      // raise reaches.
      por_acciones[a.jugador] += a.importe;
      EXPECT_EQ(a.importe % reglas.unidad, 0);
      const bool sin_fichas = a.tipo == TipoAccion::fold || a.tipo == TipoAccion::check;
      EXPECT_EQ(a.importe == 0, sin_fichas) << k << ": " << palabra_tipo(a.tipo) << " " << a.importe;
      // Counts actions, not hands: two players all in before the river add two.
      if (a.all_in && a.calle != Calle::river) ++all_in_antes_del_river;
    }
    std::int64_t puesto = 0, ganado = 0, en_botes = 0;
    for (std::size_t i = 0; i < n; ++i) {
      EXPECT_EQ(por_acciones[i], m.aportado[i]);
      EXPECT_LE(m.aportado[i], m.jugadores[i].stack);
      EXPECT_LE(m.devuelto[i], m.aportado[i]);
      // What comes back never entered the pot. If one player bets 300 and the other is all in for
      // 100, aportado is 300 and 100, devuelto is 200 for the first, and the pot is 200.
      puesto += m.aportado[i] - m.devuelto[i];
      ganado += m.ganado[i];
      if (m.devuelto[i] > 0) ++devoluciones;
    }
    for (const auto& b : m.botes) {
      en_botes += b.importe;
      if (b.cobros.size() > 1) ++empates;
    }
    ASSERT_EQ(puesto, m.bote) << k;
    ASSERT_EQ(en_botes, m.bote) << k;
    ASSERT_EQ(ganado, m.bote - m.rake) << k;
    if (torneo) {
      EXPECT_EQ(m.rake, 0);
    }
    showdowns += m.showdown;
    botes_laterales += m.botes.size() > 1;
  }
  // Floors for 20000 hands: above 2000 showdowns, 6666 refunds, 100 hands with side pots and 400
  // early all-ins. A change to how the simulated players act can break these while the accounts
  // still balance.
  EXPECT_GT(showdowns, kManos / 10);
  EXPECT_GT(devoluciones, kManos / 3);
  EXPECT_GT(botes_laterales, kManos / 200);
  EXPECT_GT(all_in_antes_del_river, kManos / 50);
  EXPECT_GT(empates, 0u);
}

}  // namespace
}  // namespace talvex
