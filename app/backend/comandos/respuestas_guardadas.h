#pragma once

// Read-only report commands answered from the kept answers while the data stay unchanged.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "app/backend/comandos/comando.h"
#include "engine/bd/estado.h"

namespace talvex::app {

// The cache key of a request: the command and its arguments with the keys of every object in byte order,
// so that two spellings of one request share their answer. Nothing when the arguments cannot be written.
inline std::optional<std::string> clave_cache(const MensajeComando& mensaje) {
  try {
    return mensaje.nombre + " " + nlohmann::json::parse(mensaje.argumentos.dump()).dump();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

// A report's answer. While the data stay unchanged a request answered before is answered with the same
// text again; otherwise `calcular(Conexion&)` reads the rows (Resultado<Filas>) under the lock, and
// `escribir(Filas)` writes them after the lock, and the text is kept. The same request made while one is
// computed waits for it and is answered with its text, rather than computing it again beside it.
template <class Filas, class Calcular, class Escribir>
Respuesta responder_guardada(Aplicacion& app, const MensajeComando& mensaje, Calcular calcular,
                             Escribir escribir) {
  struct Leido {
    std::optional<std::string> guardada;
    Filas filas;
    std::uint64_t cambios = 0;
  };
  auto estado = estado_comando<Estado>(app, mensaje, "estado");
  if (!estado.ok()) return std::move(estado).fallo();
  CacheRespuestas& respuestas = (*estado)->respuestas;
  const auto clave = clave_cache(mensaje);
  std::optional<CacheRespuestas::Turno> turno;
  if (clave) turno.emplace(respuestas, *clave);
  auto leido = consultar_con_base<Leido>(app, mensaje, [&](ConexionBd& bd) -> Resultado<Leido> {
    const std::uint64_t cambios = bd.conexion.cambios();
    if (clave) {
      if (auto guardada = respuestas.buscar(*clave, cambios)) return Leido{std::move(guardada), {}, cambios};
    }
    Resultado<Filas> filas = calcular(bd.conexion);
    if (!filas.ok()) return std::move(filas).fallo();
    return Leido{std::nullopt, std::move(*filas), cambios};
  });
  if (!leido.ok()) return std::move(leido).fallo();
  if (leido->guardada) return ValorRespuesta::escrito(std::move(*leido->guardada));
  std::string texto = escribir(std::move(leido->filas));
  if (clave) respuestas.guardar(*clave, texto, leido->cambios);
  return ValorRespuesta::escrito(std::move(texto));
}

}  // namespace talvex::app
