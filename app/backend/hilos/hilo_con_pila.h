#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace talvex::app {

enum class FinHilo {
  terminado,  // the body returned
  fallido,    // the body threw
  no_creado,  // the thread could not be created
};

// Runs `cuerpo` on a new named thread with a stack of `pila` bytes and waits for it to end.
FinHilo ejecutar_con_pila(const std::string& nombre, std::size_t pila, const std::function<void()>& cuerpo);

}  // namespace talvex::app
