#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/backend/web/respuesta_web.h"
#include "app/backend/web/servicios.h"

namespace talvex::app::web {

// The account as the service describes it.
struct Usuario {
  std::int64_t id = 0;
  std::string username;
  std::optional<std::string> avatar;
};

// {id, username, avatar}, an absent avatar as null.
Json json_usuario(const Usuario& usuario);
// `id` (a signed 64-bit integer) and `username` (text) required; `avatar` text, null or absent.
Resultado<Usuario> leer_usuario(const Json& valor);

// "cuenta.json": the account the service last confirmed and when (Unix seconds).
struct Guardado {
  Usuario usuario;
  std::uint64_t comprobado = 0;
};

// None when the file is missing, unreadable, not JSON or lacks a member.
std::optional<Guardado> leer_cuenta_guardada(const std::filesystem::path& carpeta);
// Writes "cuenta.json" with the user, confirmed now; failures are ignored.
void guardar_cuenta(const std::filesystem::path& carpeta, const Usuario& usuario);

// The answer of estado_cuenta and entrar_cuenta: "dentro", "fuera", "sin_conexion" or "caducada".
struct EstadoCuentaDto {
  std::string estado;
  std::optional<Usuario> usuario;
  Json como_json() const;
};

// The session as the service confirms it: a 401 signs out; no answer or another refusal falls back on
// the saved account ("sin_conexion") or on none ("caducada").
EstadoCuentaDto estado_cuenta(const ServiciosWeb& servicios, const std::filesystem::path& carpeta);

// Tells the service (whatever it answers) and signs out here.
void salir_cuenta(const ServiciosWeb& servicios, const std::filesystem::path& carpeta);

// The account's picture as a data URL, from the cache or downloaded from the service itself; none when
// there is no picture to show.
std::optional<std::string> descargar_foto(const ServiciosWeb& servicios,
                                          const std::filesystem::path& carpeta);

}  // namespace talvex::app::web
