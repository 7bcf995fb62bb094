/*
 * Checks that the registry keeps one value per type and releases its states newest first. The
 * first test registers two values of one type and reads back the first. The second uses witness
 * objects that write their names as they die, so the order of release can be compared.
 */
#include "app/backend/aplicacion/registro_estados.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace talvex::app {
namespace {

struct Uno {
  int valor;
};

// Records its destruction, to see the order in which the registry lets states go.
struct Testigo {
  Testigo(std::vector<std::string>* o, std::string n) : orden(o), nombre(std::move(n)) {}
  ~Testigo() { orden->push_back(nombre); }
  std::vector<std::string>* orden;
  std::string nombre;
};
struct Primero : Testigo {
  using Testigo::Testigo;
};
struct Segundo : Testigo {
  using Testigo::Testigo;
};

TEST(RegistroEstados, ElPrimerValorDeUnTipoSeQueda) {
  RegistroEstados registro;
  EXPECT_EQ(registro.obtener<Uno>(), nullptr);
  EXPECT_TRUE(registro.registrar(std::make_shared<Uno>(Uno{1})));
  EXPECT_FALSE(registro.registrar(std::make_shared<Uno>(Uno{2})));
  ASSERT_NE(registro.obtener<Uno>(), nullptr);
  EXPECT_EQ(registro.obtener<Uno>()->valor, 1);
  EXPECT_EQ(registro.obtener<int>(), nullptr);
}

TEST(RegistroEstados, VaciarSueltaLosEstadosDelUltimoAlPrimero) {
  // Declared before the registry so that it outlives it: each witness writes here when it is
  // destroyed.
  std::vector<std::string> orden;
  RegistroEstados registro;
  registro.registrar(std::make_shared<Primero>(&orden, "primero"));
  registro.registrar(std::make_shared<Segundo>(&orden, "segundo"));
  // This copy keeps the first state alive through vaciar(), so its name appears only after
  // reset().
  auto retenido = registro.obtener<Primero>();
  registro.vaciar();
  EXPECT_EQ(registro.obtener<Segundo>(), nullptr);
  EXPECT_EQ(orden, std::vector<std::string>{"segundo"});
  retenido.reset();
  EXPECT_EQ(orden, (std::vector<std::string>{"segundo", "primero"}));
}

}  // namespace
}  // namespace talvex::app
