#include "app/backend/web/cuenta.h"

#include <string>

#include <gtest/gtest.h>

#include "app/backend/web/prueba_web.h"

namespace talvex::app::web {
namespace {

using Cuenta = PruebaWeb;

// The steps depend on their order: each starts from the token and the files that the one before it
// left.
TEST_F(Cuenta, StateReachesEachOfItsFourValues) {
  // No token: signed out, and the saved account is left alone.
  con_cuenta();
  EXPECT_EQ(estado_cuenta(servicios(), carpeta()).como_json().dump(), R"({"estado":"fuera","usuario":null})");
  EXPECT_TRUE(existe("cuenta.json"));
  EXPECT_TRUE(web_.peticiones().empty());

  // The service confirms: the account is saved afresh.
  con_sesion();
  // With the file gone, the account read back below can only be the one estado_cuenta writes.
  std::filesystem::remove(carpeta() / "cuenta.json");
  const auto dentro = estado_cuenta(servicios(), carpeta());
  EXPECT_EQ(dentro.como_json().dump(), Json({{"estado", "dentro"}, {"usuario", web_.usuario()}}).dump());
  const auto guardado = leer_cuenta_guardada(carpeta());
  ASSERT_TRUE(guardado);
  EXPECT_EQ(json_usuario(guardado->usuario), web_.usuario());
  // The bound tells a real clock reading in Unix seconds from the field's default of 0.
  EXPECT_GT(guardado->comprobado, 1'700'000'000u);
  EXPECT_EQ(web_.peticiones().back().cabecera("Authorization"), "Bearer " + token_prueba());

  // A refusal other than 401 and an unreadable user both fall back on the saved account.
  for (const Guion& guion : {Guion(500, R"({"ok":false,"error":"caido"})"),
                             Guion(200, R"({"ok":true,"data":{"id":7,"avatar":null}})")}) {
    // The second reply is a 200 whose user lacks `username`, so it fails in leer_usuario and not
    // on its status.
    web_.guion("/desktop/me", guion);
    EXPECT_EQ(estado_cuenta(servicios(), carpeta()).como_json().dump(),
              Json({{"estado", "sin_conexion"}, {"usuario", web_.usuario()}}).dump());
  }
  // No answer at all is treated like a refusal: the saved account serves until its file is
  // removed, and then the state is "caducada".
  web_.detener();
  EXPECT_EQ(estado_cuenta(servicios(), carpeta()).estado, "sin_conexion");
  std::filesystem::remove(carpeta() / "cuenta.json");
  EXPECT_EQ(estado_cuenta(servicios(), carpeta()).como_json().dump(),
            R"({"estado":"caducada","usuario":null})");
  // None of the failures above may cost the user the token.
  EXPECT_TRUE(credenciales().secreto.has_value());
}

// Token, account and picture are all put in place first, so that each deletion can be seen.
TEST_F(Cuenta, A401SignsOutAndDeletesTheAccountFiles) {
  con_sesion();
  con_cuenta();
  con_foto("x");
  web_.guion("/desktop/me", Guion(401, R"({"ok":false,"code":"TOKEN_INVALID","error":"caducado"})"));
  EXPECT_EQ(estado_cuenta(servicios(), carpeta()).como_json().dump(), R"({"estado":"fuera","usuario":null})");
  EXPECT_FALSE(credenciales().secreto.has_value());
  EXPECT_FALSE(existe("cuenta.json"));
  EXPECT_FALSE(existe("cuenta-foto.json"));
}

// A keyring that fails gives no token, so estado_cuenta returns before any request and before
// anything is erased.
TEST_F(Cuenta, AnUnreachableKeyringReadsAsSignedOut) {
  con_cuenta();
  credenciales().caido = true;
  EXPECT_EQ(estado_cuenta(servicios(), carpeta()).estado, "fuera");
  EXPECT_TRUE(web_.peticiones().empty());
  EXPECT_TRUE(existe("cuenta.json"));
}

TEST_F(Cuenta, SignOutTellsTheServiceThenForgetsLocally) {
  con_sesion();
  con_cuenta();
  con_foto("x");
  salir_cuenta(servicios(), carpeta());
  ASSERT_EQ(web_.cuantas("/desktop/logout"), 1u);
  // Erasing the session sends nothing, so the sign-out is the last request recorded.
  const auto peticion = web_.peticiones().back();
  EXPECT_EQ(peticion.metodo, "POST");
  EXPECT_EQ(peticion.cuerpo, "{}");
  EXPECT_EQ(peticion.cabecera("Authorization"), "Bearer " + token_prueba());
  EXPECT_FALSE(peticion.tiene_cabecera("Content-Type"));
  EXPECT_FALSE(credenciales().secreto.has_value());
  EXPECT_FALSE(existe("cuenta.json"));
  EXPECT_FALSE(existe("cuenta-foto.json"));
}

TEST_F(Cuenta, SignOutWithTheServiceDownStillSignsOut) {
  con_sesion();
  con_cuenta();
  web_.detener();
  salir_cuenta(servicios(), carpeta());
  EXPECT_FALSE(credenciales().secreto.has_value());
  // Still answered with the service down: without a token there is nothing to ask.
  EXPECT_EQ(estado_cuenta(servicios(), carpeta()).estado, "fuera");
}

TEST_F(Cuenta, DamagedAccountFilesReadAsNone) {
  // In order: two texts that do not parse, an array, no `comprobado`, no `username`, a fractional
  // id and a negative time.
  for (const char* texto :
       {"", "no json", "[]", R"({"usuario":{"id":7,"username":"a"}})",
        R"({"usuario":{"id":7},"comprobado":1})", R"({"usuario":{"id":1.5,"username":"a"},"comprobado":1})",
        R"({"usuario":{"id":7,"username":"a"},"comprobado":-1})"}) {
    SCOPED_TRACE(texto);
    carpeta_.escribir("cuenta.json", texto);
    EXPECT_FALSE(leer_cuenta_guardada(carpeta()));
  }
  // A negative id, an unknown member and another member order are all accepted; the dump below
  // comes out in the order json_usuario writes.
  carpeta_.escribir("cuenta.json", R"({"comprobado":5,"usuario":{"username":"a","id":-3,"extra":1}})");
  const auto guardado = leer_cuenta_guardada(carpeta());
  ASSERT_TRUE(guardado);
  EXPECT_EQ(json_usuario(guardado->usuario).dump(), R"({"id":-3,"username":"a","avatar":null})");
}

class Foto : public PruebaWeb {
 protected:
  std::string avatar() const { return web_.base() + "/avatares/7.png"; }
};

TEST_F(Foto, DownloadsOnceFromTheServiceWithoutCredentials) {
  con_cuenta();  // no token: the picture needs none
  const auto primera = descargar_foto(servicios(), carpeta());
  ASSERT_TRUE(primera);
  EXPECT_TRUE(primera->starts_with("data:image/png;base64,iVBORw0KGgo")) << *primera;
  // The same result with a single request recorded shows that the second call was served from the
  // cache.
  EXPECT_EQ(descargar_foto(servicios(), carpeta()), primera);
  ASSERT_EQ(web_.cuantas("/avatares/7.png"), 1u);
  const auto peticion = web_.peticiones().front();
  EXPECT_FALSE(peticion.tiene_cabecera("Authorization"));
  EXPECT_FALSE(peticion.tiene_cabecera("Accept"));
  EXPECT_EQ(Json::parse(leer("cuenta-foto.json")).dump(),
            Json({{"url", avatar()}, {"datos", *primera}}).dump());

  // Another address: downloaded again and the cache replaced.
  con_foto(avatar() + "?v=1");
  EXPECT_EQ(descargar_foto(servicios(), carpeta()), primera);
  EXPECT_EQ(web_.cuantas("/avatares/7.png"), 2u);
}

TEST_F(Foto, OnlyAcceptedPicturesOfAtMostTwoMebibytes) {
  con_cuenta();
  struct Caso {
    const char* nombre;
    Guion guion;
    std::optional<std::string> prefijo;
  };
  // 2 x 1024 x 1024 bytes, the largest size accepted; the next case adds one byte.
  const std::string justo(2'097'152, 'x');
  const Caso casos[] = {
      {"2 MiB", Guion(200, justo, "image/jpeg"), "data:image/jpeg;base64,eHh4"},
      {"2 MiB + 1", Guion(200, justo + "x", "image/jpeg"), std::nullopt},
      {"mayusculas y parametro", Guion(200, "abc", "IMAGE/PNG; charset=x"), "data:image/png;base64,YWJj"},
      {"webp", Guion(200, "abc", " image/webp "), "data:image/webp;base64,YWJj"},
      {"gif", Guion(200, "abc", "image/gif"), std::nullopt},
      {"404", Guion(404, "abc", "image/png"), std::nullopt},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // A picture cached by an earlier case would be returned without reaching this case's reply.
    std::filesystem::remove(carpeta() / "cuenta-foto.json");
    web_.guion("/avatares/7.png", caso.guion);
    const auto foto = descargar_foto(servicios(), carpeta());
    EXPECT_EQ(foto.has_value(), caso.prefijo.has_value());
    if (foto && caso.prefijo) {
      EXPECT_TRUE(foto->starts_with(*caso.prefijo));
      // The prefix already holds the first 4 base64 characters, so they are taken off before
      // adding the full length, which is 4 for every 3 bytes, rounded up. For "abc" as PNG: 26 - 4
      // + 4 = 26.
      EXPECT_EQ(foto->size(), caso.prefijo->size() - 4 + (caso.guion.cuerpo.size() + 2) / 3 * 4);
    }
    // A refused picture must leave no cache entry behind.
    EXPECT_EQ(existe("cuenta-foto.json"), foto.has_value());
  }
}

TEST_F(Foto, ForeignOrMissingAvatarsAreNeverFetched) {
  // Keeps the colon and the port, so the addresses below differ from the service's own only in
  // scheme or host.
  const std::string puerto = web_.base().substr(web_.base().rfind(':'));
  // The last address begins with the base but has no slash after it, so a plain prefix comparison
  // would let it through.
  for (const Json& avatar : {Json(nullptr), Json("https://127.0.0.1" + puerto + "/avatares/7.png"),
                             Json("http://localhost" + puerto + "/avatares/7.png"), Json(web_.base()),
                             Json(web_.base() + "evil/7.png")}) {
    SCOPED_TRACE(avatar.dump());
    Json usuario = web_.usuario();
    usuario["avatar"] = avatar;
    carpeta_.escribir("cuenta.json", Json({{"usuario", usuario}, {"comprobado", 1}}).dump());
    EXPECT_FALSE(descargar_foto(servicios(), carpeta()));
  }
  std::filesystem::remove(carpeta() / "cuenta.json");
  EXPECT_FALSE(descargar_foto(servicios(), carpeta()));
  // A missing result could also come from a failed download; the empty record shows that no
  // request reached the service.
  EXPECT_TRUE(web_.peticiones().empty());
}

}  // namespace
}  // namespace talvex::app::web
