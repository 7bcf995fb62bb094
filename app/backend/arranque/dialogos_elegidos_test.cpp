/*
 * Checks the parsing of the test option that sets the path, then the dialogs that answer with it.
 * The dialogs run directly, without a screen, and their log lines are not checked.
 */
#include "app/backend/arranque/dialogos_elegidos.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace talvex::app {
namespace {

TEST(DialogosElegidos, LaRutaDeLaOpcionDePrueba) {
  struct Caso {
    std::vector<std::string> argumentos;
    std::optional<std::string> ruta;
  };
  const Caso casos[] = {
      {{"talvex-tracker"}, std::nullopt},
      {{"talvex-tracker", "--elegir", "/tmp/a b"}, "/tmp/a b"},
      {{"talvex-tracker", "talvex-tracker://filtro/x", "--elegir", "/tmp/c"}, "/tmp/c"},
      {{"talvex-tracker", "--elegir"}, std::nullopt},
      // The program's own name is no option.
      {{"--elegir", "/tmp/d"}, std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.argumentos.size());
    const auto ruta = ruta_elegida(c.argumentos);
    // The path is turned into a string so that both sides are optionals of the same type, and
    // absence compares as nullopt.
    EXPECT_EQ(ruta ? std::optional(ruta->string()) : std::nullopt, c.ruta);
  }
}

TEST(DialogosElegidos, CadaDialogoDeArchivoDaLaRutaYLasCajasCuentanComoCerradas) {
  // Declared before the dialogs because they keep a reference to it, so it must outlive them.
  std::mutex salida;
  DialogosElegidos d("/tmp/elegida", salida);
  const FiltroDialogo json{"JSON", {"json"}};
  EXPECT_EQ(d.elegir_abrir(json).valor(), std::optional<std::filesystem::path>("/tmp/elegida"));
  EXPECT_EQ(d.elegir_guardar(json, "x.json").valor(), std::optional<std::filesystem::path>("/tmp/elegida"));
  EXPECT_EQ(d.elegir_carpeta("Elige"), std::optional<std::filesystem::path>("/tmp/elegida"));
  // Message boxes are not overridden by this class; the base answers them as closed, so no
  // confirmation and no button.
  EXPECT_FALSE(d.confirmar("¿Seguro?"));
  const std::string botones[] = {"Ok", "Cancel"};
  EXPECT_EQ(d.elegir_boton("x", "", "info", botones), std::nullopt);
}

}  // namespace
}  // namespace talvex::app
