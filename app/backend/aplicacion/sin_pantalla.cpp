/*
 * Keeps windows as records in a map, for a host that draws nothing. construir() adds a record and
 * prints the address of its page; flujo_abierto() and flujo_cerrado() then count the page's event
 * streams, and the last one to close removes the record and tells its listeners. One mutex guards
 * the map, and the address maker and the listeners run after it is released. The main window never
 * has a record, so the functions that must accept it compare its label first.
 */
#include "app/backend/aplicacion/sin_pantalla.h"

#include <cstdio>
#include <utility>

namespace talvex::app {

VentanasSinPantalla::VentanasSinPantalla(EmisorEventos& eventos, std::string principal, Entrada entrada)
    : eventos_(eventos), principal_(std::move(principal)), entrada_(std::move(entrada)) {}

// The lock is held while f runs, and std::mutex is not recursive, so f must not call a method that
// locks. The return type is the one f answers with, so each lambda names its Resultado and the
// not-found Fallo converts to it.
template <class F>
auto VentanasSinPantalla::con_ventana(std::string_view etiqueta, F&& f)
    -> decltype(f(std::declval<Ventana&>())) {
  std::lock_guard cerrojo(mutex_);
  const auto it = ventanas_.find(etiqueta);
  if (it == ventanas_.end()) return ventana_inexistente(etiqueta);
  return f(it->second);
}

Resultado<void> VentanasSinPantalla::construir(const OpcionesVentana& opciones) {
  {
    std::lock_guard cerrojo(mutex_);
    // Refusing the main label here is what keeps it out of the map.
    if (opciones.etiqueta == principal_ || ventanas_.contains(opciones.etiqueta)) {
      return Fallo{"a window with label `" + opciones.etiqueta + "` already exists", TipoFallo::Interno};
    }
    Ventana ventana;
    ventana.titulo = opciones.titulo;
    ventana.ancho = opciones.ancho;
    ventana.alto = opciones.alto;
    // The record goes in before the address is made, so a page that opens at once finds its
    // window.
    ventanas_.emplace(opciones.etiqueta, std::move(ventana));
  }
  if (entrada_) {
    const std::string direccion = entrada_(opciones.etiqueta, opciones.pagina);
    std::printf("Ventana %s (%s):\n%s\n", opciones.etiqueta.c_str(), opciones.titulo.c_str(),
                direccion.c_str());
    std::fflush(stdout);
  }
  return {};
}

bool VentanasSinPantalla::existe(std::string_view etiqueta) {
  if (etiqueta == principal_) return true;
  std::lock_guard cerrojo(mutex_);
  return ventanas_.contains(etiqueta);
}

Resultado<void> VentanasSinPantalla::desminimizar(std::string_view etiqueta) {
  // Nothing is ever minimised here, so this only checks that the window exists; mostrar() and
  // enfocar() share that check.
  if (etiqueta == principal_) return {};
  return con_ventana(etiqueta, [](Ventana&) -> Resultado<void> { return {}; });
}

Resultado<void> VentanasSinPantalla::mostrar(std::string_view etiqueta) { return desminimizar(etiqueta); }

Resultado<void> VentanasSinPantalla::enfocar(std::string_view etiqueta) { return desminimizar(etiqueta); }

Resultado<void> VentanasSinPantalla::fijar_tamano(std::string_view etiqueta, double ancho, double alto) {
  return con_ventana(etiqueta, [&](Ventana& v) -> Resultado<void> {
    v.ancho = ancho;
    v.alto = alto;
    return {};
  });
}

Resultado<void> VentanasSinPantalla::fijar_posicion(std::string_view etiqueta, Posicion posicion) {
  return con_ventana(etiqueta, [&](Ventana& v) -> Resultado<void> {
    v.posicion = posicion;
    return {};
  });
}

Resultado<std::vector<Monitor>> VentanasSinPantalla::monitores() {
  return std::vector<Monitor>{{.x = 0, .y = 0, .ancho = 1920, .alto = 1080}};
}

Resultado<bool> VentanasSinPantalla::minimizada(std::string_view etiqueta) {
  return con_ventana(etiqueta, [](Ventana&) -> Resultado<bool> { return false; });
}

Resultado<bool> VentanasSinPantalla::maximizada(std::string_view etiqueta) { return minimizada(etiqueta); }

Resultado<Posicion> VentanasSinPantalla::posicion_exterior(std::string_view etiqueta) {
  return con_ventana(etiqueta, [](Ventana& v) -> Resultado<Posicion> { return v.posicion; });
}

Resultado<Tamano> VentanasSinPantalla::tamano_interior(std::string_view etiqueta) {
  return con_ventana(etiqueta, [](Ventana& v) -> Resultado<Tamano> {
    // At scale 1 logical units equal physical pixels; the cast drops the fraction, so 640.9
    // becomes 640.
    return Tamano{static_cast<std::uint32_t>(v.ancho), static_cast<std::uint32_t>(v.alto)};
  });
}

Resultado<double> VentanasSinPantalla::escala(std::string_view etiqueta) {
  return con_ventana(etiqueta, [](Ventana&) -> Resultado<double> { return 1.0; });
}

Resultado<void> VentanasSinPantalla::escuchar(std::string_view etiqueta, Oyente oyente) {
  return con_ventana(etiqueta, [&](Ventana& v) -> Resultado<void> {
    v.oyentes.push_back(std::move(oyente));
    return {};
  });
}

Resultado<void> VentanasSinPantalla::cerrar(std::string_view etiqueta) { return destruir(etiqueta); }

Resultado<void> VentanasSinPantalla::destruir(std::string_view etiqueta) {
  std::vector<Oyente> oyentes;
  {
    std::lock_guard cerrojo(mutex_);
    const auto it = ventanas_.find(etiqueta);
    // A page opened by hand under a label of its own has nothing to destroy.
    if (it == ventanas_.end()) return {};
    // Taken out before erase() destroys the record. A later call finds no record, so the listeners
    // hear the end once.
    oyentes = std::move(it->second.oyentes);
    ventanas_.erase(it);
  }
  // Outside the lock: a listener may ask the windows again.
  for (const auto& oyente : oyentes) oyente(EventoVentana::destruida);
  return {};
}

Resultado<void> VentanasSinPantalla::fijar_titulo(std::string_view etiqueta, std::string_view titulo) {
  std::lock_guard cerrojo(mutex_);
  if (const auto it = ventanas_.find(etiqueta); it != ventanas_.end()) it->second.titulo = titulo;
  return {};
}

Resultado<void> VentanasSinPantalla::emitir(std::string_view etiqueta, std::string nombre,
                                            nlohmann::ordered_json carga) {
  // existe() takes and frees the lock itself, so the event goes out without this mutex held.
  if (!existe(etiqueta)) return ventana_inexistente(etiqueta);
  eventos_.emitir_a(std::string(etiqueta), std::move(nombre), std::move(carga));
  return {};
}

void VentanasSinPantalla::flujo_abierto(std::string_view etiqueta) {
  std::lock_guard cerrojo(mutex_);
  if (const auto it = ventanas_.find(etiqueta); it != ventanas_.end()) ++it->second.flujos;
}

void VentanasSinPantalla::flujo_cerrado(std::string_view etiqueta) {
  {
    std::lock_guard cerrojo(mutex_);
    const auto it = ventanas_.find(etiqueta);
    // With two streams open, the first close leaves 1 and returns; the second reaches 0 and goes
    // on to destruir(). The block ends before that call because destruir() locks the same mutex.
    if (it == ventanas_.end() || --it->second.flujos > 0) return;
  }
  (void)destruir(etiqueta);
}

}  // namespace talvex::app
