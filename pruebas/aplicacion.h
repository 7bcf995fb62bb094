#pragma once

// Test helpers: an application with the states that start-up registers, over a database of the test's
// choosing, without the start-up threads; and a way to send it one command and wait for the answer.

#include <future>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "app/backend/aplicacion/aplicacion.h"
#include "app/backend/comandos/despachador.h"
#include "engine/bd/bd.h"
#include "engine/bd/estado.h"
#include "engine/importacion/canal_despertar.h"
#include "pruebas/base_memoria.h"

namespace talvex::app {

// Sends one command through the dispatcher and waits for its answer. A name the dispatcher does not
// handle answers the failure "no manejado".
inline Respuesta llamar(Aplicacion& app, std::string nombre, std::string_view argumentos = "{}") {
  auto promesa = std::make_shared<std::promise<Respuesta>>();
  auto futura = promesa->get_future();
  Respondedor respondedor([promesa](Respuesta r) { promesa->set_value(std::move(r)); });
  const bool manejado = despachar_comando(
      app, MensajeComando{std::move(nombre), "main", nlohmann::ordered_json::parse(argumentos), respondedor});
  if (!manejado) respondedor.responder(Fallo{"no manejado"});
  return futura.get();
}

// The answer as compact JSON text, or "error: " and the error text.
inline std::string texto_respuesta(const Respuesta& r) {
  return r.ok() ? r->texto() : "error: " + r.error();
}

// Estado over `conexion` and Vigilancia with its channel, registered as start-up registers them.
class AppPrueba {
 public:
  explicit AppPrueba(Conexion conexion, bool reiniciada = false, Plugins plugins = {})
      : app_(construir_configuracion(), std::move(plugins)) {
    auto [emisor, receptor] = CanalDespertar::crear();
    receptor_ = std::make_unique<CanalDespertar::Receptor>(std::move(receptor));
    estado_ = std::make_shared<Estado>("/datos", std::move(conexion), reiniciada);
    vigilancia_ = std::make_shared<Vigilancia>(std::move(emisor));
    app_.estados().registrar(estado_);
    app_.estados().registrar(vigilancia_);
  }

  // Over a fresh in-memory database with the whole schema.
  static Conexion base_con_esquema() { return prueba::base_en_memoria(); }

  Aplicacion& app() { return app_; }
  Estado& estado() { return *estado_; }
  Vigilancia& vigilancia() { return *vigilancia_; }
  CanalDespertar::Receptor& receptor() { return *receptor_; }

  std::string llamar(std::string nombre, std::string_view argumentos = "{}") {
    return texto_respuesta(app::llamar(app_, std::move(nombre), argumentos));
  }

  // Runs SQL on the connection, under its lock.
  void sql(const std::string& texto) {
    auto bd = estado_->conexion_bd.bloquear();
    ASSERT_TRUE(bd);
    auto r = (*bd)->conexion.ejecutar(texto);
    ASSERT_TRUE(r.ok()) << r.error();
  }

  // Leaves the connection lock poisoned, as a holder that failed half way would.
  void envenenar_conexion() {
    try {
      auto bd = estado_->conexion_bd.bloquear();
      throw 1;
    } catch (int) {
    }
  }

 private:
  std::unique_ptr<CanalDespertar::Receptor> receptor_;
  std::shared_ptr<Estado> estado_;
  std::shared_ptr<Vigilancia> vigilancia_;
  Aplicacion app_;
};

}  // namespace talvex::app
