/*
 * Guards an opener's end with a lock: the first end given stays, and readers receive a copy.
 */
#include "app/backend/web/navegador.h"

#include <utility>

namespace talvex::app::web {

void Apertura::terminar(Resultado<void> fin) {
  std::lock_guard cerrojo(mutex_);
  if (!fin_) fin_ = std::move(fin);
}

std::optional<Resultado<void>> Apertura::fin() const {
  std::lock_guard cerrojo(mutex_);
  return fin_;
}

}  // namespace talvex::app::web
