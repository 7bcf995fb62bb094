// The generated histories read back through the reader batch: every hand accepted, every hand balanced.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/lectores/lote.h"
#include "core/progreso.h"
#include "pruebas/carpeta_temporal.h"
#include "tools/generador.h"

namespace talvex {
namespace {

Sala sala_de(FormatoHistorial formato) {
  switch (formato) {
    case FormatoHistorial::pokerstars:
      return Sala::pokerstars;
    case FormatoHistorial::winamax:
      return Sala::winamax;
    case FormatoHistorial::ipoker_xml:
    case FormatoHistorial::ipoker_texto:
      return Sala::ipoker;
  }
  return Sala::ipoker;
}

TEST(LecturaDelCorpus, ElLoteLeeTodasLasManosYTodasCuadran) {
  const CorpusSintetico corpus(2024, 12000);
  CarpetaTemporal carpeta;
  auto rutas = escribir_corpus(corpus, carpeta.ruta());
  ASSERT_TRUE(rutas.ok()) << rutas.error();

  EmisorProgreso emisor([](const Progreso&) {});
  const ResultadoLectura leido = leer_historiales(*rutas, emisor);

  for (const auto& e : leido.errores) ADD_FAILURE() << e.ruta.filename() << ": " << e.mensaje;
  for (const auto& d : leido.descuadres) {
    ADD_FAILURE() << d.ruta.filename() << ": mano " << d.id_mano << " no cuadra (codigo "
                  << d.descuadres[0].codigo << ")";
  }
  EXPECT_EQ(leido.manos.size(), corpus.manos());
  EXPECT_EQ(leido.repetidas, 0u);
  ASSERT_EQ(leido.archivo_de_mano.size(), leido.manos.size());

  // Each hand comes from its file's room, sits at its file's table kind, and has the hero.
  std::vector<std::uint64_t> por_archivo(corpus.archivos().size(), 0);
  std::vector<std::int64_t> neto_heroe(corpus.archivos().size(), 0);
  std::vector<std::vector<std::int64_t>> ciegas(corpus.archivos().size());
  for (std::size_t k = 0; k < leido.manos.size(); ++k) {
    const Mano& mano = leido.manos[k];
    const ArchivoSintetico& archivo = corpus.archivos()[leido.archivo_de_mano[k]];
    ++por_archivo[leido.archivo_de_mano[k]];
    ciegas[leido.archivo_de_mano[k]].push_back(mano.bb);
    EXPECT_EQ(mano.sala, sala_de(archivo.formato)) << archivo.nombre;
    EXPECT_EQ(mano.torneo, archivo.torneo) << archivo.nombre;
    EXPECT_EQ(mano.max_jugadores, archivo.max_jugadores) << archivo.nombre;
    EXPECT_TRUE(mano.heroe.has_value()) << archivo.nombre << ": mano " << mano.id_mano;
    if (mano.heroe) {
      const std::size_t h = *mano.heroe;
      neto_heroe[leido.archivo_de_mano[k]] += mano.ganado[h] + mano.devuelto[h] - mano.aportado[h];
    }
    EXPECT_GE(mano.jugadores.size(), 2u);
    EXPECT_LE(mano.jugadores.size(), archivo.max_jugadores);
  }
  std::size_t torneos_xml = 0;
  for (std::size_t k = 0; k < corpus.archivos().size(); ++k) {
    const ArchivoSintetico& archivo = corpus.archivos()[k];
    EXPECT_EQ(por_archivo[k], archivo.manos) << archivo.nombre;
    // A tournament's chips come from its field (180 entrants of 1,500 chips, in hundredths): its hero
    // cannot win more than all of them.
    if (archivo.torneo) {
      EXPECT_LT(neto_heroe[k], 180 * 150000) << archivo.nombre;
      // A long session plays through the blind levels rather than sitting at the top one, where stacks
      // are a few big blinds and nearly every hand is an all-in.
      const std::int64_t mayor = *std::max_element(ciegas[k].begin(), ciegas[k].end());
      EXPECT_LE(std::count(ciegas[k].begin(), ciegas[k].end(), mayor) * 4, std::ssize(ciegas[k]))
          << archivo.nombre;
    }
    torneos_xml += archivo.torneo && archivo.formato == FormatoHistorial::ipoker_xml;
  }
  // An iPoker tournament session carries the owner's result.
  EXPECT_EQ(leido.resumenes.size(), torneos_xml);
}

}  // namespace
}  // namespace talvex
