// A database fed by many small imports, each a run of its own that opens and closes the file, grows with
// its hands, not with the number of imports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analisis/calculo_filas.h"
#include "engine/bd/abrir_base.h"
#include "engine/importacion/importacion.h"
#include "engine/importacion/prueba_importacion.h"
#include "pruebas/base_memoria.h"
#include "pruebas/carpeta_temporal.h"

namespace talvex {
namespace {

using prueba::mano_ipoker;

constexpr int kImportaciones = 12;
constexpr std::uint64_t kHolgura = 8ull << 20;

// One run: opens the file as the program does, imports the files and closes it.
void importar_en_una_pasada(const std::filesystem::path& base,
                            const std::vector<std::filesystem::path>& rutas) {
  auto abierta = abrir_base(base);
  ASSERT_TRUE(abierta.ok()) << abierta.error();
  Estado estado(base.parent_path(), std::move(abierta->conexion), abierta->reiniciada);
  std::vector<ArchivoImportar> archivos;
  for (const auto& ruta : rutas) archivos.push_back({ruta, ArchivoImportar::Registro{1, 1}});
  EmisorProgreso emisor([](const Progreso&) {});
  auto resumen = importar_archivos(estado, std::move(archivos), emisor, calcular_filas_mano);
  ASSERT_TRUE(resumen.ok()) << resumen.error();
}

std::string manos_guardadas(const std::filesystem::path& base) {
  auto abierta = abrir_base(base);
  EXPECT_TRUE(abierta.ok());
  return prueba::filas(abierta->conexion, "SELECT count(*) FROM hands").at(0);
}

TEST(CrecimientoBase, MuchasImportacionesPequenasOcupanComoUnaDeLasMismasManos) {
  struct Caso {
    const char* nombre;
    bool mismo_archivo;  // a watched table's file, written a hand at a time and imported after each
  } casos[] = {{"un archivo por importacion", false}, {"un archivo que crece", true}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    CarpetaTemporal carpeta;
    const auto poco_a_poco = carpeta.ruta() / "poco_a_poco.duckdb";
    std::vector<std::filesystem::path> archivos;
    std::string crecido;
    for (int i = 0; i < kImportaciones; ++i) {
      crecido += mano_ipoker(1000 + i);
      const auto ruta = caso.mismo_archivo ? carpeta.escribir("historial/mesa.txt", crecido)
                                           : carpeta.escribir("historial/" + std::to_string(i) + ".txt",
                                                              mano_ipoker(1000 + i));
      importar_en_una_pasada(poco_a_poco, {ruta});
      if (archivos.empty() || archivos.back() != ruta) archivos.push_back(ruta);
    }
    const auto de_una_vez = carpeta.ruta() / "de_una_vez.duckdb";
    importar_en_una_pasada(de_una_vez, archivos);

    // Measured as the last import left them, before another opening could compact them.
    const auto tamano = std::filesystem::file_size(poco_a_poco);
    const auto referencia = std::filesystem::file_size(de_una_vez);
    EXPECT_LE(tamano, 2 * referencia + kHolgura) << tamano << " contra " << referencia;
    EXPECT_EQ(manos_guardadas(poco_a_poco), std::to_string(kImportaciones));
    EXPECT_EQ(manos_guardadas(de_una_vez), std::to_string(kImportaciones));
  }
}

}  // namespace
}  // namespace talvex
