/*
 * Checks the folder listing against real trees that each test builds in its own temporary folder.
 * The tests cover which names count, the order and form of the paths, the metadata, how links are
 * followed and which errors come back. Each successful listing is asserted before its value is
 * used, and most are then compared as paths relative to the listed folder.
 */
#include "core/lectores/listado.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pruebas/carpeta_temporal.h"

namespace talvex {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The listed paths relative to the folder, for comparison.
std::vector<std::string> relativas(const std::vector<ArchivoHistorial>& lista, const fs::path& base) {
  // The relative path is worked out from the text alone, without resolving links, so a file
  // reached through a link keeps the link's name.
  std::vector<std::string> rutas;
  for (const auto& archivo : lista) rutas.push_back(archivo.ruta.lexically_relative(base).string());
  return rutas;
}

TEST(ListarHistoriales, ExtensionesSinDistinguirMayusculas) {
  CarpetaTemporal t;
  // The names from "f.txt.bak" on must be refused: only the part after the last dot counts, and it
  // must be exactly three characters long, so "k.txtx" and "i." fail.
  for (const char* nombre : {"a.txt", "b.TXT", "c.Txt", "d.XML", "e.xml", "f.txt.bak", "g.xml~", ".txt", "h",
                             "i.", "j.csv", "k.txtx"}) {
    t.escribir(nombre, "x");
  }
  // A folder is entered whatever its name and is not listed itself, even when it ends in ".txt".
  fs::create_directory(t.ruta() / "carpeta.txt");
  t.escribir("carpeta.txt/dentro.txt", "x");

  auto lista = listar_historiales(t.ruta());
  ASSERT_TRUE(lista.ok()) << lista.error();
  EXPECT_THAT(relativas(*lista, t.ruta()),
              ElementsAre("a.txt", "b.TXT", "c.Txt", "carpeta.txt/dentro.txt", "d.XML", "e.xml"));
}

TEST(ListarHistoriales, OrdenPorComponentesNoPorTexto) {
  CarpetaTemporal t;
  // Compared as plain text, "a-b.txt" would come before "a/z.txt", because '-' sorts below '/'. By
  // components, "a" is a prefix of "a-b.txt", so everything inside folder "a" comes first.
  t.escribir("a-b.txt", "x");
  t.escribir("a/z.txt", "x");
  t.escribir("a/b/y.txt", "x");
  t.escribir("B.txt", "x");
  // A UTF-8 letter whose bytes compare as unsigned, so it sorts after the ASCII names.
  t.escribir("\xc3\xa9.txt", "x");

  auto lista = listar_historiales(t.ruta());
  ASSERT_TRUE(lista.ok()) << lista.error();
  EXPECT_THAT(relativas(*lista, t.ruta()),
              ElementsAre("B.txt", "a/b/y.txt", "a/z.txt", "a-b.txt", "\xc3\xa9.txt"));
}

TEST(ListarHistoriales, RutaFormadaConLaCarpetaDada) {
  CarpetaTemporal t;
  t.escribir("sub/m.txt", "x");
  // Joining with an empty path adds a trailing separator, which must not alter the paths built
  // from it.
  auto lista = listar_historiales(t.ruta() / "sub" / "");
  ASSERT_TRUE(lista.ok()) << lista.error();
  ASSERT_EQ(lista->size(), 1u);
  EXPECT_EQ((*lista)[0].ruta, t.ruta() / "sub" / "m.txt");
}

TEST(ListarHistoriales, CarpetasVaciasOSinHistoriales) {
  CarpetaTemporal t;
  // Finding nothing is a success with an empty list, not a failure.
  fs::create_directories(t.ruta() / "vacia" / "mas");
  t.escribir("otros/notas.doc", "x");
  auto lista = listar_historiales(t.ruta());
  ASSERT_TRUE(lista.ok()) << lista.error();
  EXPECT_THAT(*lista, IsEmpty());
}

TEST(ListarHistoriales, TamanoYFechaDeEscritura) {
  CarpetaTemporal t;
  const auto archivo = t.escribir("m.txt", "12345");
  // The access time comes first and the write time second, so a mix-up would give 1000. The 999999
  // microseconds show that the fraction is dropped: rounding to nearest would give 1700000001.
  const timeval tiempos[2] = {{1000, 0}, {1700000000, 999999}};
  ASSERT_EQ(utimes(archivo.c_str(), tiempos), 0);

  auto lista = listar_historiales(t.ruta());
  ASSERT_TRUE(lista.ok()) << lista.error();
  ASSERT_EQ(lista->size(), 1u);
  EXPECT_EQ((*lista)[0].metadatos.tamano, 5u);
  EXPECT_EQ((*lista)[0].metadatos.modificado, 1700000000);
}

TEST(ListarHistoriales, EnlacesSeSiguenYLosRotosSeSaltan) {
  CarpetaTemporal t;
  t.escribir("real/r.txt", "123");
  // Seven bytes against three in "r.txt", so the size check below can tell the two files apart.
  t.escribir("fuera/f.txt", "1234567");
  fs::create_directory_symlink(t.ruta() / "fuera", t.ruta() / "real" / "enlace");
  fs::create_symlink(t.ruta() / "fuera" / "f.txt", t.ruta() / "real" / "archivo.txt");
  fs::create_symlink(t.ruta() / "no-existe.txt", t.ruta() / "real" / "roto.txt");

  auto lista = listar_historiales(t.ruta() / "real");
  ASSERT_TRUE(lista.ok()) << lista.error();
  EXPECT_THAT(relativas(*lista, t.ruta() / "real"), ElementsAre("archivo.txt", "enlace/f.txt", "r.txt"));
  // A link gives the metadata of its target.
  EXPECT_EQ((*lista)[0].metadatos.tamano, 7u);
}

TEST(ListarHistoriales, UnBucleDeEnlacesTermina) {
  CarpetaTemporal t;
  t.escribir("raiz/a.txt", "x");
  t.escribir("raiz/sub/b.txt", "x");
  // Leads back to the listed root, which is caught because the root's identity is on the chain
  // before the walk starts.
  fs::create_directory_symlink(t.ruta() / "raiz", t.ruta() / "raiz" / "sub" / "arriba");
  // The target is relative to the link's own folder, so "yo" is "sub" itself.
  fs::create_directory_symlink(".", t.ruta() / "raiz" / "sub" / "yo");
  // A folder reached twice through links that are not ancestors is listed under both paths.
  t.escribir("otra/c.txt", "x");
  // "otra" leaves the chain once "o1" has been walked, so "sub/o2" can enter it again.
  fs::create_directory_symlink(t.ruta() / "otra", t.ruta() / "raiz" / "o1");
  fs::create_directory_symlink(t.ruta() / "otra", t.ruta() / "raiz" / "sub" / "o2");

  auto lista = listar_historiales(t.ruta() / "raiz");
  ASSERT_TRUE(lista.ok()) << lista.error();
  EXPECT_THAT(relativas(*lista, t.ruta() / "raiz"),
              ElementsAre("a.txt", "o1/c.txt", "sub/b.txt", "sub/o2/c.txt"));
}

TEST(ListarHistoriales, CarpetaQueNoSePuedeAbrir) {
  CarpetaTemporal t;
  const auto archivo = t.escribir("m.txt", "x");
  auto falta = listar_historiales(t.ruta() / "no-existe");
  ASSERT_FALSE(falta.ok());
  EXPECT_EQ(falta.error(), "No such file or directory");
  // A file given as the root passes stat, and it is opendir that refuses it.
  auto no_carpeta = listar_historiales(archivo);
  ASSERT_FALSE(no_carpeta.ok());
  EXPECT_EQ(no_carpeta.error(), "Not a directory");
}

}  // namespace
}  // namespace talvex
