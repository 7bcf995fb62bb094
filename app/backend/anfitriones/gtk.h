#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "app/backend/aplicacion/puerto.h"
#include "core/resultado.h"

namespace talvex::app {

class Aplicacion;
class Puente;

// Opens the display for GTK (X11 first: windows keep their positions there, also under XWayland); false
// when there is none. On the main thread, once, before anything else of GTK.
bool abrir_pantalla();

// True for a locale name that names no language: "C" or "POSIX", with or without a codeset or a modifier
// ("C.UTF-8", "POSIX@euro"). WebKit would turn such a name into a tag that Intl refuses.
bool locale_sin_idioma(std::string_view nombre);

// The windows of the desktop host: each a GtkWindow with one WebKitWebView on its page from the bridge.
// GTK's loop is the main loop: every operation runs there, waited for from other threads. Positions are
// physical pixels (logical times the scale), sizes logical. The web views share one ephemeral web context
// (nothing on disk): each enters by a one-time address that sets the session cookie, and never leaves
// the bridge's origin.
class VentanasGtk final : public Ventanas {
 public:
  VentanasGtk(Aplicacion& app, Puente& puente);
  ~VentanasGtk() override;

  Resultado<void> construir(const OpcionesVentana& opciones) override;
  bool existe(std::string_view etiqueta) override;
  bool admite(std::string_view etiqueta) override { return existe(etiqueta); }
  Resultado<void> desminimizar(std::string_view etiqueta) override;
  Resultado<void> mostrar(std::string_view etiqueta) override;
  Resultado<void> enfocar(std::string_view etiqueta) override;
  Resultado<void> fijar_tamano(std::string_view etiqueta, double ancho, double alto) override;
  Resultado<void> fijar_posicion(std::string_view etiqueta, Posicion posicion) override;
  Resultado<std::vector<Monitor>> monitores() override;
  Resultado<bool> minimizada(std::string_view etiqueta) override;
  Resultado<bool> maximizada(std::string_view etiqueta) override;
  Resultado<Posicion> posicion_exterior(std::string_view etiqueta) override;
  Resultado<Tamano> tamano_interior(std::string_view etiqueta) override;
  Resultado<double> escala(std::string_view etiqueta) override;
  Resultado<void> escuchar(std::string_view etiqueta, Oyente oyente) override;
  Resultado<void> cerrar(std::string_view etiqueta) override;
  Resultado<void> destruir(std::string_view etiqueta) override;
  Resultado<void> fijar_titulo(std::string_view etiqueta, std::string_view titulo) override;
  Resultado<void> emitir(std::string_view etiqueta, std::string nombre,
                         nlohmann::ordered_json carga) override;

  // For the tests: the JSON of what the async function `cuerpo` returns in the window's page, and the
  // address its view first loaded.
  Resultado<std::string> ejecutar_js(std::string_view etiqueta, std::string cuerpo);
  Resultado<std::string> direccion_inicial(std::string_view etiqueta);

  // Destroys every window left (on the main loop, after it ended).
  void destruir_todas();

  struct Ventana;

 private:
  template <class T, class F>
  Resultado<T> en_ventana(std::string_view etiqueta, F&& f);
  void olvidar(const std::string& etiqueta);

  Aplicacion& app_;
  Puente& puente_;
  const std::string origen_;
  void* contexto_ = nullptr;  // WebKitWebContext
  std::mutex mutex_;
  std::map<std::string, Ventana*, std::less<>> ventanas_;
};

// The host with a display: the main window and the others, on GTK's loop, until "main" closes or the
// process is asked to stop (SIGINT, SIGTERM, when the caller installed the
// stop signals' handler).
class AnfitrionGtk {
 public:
  explicit AnfitrionGtk(Aplicacion& app) : app_(app) {}

  // `listo` runs on the main loop once the main window is built (the tests drive the windows from it).
  Resultado<void> ejecutar(std::function<void(VentanasGtk&)> listo = {});

 private:
  Aplicacion& app_;
};

}  // namespace talvex::app
