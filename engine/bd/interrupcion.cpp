/*
 * Guards the request mark, the pause count and the connection handle with one mutex, so none can
 * change while an interrupt is being sent.
 */
#include "engine/bd/interrupcion.h"

namespace talvex {

Interrupcion::Encargo::Encargo(Interrupcion& i, const MarcaAbandono* marca) : i_(i) {
  std::lock_guard cerrojo(i_.mutex_);
  i_.encargo_ = marca;
}

Interrupcion::Encargo::~Encargo() {
  std::lock_guard cerrojo(i_.mutex_);
  i_.encargo_ = nullptr;
}

Interrupcion::Pausa::Pausa(Interrupcion& i) : i_(i) {
  std::lock_guard cerrojo(i_.mutex_);
  ++i_.pausas_;
}

Interrupcion::Pausa::~Pausa() {
  std::lock_guard cerrojo(i_.mutex_);
  --i_.pausas_;
}

void Interrupcion::interrumpir(const MarcaAbandono* marca) {
  std::lock_guard cerrojo(mutex_);
  if (marca != nullptr && marca == encargo_ && pausas_ == 0 && con_ != nullptr) duckdb_interrupt(con_);
}

void Interrupcion::cerrar() {
  // Waits for an interrupt already under way, so none uses the handle once this returns.
  std::lock_guard cerrojo(mutex_);
  con_ = nullptr;
}

}  // namespace talvex
