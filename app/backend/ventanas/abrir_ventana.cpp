/*
 * Opens windows, restores the geometry saved for their group and records it as they change. A
 * grouped window is built hidden, placed, subscribed to its events and only then shown, so it does
 * not appear first at its default place; one without a group is built visible and needs nothing
 * more. Events keep the geometry cache current in memory, and the file is written when a grouped
 * window is destroyed.
 */
#include "app/backend/ventanas/abrir_ventana.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "app/backend/aplicacion/aplicacion.h"
#include "app/backend/aplicacion/geometria.h"

namespace talvex::app {
namespace {

constexpr double kAnchoMaximo = 4000;
constexpr double kAltoMaximo = 3000;
// The point of a saved window that must still lie on a monitor: inside its title bar.
constexpr std::int64_t kSondaX = 40;
constexpr std::int64_t kSondaY = 15;

// The sums are done in 64 bits so that an extreme saved position cannot overflow. The right and
// bottom edges are outside: on a monitor 1920 wide at x 0, a window at 1879 probes 1919 and
// passes, one at 1880 fails.
bool en_algun_monitor(const std::vector<Monitor>& monitores, Posicion p) {
  const std::int64_t x = std::int64_t{p.x} + kSondaX, y = std::int64_t{p.y} + kSondaY;
  return std::ranges::any_of(monitores, [&](const Monitor& m) {
    return m.x <= x && x < m.x + m.ancho && m.y <= y && y < m.y + m.alto;
  });
}

// Size and position are restored independently, and a failure in either leaves what the window was
// built with. With a minimum of 320, a saved width of 200 becomes 320 and one of 5000 becomes
// 4000; a size that is not finite is ignored, as clamping would not mend a NaN.
void aplicar_geometria(Ventanas& ventanas, const OpcionesVentana& o, const Geometria& g) {
  if (std::isfinite(g.ancho) && std::isfinite(g.alto)) {
    const double ancho = std::min(std::max(g.ancho, o.ancho_minimo), kAnchoMaximo);
    const double alto = std::min(std::max(g.alto, o.alto_minimo), kAltoMaximo);
    (void)ventanas.fijar_tamano(o.etiqueta, ancho, alto);
  }
  const auto monitores = ventanas.monitores();
  const Posicion posicion{g.x, g.y};
  if (monitores.ok() && en_algun_monitor(*monitores, posicion))
    (void)ventanas.fijar_posicion(o.etiqueta, posicion);
}

// Nothing is saved unless all three readings succeed, so the cache never mixes old and new values.
// The size is divided by the scale, which keeps it in the units of the window's options: 690 at
// scale 1.5 is saved as 460.
void registrar(Aplicacion& app, const std::string& etiqueta, const std::string& grupo) {
  if (!app.ventanas().existe(etiqueta)) return;
  const auto posicion = app.ventanas().posicion_exterior(etiqueta);
  const auto tamano = app.ventanas().tamano_interior(etiqueta);
  const auto escala = app.ventanas().escala(etiqueta);
  if (!posicion.ok() || !tamano.ok() || !escala.ok()) return;
  guardar_geometria(app, grupo, posicion->x, posicion->y, tamano->ancho / *escala, tamano->alto / *escala);
}

}  // namespace

Resultado<void> abrir_ventana(Aplicacion& app, const OpcionesVentana& opciones,
                              std::optional<std::string_view> grupo) {
  Ventanas& ventanas = app.ventanas();
  OpcionesVentana construidas = opciones;
  construidas.visible = !grupo;
  if (auto r = ventanas.construir(construidas); !r.ok()) return r;
  if (!grupo) return {};

  // The handler outlives this call, so it holds its own copies of the label and the group; it
  // holds `app` by reference, which must therefore outlive the window.
  if (const auto guardada = app.geometrias().buscar(app.rutas(), *grupo))
    aplicar_geometria(ventanas, opciones, *guardada);
  (void)ventanas.escuchar(opciones.etiqueta,
                          [&app, etiqueta = opciones.etiqueta, nombre = std::string(*grupo)](
                              EventoVentana evento) { seguir_geometria(app, etiqueta, nombre, evento); });
  if (auto r = ventanas.mostrar(opciones.etiqueta); !r.ok()) return r;
  (void)ventanas.enfocar(opciones.etiqueta);
  return {};
}

void seguir_geometria(Aplicacion& app, const std::string& etiqueta, const std::string& grupo,
                      EventoVentana evento) {
  if (evento != EventoVentana::destruida) {
    // Maximized or minimized, the last normal geometry stays.
    const auto minimizada = app.ventanas().minimizada(etiqueta);
    // A state that cannot be read counts as not normal, so the saved geometry is left alone.
    if (!minimizada.ok() || *minimizada) return;
    const auto maximizada = app.ventanas().maximizada(etiqueta);
    if (!maximizada.ok() || *maximizada) return;
    registrar(app, etiqueta, grupo);
    return;
  }
  const auto ruta = ruta_ventanas(app.rutas());
  if (!ruta.ok()) return;
  // The text is complete before the file is opened, because opening it empties it.
  const std::string texto = app.geometrias().serializar(app.rutas());
  std::ofstream archivo(*ruta, std::ios::binary | std::ios::trunc);
  archivo << texto;
}

Resultado<bool> traer_ventana(Ventanas& ventanas, std::string_view etiqueta,
                              const std::function<Resultado<void>()>& antes_de_enfocar) {
  if (!ventanas.existe(etiqueta)) return false;
  (void)ventanas.desminimizar(etiqueta);
  if (antes_de_enfocar) {
    // A failure here is returned before the window takes the focus, though it is already
    // unminimized.
    if (auto r = antes_de_enfocar(); !r.ok()) return std::move(r).fallo();
  }
  if (auto r = ventanas.enfocar(etiqueta); !r.ok()) return std::move(r).fallo();
  return true;
}

}  // namespace talvex::app
