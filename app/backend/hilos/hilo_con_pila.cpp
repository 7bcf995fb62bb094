#include "app/backend/hilos/hilo_con_pila.h"

#include <pthread.h>

namespace talvex::app {
namespace {

struct Encargo {
  const std::function<void()>* cuerpo;
  FinHilo fin = FinHilo::terminado;
};

void* correr(void* dato) {
  auto* encargo = static_cast<Encargo*>(dato);
  try {
    (*encargo->cuerpo)();
  } catch (...) {
    encargo->fin = FinHilo::fallido;
  }
  return nullptr;
}

}  // namespace

FinHilo ejecutar_con_pila(const std::string& nombre, std::size_t pila, const std::function<void()>& cuerpo) {
  pthread_attr_t atributos;
  if (pthread_attr_init(&atributos) != 0) return FinHilo::no_creado;
  Encargo encargo{&cuerpo};
  pthread_t hilo;
  const bool creado = pthread_attr_setstacksize(&atributos, pila) == 0 &&
                      pthread_create(&hilo, &atributos, correr, &encargo) == 0;
  pthread_attr_destroy(&atributos);
  if (!creado) return FinHilo::no_creado;
  pthread_setname_np(hilo, nombre.substr(0, 15).c_str());
  pthread_join(hilo, nullptr);
  return encargo.fin;
}

}  // namespace talvex::app
