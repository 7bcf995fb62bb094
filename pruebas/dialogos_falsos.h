#pragma once

// File dialogs for tests: each answers the next scripted choice (cancel when none is left) and records
// what it was asked, the filter and the proposed name.

#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/backend/aplicacion/plugins.h"

namespace talvex::app {

class DialogosGuionizados final : public DialogosSinCajas {
 public:
  // One dialog as it was asked for.
  struct Pedido {
    bool guardar = false;
    FiltroDialogo filtro;
    std::string nombre_sugerido;
  };

  // What the test keeps after handing the dialogs to the application.
  struct Guion {
    std::mutex mutex;
    std::deque<EleccionArchivo> respuestas;
    std::vector<Pedido> pedidos;

    void elegir(std::filesystem::path ruta) { responder(std::optional(std::move(ruta))); }
    void cancelar() { responder(std::optional<std::filesystem::path>{}); }
    void fallar(std::string texto) { responder(Fallo{std::move(texto)}); }
    void responder(EleccionArchivo respuesta) {
      std::lock_guard cerrojo(mutex);
      respuestas.push_back(std::move(respuesta));
    }
    std::vector<Pedido> tomar_pedidos() {
      std::lock_guard cerrojo(mutex);
      return std::exchange(pedidos, {});
    }
  };

  explicit DialogosGuionizados(std::shared_ptr<Guion> guion) : guion_(std::move(guion)) {}

  EleccionArchivo elegir_guardar(const FiltroDialogo& filtro, std::string_view nombre_sugerido) override {
    return siguiente({true, filtro, std::string(nombre_sugerido)});
  }
  EleccionArchivo elegir_abrir(const FiltroDialogo& filtro) override {
    return siguiente({false, filtro, {}});
  }

 private:
  EleccionArchivo siguiente(Pedido pedido) {
    std::lock_guard cerrojo(guion_->mutex);
    guion_->pedidos.push_back(std::move(pedido));
    if (guion_->respuestas.empty()) return std::optional<std::filesystem::path>{};
    EleccionArchivo respuesta = std::move(guion_->respuestas.front());
    guion_->respuestas.pop_front();
    return respuesta;
  }

  std::shared_ptr<Guion> guion_;
};

}  // namespace talvex::app
