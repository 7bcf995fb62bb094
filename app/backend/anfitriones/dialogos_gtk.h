#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "app/backend/aplicacion/plugins.h"
#include "app/backend/hilos/bucle_principal.h"

namespace talvex::app {

// The desktop's dialogs on GTK's loop. A file dialog is a GtkFileChooserNative (the desktop portal's
// chooser where there is one): shown on the loop and waited for by the calling thread, which is a job of
// the blocking pool; called on the loop itself, it runs its own nested loop. Message boxes are
// GtkMessageDialogs run the same way.
class DialogosGtk final : public Dialogos {
 public:
  explicit DialogosGtk(BuclePrincipal& bucle) : bucle_(bucle) {}
  ~DialogosGtk() override;

  EleccionArchivo elegir_guardar(const FiltroDialogo& filtro, std::string_view nombre_sugerido) override;
  EleccionArchivo elegir_abrir(const FiltroDialogo& filtro) override;
  std::optional<std::filesystem::path> elegir_carpeta(std::string_view titulo) override;
  std::optional<std::size_t> elegir_boton(std::string_view texto, std::string_view titulo,
                                          std::string_view tipo,
                                          std::span<const std::string> botones) override;
  void avisar(std::string_view texto) override;
  bool confirmar(std::string_view texto) override;

  // Answers every dialog still open as cancelled and closes it; on the loop's thread, after it ended.
  void cancelar_abiertos();

  struct Espera;

 private:
  EleccionArchivo elegir(int accion, const FiltroDialogo& filtro, std::string titulo, std::string nombre);

  BuclePrincipal& bucle_;
  // The dialogs shown and not yet answered; touched on the loop's thread only.
  std::set<Espera*> abiertos_;
};

}  // namespace talvex::app
