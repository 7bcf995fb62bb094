/*
 * Validates a request for a hand's window, derives the window's label from its type and key, and
 * raises the window with that label or builds a new one. The label is the window's identity, so
 * the key behind each one is remembered to tell apart hands whose labels coincide. Sizes, title
 * and geometry group come from a fixed table searched by type. The escaping and hex helpers keep
 * arbitrary text within what an address or a label can carry.
 */
#include "app/backend/ventanas/ventanas_mano.h"

#include <algorithm>
#include <array>

#include "app/backend/aplicacion/aplicacion.h"
#include "app/backend/ventanas/abrir_ventana.h"
#include "core/nombre_jugador.h"
#include "core/texto.h"

namespace talvex::app {
namespace {

constexpr char kDigitosHex[] = "0123456789abcdef";
constexpr char kHexMayus[] = "0123456789ABCDEF";

bool alfanumerico_ascii(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Every character that is not an ASCII letter or digit becomes "-".
std::string forma_etiqueta(std::string_view clave) {
  std::string forma(clave);
  std::ranges::replace_if(
      forma, [](char c) { return !alfanumerico_ascii(c); }, '-');
  return forma;
}

// `tipo` is also the start of the label and the `ventana` value in the page's address, so changing
// it changes both.
struct VentanaMano {
  std::string_view tipo;
  std::string_view titulo;
  double ancho, alto, ancho_minimo, alto_minimo;
  std::optional<std::string_view> grupo;
};

// Only the note window has a geometry group; the other two open at the size given here and their
// geometry is not recorded.
constexpr std::array<VentanaMano, 3> kVentanasMano = {{
    {"nota", "Nota de la mano", 460, 380, 320, 240, "nota"},
    {"detalle", "Detalle de la mano", 480, 820, 380, 420, std::nullopt},
    {"replayer", "Replayer", 1180, 800, 820, 560, std::nullopt},
}};

}  // namespace

// None of the accepted characters has a meaning of its own in a query string, which is why
// `mostrar_mano` puts the key in the page's address unescaped. Accepting "&" or "#" here would
// break that address.
bool etiqueta_valida(std::string_view texto) {
  return !texto.empty() && texto.size() <= 64 && std::ranges::all_of(texto, [](char c) {
    return alfanumerico_ascii(c) || c == ':' || c == '_' || c == '-' || c == '.';
  });
}

std::string escapar_url(std::string_view texto) {
  std::string escapado;
  // The byte is taken as unsigned because a negative `char` shifted right would index before the
  // digit table. "ñ" in UTF-8 (0xC3 0xB1) becomes "%C3%B1", and "-" becomes "%2D".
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

std::string en_hexadecimal(std::string_view texto) {
  std::string hex;
  hex.reserve(texto.size() * 2);
  for (const unsigned char c : texto) {
    hex += kDigitosHex[c >> 4];
    hex += kDigitosHex[c & 0xf];
  }
  return hex;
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
  // With "a:1" open as "nota-a-1", asking for "a_1" finds another key under that label and uses
  // "nota-a-1-615f31". A label with no remembered key is taken to be the same hand.
  if (app.ventanas().existe(etiqueta)) {
    const auto abierta = app.claves_mano().de(etiqueta);
    if (abierta && *abierta != clave_mano) etiqueta += "-" + en_hexadecimal(clave_mano);
  }
  // A window that is already open is only raised: its page is not loaded again, so a different
  // `sujeto` has no effect on it.
  if (auto traida = traer_ventana(app.ventanas(), etiqueta); !traida.ok() || *traida) {
    if (!traida.ok()) return std::move(traida).fallo();
    return {};
  }
  const OpcionesVentana opciones{
      .etiqueta = etiqueta,
      .pagina = "index.html?ventana=" + std::string(tipo) + "&mano=" + std::string(clave_mano) +
                "&sujeto=" + escapar_url(sujeto.value_or("")),
      .titulo = std::string(ventana->titulo) + std::string(kSufijoTitulo),
      .ancho = ventana->ancho,
      .alto = ventana->alto,
      .ancho_minimo = ventana->ancho_minimo,
      .alto_minimo = ventana->alto_minimo,
  };
  // Remembered under the final label, suffix included, for the comparison above to work on later
  // calls. An entry without a window does no harm, since the key is looked up only for labels that
  // exist.
  app.claves_mano().recordar(etiqueta, std::string(clave_mano));
  return abrir_ventana(app, opciones, ventana->grupo);
}

}  // namespace talvex::app
