// The Secret Service adapter against a real gnome-keyring. Only run by llavero_prueba.sh, which gives it
// a D-Bus session and a keyring of its own: the user's keyring is never touched.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "app/backend/web/credenciales_secret.h"

namespace talvex::app::web {
namespace {

TEST(Llavero, StoresReadsAndDeletesTheSessionEntry) {
  if (const char* privado = std::getenv("TALVEX_LLAVERO_PRIVADO");
      privado == nullptr || std::string(privado) != "1") {
    GTEST_SKIP() << "runs only inside llavero_prueba.sh, never against the user's keyring";
  }

  CredencialesSecret credenciales;
  auto vacio = credenciales.leer();
  ASSERT_TRUE(vacio.ok()) << vacio.error();
  EXPECT_FALSE(vacio->has_value());

  const std::string token(43, 'k');
  ASSERT_TRUE(credenciales.guardar(token).ok());
  auto leido = credenciales.leer();
  ASSERT_TRUE(leido.ok()) << leido.error();
  EXPECT_EQ(*leido, token);
  // A second store replaces the secret of the one entry.
  ASSERT_TRUE(credenciales.guardar(std::string(43, 'z')).ok());
  EXPECT_EQ(*credenciales.leer(), std::string(43, 'z'));

  ASSERT_TRUE(credenciales.borrar().ok());
  EXPECT_FALSE(credenciales.leer()->has_value());
  EXPECT_TRUE(credenciales.borrar().ok());  // nothing left to delete is no failure
}

TEST(Llavero, AStoreThatCannotBeReachedIsAFailureNotAnEmptyEntry) {
  if (const char* privado = std::getenv("TALVEX_LLAVERO_SIN_BUS");
      privado == nullptr || std::string(privado) != "1") {
    GTEST_SKIP() << "runs only inside llavero_prueba.sh, with no session bus";
  }
  CredencialesSecret credenciales;
  EXPECT_FALSE(credenciales.leer().ok());
  EXPECT_FALSE(credenciales.guardar(std::string(43, 'k')).ok());
}

}  // namespace
}  // namespace talvex::app::web
