// The slices of an import read ahead: the same slices and the same "lectura" events as read when asked
// for, the events of a slice read ahead given out only when the import asks for it.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <vector>

#include "engine/importacion/lectura_adelantada.h"
#include "engine/importacion/prueba_importacion.h"
#include "pruebas/carpeta_temporal.h"

namespace talvex {
namespace {

// A slice as the import sees it: its files and its hands' numbers.
std::string texto_tanda(const ResultadoLectura& t) {
  std::string texto = std::to_string(t.archivos) + ":";
  for (const Mano& m : t.manos) texto += " " + m.id_mano;
  return texto;
}

std::string texto_evento(const Progreso& p) {
  return std::string(p.fase) + " " + std::to_string(p.hechos) + "/" + std::to_string(p.total);
}

// Every event, unthinned (the clock moves 100 ms a call).
EmisorProgreso emisor_de(std::vector<std::string>& eventos) {
  return EmisorProgreso(
      [&eventos](const Progreso& p) { eventos.push_back(texto_evento(p)); },
      [ahora = EmisorProgreso::Instante{}]() mutable { return ahora += std::chrono::milliseconds{100}; });
}

TEST(LecturaAdelantada, LasPartesYSusEventosDeLaLecturaSinAdelantar) {
  CarpetaTemporal dir;
  std::vector<std::filesystem::path> rutas;
  for (int f = 0; f < 4; ++f) {
    std::string texto;
    for (int m = 1; m <= 2 + f; ++m) texto += prueba::mano_ipoker(f * 10 + m);
    rutas.push_back(dir.escribir("mesa" + std::to_string(f) + ".txt", texto));
  }
  const LimitesTanda limites{5, std::numeric_limits<std::uint64_t>::max()};

  std::vector<std::string> esperados;
  std::vector<std::string> tandas_esperadas;
  {
    EmisorProgreso emisor = emisor_de(esperados);
    LecturaPorTandas lectura(rutas, emisor);
    do {
      const ResultadoLectura t = lectura.siguiente_tanda(limites);
      tandas_esperadas.push_back(texto_tanda(t));
      esperados.push_back("tanda");
    } while (!lectura.terminada());
  }
  ASSERT_EQ(tandas_esperadas.size(), 3u);

  for (const bool adelantar : {false, true}) {
    SCOPED_TRACE(adelantar ? "adelantada" : "al pedirla");
    std::vector<std::string> eventos;
    std::vector<std::string> tandas;
    EmisorProgreso emisor = emisor_de(eventos);
    LecturaAdelantada lectura(rutas, emisor, limites);
    do {
      const ResultadoLectura t = lectura.siguiente();
      tandas.push_back(texto_tanda(t));
      eventos.push_back("tanda");
      if (adelantar) {
        const std::size_t antes = eventos.size();
        lectura.adelantar();
        lectura.adelantar();
        EXPECT_EQ(eventos.size(), antes)
            << "the events of a slice read ahead wait for the import to ask for it";
      }
    } while (!lectura.terminada());
    EXPECT_EQ(tandas, tandas_esperadas);
    EXPECT_EQ(eventos, esperados);
  }
}

}  // namespace
}  // namespace talvex
