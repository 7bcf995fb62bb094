#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "core/resultado.h"

namespace talvex::app {

// A command's JSON answer: a value built with nlohmann, or compact text already written (by EscritorJson,
// whose reals are the shortest that read back the same, which nlohmann's dump does not always give).
class ValorRespuesta {
 public:
  ValorRespuesta(nlohmann::ordered_json valor) : v_(std::move(valor)) {}
  static ValorRespuesta escrito(std::string json) {
    ValorRespuesta r(nullptr);
    r.v_ = std::move(json);
    return r;
  }

  // The compact text sent to the page.
  std::string texto() const;

 private:
  std::variant<nlohmann::ordered_json, std::string> v_;
};

// The answer of a command: a JSON value, or the error text that the pages show unchanged.
class Respuesta : public Resultado<ValorRespuesta> {
 public:
  using Resultado::Resultado;
  Respuesta(nlohmann::ordered_json valor) : Resultado(ValorRespuesta(std::move(valor))) {}
};

// Carries a command's answer back to its caller, once. Copies share one answer; when the last copy goes
// away unanswered (a task that never ran, a body that threw past its guard) the caller is told so
// instead of waiting for ever.
class Respondedor {
 public:
  using Destino = std::function<void(Respuesta)>;

  explicit Respondedor(Destino destino);

  // Only the first answer counts; later ones are dropped.
  void responder(Respuesta respuesta) const;

 private:
  struct Compartido;
  std::shared_ptr<Compartido> compartido_;
};

// A command as a page sends it: its name, the calling window, the JSON object of its arguments
// (camelCase keys) and where the answer goes.
struct MensajeComando {
  std::string nombre;
  std::string ventana;
  nlohmann::ordered_json argumentos;
  Respondedor respondedor;
  // Set by the bridge once the page has closed the request: nobody will read the answer. Null for a
  // command that comes from no page.
  std::shared_ptr<const std::atomic<bool>> abandonado = nullptr;
  // Set by the dispatcher for a command that only reads: once abandoned it is not started, and the
  // statement it runs may be stopped.
  bool consulta = false;

  bool fue_abandonado() const { return abandonado && abandonado->load(); }
};

// The answer of a query whose page closed its request before it ran or while it ran.
inline constexpr std::string_view kPeticionAbandonada = "peticion abandonada por la pagina";

}  // namespace talvex::app
