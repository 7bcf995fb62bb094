#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/backend/aplicacion/aplicacion.h"
#include "app/backend/enlaces/url.h"
#include "core/resultado.h"

namespace talvex::app {

// 1 to 6,000 bytes, each an ASCII letter or digit, "-" or "_": a filter link's code and a note's content.
bool codigo_valido(std::string_view codigo);

// The percent-decoding of a hand key: nothing for a "%" without two hex digits after it, or for a result
// that is not ASCII.
std::optional<std::string> decodificar_porcentaje(std::string_view texto);

// Acts on one link of the program's scheme: a filter link leaves its code for tomar_filtro_enlace, brings
// "main" forward and tells every window "enlace-filtro"; a hand link opens its replayer. Never fails: a
// link that does not fit is ignored, since nobody waits for an answer.
void abrir_enlace(Aplicacion& app, const Url& url);

// The listener of the link delivery: `carga` is a JSON array of absolute URLs. One element that is not
// such a text drops the whole delivery.
void recibir_enlaces(Aplicacion& app, std::string_view carga);

// Opens (or brings forward) the replayer window of one hand; its failure is dropped.
void tarea_enlace_mano(Aplicacion& app, const std::string& clave_mano);

// The single-instance callback: a second start whose only argument is a link of the program's scheme
// delivers that link; "main" comes forward in every case.
void atender_segunda_instancia(Aplicacion& app, std::vector<std::string> argumentos,
                               std::filesystem::path carpeta);

// Takes the code of the latest filter link out of its slot, which it leaves empty.
std::optional<std::string> sacar_filtro_enlace();

// Hands `codigo` to the companion notes application through its "talvex-note" link: false when no
// program handles that scheme; the system's text when opening the link fails.
Resultado<bool> entregar_a_note(std::string_view codigo);

}  // namespace talvex::app
