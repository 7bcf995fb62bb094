/*
 * Tests the web client from its helpers up to whole requests. The first groups check the base
 * address, encodings, random tokens and the token's form without a server. The rest use the
 * PruebaWeb fixture: a test plants a session and files, scripts the reply for a route, calls
 * consultar_api, and then looks at the result, the stored secret, the files and the requests
 * received. The address tests change a process-wide environment variable and unset it at their
 * end.
 */
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "app/backend/web/aleatorio.h"
#include "app/backend/web/base_web.h"
#include "app/backend/web/codificacion.h"
#include "app/backend/web/prueba_web.h"
#include "app/backend/web/sesion.h"
#include "app/config/web.h"

namespace talvex::app::web {
namespace {

TEST(BaseWeb, AcceptsHttpsAndOnlyThisMachineOverPlainHttp) {
  const std::string integrada(config::kBaseWebIntegrada);
  struct Caso {
    const char* variable;  // null: unset
    std::string esperada;
  };
  const Caso casos[] = {
      {nullptr, integrada},
      {"http://127.0.0.1:8080/", "http://127.0.0.1:8080"},
      {"http://localhost", "http://localhost"},
      {"http://localhost/web///", "http://localhost/web"},
      {"http://localhost?x", "http://localhost?x"},
      {"https://ejemplo.net/", "https://ejemplo.net"},
      {"https:///", "https:"},
      {"http://ejemplo.net", integrada},
      {"http://localhost.example.net", integrada},
      {"http://127.0.0.10", integrada},
      {"http://localhost:80@example.net/", integrada},
      {"http://127.0.0.1@example.net", integrada},
      {"ftp://127.0.0.1", integrada},
      {"HTTPS://ejemplo.net", integrada},
      {"https://ejemplo.net/\xff", integrada},
      {"", integrada},
  };
  for (const auto& caso : casos) {
    // The variable may be null, which cannot be streamed as text, so the trace names that case
    // itself.
    SCOPED_TRACE(caso.variable ? caso.variable : "(unset)");
    if (caso.variable) {
      setenv("TALVEX_TRACKER_WEB", caso.variable, 1);
    } else {
      // Unsetting differs from the empty-string case in the table: here getenv returns null, there
      // it returns a value that fails the prefix checks.
      unsetenv("TALVEX_TRACKER_WEB");
    }
    EXPECT_EQ(base_web(), caso.esperada);
  }
  unsetenv("TALVEX_TRACKER_WEB");
}

TEST(BaseWeb, EncodesQueryValuesAndRoutes) {
  EXPECT_EQ(codificar_url("a b~c/d-e.f_g"), "a%20b~c%2Fd-e.f_g");
  // Encoding works on bytes, not characters: "é" is the two bytes C3 A9 in UTF-8 and so gives two
  // escapes.
  EXPECT_EQ(codificar_url("é|"), "%C3%A9%7C");
  setenv("TALVEX_TRACKER_WEB", "http://127.0.0.1:9/", 1);
  // The trailing slash of the base is dropped before the path is added, and the slashes within the
  // route come out as %2F because the route is a query value.
  EXPECT_EQ(url_api("/desktop/me"), "http://127.0.0.1:9/backend/public/api.php?route=%2Fapi%2Fdesktop%2Fme");
  EXPECT_EQ(url_api("/desktop/sets/12"),
            "http://127.0.0.1:9/backend/public/api.php?route=%2Fapi%2Fdesktop%2Fsets%2F12");
  unsetenv("TALVEX_TRACKER_WEB");
}

TEST(Codificacion, ChallengeOfTheProofKeyAndBase64Alphabets) {
  // The example pair of the PKCE standard.
  EXPECT_EQ(base64url(sha256("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
            "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
  // The bytes FB FF split into the six-bit groups 62, 63 and 60: the first two are "+" and "/"
  // here, "-" and "_" in the URL alphabet, and the last is "8" in both. The length is given
  // explicitly as 2.
  EXPECT_EQ(base64(std::string("\xfb\xff", 2)), "+/8=");
  const unsigned char bytes[] = {0xfb, 0xff};
  EXPECT_EQ(base64url(bytes), "-_8");
}

// A source that fails at once with a fixed text, so the test can check how token_aleatorio wraps
// it.
class FuenteRota final : public FuenteAleatoria {
 public:
  Resultado<void> llenar(std::span<unsigned char>) override { return Fallo{"Function not implemented"}; }
};

TEST(TokenAleatorio, LengthsAlphabetAndFailure) {
  AleatorioSistema sistema;
  auto verificador = token_aleatorio(sistema, 32);
  auto estado = token_aleatorio(sistema, 24);
  ASSERT_TRUE(verificador.ok() && estado.ok());
  // Without padding each character carries six bits: 32 bytes are 256 bits, which need 43
  // characters, and 24 bytes are 192 bits, exactly 32 characters.
  EXPECT_EQ(verificador->size(), 43u);
  EXPECT_EQ(estado->size(), 32u);
  EXPECT_EQ(
      verificador->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
      std::string::npos);
  // Two draws of 32 bytes from the system source must differ; an equal pair by chance is
  // practically impossible.
  EXPECT_NE(*verificador, *token_aleatorio(sistema, 32));
  FuenteRota rota;
  auto fallo = token_aleatorio(rota, 32);
  ASSERT_FALSE(fallo.ok());
  EXPECT_EQ(fallo.error(), "sin aleatorio del sistema: Function not implemented");
}

// The length must be exactly 43, so 42 and 44 both fail. "~" is the last visible ASCII character
// and is accepted; a space is not, even when the length is right.
TEST(Token, FortyThreeBytesOfVisibleAscii) {
  EXPECT_TRUE(token_valido(std::string(43, '~')));
  EXPECT_FALSE(token_valido(std::string(42, 'a')));
  EXPECT_FALSE(token_valido(std::string(44, 'a')));
  EXPECT_FALSE(token_valido(std::string(42, 'a') + " "));
  // 43 characters but 44 bytes.
  EXPECT_FALSE(token_valido(std::string(41, 'a') + "é"));
}

using ConsultarApi = PruebaWeb;

// Each row scripts one reply and gives the expected outcome. A success needs a 2xx status, "ok"
// true and data that is not null; the row with status 500 and "ok" true shows that the envelope
// alone is not enough. A reply that is not a readable envelope counts as no connection whatever
// its status, which is why the 401 with HTML keeps the session while the 401 with an envelope ends
// it.
TEST_F(ConsultarApi, ClassifiesEveryKindOfReply) {
  struct Caso {
    const char* nombre;
    Guion guion;
    std::string esperado;  // the data as JSON, or "error: " and the text
    // Whether the secret, the account file and the photo file must all be gone after the call.
    bool sesion_borrada;
  };
  const std::string html = "<html><body>Bad gateway</body></html>";
  const Caso casos[] = {
      {"200 ok y datos", {200, R"({"ok":true,"data":{"a":[1]},"extra":3})"}, R"({"a":[1]})", false},
      {"200 datos null", {200, R"({"ok":true,"data":null})"}, "error: HTTP 200", false},
      {"200 ok false", {200, R"({"ok":false,"error":"no permitido"})"}, "error: no permitido", false},
      {"404 solo codigo", {404, R"({"ok":false,"code":"NOT_FOUND"})"}, "error: NOT_FOUND: HTTP 404", false},
      {"503 sobre vacio", {503, R"({"ok":false})"}, "error: HTTP 503", false},
      {"ok true con 500", {500, R"({"ok":true,"data":1})"}, "error: HTTP 500", false},
      {"401 sobre",
       {401, R"({"ok":false,"code":"TOKEN_INVALID","error":"token caducado"})"},
       "error: TOKEN_INVALID: token caducado",
       true},
      {"401 HTML",
       {401, html, "text/html"},
       "error: SIN_CONEXION: Failed to read JSON: invalid JSON at byte 1",
       false},
      {"500 HTML",
       {500, html, "text/html"},
       "error: SIN_CONEXION: Failed to read JSON: invalid JSON at byte 1",
       false},
      {"sin ok",
       {200, R"({"data":1})"},
       "error: SIN_CONEXION: Failed to read JSON: missing field `ok`",
       false},
      {"error no texto",
       {400, R"({"ok":false,"error":5})"},
       "error: SIN_CONEXION: Failed to read JSON: invalid type for `error`, expected a string",
       false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // Set up again for every row, because a row that ends the session deletes the secret and both
    // files.
    con_sesion();
    con_cuenta();
    con_foto("x");
    web_.guion("/desktop/notifications", caso.guion);
    auto datos = consultar_api(servicios(), carpeta(), "/desktop/notifications");
    // Success and failure are folded into one string, so a single comparison covers both and a
    // mismatch prints what came back.
    EXPECT_EQ(datos.ok() ? (*datos).dump() : "error: " + texto_error_web(datos.error()), caso.esperado);
    EXPECT_EQ(credenciales().secreto.has_value(), !caso.sesion_borrada);
    EXPECT_EQ(existe("cuenta.json"), !caso.sesion_borrada);
    EXPECT_EQ(existe("cuenta-foto.json"), !caso.sesion_borrada);
  }
  // Every request carried the token and asked for JSON.
  for (const auto& peticion : web_.peticiones()) {
    EXPECT_EQ(peticion.metodo, "GET");
    EXPECT_EQ(peticion.cabecera("Authorization"), "Bearer " + token_prueba());
    EXPECT_EQ(peticion.cabecera("Accept"), "application/json");
  }
}

// The token is checked before the request: a missing one and ones of 42 and 44 characters all give
// the same 401 error. Unlike a 401 envelope from the service, this one leaves the secret and the
// account file alone.
TEST_F(ConsultarApi, WithoutAUsableTokenNothingIsSentOrDeleted) {
  con_cuenta();
  for (const auto& secreto : {std::optional<std::string>(), std::optional(std::string(42, 'a')),
                              std::optional(std::string(44, 'a'))}) {
    credenciales().secreto = secreto;
    auto datos = consultar_api(servicios(), carpeta(), "/desktop/me");
    ASSERT_FALSE(datos.ok());
    EXPECT_EQ(texto_error_web(datos.error()), "TOKEN_INVALID: sin sesion");
    EXPECT_EQ(datos.error().estado, 401);
    EXPECT_EQ(credenciales().secreto, secreto);  // a damaged entry is left in place
  }
  // A credential store that fails is reported like a missing session, not with an error of its
  // own.
  credenciales().caido = true;
  EXPECT_EQ(texto_error_web(consultar_api(servicios(), carpeta(), "/desktop/me").error()),
            "TOKEN_INVALID: sin sesion");
  // Covers all the calls above, since the list of requests grows over the whole test.
  EXPECT_TRUE(web_.peticiones().empty());
  EXPECT_TRUE(existe("cuenta.json"));
}

TEST_F(ConsultarApi, ATransportFailureIsNoConnection) {
  con_sesion();
  // Stopped after the session is planted, so the token check passes and the failure comes from the
  // connection itself.
  web_.detener();
  auto datos = consultar_api(servicios(), carpeta(), "/desktop/me");
  ASSERT_FALSE(datos.ok());
  EXPECT_EQ(datos.error().tipo, ErrorWeb::Tipo::SinConexion);
  EXPECT_TRUE(texto_error_web(datos.error()).starts_with("SIN_CONEXION: ")) << texto_error_web(datos.error());
  // The error text may be shown or logged, so it must not contain the token.
  EXPECT_EQ(texto_error_web(datos.error()).find(token_prueba()), std::string::npos);
}

// The same fixture built with true, which gives the test service a self-signed certificate over
// https.
class ConsultarApiHttps : public PruebaWeb {
 protected:
  ConsultarApiHttps() : PruebaWeb(true) {}
};

TEST_F(ConsultarApiHttps, ASelfSignedCertificateIsRefusedBeforeTheTokenLeaves) {
  con_sesion();
  auto datos = consultar_api(servicios(), carpeta(), "/desktop/me");
  ASSERT_FALSE(datos.ok());
  EXPECT_TRUE(texto_error_web(datos.error()).starts_with("SIN_CONEXION: ")) << texto_error_web(datos.error());
  // No recorded request means the client gave up during the handshake, before it sent the
  // Authorization header.
  EXPECT_TRUE(web_.peticiones().empty());
}

// The scripted service takes the request and stays silent, so the test lasts as long as the
// client's own time limit. The count of one shows that the client does not try again by itself.
TEST_F(ConsultarApi, AServiceThatNeverAnswersGivesUpAfterFifteenSeconds) {
  con_sesion();
  Guion mudo;
  mudo.sin_respuesta = true;
  web_.guion("/desktop/me", mudo);
  auto datos = consultar_api(servicios(), carpeta(), "/desktop/me");
  ASSERT_FALSE(datos.ok());
  EXPECT_TRUE(texto_error_web(datos.error()).starts_with("SIN_CONEXION: ")) << texto_error_web(datos.error());
  EXPECT_EQ(web_.cuantas("/desktop/me"), 1u);
}

}  // namespace
}  // namespace talvex::app::web
