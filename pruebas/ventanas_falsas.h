/*
 * Simulates the program's windows with a map from label to scripted state, guarded by one mutex. A
 * test opens windows, scripts their state and failures, lets the code under test call the port,
 * and then takes the log of calls. Operations on a window pass through `simple`, which logs before
 * it decides the answer; questions about its state pass through `pregunta`, which logs nothing.
 * Events come only from the test, through `disparar`, which calls the listeners that `escuchar`
 * stored.
 */
#pragma once

// A window port for tests: it records every call as a line of text and answers as the test scripted it.

#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/backend/aplicacion/puerto.h"

namespace talvex::app {

// Operations leave the scripted state alone: `fijar_tamano` does not change `tamano`, and
// `destruir` does not remove the window. Only `disparar` with `destruida` takes a window out of
// the map.
class VentanasFalsas final : public Ventanas {
 public:
  // What a window answers when asked.
  struct Estado {
    bool minimizada = false;
    bool maximizada = false;
    Posicion posicion;
    Tamano tamano;
    double escala = 1;
    std::vector<Oyente> oyentes;
  };

  // The calls so far, and forgets them.
  std::vector<std::string> llamadas() {
    std::lock_guard cerrojo(mutex_);
    // The log is left empty, so a test can discard the lines of its preparation and then check
    // just the step that follows.
    return std::exchange(llamadas_, {});
  }
  // The next calls of that operation fail with `texto`.
  void fallar(std::string operacion, std::string texto) {
    std::lock_guard cerrojo(mutex_);
    // The failure stays for the life of the object and applies to every label. Only `construir`
    // and the operations built on `simple` look it up, by the same word that starts their log
    // line.
    fallos_[std::move(operacion)] = std::move(texto);
  }
  void fijar_monitores(std::optional<std::vector<Monitor>> monitores) {
    std::lock_guard cerrojo(mutex_);
    // No value makes `monitores` fail, while an empty vector is a successful answer with no
    // monitors.
    monitores_ = std::move(monitores);
  }
  // The state of an open window, to script.
  template <class F>
  void con(std::string_view etiqueta, F&& f) {
    std::lock_guard cerrojo(mutex_);
    // The label must already be in the map. `f` runs with the lock held, so it must not call other
    // methods of this object, which would lock the same mutex again.
    f(ventanas_.find(etiqueta)->second);
  }
  // Raises a window event as the shell would; a destroyed window is gone first.
  void disparar(std::string_view etiqueta, EventoVentana evento) {
    // Listeners are copied under the lock and called after it is released, so a listener can call
    // the port again without blocking itself.
    std::vector<Oyente> oyentes;
    {
      std::lock_guard cerrojo(mutex_);
      const auto it = ventanas_.find(etiqueta);
      if (it == ventanas_.end()) return;
      oyentes = it->second.oyentes;
      // Erasing comes before the calls, so a listener that asks `existe` already gets false; the
      // copy keeps the listeners alive.
      if (evento == EventoVentana::destruida) ventanas_.erase(it);
    }
    for (const auto& oyente : oyentes) oyente(evento);
  }
  // Opens a window as if the program had built it earlier.
  void abierta(std::string etiqueta) {
    std::lock_guard cerrojo(mutex_);
    // Adds no log line, and a label that is already open keeps its state and listeners.
    ventanas_.emplace(std::move(etiqueta), Estado{});
  }

  Resultado<void> construir(const OpcionesVentana& o) override {
    std::ostringstream linea;
    linea << "construir " << o.etiqueta << " " << o.pagina << " «" << o.titulo << "» " << o.ancho << "x"
          << o.alto << " min " << o.ancho_minimo << "x" << o.alto_minimo
          << (o.visible ? " visible" : " oculta");
    std::lock_guard cerrojo(mutex_);
    llamadas_.push_back(linea.str());
    // The line is logged by now, so a failed attempt still shows in `llamadas`, but no window is
    // added.
    if (auto f = fallo("construir")) return *f;
    Estado estado;
    estado.tamano = {static_cast<std::uint32_t>(o.ancho), static_cast<std::uint32_t>(o.alto)};
    // With a repeated label emplace inserts nothing, and the first window stays as it was.
    if (!ventanas_.emplace(o.etiqueta, std::move(estado)).second) {
      return Fallo{"a window with label `" + o.etiqueta + "` already exists"};
    }
    return {};
  }
  bool existe(std::string_view etiqueta) override {
    std::lock_guard cerrojo(mutex_);
    return ventanas_.contains(etiqueta);
  }
  bool admite(std::string_view etiqueta) override { return existe(etiqueta); }
  Resultado<void> desminimizar(std::string_view e) override { return simple("desminimizar", e); }
  Resultado<void> mostrar(std::string_view e) override { return simple("mostrar", e); }
  Resultado<void> enfocar(std::string_view e) override { return simple("enfocar", e); }
  Resultado<void> fijar_tamano(std::string_view e, double ancho, double alto) override {
    std::ostringstream texto;
    texto << ancho << "x" << alto;
    // Stream formatting keeps whole sizes short: 800 by 600 is logged as "800x600", where
    // std::to_string would write "800.000000".
    return simple("fijar_tamano", e, texto.str());
  }
  Resultado<void> fijar_posicion(std::string_view e, Posicion p) override {
    return simple("fijar_posicion", e, std::to_string(p.x) + "," + std::to_string(p.y));
  }
  Resultado<std::vector<Monitor>> monitores() override {
    std::lock_guard cerrojo(mutex_);
    if (!monitores_) return Fallo{"no monitors"};
    return *monitores_;
  }
  Resultado<bool> minimizada(std::string_view e) override {
    return pregunta<bool>(e, [](const Estado& v) { return v.minimizada; });
  }
  Resultado<bool> maximizada(std::string_view e) override {
    return pregunta<bool>(e, [](const Estado& v) { return v.maximizada; });
  }
  Resultado<Posicion> posicion_exterior(std::string_view e) override {
    return pregunta<Posicion>(e, [](const Estado& v) { return v.posicion; });
  }
  Resultado<Tamano> tamano_interior(std::string_view e) override {
    return pregunta<Tamano>(e, [](const Estado& v) { return v.tamano; });
  }
  Resultado<double> escala(std::string_view e) override {
    return pregunta<double>(e, [](const Estado& v) { return v.escala; });
  }
  Resultado<void> escuchar(std::string_view e, Oyente oyente) override {
    std::lock_guard cerrojo(mutex_);
    const auto it = ventanas_.find(e);
    if (it == ventanas_.end()) return ventana_inexistente(e);
    // Listeners add up and are called in the order they were added; they go away only with their
    // window.
    it->second.oyentes.push_back(std::move(oyente));
    return {};
  }
  Resultado<void> cerrar(std::string_view e) override { return simple("cerrar", e); }
  Resultado<void> destruir(std::string_view e) override { return simple("destruir", e); }
  Resultado<void> fijar_titulo(std::string_view e, std::string_view titulo) override {
    return simple("fijar_titulo", e, std::string(titulo));
  }
  Resultado<void> emitir(std::string_view e, std::string nombre, nlohmann::ordered_json carga) override {
    return simple("emitir", e, nombre + " " + carga.dump());
  }

 private:
  // Takes no lock itself: the caller must already hold `mutex_`.
  std::optional<Fallo> fallo(const std::string& operacion) {
    const auto it = fallos_.find(operacion);
    if (it == fallos_.end()) return std::nullopt;
    return Fallo{it->second};
  }
  Resultado<void> simple(const std::string& operacion, std::string_view e, const std::string& detalle = {}) {
    std::lock_guard cerrojo(mutex_);
    llamadas_.push_back(operacion + " " + std::string(e) + (detalle.empty() ? "" : " " + detalle));
    // An unknown label is reported ahead of a scripted failure, and both leave their line in the
    // log.
    if (!ventanas_.contains(e)) return ventana_inexistente(e);
    if (auto f = fallo(operacion)) return *f;
    return {};
  }
  // Scripted failures do not reach these questions; only an unknown label makes them fail.
  template <class T, class F>
  Resultado<T> pregunta(std::string_view e, F&& f) {
    std::lock_guard cerrojo(mutex_);
    const auto it = ventanas_.find(e);
    if (it == ventanas_.end()) return ventana_inexistente(e);
    return f(it->second);
  }

  std::mutex mutex_;
  std::vector<std::string> llamadas_;
  std::map<std::string, std::string> fallos_;
  // One monitor by default, so tests that don't care about monitors need no scripting.
  std::optional<std::vector<Monitor>> monitores_ = std::vector<Monitor>{{0, 0, 1920, 1080}};
  // The transparent comparator lets find and contains take a string_view without building a
  // string.
  std::map<std::string, Estado, std::less<>> ventanas_;
};

}  // namespace talvex::app
