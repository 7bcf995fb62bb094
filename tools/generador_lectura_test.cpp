// The generated histories read back through the readers: every hand accepted, every hand balanced.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/lectores/carpeta_temporal.h"
#include "core/lectores/ipoker_xml.h"
#include "core/lectores/lote.h"
#include "core/progreso.h"
#include "tools/generador.h"

namespace talvex {
namespace {

// The formats the reader batch reads so far.
constexpr FormatoHistorial kFormatosDelLote[] = {FormatoHistorial::winamax};

std::string describir(const ErrorLectura& error) {
  return (error.id_mano ? "mano " + *error.id_mano + ", " : "") + "linea " + std::to_string(error.linea) +
         ": " + error.mensaje;
}

class LecturaDelCorpus : public testing::Test {
 protected:
  static constexpr std::uint64_t kManos = 8000;

  void SetUp() override {
    auto rutas = escribir_corpus(corpus_, carpeta_.ruta());
    ASSERT_TRUE(rutas.ok()) << rutas.error();
    rutas_ = std::move(*rutas);
  }

  const CorpusSintetico corpus_{2024, kManos};
  CarpetaTemporal carpeta_;
  std::vector<std::filesystem::path> rutas_;
};

TEST_F(LecturaDelCorpus, ElLoteLeeTodasLasManosYTodasCuadran) {
  std::vector<std::filesystem::path> rutas;
  std::uint64_t esperadas = 0;
  for (std::size_t k = 0; k < rutas_.size(); ++k) {
    const auto& archivo = corpus_.archivos()[k];
    if (std::find(std::begin(kFormatosDelLote), std::end(kFormatosDelLote), archivo.formato) ==
        std::end(kFormatosDelLote)) {
      continue;
    }
    rutas.push_back(rutas_[k]);
    esperadas += archivo.manos;
  }
  ASSERT_GT(esperadas, 0u);
  EmisorProgreso emisor([](const Progreso&) {});
  const ResultadoLectura leido = leer_historiales(rutas, emisor);
  for (const auto& e : leido.errores) ADD_FAILURE() << e.ruta.filename() << ": " << e.mensaje;
  for (const auto& d : leido.descuadres) {
    ADD_FAILURE() << d.ruta.filename() << ": mano " << d.id_mano << " no cuadra (codigo "
                  << d.descuadres[0].codigo << ")";
  }
  EXPECT_EQ(leido.manos.size(), esperadas);
  EXPECT_EQ(leido.repetidas, 0u);
}

TEST_F(LecturaDelCorpus, LasSesionesXmlDeIpokerSeLeenEnteras) {
  std::uint64_t leidas = 0, esperadas = 0, resumenes = 0, torneos = 0;
  for (std::size_t k = 0; k < rutas_.size(); ++k) {
    const auto& archivo = corpus_.archivos()[k];
    if (archivo.formato != FormatoHistorial::ipoker_xml) continue;
    esperadas += archivo.manos;
    torneos += archivo.torneo;
    std::ifstream f(rutas_[k], std::ios::binary);
    std::stringstream texto;
    texto << f.rdbuf();
    const SesionIpoker sesion = leer_sesion_ipoker_xml(texto.str());
    resumenes += sesion.resumen.has_value();
    for (const auto& r : sesion.manos) {
      if (const auto* e = std::get_if<ErrorLectura>(&r)) {
        ADD_FAILURE() << archivo.nombre << ": " << describir(*e);
        continue;
      }
      const Mano& mano = std::get<Mano>(r);
      ++leidas;
      EXPECT_TRUE(comprobar_bote(mano).empty()) << archivo.nombre << ": mano " << mano.id_mano;
      EXPECT_TRUE(mano.heroe.has_value()) << archivo.nombre << ": mano " << mano.id_mano;
    }
  }
  EXPECT_GT(esperadas, 0u);
  EXPECT_EQ(leidas, esperadas);
  EXPECT_EQ(resumenes, torneos);
}

}  // namespace
}  // namespace talvex
