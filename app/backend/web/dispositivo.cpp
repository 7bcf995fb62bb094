/*
 * Finds a name for this computer, or an empty string when none is usable.
 */
#include "app/backend/web/dispositivo.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "core/texto.h"

namespace talvex::app::web {

std::string nombre_dispositivo() {
  if (const char* nombre = std::getenv("COMPUTERNAME")) return es_utf8(nombre) ? nombre : "";
  // The spare zero byte keeps a truncated name terminated.
  char maquina[HOST_NAME_MAX + 1] = {};
  if (gethostname(maquina, sizeof maquina - 1) != 0) return "";
  return es_utf8(maquina) ? maquina : "";
}

}  // namespace talvex::app::web
