/*
 * Picks the links of one scheme out of command-line arguments and passes links received later to
 * the registered listeners.
 */
#include "app/backend/plugins.h"

#include <utility>

namespace talvex::app {
namespace {

// Folds ASCII capitals in the text but not in the prefix, which must already be lower case:
// "ABC:x" starts with "abc:", yet nothing starts with "ABC:".
bool empieza_sin_mayusculas(std::string_view texto, std::string_view prefijo) {
  if (texto.size() < prefijo.size()) return false;
  for (std::size_t i = 0; i < prefijo.size(); ++i) {
    char c = texto[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefijo[i]) return false;
  }
  return true;
}

}  // namespace

EnlacesProfundos::EnlacesProfundos(std::vector<std::string> iniciales) : iniciales_(std::move(iniciales)) {}

std::vector<std::string> EnlacesProfundos::de_argumentos(std::span<const std::string> argumentos,
                                                         std::string_view esquema) {
  std::string prefijo(esquema);
  // With the colon, scheme "abc" does not match "abcd:x".
  prefijo += ':';
  std::vector<std::string> enlaces;
  for (const auto& argumento : argumentos) {
    if (empieza_sin_mayusculas(argumento, prefijo)) enlaces.push_back(argumento);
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
    // Listeners are copied under the lock and called outside it, so one may call escuchar without
    // deadlock.
    std::lock_guard cerrojo(mutex_);
    oyentes = oyentes_;
  }
  for (const auto& oyente : oyentes) oyente(enlaces);
}

}  // namespace talvex::app
