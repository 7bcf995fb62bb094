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

// The texts of what a report lists of one file.
std::vector<std::string> textos(const ArchivoConFallos& archivo) {
  std::vector<std::string> r;
  for (const auto& linea : archivo.lineas) r.push_back(linea.texto);
  return r;
}

// What a player's folder holds after years: his hands, hands of other games, hands that fail (more than
// the summary's ten), a hand that does not add up, a file of another room, one that cannot be read, files
// still being written, a tournament summary that fails, one that is stored without the finishers whose
// place PokerTracker 4 did not know, and a game nobody played. Each counts apart, and every count leads to
// its lines under their file.
TEST(InformeImportacion, CadaCosaAparteYCadaCuentaBajoSuArchivo) {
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
  std::filesystem::copy("testdata/pt4_premios_sin_puesto/resumen.txt", t.ruta() / "j-pt4.txt");
  auto archivos = prueba::archivos_de({t.ruta()});
  archivos.push_back({t.ruta() / "g-borrado.txt", ArchivoImportar::Registro{10, 10}});

  Estado estado("/datos", prueba::base_en_memoria(), false);
  EmisorProgreso emisor([](const Progreso&) {});
  auto hecha = importar_con_informe(estado, std::move(archivos), emisor, filas_de_asientos);
  ASSERT_TRUE(hecha.ok()) << hecha.error();
  const InformeImportacion& i = hecha->informe;
  EXPECT_EQ(i.archivos, 11u);
  // Three good ones, the session's closed game, the cut file's first hand, the game played beside the one
  // nobody played.
  EXPECT_EQ(i.nuevas, 6u);
  EXPECT_EQ(i.repetidas, 0u);
  EXPECT_EQ(i.torneos_nuevos, 1u);
  EXPECT_EQ(i.otros_juegos, 4u);
  EXPECT_EQ(i.otras_salas, 1u);
  EXPECT_EQ(i.fallidas, 13u);
  // The Winamax summary is refused; the PokerTracker 4 one is stored, seven of its lines left out.
  EXPECT_EQ(i.resumenes_fallidos, 1u);
  EXPECT_EQ(i.jugadores_omitidos, 7u);
  EXPECT_EQ(i.resumenes_con_omitidos, 1u);
  EXPECT_EQ(i.ilegibles, 1u);
  EXPECT_EQ(i.sin_terminar, 2u);
  EXPECT_EQ(i.no_jugadas, 1u);
  EXPECT_EQ(i.fallos_omitidos, 0u);
  const std::string carpeta = texto_ruta(t.ruta());
  std::vector<std::string> rutas;
  for (const auto& archivo : i.fallos) rutas.push_back(archivo.ruta);
  EXPECT_THAT(rutas,
              ElementsAre(carpeta + "/a-descuadrada.txt", carpeta + "/b-omaha.txt", carpeta + "/c-rotas.txt",
                          carpeta + "/d-otra-sala.txt", carpeta + "/e-cortada.txt", carpeta + "/f-sesion.xml",
                          carpeta + "/h-resumen.txt", carpeta + "/i-nadie-juega.xml", carpeta + "/j-pt4.txt",
                          carpeta + "/g-borrado.txt"));
  ASSERT_THAT(i.fallos, SizeIs(10));
  EXPECT_THAT(textos(i.fallos[0]), ElementsAre("mano 109681344066: el bote no cuadra"));
  EXPECT_THAT(textos(i.fallos[1]), ElementsAre("mano 11, linea 1: solo se lee Hold'em No Limit",
                                               "mano 12, linea 21: solo se lee Hold'em No Limit",
                                               "mano 13, linea 41: solo se lee Hold'em No Limit",
                                               "mano 14, linea 61: solo se lee Hold'em No Limit"));
  ASSERT_THAT(i.fallos[2].lineas, SizeIs(12));
  EXPECT_EQ(i.fallos[2].lineas.front().texto, "mano 21, linea 14: accion desconocida: \u00abDances\u00bb");
  EXPECT_EQ(i.fallos[2].lineas.back().texto, "mano 32, linea 234: accion desconocida: \u00abDances\u00bb");
  EXPECT_THAT(textos(i.fallos[3]), ElementsAre("formato de historial desconocido"));
  EXPECT_THAT(textos(i.fallos[4]), ElementsAre("mano 52, linea 25: asiento sin fichas"));
  EXPECT_THAT(textos(i.fallos[5]), ElementsAre("mano 3002, linea 60: partida sin terminar"));
  EXPECT_THAT(textos(i.fallos[6]),
              ElementsAre("torneo 987654, linea 1: torneo sin acabar (falta el puesto)"));
  EXPECT_THAT(textos(i.fallos[7]), ElementsAre("mano 4001, linea 10: menos de dos jugadores"));
  ASSERT_THAT(i.fallos[8].lineas, SizeIs(7));
  EXPECT_EQ(i.fallos[8].lineas.front().texto,
            "torneo 3100000180, linea 15: premio sin puesto (jugador omitido)");
  EXPECT_EQ(i.fallos[8].lineas.back().texto,
            "torneo 3100000180, linea 23: premio sin puesto (jugador omitido)");
  EXPECT_THAT(textos(i.fallos[9]), ElementsAre("no se puede leer: No such file or directory"));
  // Only hands of other games and games nobody played are lines of no loss.
  for (const auto& archivo : i.fallos) {
    const bool de_aviso =
        archivo.ruta.ends_with("b-omaha.txt") || archivo.ruta.ends_with("i-nadie-juega.xml");
    for (const auto& linea : archivo.lineas) EXPECT_EQ(linea.aviso, de_aviso) << linea.texto;
  }

  // The summary counts every error text but the games left for later and the game nobody played, and keeps
  // the first ten.
  const ResumenImportacion& r = hecha->resumen;
  EXPECT_EQ(r.nuevas, 6u);
  EXPECT_EQ(r.errores, 4u + 13u + 1u + 1u + 1u + 7u);
  EXPECT_THAT(r.primeros_errores, SizeIs(10));
  EXPECT_EQ(r.primeros_errores.front(), "b-omaha.txt: mano 11, linea 1: solo se lee Hold'em No Limit");
}

// Two PokerTracker 4 summaries, each with finishers left out, are two summaries, whether they come in one
// slice or in two; a summary refused whole is no summary with finishers left out.
TEST(InformeImportacion, JugadoresOmitidosPorResumen) {
  CarpetaTemporal t;
  std::filesystem::copy("testdata/pt4_premios_sin_puesto/resumen.txt", t.ruta() / "a.txt");
  std::string otro = t.leer("a.txt");
  otro.replace(otro.find("3100000180"), 10, "3100000181");
  t.escribir("b.txt", otro);
  t.escribir("c.txt",
             "PokerTracker 4 Tournament Summary\nTournament #: 5\nPlace: 0, Player: A, Won: 1\nBuyin: $x\n");
  // One slice, then a slice a file.
  LimitesTanda cada_archivo;
  cada_archivo.bytes = 1;
  for (const LimitesTanda& limites : {LimitesTanda{}, cada_archivo}) {
    SCOPED_TRACE(limites.bytes);
    Estado estado("/datos", prueba::base_en_memoria(), false);
    EmisorProgreso emisor([](const Progreso&) {});
    auto hecha =
        importar_con_informe(estado, prueba::archivos_de({t.ruta()}), emisor, filas_de_asientos, {}, limites);
    ASSERT_TRUE(hecha.ok()) << hecha.error();
    const InformeImportacion& i = hecha->informe;
    EXPECT_EQ(i.torneos_nuevos, 2u);
    EXPECT_EQ(i.jugadores_omitidos, 14u);
    EXPECT_EQ(i.resumenes_con_omitidos, 2u);
    EXPECT_EQ(i.resumenes_fallidos, 1u);
    ASSERT_THAT(i.fallos, SizeIs(3));
    EXPECT_THAT(i.fallos[0].lineas, SizeIs(7));
    EXPECT_THAT(i.fallos[1].lineas, SizeIs(7));
    EXPECT_THAT(textos(i.fallos[2]), ElementsAre("torneo 5, linea 4: importe no valido"));
  }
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
  EXPECT_THAT(textos(uno.fallos[1]), ElementsAre("mano b0"));
  EXPECT_EQ(uno.fallos_omitidos, 4u + 7u);
  uno.anadir_fallo("/h/a.txt", "una mas");
  EXPECT_EQ(uno.fallos_omitidos, 12u);
}

// Lines of no loss take at most kLineasAviso of the list: the failures after a folder of Omaha sessions are
// still listed, in file order, also when the lines come from the batches of one automatic pass. Past the
// whole list nothing more is listed.
TEST(InformeImportacion, LasLineasSinPerdidaDejanSitioALosFallos) {
  for (const bool por_lotes : {false, true}) {
    SCOPED_TRACE(por_lotes);
    InformeImportacion uno;
    InformeImportacion lote;
    InformeImportacion& omaha = por_lotes ? lote : uno;
    for (std::size_t n = 0; n < kLineasInforme; ++n)
      omaha.anadir_aviso("/h/omaha.txt", "mano " + std::to_string(n));
    if (por_lotes) uno.sumar(std::move(lote));
    uno.anadir_fallo("/h/rotas.txt", "mano r");
    uno.anadir_aviso("/h/nadie.xml", "mano n");

    ASSERT_THAT(uno.fallos, SizeIs(2));
    EXPECT_EQ(uno.fallos[0].lineas.size(), kLineasAviso);
    EXPECT_EQ(uno.fallos[1].ruta, "/h/rotas.txt");
    EXPECT_THAT(textos(uno.fallos[1]), ElementsAre("mano r"));
    EXPECT_EQ(uno.fallos_omitidos, kLineasInforme - kLineasAviso + 1);
  }

  InformeImportacion lleno;
  for (std::size_t n = 0; n < kLineasInforme; ++n)
    lleno.anadir_fallo("/h/rotas.txt", "mano " + std::to_string(n));
  lleno.anadir_fallo("/h/rotas.txt", "fuera");
  lleno.anadir_aviso("/h/omaha.txt", "fuera");
  EXPECT_THAT(lleno.fallos, SizeIs(1));
  EXPECT_EQ(lleno.fallos_omitidos, 2u);
}

TEST(InformeImportacion, Json) {
  InformeImportacion informe;
  informe.archivos = 2;
  informe.nuevas = 1;
  informe.otros_juegos = 358;
  informe.sin_terminar = 4;
  informe.fallidas = 1;
  informe.jugadores_omitidos = 7;
  informe.resumenes_con_omitidos = 1;
  informe.anadir_fallo("/h/mal\xff.txt", "mano 7, linea 3: \"x\"");
  informe.anadir_aviso("/h/mal\xff.txt", "mano 8, linea 9: solo se lee Hold'em No Limit");
  informe.fallos_omitidos = 2;
  EXPECT_EQ(
      texto_json(json_informe(informe)),
      R"({"archivos":2,"nuevas":1,"repetidas":0,"torneosNuevos":0,"otrosJuegos":358,"otrasSalas":0,)"
      R"("fallidas":1,"resumenesFallidos":0,"jugadoresOmitidos":7,"resumenesConOmitidos":1,"ilegibles":0,)"
      R"("sinTerminar":4,"noJugadas":0,"fallos":[{"archivo":"/h/mal)"
      "\xef\xbf\xbd"
      R"(.txt",)"
      R"("lineas":["mano 7, linea 3: \"x\"","mano 8, linea 9: solo se lee Hold'em No Limit"]}],"fallosOmitidos":2})");
}

}  // namespace
}  // namespace talvex
