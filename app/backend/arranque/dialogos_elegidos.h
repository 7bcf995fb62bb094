#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/backend/aplicacion/plugins.h"

namespace talvex::app {

// Every file dialog answers the one path, so that exports and imports run end to end without anybody at the
// screen (the developers' tool, the headless program under test); what each dialog was asked goes to the
// error stream as one JSON line. Message boxes count as closed.
class DialogosElegidos final : public DialogosSinCajas {
 public:
  DialogosElegidos(std::filesystem::path ruta, std::mutex& salida)
      : ruta_(std::move(ruta)), salida_(salida) {}

  EleccionArchivo elegir_guardar(const FiltroDialogo& filtro, std::string_view nombre) override;
  EleccionArchivo elegir_abrir(const FiltroDialogo& filtro) override;
  std::optional<std::filesystem::path> elegir_carpeta(std::string_view titulo) override;

 private:
  EleccionArchivo elegir(std::string_view tipo, const FiltroDialogo& filtro, std::string_view nombre);

  const std::filesystem::path ruta_;
  std::mutex& salida_;
};

// The path of the test option "--elegir RUTA" among a start's arguments (the program's name first), or
// nothing when it is absent or has no path after it.
std::optional<std::filesystem::path> ruta_elegida(std::span<const std::string> argumentos);

}  // namespace talvex::app
