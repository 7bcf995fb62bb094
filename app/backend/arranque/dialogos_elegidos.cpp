/*
 * Answers file and folder dialogs with one fixed path and logs each request to stderr as
 * "dialogo", its kind and a JSON object. Open and save share one helper, while the folder dialog
 * writes its own line; both write under the caller's mutex, which keeps lines whole among writers
 * that hold it too.
 */
#include "app/backend/arranque/dialogos_elegidos.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace talvex::app {

EleccionArchivo DialogosElegidos::elegir_guardar(const FiltroDialogo& filtro, std::string_view nombre) {
  return elegir("guardar", filtro, nombre);
}

EleccionArchivo DialogosElegidos::elegir_abrir(const FiltroDialogo& filtro) {
  return elegir("abrir", filtro, {});
}

std::optional<std::filesystem::path> DialogosElegidos::elegir_carpeta(std::string_view titulo) {
  std::lock_guard cerrojo(salida_);
  std::fprintf(stderr, "dialogo carpeta %s\n", nlohmann::ordered_json{{"titulo", titulo}}.dump().c_str());
  return ruta_;
}

EleccionArchivo DialogosElegidos::elegir(std::string_view tipo, const FiltroDialogo& filtro,
                                         std::string_view nombre) {
  nlohmann::ordered_json pedido;
  pedido["filtro"] = filtro.nombre;
  pedido["extensiones"] = filtro.extensiones;
  pedido["nombre"] = nombre;
  std::lock_guard cerrojo(salida_);
  std::fprintf(stderr, "dialogo %.*s %s\n", static_cast<int>(tipo.size()), tipo.data(),
               pedido.dump().c_str());
  return std::optional(ruta_);
}

std::optional<std::filesystem::path> ruta_elegida(std::span<const std::string> argumentos) {
  // Starts past the program's name and stops while a value can still follow: with {"p",
  // "--elegir"}, 2 < 2 fails at once. The first match wins.
  for (std::size_t i = 1; i + 1 < argumentos.size(); ++i) {
    if (argumentos[i] == "--elegir") return std::filesystem::path(argumentos[i + 1]);
  }
  return std::nullopt;
}

}  // namespace talvex::app
