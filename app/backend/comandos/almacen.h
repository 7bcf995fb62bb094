#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>

#include "app/backend/comandos/comando.h"

namespace talvex::app {

// The pages' settings store: the folder "almacen" of the data folder, one file per key ("<clave>.json")
// holding the page's text byte for byte. Nothing is kept in memory.
inline constexpr std::uint64_t kLimiteAlmacen = 64ull * 1024 * 1024;
// How much of a change's origin reaches the other windows.
inline constexpr std::size_t kLargoOrigen = 64;

// 16..80 bytes, "talvex-tracker." first, no "..", only a-z, 0-9, "-" and ".".
bool clave_valida(std::string_view clave);
// The store folder, made with its missing parents on every call.
Resultado<std::filesystem::path> carpeta_almacen(Aplicacion& app);
// The key's file; the key is checked before any folder is resolved or made.
Resultado<std::filesystem::path> ruta_almacen(Aplicacion& app, std::string_view clave);

struct ArgumentosClave {
  std::string clave;
  static constexpr auto campos() { return std::tuple{campo("clave", &ArgumentosClave::clave)}; }
};
struct ArgumentosGuardarAlmacen {
  std::string clave;
  std::string texto;
  std::string origen;
  static constexpr auto campos() {
    return std::tuple{campo("clave", &ArgumentosGuardarAlmacen::clave),
                      campo("texto", &ArgumentosGuardarAlmacen::texto),
                      campo("origen", &ArgumentosGuardarAlmacen::origen)};
  }
};
struct ArgumentosBorrarAlmacen {
  std::string clave;
  std::string origen;
  static constexpr auto campos() {
    return std::tuple{campo("clave", &ArgumentosBorrarAlmacen::clave),
                      campo("origen", &ArgumentosBorrarAlmacen::origen)};
  }
};

// The commands. Each write and each removal sends "almacen-cambiado" {clave, origen} to every window
// before it answers.
Respuesta almacen_leer_todo(Aplicacion& app, const MensajeComando& mensaje);
Respuesta almacen_leer(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosClave& args);
Respuesta almacen_guardar(Aplicacion& app, const MensajeComando& mensaje,
                          const ArgumentosGuardarAlmacen& args);
Respuesta almacen_borrar(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosBorrarAlmacen& args);

}  // namespace talvex::app
