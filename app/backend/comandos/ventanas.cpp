#include "app/backend/comandos/ventanas.h"

#include <algorithm>
#include <array>

#include "app/backend/ventanas/abrir_ventana.h"
#include "core/nombre_jugador.h"
#include "core/texto.h"

namespace talvex::app {
namespace {

constexpr std::string_view kTitulo = " \u00b7 Talvex Tracker";
constexpr char kHex[] = "0123456789abcdef";
constexpr char kHexMayus[] = "0123456789ABCDEF";

bool alfanumerico_ascii(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string hexadecimal(std::string_view texto) {
  std::string hex;
  hex.reserve(texto.size() * 2);
  for (const unsigned char c : texto) {
    hex += kHex[c >> 4];
    hex += kHex[c & 0xf];
  }
  return hex;
}

// Every character that is not an ASCII letter or digit becomes "-".
std::string forma_etiqueta(std::string_view clave) {
  std::string forma(clave);
  std::ranges::replace_if(
      forma, [](char c) { return !alfanumerico_ascii(c); }, '-');
  return forma;
}

bool jugador_valido(std::string_view jugador) {
  if (!nombre_jugador_valido(jugador)) return false;
  return std::ranges::none_of(puntos_codigo(jugador),
                              [](char32_t c) { return c <= 0x1f || (c >= 0x7f && c <= 0x9f); });
}

bool hud_valido(std::string_view id) {
  return !id.empty() && id.size() <= 20 &&
         std::ranges::all_of(id, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

struct VentanaMano {
  std::string_view tipo;
  std::string_view titulo;
  double ancho, alto, ancho_minimo, alto_minimo;
  std::optional<std::string_view> grupo;
};

constexpr std::array<VentanaMano, 3> kVentanasMano = {{
    {"nota", "Nota de la mano", 460, 380, 320, 240, "nota"},
    {"detalle", "Detalle de la mano", 480, 820, 380, 420, std::nullopt},
    {"replayer", "Replayer", 1180, 800, 820, 560, std::nullopt},
}};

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
  if (*traida) return {};
  return abrir_ventana(app, opciones, grupo);
}

}  // namespace

bool etiqueta_valida(std::string_view texto) {
  return !texto.empty() && texto.size() <= 64 && std::ranges::all_of(texto, [](char c) {
    return alfanumerico_ascii(c) || c == ':' || c == '_' || c == '-' || c == '.';
  });
}

std::string escapar_url(std::string_view texto) {
  std::string escapado;
  for (const unsigned char c : texto) {
    if (alfanumerico_ascii(static_cast<char>(c))) {
      escapado += static_cast<char>(c);
    } else {
      escapado += '%';
      escapado += kHexMayus[c >> 4];
      escapado += kHexMayus[c & 0xf];
    }
  }
  return escapado;
}

Resultado<void> mostrar_mano(Aplicacion& app, std::string_view tipo, std::string_view clave_mano,
                             const std::optional<std::string>& sujeto) {
  const auto ventana = std::ranges::find(kVentanasMano, tipo, &VentanaMano::tipo);
  if (ventana == kVentanasMano.end()) return Fallo{"ventana no valida"};
  if (!etiqueta_valida(clave_mano)) return Fallo{"mano no valida"};
  if (sujeto && caracteres(*sujeto) > kMaxCaracteresJugador) return Fallo{"jugador no valido"};

  // Keys that differ only in ":", "_", "-" or "." share a label form: the second one open gets the form
  // followed by its own key in hex, so that asking for one hand never raises another.
  std::string etiqueta = std::string(tipo) + "-" + forma_etiqueta(clave_mano);
  if (app.ventanas().existe(etiqueta)) {
    const auto abierta = app.claves_mano().de(etiqueta);
    if (abierta && *abierta != clave_mano) etiqueta += "-" + hexadecimal(clave_mano);
  }
  if (auto traida = traer_ventana(app.ventanas(), etiqueta); !traida.ok() || *traida) {
    if (!traida.ok()) return std::move(traida).fallo();
    return {};
  }
  const OpcionesVentana opciones{
      .etiqueta = etiqueta,
      .pagina = "index.html?ventana=" + std::string(tipo) + "&mano=" + std::string(clave_mano) +
                "&sujeto=" + escapar_url(sujeto.value_or("")),
      .titulo = std::string(ventana->titulo) + std::string(kTitulo),
      .ancho = ventana->ancho,
      .alto = ventana->alto,
      .ancho_minimo = ventana->ancho_minimo,
      .alto_minimo = ventana->alto_minimo,
  };
  app.claves_mano().recordar(etiqueta, std::string(clave_mano));
  return abrir_ventana(app, opciones, ventana->grupo);
}

Respuesta abrir_opciones_hud(Aplicacion& app, const MensajeComando&) {
  return como_respuesta(abrir_o_traer(app,
                                      {.etiqueta = "opciones-hud",
                                       .pagina = "index.html?ventana=opcioneshud",
                                       .titulo = "Opciones del HUD" + std::string(kTitulo),
                                       .ancho = 1000,
                                       .alto = 640,
                                       .ancho_minimo = 820,
                                       .alto_minimo = 480},
                                      std::nullopt));
}

Respuesta abrir_editor_hud(Aplicacion& app, const MensajeComando&, const ArgumentosEditorHud& args) {
  if (!hud_valido(args.id)) return Fallo{"hud no valido"};
  const std::string etiqueta = "editor-hud";
  return como_respuesta(
      abrir_o_traer(app,
                    {.etiqueta = etiqueta,
                     .pagina = "index.html?ventana=hud&hud=" + args.id,
                     .titulo = "Editor de HUD" + std::string(kTitulo),
                     .ancho = 1240,
                     .alto = 820,
                     .ancho_minimo = 980,
                     .alto_minimo = 640},
                    std::nullopt, [&] { return app.ventanas().emitir(etiqueta, "editar-hud", args.id); }));
}

Respuesta abrir_notas_jugador(Aplicacion& app, const MensajeComando&, const ArgumentosNotasJugador& args) {
  if (!jugador_valido(args.jugador)) return Fallo{"jugador no valido"};
  if (args.mano && !etiqueta_valida(*args.mano)) return Fallo{"mano no valida"};
  const std::string etiqueta = "notas-" + hexadecimal(args.jugador);
  std::function<Resultado<void>()> al_traer;
  if (args.mano) al_traer = [&] { return app.ventanas().emitir(etiqueta, "notas-anadir-mano", *args.mano); };
  return como_respuesta(
      abrir_o_traer(app,
                    {.etiqueta = etiqueta,
                     .pagina = "index.html?ventana=notas&jugador=" + escapar_url(args.jugador) +
                               (args.mano ? "&mano=" + *args.mano : ""),
                     .titulo = "Notas del jugador" + std::string(kTitulo),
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
