/*
 * Runs the reading command as a separate process on a private copy of sample histories and checks
 * what it prints and its exit code. The helper changes into the copy's folder first, so the paths
 * in the output are relative and can be compared with fixed text. Both output streams arrive as
 * one text, which the tests compare whole or split into lines, the last being the counts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pruebas/carpeta_temporal.h"

namespace talvex {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// If the pipe cannot be opened the code stays 0, but the text is empty, so the comparisons of the
// output still fail.
struct SalidaLeer {
  std::string texto;
  int codigo = 0;
};

// Runs `talvex-dev leer` with `argumentos` inside `carpeta`, so that the paths it prints are relative.
SalidaLeer leer(const fs::path& carpeta, const std::string& argumentos) {
  // The arguments are left unquoted so that the shell splits them into words. The tool's path has
  // to hold after the change of folder, so it cannot be relative to the tests' own.
  const std::string orden = "cd '" + carpeta.string() + "' && '" TALVEX_DEV "' leer " + argumentos + " 2>&1";
  SalidaLeer salida;
  FILE* tuberia = popen(orden.c_str(), "r");
  if (tuberia == nullptr) return salida;
  char trozo[4096];
  while (const std::size_t n = std::fread(trozo, 1, sizeof trozo, tuberia)) salida.texto.append(trozo, n);
  // pclose waits for the process and returns its wait status, from which the exit code is taken.
  // It comes after the pipe has been read to its end.
  salida.codigo = WEXITSTATUS(pclose(tuberia));
  return salida;
}

std::vector<std::string> lineas(const std::string& texto) {
  std::vector<std::string> resultado;
  std::istringstream entrada(texto);
  for (std::string linea; std::getline(entrada, linea);) resultado.push_back(linea);
  return resultado;
}

std::string leer_archivo(const fs::path& ruta) {
  std::ifstream archivo(ruta, std::ios::binary);
  std::stringstream texto;
  texto << archivo.rdbuf();
  return texto.str();
}

class Leer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test works on its own copy, so the link and the huge file never reach the shared test
    // data.
    fs::copy("../core/lectores/testdata/lote/historiales", t.ruta() / "historiales",
             fs::copy_options::recursive);
    // Points to a name that does not exist, which makes it a broken link.
    fs::create_symlink("falta.txt", t.ruta() / "historiales" / "roto.txt");
  }
  CarpetaTemporal t;
};

TEST_F(Leer, CarpetasYArchivosMezcladosPorElLote) {
  // Folders and files in any order; the hand of the second PokerStars file repeats the first one's; a
  // missing file and a broken link given by name cannot be read.
  const auto salida = leer(t.ruta(),
                           "historiales/anidada historiales/pokerstars.txt historiales/repetida "
                           "historiales/resumenes/pt4.txt historiales/falta.txt historiales/roto.txt "
                           "historiales/descuadrada.txt");
  // The two paths that cannot be read are part of the output and do not make the command fail.
  EXPECT_EQ(salida.codigo, 0);
  // Compares the whole output, so the order of the lines counts too.
  EXPECT_EQ(salida.texto, leer_archivo("testdata/leer_esperado.jsonl"));
}

TEST_F(Leer, ProgresoDeLaLectura) {
  const auto salida = leer(t.ruta(), "--progreso historiales");
  const auto todas = lineas(salida.texto);
  std::vector<std::string> progreso;
  for (const auto& linea : todas) {
    if (linea.starts_with("{\"fase\"")) progreso.push_back(linea);
  }
  // The events in between depend on the time each file takes; the first and the last are always sent.
  ASSERT_GE(progreso.size(), 2u);
  EXPECT_EQ(progreso.front(), R"({"fase":"lectura","hechos":0,"total":19})");
  EXPECT_EQ(progreso.back(), R"({"fase":"lectura","hechos":19,"total":19})");
  // No file is unreadable here although the broken link lies in the folder: listing a folder
  // leaves it out, and it is tried only when given by name.
  EXPECT_EQ(
      todas.back(),
      R"({"archivos":19,"manos":10,"resumenes":3,"errores":15,"ilegibles":0,"descuadres":1,"repetidas":1,)"
      R"("otrosJuegos":7,"sinTerminar":2,"noJugadas":1})");
}

TEST_F(Leer, UnArchivoEnormeEsIlegibleYElRestoSeLee) {
  // An empty file stretched to 1 TiB, which exceeds the reader's size limit without writing that
  // much data.
  fs::resize_file(t.escribir("historiales/enorme.txt", ""), std::uintmax_t{1} << 40);
  const auto salida = leer(t.ruta(), "historiales");
  EXPECT_EQ(salida.codigo, 0);
  const auto todas = lineas(salida.texto);
  EXPECT_THAT(todas, ::testing::IsSupersetOf({R"({"archivo":"historiales/enorme.txt",)"
                                              R"("error":"no se puede leer: archivo demasiado grande",)"
                                              R"("clase":"ilegible"})",
                                              R"({"ilegible":"historiales/enorme.txt"})"}));
  // Against the counts of the plain folder only three numbers move: files from 19 to 20, errors
  // from 15 to 16 and unreadable files from 0 to 1.
  EXPECT_EQ(
      todas.back(),
      R"({"archivos":20,"manos":10,"resumenes":3,"errores":16,"ilegibles":1,"descuadres":1,"repetidas":1,)"
      R"("otrosJuegos":7,"sinTerminar":2,"noJugadas":1})");
}

TEST_F(Leer, SinArchivosNiCarpetas) {
  const auto sin_argumentos = leer(t.ruta(), "");
  EXPECT_EQ(sin_argumentos.codigo, 2);
  EXPECT_THAT(lineas(sin_argumentos.texto),
              ElementsAre("uso: talvex-dev leer [--progreso] ARCHIVO|CARPETA..."));
}

}  // namespace
}  // namespace talvex
