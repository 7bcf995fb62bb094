// Notifications, links into the service's pages and the account's range sets.
#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/backend/web/enlaces_web.h"
#include "app/backend/web/notificaciones.h"
#include "app/backend/web/prueba_web.h"
#include "app/backend/web/sets.h"

namespace talvex::app::web {
namespace {

// Both outcomes become one string, so a table of cases can hold addresses and failures in the same
// field.
std::string texto(const Resultado<std::string>& r) { return r.ok() ? *r : "error: " + r.error(); }

using Notificaciones = PruebaWeb;

TEST_F(Notificaciones, ListIsTheReplysDataUnchanged) {
  con_sesion();
  auto lista = notificaciones_web(servicios(), carpeta());
  ASSERT_TRUE(lista.ok());
  EXPECT_EQ((*lista)["notifications"].size(), 2u);
  EXPECT_EQ((*lista)["notifications"][1]["url"], "cuenta.php#plan");
}

TEST_F(Notificaciones, MarkingReadPostsAnEmptyObject) {
  con_sesion();
  auto leidas = notificaciones_leidas(servicios(), carpeta());
  ASSERT_TRUE(leidas.ok());
  EXPECT_TRUE((*leidas).is_null());
  const auto peticion = web_.peticiones().back();
  EXPECT_EQ(peticion.ruta, "/desktop/notifications/read");
  EXPECT_EQ(peticion.metodo, "POST");
  EXPECT_EQ(peticion.cuerpo, "{}");
  EXPECT_EQ(peticion.cabecera("Content-Type"), "application/json");
  EXPECT_EQ(peticion.cabecera("Authorization"), "Bearer " + token_prueba());
}

TEST_F(Notificaciones, MarkingReadFailures) {
  // An account file but no token: the refusal has to come before anything is sent, and it does not
  // sign out, so the account file stays.
  con_cuenta();
  auto sin_sesion = notificaciones_leidas(servicios(), carpeta());
  EXPECT_EQ(texto_error_web(sin_sesion.error()), "TOKEN_INVALID: sin sesion");
  EXPECT_TRUE(web_.peticiones().empty());
  EXPECT_TRUE(existe("cuenta.json"));

  struct Caso {
    Guion guion;
    std::string texto;
  };
  // The cases go through the forms of texto_error_web: with a code, without one, with neither code
  // nor error, and with a body that is no envelope, where the status 502 does not show. The 401
  // has to stay last: con_sesion stores the token anew on each round, so a case after it would put
  // back the token whose absence is checked below.
  const Caso casos[] = {
      {Guion(200, R"({"ok":false,"code":"C","error":"e"})"), "C: e"},
      {Guion(200, R"({"ok":false,"error":"e"})"), "e"},
      {Guion(200, R"({"ok":false})"), "HTTP 200"},
      {Guion(502, "<html>proxy</html>", "text/html"),
       "SIN_CONEXION: Failed to read JSON: invalid JSON at byte 1"},
      {Guion(401, R"({"ok":false,"code":"TOKEN_INVALID","error":"caducado"})"), "TOKEN_INVALID: caducado"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.texto);
    con_sesion();
    web_.guion("/desktop/notifications/read", caso.guion);
    auto leidas = notificaciones_leidas(servicios(), carpeta());
    ASSERT_FALSE(leidas.ok());
    EXPECT_EQ(texto_error_web(leidas.error()), caso.texto);
  }
  // Only the 401 signed out.
  EXPECT_FALSE(credenciales().secreto.has_value());
  EXPECT_FALSE(existe("cuenta.json"));
}

TEST(PaginaNotificacion, OnlyPagesOfTheServiceElseTheStartPage) {
  const std::string cuarenta(40, 'a');
  // The limits sit between neighbouring cases: a name of 40 characters passes and one of 41 does
  // not, a fragment of 60 passes and one of 61 does not. Upper case is accepted in the fragment
  // but not in the name, and a "#" with nothing after it sends the whole value to the start page.
  const std::pair<std::string, std::string> casos[] = {
      {"cuenta.php", "cuenta.php"},
      {"plan-2.php#pago_1-b", "plan-2.php#pago_1-b"},
      {cuarenta + ".php", cuarenta + ".php"},
      {"a.php#" + std::string(60, 'F'), "a.php#" + std::string(60, 'F')},
      {"Cuenta.php", "index.php"},
      {"cuenta.php#", "index.php"},
      {".php", "index.php"},
      {cuarenta + "a.php", "index.php"},
      {"sub/cuenta.php", "index.php"},
      {"../cuenta.php", "index.php"},
      {"cuenta.html", "index.php"},
      {"a.php#" + std::string(61, 'F'), "index.php"},
      {"a.php#x#y", "index.php"},
      {"a.php#x y", "index.php"},
      {"", "index.php"},
  };
  for (const auto& [pagina, esperada] : casos) {
    SCOPED_TRACE(pagina);
    EXPECT_EQ(pagina_notificacion(pagina), esperada);
  }
}

TEST(Enlaces, PracticeAndToolAddresses) {
  // This test has no fixture, so it sets the base address itself and unsets it at the end. The
  // base ends in a slash, which must not be doubled before the page name.
  setenv("TALVEX_TRACKER_WEB", "https://web.example/", 1);
  // 148 + 2 + 148 + 2 = 300 bytes, the longest table accepted, its third part empty; adding "c"
  // makes 301.
  const std::string tabla_300 = std::string(148, 'a') + "||" + std::string(148, 'b') + "||";
  const std::string seis_mil(6000, 'Z');
  struct Caso {
    std::int64_t id;
    std::string tabla;
    std::optional<std::string> codigo;
    std::string esperado;
  };
  // A table is three parts around two "||", and the parts may be empty, as in "||||"; "a|||b"
  // holds only one separator. Ids run from 1 to 2147483647 and codes from 1 to 6000 characters.
  // The case with id 0 and code "=" is wrong twice and shows that the table's error is reported
  // first.
  const Caso casos[] = {
      {12, "rfi||btn||t1", std::nullopt,
       "https://web.example/practica-rangos.php?set=12&tabla=rfi%7C%7Cbtn%7C%7Ct1"},
      {12, "rfi||btn||t1", "Ab-_9",
       "https://web.example/practica-rangos.php?set=12&tabla=rfi%7C%7Cbtn%7C%7Ct1#talvex=Ab-_9"},
      {2147483647, "||||", std::nullopt,
       "https://web.example/practica-rangos.php?set=2147483647&tabla=%7C%7C%7C%7C"},
      {1, tabla_300, std::nullopt,
       "https://web.example/practica-rangos.php?set=1&tabla=" + std::string(148, 'a') + "%7C%7C" +
           std::string(148, 'b') + "%7C%7C"},
      {1, tabla_300 + "c", std::nullopt, "error: tabla no valida"},
      {1, "a||b||c", seis_mil,
       "https://web.example/practica-rangos.php?set=1&tabla=a%7C%7Cb%7C%7Cc#talvex=" + seis_mil},
      {0, "a||b||c", "=", "error: tabla no valida"},
      {2147483648, "a||b||c", std::nullopt, "error: tabla no valida"},
      {1, "a||b", std::nullopt, "error: tabla no valida"},
      {1, "a||b||c||d", std::nullopt, "error: tabla no valida"},
      {1, "a|||b", std::nullopt, "error: tabla no valida"},
      {1, "", std::nullopt, "error: tabla no valida"},
      {1, "a||b||c", seis_mil + "Z", "error: codigo no valido"},
      {1, "a||b||c", "", "error: codigo no valido"},
      {1, "a||b||c", "ab=", "error: codigo no valido"},
      {1, "a||b||c", "a+b", "error: codigo no valido"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.tabla + " " + std::to_string(caso.id));
    EXPECT_EQ(texto(url_practica(caso.id, caso.tabla, caso.codigo)), caso.esperado);
  }
  // Bytes of UTF-8, not characters: 147 "ñ" and the separators make 300 bytes, 148 make 302.
  std::string ancha;
  for (int i = 0; i < 147; ++i) ancha += "ñ";
  EXPECT_TRUE(url_practica(1, ancha + "||a||b", std::nullopt).ok());
  EXPECT_EQ(texto(url_practica(1, ancha + "ñ||a||b", std::nullopt)), "error: tabla no valida");

  EXPECT_EQ(texto(url_herramienta("editor", "abc")), "https://web.example/editor-rangos.php#talvex=abc");
  EXPECT_EQ(texto(url_herramienta("calc", "abc")), "https://web.example/calculadora.php#talvex=abc");
  // Wrong twice as well: the target is checked before the code, and its name is case-sensitive.
  EXPECT_EQ(texto(url_herramienta("Calc", "=")), "error: destino no valido");
  EXPECT_EQ(texto(url_herramienta("calc", "")), "error: codigo no valido");
  unsetenv("TALVEX_TRACKER_WEB");
}

class Sets : public PruebaWeb {
 protected:
  // Where set_cuenta stores the copy once con_cuenta has saved the fake's user.
  std::filesystem::path copia(std::int64_t id) const {
    return ruta_set(carpeta(), ServicioWebFalso::kIdUsuario, id);
  }
  // The JSON text is compared whole, which works because Json keeps its keys in insertion order:
  // "datos", then "copia".
  std::string pedir(std::int64_t id) {
    auto r = set_cuenta(servicios(), carpeta(), id);
    return r.ok() ? r->dump() : "error: " + r.error();
  }
  // Lists the user's whole folder, so a temporary file left by a write would show up. The folder
  // must exist, or the iterator throws: store a copy first.
  std::vector<std::string> archivos_de_sets() const {
    std::vector<std::string> nombres;
    for (const auto& e : std::filesystem::directory_iterator(copia(1).parent_path())) {
      nombres.push_back(e.path().filename().string());
    }
    return nombres;
  }
};

TEST_F(Sets, ListAndOneSetWithItsStoredCopy) {
  con_sesion();
  con_cuenta();
  auto lista = sets_cuenta(servicios(), carpeta());
  ASSERT_TRUE(lista.ok());
  EXPECT_EQ((*lista)["sets"].size(), 2u);

  // This download stores the copy that the steps below serve, keep and finally delete, so their
  // order matters.
  const std::string fresco = pedir(1);
  const Json datos = Json::parse(fresco)["datos"];
  EXPECT_EQ(fresco, Json({{"datos", datos}, {"copia", false}}).dump());
  // The file holds the bare data; the "copia" mark is added only to the answer.
  EXPECT_EQ(leer(copia(1).lexically_relative(carpeta())), datos.dump());
  EXPECT_EQ(archivos_de_sets(), std::vector<std::string>{"1.json"});

  // Down or failing: the copy, marked as such.
  web_.guion("/desktop/sets/1", Guion(503, R"({"ok":false})"));
  EXPECT_EQ(pedir(1), Json({{"datos", datos}, {"copia", true}}).dump());
  // The 503 had a readable envelope and counts by its status; this page is no envelope and counts
  // as no connection. Both lead to the copy.
  web_.guion("/desktop/sets/1", Guion(502, "<html>", "text/html"));
  EXPECT_EQ(pedir(1), Json({{"datos", datos}, {"copia", true}}).dump());
  // Other refusals keep the copy but answer the text.
  web_.guion("/desktop/sets/1", Guion(400, R"({"ok":false,"code":"BAD","error":"mal"})"));
  EXPECT_EQ(pedir(1), "error: BAD: mal");
  EXPECT_TRUE(std::filesystem::exists(copia(1)));
  // Not the user's to see: the copy goes, and then there is nothing to fall back on.
  web_.guion("/desktop/sets/1", Guion(404, R"({"ok":false,"code":"NOT_FOUND"})"));
  EXPECT_EQ(pedir(1), "error: NOT_FOUND: HTTP 404");
  EXPECT_FALSE(std::filesystem::exists(copia(1)));
  web_.guion("/desktop/sets/1", Guion(503, R"({"ok":false})"));
  EXPECT_EQ(pedir(1), "error: HTTP 503");
}

TEST_F(Sets, OfflineAnswersTheCopyOrNoConnection) {
  con_sesion();
  con_cuenta();
  // Needed for its effect: it stores the copy of set 1 while the service still runs.
  const std::string fresco = pedir(1);
  carpeta_.escribir(copia(2).lexically_relative(carpeta()), "{roto");
  web_.detener();
  EXPECT_EQ(Json::parse(pedir(1))["copia"], true);
  EXPECT_TRUE(pedir(2).starts_with("error: SIN_CONEXION: ")) << pedir(2);  // a damaged copy is not served
  EXPECT_TRUE(pedir(3).starts_with("error: SIN_CONEXION: "));
}

TEST_F(Sets, AnUnreachableKeyringServesTheCopyAndDeletesNothing) {
  con_sesion();
  con_cuenta();
  const Json datos = Json::parse(pedir(1))["datos"];
  credenciales().caido = true;
  EXPECT_EQ(pedir(1), Json({{"datos", datos}, {"copia", true}}).dump());
  // The service is up, but without a token no request is made, and set 2 was never downloaded, so
  // it has no copy.
  EXPECT_TRUE(pedir(2).starts_with("error: SIN_CONEXION: "));
  EXPECT_TRUE(std::filesystem::exists(copia(1)));
  EXPECT_TRUE(existe("cuenta.json"));
  // Without a session at all the copy goes.
  credenciales().caido = false;
  // An empty entry is a missing session, with status 401, unlike a store that fails to answer.
  credenciales().secreto.reset();
  EXPECT_EQ(pedir(1), "error: TOKEN_INVALID: sin sesion");
  EXPECT_FALSE(std::filesystem::exists(copia(1)));
}

TEST_F(Sets, OutOfRangeIdsAndNoSavedUser) {
  // No con_cuenta here: without a saved user there is no folder to store under, so the valid
  // request at the end answers fresh data and creates no "sets".
  con_sesion();
  EXPECT_EQ(pedir(0), "error: set no valido");
  EXPECT_EQ(pedir(2147483648), "error: set no valido");
  EXPECT_TRUE(web_.peticiones().empty());
  EXPECT_EQ(Json::parse(pedir(1))["copia"], false);
  EXPECT_FALSE(existe("sets"));
}

TEST_F(Sets, ConcurrentDownloadsOfOneSetNeverLeaveAHalfCopy) {
  con_sesion();
  con_cuenta();
  std::vector<std::future<std::string>> pedidos;
  // std::launch::async gives each download its own thread; the default policy could defer them and
  // run them one by one in get().
  for (int i = 0; i < 16; ++i) pedidos.push_back(std::async(std::launch::async, [this] { return pedir(1); }));
  for (auto& pedido : pedidos) EXPECT_EQ(Json::parse(pedido.get())["copia"], false);
  // With exceptions off, a half-written file parses to a discarded value and fails the check
  // instead of throwing.
  EXPECT_FALSE(Json::parse(leer(copia(1).lexically_relative(carpeta())), nullptr, false).is_discarded());
  EXPECT_EQ(archivos_de_sets(), std::vector<std::string>{"1.json"});
}

}  // namespace
}  // namespace talvex::app::web
