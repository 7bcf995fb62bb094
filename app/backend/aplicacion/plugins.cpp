/*
 * Picks the program's links out of a start's arguments and passes later ones to the registered
 * listeners as one JSON text.
 */
#include "app/backend/aplicacion/plugins.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "core/texto.h"

namespace talvex::app {

EnlacesProfundos::EnlacesProfundos(std::vector<std::string> iniciales) : iniciales_(std::move(iniciales)) {}

std::vector<std::string> EnlacesProfundos::de_argumentos(std::span<const std::string> argumentos,
                                                         std::string_view esquema) {
  std::string prefijo(esquema);
  prefijo += ':';
  std::vector<std::string> enlaces;
  for (const auto& argumento : argumentos) {
    // The colon is part of the match: with the scheme "talvex-tracker", "talvex-trackers:x" fails
    // at its 15th character. An argument shorter than the prefix is compared whole and does not
    // match.
    if (iguales_sin_mayusculas_ascii(std::string_view(argumento).substr(0, prefijo.size()), prefijo))
      enlaces.push_back(argumento);
  }
  return enlaces;
}

void EnlacesProfundos::escuchar(Oyente oyente) {
  std::lock_guard cerrojo(mutex_);
  oyentes_.push_back(std::move(oyente));
}

void EnlacesProfundos::recibir(const std::vector<std::string>& enlaces) {
  std::vector<Oyente> oyentes;
  {
    std::lock_guard cerrojo(mutex_);
    // The listeners run from a copy, without the lock, so one of them may call escuchar; a
    // listener added then gets only later payloads.
    oyentes = oyentes_;
  }
  // An argument need not be UTF-8; its stray bytes become U+FFFD, which no link of the program holds.
  const std::string carga =
      nlohmann::json(enlaces).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  for (const auto& oyente : oyentes) oyente(carga);
}

}  // namespace talvex::app
