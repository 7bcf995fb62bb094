/*
 * Checks the file reader and the atomic writer against real files, links, pipes and folders inside
 * a temporary folder. The reader's tests tell apart the reasons for a refusal and check the bytes
 * returned. The writer's tests look at the inode, the mode and the names left in the folder, which
 * show how the file was replaced and not just what it holds.
 */
#include "core/archivo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "pruebas/carpeta_temporal.h"

namespace talvex {
namespace {

namespace fs = std::filesystem;

TEST(LeerArchivoRegular, ReadsUpToTheLimitAndRefusesOneByteMore) {
  CarpetaTemporal carpeta;
  const auto justo = carpeta.escribir("justo", std::string(1000, 'a'));
  const auto pasado = carpeta.escribir("pasado", std::string(1001, 'a'));

  const auto leido = leer_archivo_regular(justo, 1000);
  ASSERT_FALSE(leido.error.has_value()) << leido.error->descripcion;
  EXPECT_EQ(leido.texto, std::string(1000, 'a'));

  // One byte over is refused on the size fstat gives, before any read, so the text stays empty.
  const auto grande = leer_archivo_regular(pasado, 1000);
  ASSERT_TRUE(grande.error.has_value());
  EXPECT_EQ(grande.error->motivo, MotivoArchivo::demasiado_grande);
  EXPECT_TRUE(grande.texto.empty());
}

TEST(LeerArchivoRegular, KeepsEveryByteOfAnEmptyOrBinaryFile) {
  CarpetaTemporal carpeta;
  // The explicit length keeps the zero byte in the middle, where a plain C string would end.
  const std::string bytes("\xEF\xBB\xBF\0\r\n\xFF", 7);
  const auto leido = leer_archivo_regular(carpeta.escribir("b", bytes), 100);
  ASSERT_FALSE(leido.error.has_value());
  EXPECT_EQ(leido.texto, bytes);
  // A limit of 0 still accepts an empty file: its size is not above the limit, and the first read
  // returns 0.
  const auto vacio = leer_archivo_regular(carpeta.escribir("v", ""), 0);
  ASSERT_FALSE(vacio.error.has_value());
  EXPECT_EQ(vacio.texto, "");
}

// A pipe with no writer, a device without end and a folder are refused at once, never read.
TEST(LeerArchivoRegular, RefusesWhatIsNotARegularFileWithoutBlocking) {
  CarpetaTemporal carpeta;
  const auto tuberia = carpeta.ruta() / "tuberia";
  ASSERT_EQ(::mkfifo(tuberia.c_str(), 0600), 0);
  // /dev/zero never reaches an end, so it has to be refused by its file type and not by counting
  // bytes.
  for (const fs::path& ruta : {tuberia, fs::path("/dev/zero"), carpeta.ruta()}) {
    SCOPED_TRACE(ruta.string());
    const auto leido = leer_archivo_regular(ruta, 1 << 20);
    ASSERT_TRUE(leido.error.has_value());
    EXPECT_EQ(leido.error->motivo, MotivoArchivo::no_regular);
    EXPECT_FALSE(leido.error->descripcion.empty());
  }
}

TEST(LeerArchivoRegular, FollowsALinkOnlyWhenAsked) {
  CarpetaTemporal carpeta;
  const auto destino = carpeta.escribir("destino", "dentro");
  const auto enlace = carpeta.ruta() / "enlace";
  fs::create_symlink(destino, enlace);
  EXPECT_EQ(leer_archivo_regular(enlace, 100).texto, "dentro");
  // Refusing the link concerns the last step of the path alone; the target read by its own name
  // passes with the same flag, as the last check shows.
  const auto sin_seguir = leer_archivo_regular(enlace, 100, false);
  ASSERT_TRUE(sin_seguir.error.has_value());
  EXPECT_EQ(sin_seguir.error->motivo, MotivoArchivo::no_regular);
  EXPECT_TRUE(sin_seguir.texto.empty());
  EXPECT_EQ(leer_archivo_regular(destino, 100, false).texto, "dentro");
}

TEST(LeerArchivoRegular, TellsAMissingFileFromOneThatCannotBeOpened) {
  CarpetaTemporal carpeta;
  const auto falta = leer_archivo_regular(carpeta.ruta() / "no-esta", 10);
  ASSERT_TRUE(falta.error.has_value());
  EXPECT_EQ(falta.error->motivo, MotivoArchivo::no_existe);
  EXPECT_EQ(falta.error->descripcion, "No such file or directory");

  // A path below a regular file gives ENOTDIR, not ENOENT, so it counts as a system failure and
  // not as a missing file.
  const auto dentro = leer_archivo_regular(carpeta.escribir("archivo", "x") / "debajo", 10);
  ASSERT_TRUE(dentro.error.has_value());
  EXPECT_EQ(dentro.error->motivo, MotivoArchivo::sistema);
  EXPECT_EQ(dentro.error->descripcion, "Not a directory");
}

TEST(EscribirAtomico, ReplacesTheFileByRenameAndLeavesNoTemporary) {
  CarpetaTemporal carpeta;
  const auto destino = carpeta.escribir("doc.json", std::string(5000, 'v'));
  struct stat antes {};
  ASSERT_EQ(::stat(destino.c_str(), &antes), 0);

  ASSERT_EQ(escribir_atomico(destino, "nuevo\r\n"), std::nullopt);
  EXPECT_EQ(carpeta.leer(destino), "nuevo\r\n");
  struct stat despues {};
  ASSERT_EQ(::stat(destino.c_str(), &despues), 0);
  // The temporary exists while the old file still holds its inode, so a rename must bring a
  // different number; writing in place would keep it.
  EXPECT_NE(antes.st_ino, despues.st_ino);
  // A leftover would show here, since the temporary is made in this same folder.
  EXPECT_EQ(carpeta.nombres(), std::vector<std::string>{"doc.json"});

  ASSERT_EQ(escribir_atomico(carpeta.ruta() / "nuevo.csv", ""), std::nullopt);
  EXPECT_EQ(carpeta.leer("nuevo.csv"), "");
}

TEST(EscribirAtomico, AppliesTheModeLessTheUmask) {
  CarpetaTemporal carpeta;
  // Fixes the umask so the expected modes do not depend on the environment; it belongs to the
  // whole process, so the old one is put back after the writes.
  const mode_t mascara = ::umask(022);
  ASSERT_EQ(escribir_atomico(carpeta.ruta() / "publico", "x"), std::nullopt);
  ASSERT_EQ(escribir_atomico(carpeta.ruta() / "privado", "x", 0600), std::nullopt);
  ::umask(mascara);
  struct stat datos {};
  ASSERT_EQ(::stat((carpeta.ruta() / "publico").c_str(), &datos), 0);
  // The default 0666 less 022 gives 0644, while 0600 has no bits that 022 takes away.
  EXPECT_EQ(datos.st_mode & 0777, 0644u);
  ASSERT_EQ(::stat((carpeta.ruta() / "privado").c_str(), &datos), 0);
  EXPECT_EQ(datos.st_mode & 0777, 0600u);
}

// A destination that cannot take the rename (a folder in its place) keeps what it held, and the
// temporary goes.
TEST(EscribirAtomico, AFailureKeepsTheOldContentAndLeavesNoTemporary) {
  CarpetaTemporal carpeta;
  const auto ocupado = carpeta.ruta() / "ocupado";
  carpeta.escribir("ocupado/dentro.txt", "viejo");
  // The temporary is written in full beside the folder; it is the rename of a file over a folder
  // that fails, with EISDIR, so this goes through the cleanup.
  const auto error = escribir_atomico(ocupado, "nuevo");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, "Is a directory");
  EXPECT_EQ(carpeta.leer(ocupado / "dentro.txt"), "viejo");
  EXPECT_EQ(carpeta.nombres(), std::vector<std::string>{"ocupado"});

  // Here the open of the temporary fails, as its folder does not exist, so there is nothing to
  // remove.
  const auto sin_carpeta = escribir_atomico(carpeta.ruta() / "falta" / "x.json", "nuevo");
  ASSERT_TRUE(sin_carpeta.has_value());
  EXPECT_EQ(*sin_carpeta, "No such file or directory");
}

}  // namespace
}  // namespace talvex
