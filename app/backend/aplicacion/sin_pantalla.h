#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "app/backend/aplicacion/eventos.h"
#include "app/backend/aplicacion/puerto.h"

namespace talvex::app {

// The windows of a host without a screen: each is a page that someone opens in a browser. A built window
// prints its one-time address with its label and title, and is open until its event stream, once opened,
// closes. The main window is open for the whole run. One monitor of 1920 x 1080 at scale 1. Any page may
// speak for any label (a browser opened by hand); closing or retitling a page that was never built does
// nothing.
class VentanasSinPantalla final : public Ventanas {
 public:
  // The one-time address that leads a browser to that window's page.
  using Entrada = std::function<std::string(std::string_view etiqueta, std::string_view pagina)>;

  VentanasSinPantalla(EmisorEventos& eventos, std::string principal, Entrada entrada = {});

  Resultado<void> construir(const OpcionesVentana& opciones) override;
  bool existe(std::string_view etiqueta) override;
  bool admite(std::string_view) override { return true; }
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
  void flujo_abierto(std::string_view etiqueta) override;
  void flujo_cerrado(std::string_view etiqueta) override;

 private:
  struct Ventana {
    std::string titulo;
    double ancho = 0;
    double alto = 0;
    Posicion posicion;
    std::vector<Oyente> oyentes;
    int flujos = 0;
  };

  // Runs `f` on the window under the lock, or answers that it is gone.
  template <class F>
  auto con_ventana(std::string_view etiqueta, F&& f) -> decltype(f(std::declval<Ventana&>()));

  EmisorEventos& eventos_;
  const std::string principal_;
  Entrada entrada_;
  std::mutex mutex_;
  std::map<std::string, Ventana, std::less<>> ventanas_;
};

}  // namespace talvex::app
