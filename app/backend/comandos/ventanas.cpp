/*
 * Opens the application's secondary windows, or brings one forward when its label is already open.
 * The HUD and notes commands describe a window by label, page, title and sizes and pass it to
 * abrir_o_traer, which looks for the open window before creating one. A new window receives its
 * arguments in the page address, an open one through an event. The hand window is left to
 * mostrar_mano.
 */
#include "app/backend/comandos/ventanas.h"

#include <algorithm>

#include "app/backend/ventanas/abrir_ventana.h"
#include "app/backend/ventanas/ventanas_mano.h"
#include "core/nombre_jugador.h"
#include "core/texto.h"

namespace talvex::app {
namespace {

// Adds to the general name rule a ban on control characters, U+0000 to U+001F and U+007F to
// U+009F. It compares code points, not bytes: "É" is C3 89 in UTF-8, and a byte test would refuse
// it for its 89.
bool jugador_valido(std::string_view jugador) {
  if (!nombre_jugador_valido(jugador)) return false;
  return std::ranges::none_of(puntos_codigo(jugador),
                              [](char32_t c) { return c <= 0x1f || (c >= 0x7f && c <= 0x9f); });
}

// Accepts 1 to 20 ASCII digits or lowercase letters, so "a1" passes and "A1" does not. The id is
// joined to the page address without escaping and relies on this.
bool hud_valido(std::string_view id) {
  return !id.empty() && id.size() <= 20 &&
         std::ranges::all_of(id, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

// Success has no value to give, so it is answered as JSON null.
Respuesta como_respuesta(Resultado<void> r) {
  if (!r.ok()) return std::move(r).fallo();
  return nlohmann::ordered_json(nullptr);
}

// Brings the labelled window forward, or opens it.
Resultado<void> abrir_o_traer(Aplicacion& app, const OpcionesVentana& opciones,
                              std::optional<std::string_view> grupo,
                              const std::function<Resultado<void>()>& al_traer = {}) {
  auto traida = traer_ventana(app.ventanas(), opciones.etiqueta, al_traer);
  if (!traida.ok()) return std::move(traida).fallo();
  // True means an open window was found and brought forward; opening another would repeat its
  // label.
  if (*traida) return {};
  return abrir_ventana(app, opciones, grupo);
}

}  // namespace

Respuesta abrir_opciones_hud(Aplicacion& app, const MensajeComando&) {
  return como_respuesta(abrir_o_traer(app,
                                      {.etiqueta = "opciones-hud",
                                       .pagina = "index.html?ventana=opcioneshud",
                                       .titulo = "Opciones del HUD" + std::string(kSufijoTitulo),
                                       .ancho = 1000,
                                       .alto = 640,
                                       .ancho_minimo = 820,
                                       .alto_minimo = 480},
                                      std::nullopt));
}

Respuesta abrir_editor_hud(Aplicacion& app, const MensajeComando&, const ArgumentosEditorHud& args) {
  if (!hud_valido(args.id)) return Fallo{"hud no valido"};
  // One label for every HUD, so there is a single editor: asking for another id reuses the open
  // window and sends it the id as "editar-hud".
  const std::string etiqueta = "editor-hud";
  return como_respuesta(
      abrir_o_traer(app,
                    {.etiqueta = etiqueta,
                     .pagina = "index.html?ventana=hud&hud=" + args.id,
                     .titulo = "Editor de HUD" + std::string(kSufijoTitulo),
                     .ancho = 1240,
                     .alto = 820,
                     .ancho_minimo = 980,
                     .alto_minimo = 640},
                    std::nullopt, [&] { return app.ventanas().emitir(etiqueta, "editar-hud", args.id); }));
}

Respuesta abrir_notas_jugador(Aplicacion& app, const MensajeComando&, const ArgumentosNotasJugador& args) {
  if (!jugador_valido(args.jugador)) return Fallo{"jugador no valido"};
  // The hand key enters the page address unescaped, unlike the player's name, so it is checked
  // before the address is built.
  if (args.mano && !etiqueta_valida(*args.mano)) return Fallo{"mano no valida"};
  // Hexadecimal keeps the label to plain characters whatever the name holds, and gives each player
  // a window: "Ab1" becomes "notas-416231".
  const std::string etiqueta = "notas-" + en_hexadecimal(args.jugador);
  std::function<Resultado<void>()> al_traer;
  // Without a hand `al_traer` stays empty, and an open notes window is just brought forward.
  if (args.mano) al_traer = [&] { return app.ventanas().emitir(etiqueta, "notas-anadir-mano", *args.mano); };
  return como_respuesta(
      abrir_o_traer(app,
                    {.etiqueta = etiqueta,
                     .pagina = "index.html?ventana=notas&jugador=" + escapar_url(args.jugador) +
                               (args.mano ? "&mano=" + *args.mano : ""),
                     .titulo = "Notas del jugador" + std::string(kSufijoTitulo),
                     .ancho = 640,
                     .alto = 600,
                     .ancho_minimo = 420,
                     .alto_minimo = 320},
                    "notas", al_traer));
}

Respuesta abrir_ventana_mano(Aplicacion& app, const MensajeComando&, const ArgumentosVentanaMano& args) {
  return como_respuesta(mostrar_mano(app, args.tipo, args.hand_key, args.sujeto));
}

}  // namespace talvex::app
