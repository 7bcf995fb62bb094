#pragma once

// The windows of one hand, and the forms of label, page address and title that the program's windows share.

#include <optional>
#include <string>
#include <string_view>

#include "core/resultado.h"

namespace talvex::app {

class Aplicacion;

// What every window's title ends with.
inline constexpr std::string_view kSufijoTitulo = " \u00b7 Talvex Tracker";

// 1 to 64 characters, each an ASCII letter or digit, ":", "_", "-" or ".".
bool etiqueta_valida(std::string_view texto);
// ASCII letters and digits as they are; every other byte as "%" and two upper-case hex digits.
std::string escapar_url(std::string_view texto);
// Each byte as two lower-case hex digits: a label's form of any text.
std::string en_hexadecimal(std::string_view texto);

// Opens or brings forward the note ("nota"), detail ("detalle") or replayer ("replayer") window of one hand.
Resultado<void> mostrar_mano(Aplicacion& app, std::string_view tipo, std::string_view clave_mano,
                             const std::optional<std::string>& sujeto);

}  // namespace talvex::app
