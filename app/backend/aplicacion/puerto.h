#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/resultado.h"

namespace talvex::app {

// What a new window is built with. Sizes are logical units; the page is one of the program's own, a path
// with its query ("index.html?ventana=notas&jugador=Ana").
struct OpcionesVentana {
  std::string etiqueta;
  std::string pagina;
  std::string titulo;
  double ancho = 0;
  double alto = 0;
  double ancho_minimo = 0;
  double alto_minimo = 0;
  // A hidden window waits for mostrar().
  bool visible = true;
};

// A monitor's whole area in physical pixels.
struct Monitor {
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t ancho = 0;
  std::int64_t alto = 0;
};

// Physical pixels.
struct Posicion {
  std::int32_t x = 0;
  std::int32_t y = 0;
};
struct Tamano {
  std::uint32_t ancho = 0;
  std::uint32_t alto = 0;
};

enum class EventoVentana { redimensionada, movida, destruida };

// The shell's windows, each named by its unique label. Every operation answers the shell's own error
// text when the window is gone or the platform refuses. Callable from any thread.
class Ventanas {
 public:
  using Oyente = std::function<void(EventoVentana)>;

  virtual ~Ventanas() = default;

  // Fails when a window with that label exists already.
  virtual Resultado<void> construir(const OpcionesVentana& opciones) = 0;
  virtual bool existe(std::string_view etiqueta) = 0;
  // Whether a page calling with that label may use the bridge: a host with real windows admits only
  // the open ones.
  virtual bool admite(std::string_view etiqueta) = 0;

  virtual Resultado<void> desminimizar(std::string_view etiqueta) = 0;
  virtual Resultado<void> mostrar(std::string_view etiqueta) = 0;
  virtual Resultado<void> enfocar(std::string_view etiqueta) = 0;
  // The inner size, logical units.
  virtual Resultado<void> fijar_tamano(std::string_view etiqueta, double ancho, double alto) = 0;
  // The outer corner, physical pixels.
  virtual Resultado<void> fijar_posicion(std::string_view etiqueta, Posicion posicion) = 0;
  virtual Resultado<std::vector<Monitor>> monitores() = 0;
  virtual Resultado<bool> minimizada(std::string_view etiqueta) = 0;
  virtual Resultado<bool> maximizada(std::string_view etiqueta) = 0;
  virtual Resultado<Posicion> posicion_exterior(std::string_view etiqueta) = 0;
  virtual Resultado<Tamano> tamano_interior(std::string_view etiqueta) = 0;
  virtual Resultado<double> escala(std::string_view etiqueta) = 0;
  // `oyente` hears the window's resizes, moves and its end, on the shell's event thread.
  virtual Resultado<void> escuchar(std::string_view etiqueta, Oyente oyente) = 0;

  // Asks the window to close, as its close button does.
  virtual Resultado<void> cerrar(std::string_view etiqueta) = 0;
  virtual Resultado<void> destruir(std::string_view etiqueta) = 0;
  virtual Resultado<void> fijar_titulo(std::string_view etiqueta, std::string_view titulo) = 0;

  // One event to the page of that window only.
  virtual Resultado<void> emitir(std::string_view etiqueta, std::string nombre,
                                 nlohmann::ordered_json carga) = 0;

  // The bridge says when a page of that label opens and ends its event stream.
  virtual void flujo_abierto(std::string_view) {}
  virtual void flujo_cerrado(std::string_view) {}
};

// The shell's text for an operation on a window that is not there.
inline Fallo ventana_inexistente(std::string_view etiqueta) {
  return Fallo{"window not found: " + std::string(etiqueta), TipoFallo::Interno};
}

}  // namespace talvex::app
