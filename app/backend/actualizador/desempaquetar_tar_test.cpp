#include "app/backend/actualizador/desempaquetar_tar.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "app/backend/actualizador/prueba_actualizador.h"

namespace talvex::app {
namespace {

using namespace prueba_actualizador;

// Every path under `raiz`, relative, sorted; links marked with their target.
std::vector<std::string> contenido(const fs::path& raiz) {
  std::vector<std::string> rutas;
  for (const auto& e : fs::recursive_directory_iterator(raiz)) {
    std::string ruta = e.path().lexically_relative(raiz).string();
    if (e.is_symlink()) ruta += " -> " + fs::read_symlink(e.path()).string();
    rutas.push_back(ruta);
  }
  std::sort(rutas.begin(), rutas.end());
  return rutas;
}

TEST(DesempaquetarTar, ArchivosCarpetasYEnlacesInternos) {
  CarpetaTemporal bien;
  const std::string empaquetado = tar({
      archivo("talvex-tracker", "#!/bin/sh\necho 9.9.9\n", 04755),
      carpeta("lib/"),
      archivo("lib/libduckdb.so.1", std::string(1500, 'x')),
      enlace("lib/libduckdb.so", "libduckdb.so.1"),
      enlace("./paginas/css/leeme", "../../lib/./libduckdb.so.1"),
      enlace("duckdb", "lib/libduckdb.so"),
      archivo("vacio", ""),
  });
  const auto desempaquetado = desempaquetar_tar(empaquetado, bien.ruta());
  ASSERT_TRUE(desempaquetado.ok()) << desempaquetado.error();
  EXPECT_EQ(contenido(bien.ruta()),
            (std::vector<std::string>{"duckdb -> lib/libduckdb.so", "lib",
                                      "lib/libduckdb.so -> libduckdb.so.1", "lib/libduckdb.so.1", "paginas",
                                      "paginas/css", "paginas/css/leeme -> ../../lib/./libduckdb.so.1",
                                      "talvex-tracker", "vacio"}));
  // A link may end on another link of the archive: each was checked on its own.
  EXPECT_EQ(leer(bien.ruta() / "duckdb"), std::string(1500, 'x'));
  EXPECT_EQ(leer(bien.ruta() / "lib/libduckdb.so.1"), std::string(1500, 'x'));
  EXPECT_EQ(leer(bien.ruta() / "paginas/css/leeme"), std::string(1500, 'x'));
  struct stat datos {};
  ASSERT_EQ(::stat((bien.ruta() / "talvex-tracker").c_str(), &datos), 0);
  EXPECT_EQ(datos.st_mode & 07777, 0755u);  // executable, the set-id bit dropped
}

TEST(DesempaquetarTar, NingunMiembroSaleDeLaCarpeta) {
  struct Caso {
    const char* nombre;
    std::vector<Miembro> miembros;
  };
  const Caso casos[] = {
      {"ruta absoluta", {archivo("/tmp/talvex-fuera", "x")}},
      {"dos puntos", {archivo("../fuera", "x")}},
      {"dos puntos dentro", {archivo("a/../../fuera", "x")}},
      {"enlace absoluto", {enlace("a", "/etc")}},
      {"enlace que sube", {enlace("d/a", "../../fuera")}},
      {"escribir a traves de un enlace", {enlace("a", "."), archivo("a/b", "x")}},
      {"reemplazar un enlace por un archivo", {enlace("a", "b"), archivo("a", "x")}},
      {"enlace duro", {archivo("b", "x"), enlace("a", "b", '1')}},
      {"dispositivo", {enlace("null", "", '3')}},
      {"fifo", {enlace("tuberia", "", '6')}},
      {"nombre vacio", {archivo("", "x")}},
      {"solo un punto", {archivo(".", "x")}},
      // Lexically inside, but each climbs through "y", which is the root itself.
      {"sube a traves de otro enlace", {enlace("y", "."), enlace("z", "y/..")}},
      {"cadena de enlaces", {enlace("y", "."), enlace("w", "y/y/y/../../..")}},
      {"el enlace del camino llega despues", {enlace("z", "y/.."), enlace("y", ".")}},
      {"enlace en una carpeta", {carpeta("d/"), enlace("d/y", ".."), enlace("d/z", "y/../..")}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    CarpetaTemporal padre;
    const fs::path destino = padre.ruta() / "nueva";
    fs::create_directory(destino);
    const auto r = desempaquetar_tar(tar(caso.miembros), destino);
    EXPECT_FALSE(r.ok());
    // Nothing beside the folder, and nothing reached through a link.
    EXPECT_EQ(contenido(padre.ruta()).front(), "nueva");
    EXPECT_FALSE(fs::exists(padre.ruta() / "fuera"));
    EXPECT_FALSE(fs::exists("/tmp/talvex-fuera"));
  }
}

// Whether a member runs is all that is taken from the archive's mode; folders are 0755 whatever the
// archive and the umask say.
TEST(DesempaquetarTar, LosModosDeLosMiembros) {
  const std::pair<unsigned, unsigned> casos[] = {
      {06777, 0755}, {04755, 0755}, {0700, 0755}, {0001, 0755}, {0666, 0644}, {0600, 0644}, {0, 0644},
  };
  const mode_t anterior = ::umask(077);
  for (const auto& [en_el_archivo, instalado] : casos) {
    SCOPED_TRACE(testing::Message() << std::oct << en_el_archivo);
    CarpetaTemporal tmp;
    Miembro oculta = carpeta("d/");
    oculta.modo = 0700;
    ASSERT_TRUE(
        desempaquetar_tar(tar({oculta, archivo("d/a", "x", en_el_archivo), archivo("e/b", "y")}), tmp.ruta())
            .ok());
    struct stat datos {};
    ASSERT_EQ(::lstat((tmp.ruta() / "d/a").c_str(), &datos), 0);
    EXPECT_EQ(datos.st_mode & 07777, instalado);
    for (const char* nombre : {"d", "e"}) {
      ASSERT_EQ(::lstat((tmp.ruta() / nombre).c_str(), &datos), 0);
      EXPECT_EQ(datos.st_mode & 07777, 0755u) << nombre;
    }
  }
  ::umask(anterior);
}

TEST(DesempaquetarTar, ArchivosDanados) {
  const std::string bueno = tar({archivo("a", std::string(700, 'a'))});
  std::string suma = bueno;
  suma[0] = 'b';  // the checksum no longer matches
  std::string magia = bueno;
  magia[257] = 'X';
  const std::pair<const char*, std::string> casos[] = {
      {"vacio", ""},
      {"cortado en la cabecera", bueno.substr(0, 300)},
      {"cortado en los datos", bueno.substr(0, 512 + 600)},
      {"sin bloques de fin", bueno.substr(0, 512 + 1024)},
      {"suma", suma},
      {"no es ustar", magia},
  };
  for (const auto& [nombre, empaquetado] : casos) {
    SCOPED_TRACE(nombre);
    CarpetaTemporal tmp;
    EXPECT_FALSE(desempaquetar_tar(empaquetado, tmp.ruta()).ok());
  }
}

}  // namespace
}  // namespace talvex::app
