#include "engine/importacion/informe_importacion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/importacion/importacion.h"
#include "engine/importacion/prueba_importacion.h"
#include "pruebas/base_memoria.h"
#include "pruebas/carpeta_temporal.h"

namespace talvex {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;

Resultado<std::vector<Fila>> filas_de_asientos(const Mano& m) {
  return std::vector<Fila>(m.jugadores.size());
}

// A hand that is read but fails at its flop, line 14 of its text.
std::string mano_rota(int numero) {
  std::string mano = prueba::mano_ipoker(numero);
  mano.replace(mano.find("Ciro: Check"), 11, "Ciro: Dances");
  return mano;
}

std::string mano_omaha(int numero) {
  std::string mano = prueba::mano_ipoker(numero);
  mano.replace(mano.find("Hold'em NL"), 10, "Omaha PL");
  return mano;
}

// What a player's folder holds after years: his hands, hands of other games, hands that fail (more than
// the summary's ten), a hand that does not add up, a file of another room, one that cannot be read, files
// still being written, a tournament summary that fails and a game nobody played. Each counts apart; every
// failure and every game left unfinished is listed under its file.
TEST(InformeImportacion, CadaCosaAparteYCadaFalloBajoSuArchivo) {
  CarpetaTemporal t;
  std::string buenas, omaha, rotas;
  for (int n = 1; n <= 3; ++n) buenas += prueba::mano_ipoker(n);
  for (int n = 11; n <= 14; ++n) omaha += mano_omaha(n);
  for (int n = 21; n <= 32; ++n) rotas += mano_rota(n);
  const std::string cortada = prueba::mano_ipoker(51) + prueba::mano_ipoker(52).substr(0, 200);
  t.escribir("a-buenas.txt", buenas);
  std::filesystem::copy("testdata/importacion/ps_descuadrada.txt", t.ruta() / "a-descuadrada.txt");
  t.escribir("b-omaha.txt", omaha);
  t.escribir("c-rotas.txt", rotas);
  t.escribir("d-otra-sala.txt", "Full Tilt Poker Game #33286946295: Table Adornment (6 max)\n");
  t.escribir("e-cortada.txt", cortada);
  std::filesystem::copy("../../core/lectores/testdata/lote/historiales/escribiendose/sesion.xml",
                        t.ruta() / "f-sesion.xml");
  std::filesystem::copy("../../core/lectores/testdata/lote/historiales/resumenes/winamax-sin-puesto.txt",
                        t.ruta() / "h-resumen.txt");
  std::filesystem::copy("../../core/lectores/testdata/lote/historiales/nadie-juega/sesion.xml",
                        t.ruta() / "i-nadie-juega.xml");
  auto archivos = prueba::archivos_de({t.ruta()});
  archivos.push_back({t.ruta() / "g-borrado.txt", ArchivoImportar::Registro{10, 10}});

  Estado estado("/datos", prueba::base_en_memoria(), false);
  EmisorProgreso emisor([](const Progreso&) {});
  auto hecha = importar_con_informe(estado, std::move(archivos), emisor, filas_de_asientos);
  ASSERT_TRUE(hecha.ok()) << hecha.error();
  const InformeImportacion& i = hecha->informe;
  EXPECT_EQ(i.archivos, 10u);
  // Three good ones, the session's closed game, the cut file's first hand, the game played beside the one
  // nobody played.
  EXPECT_EQ(i.nuevas, 6u);
  EXPECT_EQ(i.repetidas, 0u);
  EXPECT_EQ(i.otros_juegos, 4u);
  EXPECT_EQ(i.otras_salas, 1u);
  EXPECT_EQ(i.fallidas, 13u);
  EXPECT_EQ(i.resumenes_fallidos, 1u);
  EXPECT_EQ(i.ilegibles, 1u);
  EXPECT_EQ(i.sin_terminar, 2u);
  EXPECT_EQ(i.no_jugadas, 1u);
  EXPECT_EQ(i.fallos_omitidos, 0u);
  ASSERT_THAT(i.fallos, SizeIs(7));
  const std::string carpeta = texto_ruta(t.ruta());
  EXPECT_EQ(i.fallos[0].ruta, carpeta + "/a-descuadrada.txt");
  EXPECT_THAT(i.fallos[0].lineas, ElementsAre("mano 109681344066: el bote no cuadra"));
  EXPECT_EQ(i.fallos[1].ruta, carpeta + "/c-rotas.txt");
  ASSERT_THAT(i.fallos[1].lineas, SizeIs(12));
  EXPECT_EQ(i.fallos[1].lineas.front(), "mano 21, linea 14: accion desconocida: \u00abDances\u00bb");
  EXPECT_EQ(i.fallos[1].lineas.back(), "mano 32, linea 234: accion desconocida: \u00abDances\u00bb");
  EXPECT_EQ(i.fallos[2].ruta, carpeta + "/d-otra-sala.txt");
  EXPECT_THAT(i.fallos[2].lineas, ElementsAre("formato de historial desconocido"));
  EXPECT_EQ(i.fallos[3].ruta, carpeta + "/e-cortada.txt");
  EXPECT_THAT(i.fallos[3].lineas, ElementsAre("mano 52, linea 25: asiento sin fichas"));
  EXPECT_EQ(i.fallos[4].ruta, carpeta + "/f-sesion.xml");
  EXPECT_THAT(i.fallos[4].lineas, ElementsAre("mano 3002, linea 60: partida sin terminar"));
  EXPECT_EQ(i.fallos[5].ruta, carpeta + "/h-resumen.txt");
  EXPECT_THAT(i.fallos[5].lineas, ElementsAre("torneo 987654, linea 1: torneo sin acabar (falta el puesto)"));
  EXPECT_EQ(i.fallos[6].ruta, carpeta + "/g-borrado.txt");
  EXPECT_THAT(i.fallos[6].lineas, ElementsAre("no se puede leer: No such file or directory"));

  // The summary counts every error text but the games left for later and the game nobody played, and keeps
  // the first ten.
  const ResumenImportacion& r = hecha->resumen;
  EXPECT_EQ(r.nuevas, 6u);
  EXPECT_EQ(r.errores, 4u + 13u + 1u + 1u + 1u);
  EXPECT_THAT(r.primeros_errores, SizeIs(10));
  EXPECT_EQ(r.primeros_errores.front(), "b-omaha.txt: mano 11, linea 1: solo se lee Hold'em No Limit");
}

// Past the bound the report only counts, whether the lines come from one import or from the batches of one
// automatic pass; the counts always add up.
TEST(InformeImportacion, AcotadoEnLineas) {
  InformeImportacion uno;
  for (std::size_t n = 0; n < kLineasInforme - 1; ++n)
    uno.anadir_fallo("/h/a.txt", "mano " + std::to_string(n));
  uno.fallidas = kLineasInforme - 1;
  EXPECT_THAT(uno.fallos, SizeIs(1));

  InformeImportacion otro;
  otro.fallidas = 5;
  for (int n = 0; n < 5; ++n) otro.anadir_fallo("/h/b.txt", "mano b" + std::to_string(n));
  otro.fallos_omitidos = 7;
  otro.nuevas = 3;
  uno.sumar(std::move(otro));

  EXPECT_EQ(uno.fallidas, kLineasInforme + 4);
  EXPECT_EQ(uno.nuevas, 3u);
  ASSERT_THAT(uno.fallos, SizeIs(2));
  EXPECT_EQ(uno.fallos[0].lineas.size(), kLineasInforme - 1);
  EXPECT_THAT(uno.fallos[1].lineas, ElementsAre("mano b0"));
  EXPECT_EQ(uno.fallos_omitidos, 4u + 7u);
  uno.anadir_fallo("/h/a.txt", "una mas");
  EXPECT_EQ(uno.fallos_omitidos, 12u);
}

TEST(InformeImportacion, Json) {
  InformeImportacion informe;
  informe.archivos = 2;
  informe.nuevas = 1;
  informe.otros_juegos = 358;
  informe.sin_terminar = 4;
  informe.fallidas = 1;
  informe.anadir_fallo("/h/mal\xff.txt", "mano 7, linea 3: \"x\"");
  informe.fallos_omitidos = 2;
  EXPECT_EQ(
      texto_json(json_informe(informe)),
      R"({"archivos":2,"nuevas":1,"repetidas":0,"torneosNuevos":0,"otrosJuegos":358,"otrasSalas":0,)"
      R"("fallidas":1,"resumenesFallidos":0,"ilegibles":0,"sinTerminar":4,"noJugadas":0,"fallos":[{"archivo":"/h/mal)"
      "\xef\xbf\xbd"
      R"(.txt",)"
      R"("lineas":["mano 7, linea 3: \"x\""]}],"fallosOmitidos":2})");
}

}  // namespace
}  // namespace talvex
