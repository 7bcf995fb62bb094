/*
 * Runs NavegadorXdg against a shell script named xdg-open in a temporary folder placed first on
 * PATH. The script records what it was given and then ends as the case demands, so both the
 * reported end and the argument passed can be compared. The last test leaves the script out to see
 * the start itself fail.
 */
#include "app/backend/web/navegador.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "pruebas/carpeta_temporal.h"

namespace talvex::app::web {
namespace {

using namespace std::chrono_literals;

// An xdg-open of the test's own, first on PATH: it notes its arguments and runs `cuerpo`.
class AbridorXdg : public ::testing::Test {
 protected:
  // The old PATH is kept for the destructor to restore, and stays behind the folder so that the
  // script's own commands are still found.
  AbridorXdg() : path_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    setenv("PATH", (carpeta_.ruta().string() + ":" + path_).c_str(), 1);
  }
  ~AbridorXdg() override { setenv("PATH", path_.c_str(), 1); }

  void abridor(const std::string& cuerpo) {
    const auto ruta =
        carpeta_.escribir("xdg-open", "#!/bin/sh\necho \"$#:$1\" > '" +
                                          (carpeta_.ruta() / "argumentos").string() + "'\n" + cuerpo + "\n");
    chmod(ruta.c_str(), 0755);
  }

  // How the opening ended, once it has; the opener's own end is not bounded here.
  static Resultado<void> fin(const Apertura& apertura) {
    // The end is noted on another thread, so it is polled; the deadline turns a missing end into a
    // failure instead of a hang.
    const auto hasta = std::chrono::steady_clock::now() + 60s;
    while (!apertura.fin() && std::chrono::steady_clock::now() < hasta) std::this_thread::sleep_for(5ms);
    const auto visto = apertura.fin();
    return visto ? *visto : Resultado<void>(Fallo{"sin terminar"});
  }

  CarpetaTemporal carpeta_;
  std::string path_;
};

TEST_F(AbridorXdg, TheOpenersEndIsKnownAfterItStarted) {
  struct Caso {
    const char* nombre;
    std::string cuerpo;
    std::string fin;  // empty: it ended well
  };
  const Caso casos[] = {
      {"abre", "exit 0", ""},
      {"nada abre direcciones web", "exit 3", "xdg-open terminó con el código 3"},
      {"la accion falla", "exit 4", "xdg-open terminó con el código 4"},
      {"muerto", "kill -KILL $$", "xdg-open terminó por la señal 9"},
  };
  // The space and the ampersands would split the address if a shell read it, and the recorded
  // count or text would differ.
  const std::string direccion = "https://web.example/autorizar-app.php?challenge=a&state=b c&app=tracker";
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    abridor(caso.cuerpo);
    auto apertura = NavegadorXdg().abrir(direccion);
    ASSERT_TRUE(apertura.ok()) << apertura.error();
    // Waiting for the end also ensures that the arguments are written and that the script can be
    // replaced for the next case.
    const auto terminado = fin(**apertura);
    EXPECT_EQ(terminado.ok() ? "" : terminado.error(), caso.fin);
    // The address is its one argument, untouched by any shell.
    EXPECT_EQ(carpeta_.leer("argumentos"), "1:" + direccion + "\n");
  }
}

TEST_F(AbridorXdg, WithoutAnOpenerItCannotStart) {
  // PATH now names only the folder, where this test has put no script.
  setenv("PATH", carpeta_.ruta().c_str(), 1);
  const auto apertura = NavegadorXdg().abrir("https://web.example/");
  ASSERT_FALSE(apertura.ok());
  EXPECT_EQ(apertura.error(), "No such file or directory");
}

}  // namespace
}  // namespace talvex::app::web
