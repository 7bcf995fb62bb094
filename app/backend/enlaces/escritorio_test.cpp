/*
 * Compares the built desktop entry with its expected text, then has desktop-file-validate judge
 * the same text, so the escaping is checked by a second reader of the format.
 */
#include "app/backend/enlaces/escritorio.h"

#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "pruebas/carpeta_temporal.h"

extern char** environ;

namespace talvex::app {
namespace {

// desktop-file-validate's exit code for the file.
int validar(const std::filesystem::path& archivo) {
  std::string programa = "desktop-file-validate";
  std::string ruta = archivo.string();
  char* argumentos[] = {programa.data(), ruta.data(), nullptr};
  pid_t hijo = 0;
  // -1 stands for a validator that could not be started or was killed; it never equals the 0 the
  // test expects, so a missing tool fails the test.
  if (posix_spawnp(&hijo, programa.c_str(), nullptr, nullptr, argumentos, environ) != 0) return -1;
  int estado = 0;
  waitpid(hijo, &estado, 0);
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// The fourth path shows both rounds of escaping: its quote, dollar and backtick each end up behind
// two backslashes, and its one backslash becomes four. The accented path needs no quotes.
TEST(EntradaEscritorio, LaRutaDelProgramaVaEntreComillasCuandoHaceFalta) {
  const struct {
    std::string programa;
    std::string exec;
  } casos[] = {
      {"/opt/talvex/talvex-tracker", "Exec=/opt/talvex/talvex-tracker %u"},
      {"/home/ana/Mis programas/talvex-tracker", R"(Exec="/home/ana/Mis programas/talvex-tracker" %u)"},
      {"/opt/100%/talvex-tracker", "Exec=/opt/100%%/talvex-tracker %u"},
      {R"(/opt/a"b$c\d`e/t)", R"(Exec="/opt/a\\"b\\$c\\\\d\\`e/t" %u)"},
      {"/home/Ñandú/talvex-tracker", "Exec=/home/Ñandú/talvex-tracker %u"},
  };
  CarpetaTemporal tmp;
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.programa);
    const auto entrada = entrada_escritorio(caso.programa, "Talvex Tracker", "talvex-tracker");
    ASSERT_TRUE(entrada);
    EXPECT_EQ(*entrada,
              "[Desktop Entry]\nType=Application\nName=Talvex Tracker\n" + caso.exec +
                  "\nTerminal=false\nCategories=Game;CardGame;\nMimeType=x-scheme-handler/talvex-tracker;\n");
    EXPECT_EQ(validar(tmp.escribir("talvex-tracker.desktop", *entrada)), 0);
  }
  EXPECT_FALSE(entrada_escritorio("/opt/a\nb/t", "Talvex Tracker", "talvex-tracker"));
}

}  // namespace
}  // namespace talvex::app
