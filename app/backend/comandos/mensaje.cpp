/*
 * Turns an answer into the compact text a page receives, and delivers one answer per command: the
 * first one given, or an internal failure when the last copy goes unanswered.
 */
#include "app/backend/comandos/mensaje.h"

#include <atomic>
#include <utility>

#include "engine/importacion/resumen_importacion.h"

namespace talvex::app {

std::string ValorRespuesta::texto() const {
  if (const auto* escrito = std::get_if<std::string>(&v_)) return *escrito;
  return texto_json(std::get<nlohmann::ordered_json>(v_));
}

struct Respondedor::Compartido {
  Destino destino;
  std::atomic<bool> respondido{false};

  ~Compartido() {
    if (!respondido.exchange(true)) destino(Fallo{"el comando termino sin respuesta", TipoFallo::Interno});
  }
};

Respondedor::Respondedor(Destino destino) : compartido_(std::make_shared<Compartido>()) {
  compartido_->destino = std::move(destino);
}

void Respondedor::responder(Respuesta respuesta) const {
  // The atomic exchange lets a single caller through, even when copies answer from several threads
  // at once.
  if (compartido_->respondido.exchange(true)) return;
  compartido_->destino(std::move(respuesta));
}

}  // namespace talvex::app
