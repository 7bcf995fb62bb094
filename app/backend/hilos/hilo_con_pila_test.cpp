#include "app/backend/hilos/hilo_con_pila.h"

#include <pthread.h>

#include <stdexcept>

#include <gtest/gtest.h>

namespace talvex::app {
namespace {

TEST(HiloConPila, CorreConLaPilaPedidaYDiceComoTermino) {
  std::size_t pila = 0;
  EXPECT_EQ(ejecutar_con_pila("prueba", 8 * 1024 * 1024,
                              [&] {
                                pthread_attr_t atributos;
                                ASSERT_EQ(pthread_getattr_np(pthread_self(), &atributos), 0);
                                pthread_attr_getstacksize(&atributos, &pila);
                                pthread_attr_destroy(&atributos);
                              }),
            FinHilo::terminado);
  EXPECT_GE(pila, 8u * 1024 * 1024);
  EXPECT_EQ(ejecutar_con_pila("prueba", 8 * 1024 * 1024, [] { throw std::runtime_error("x"); }),
            FinHilo::fallido);
  EXPECT_EQ(ejecutar_con_pila("prueba", 1, [] {}), FinHilo::no_creado);
}

}  // namespace
}  // namespace talvex::app
