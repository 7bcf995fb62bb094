// The annotation commands through the dispatcher: argument decoding, the answers' JSON shapes and the
// connection lock. What each command decides is tested with its engine function.
#include <string>

#include <gtest/gtest.h>

#include "engine/anotaciones/prueba_anotaciones.h"
#include "engine/bd/resumen_jugadores.h"
#include "pruebas/aplicacion.h"

namespace talvex::app {
namespace {

// The whole answer expected from every command once the connection is poisoned.
constexpr const char* kNoDisponible = "error: la base de datos no esta disponible";

class Anotaciones : public ::testing::Test {
 protected:
  // The shared starting point: two marker types without a name and three hands in one room, k1
  // among them. They go in by SQL, so the tests do not depend on the commands under test to
  // prepare their data.
  void SetUp() override {
    prueba.sql(
        "INSERT INTO tipos_marcador VALUES ('reg', NULL, '#4f8fe8', true, 0), ('fish', NULL, '#3fb37f', "
        "false, 1)");
    // Holds the connection lock until SetUp ends. The commands run under the same lock, so it must
    // be free before a test calls one.
    auto bd = prueba.estado().conexion_bd.bloquear();
    insertar_filas((*bd)->conexion, "hands", 3, {{"hand_key", "'k' || i"}, {"sala", "'winamax'"}});
  }

  AppPrueba prueba{AppPrueba::base_con_esquema()};
};

// One continuous story on one database: the ids expected later, such as note 2 or tag 6, follow
// from the earlier calls, so steps cannot be moved freely. Answers are compared as text, which
// makes the order of the keys part of the check.
TEST_F(Anotaciones, RespuestasConSusClavesEnOrden) {
  EXPECT_EQ(prueba.llamar("guardar_nota",
                          R"({"jugador":"ana","texto":" hola ","estadistica":"3bet","handKey":"k1"})"),
            "1");
  const std::string nota = prueba.llamar("listar_notas", R"({"jugador":"ana"})");
  // Compared up to "creada", because the times after it depend on the clock. The text was sent as
  // " hola " and comes back trimmed.
  EXPECT_EQ(nota.substr(0, nota.find("\"creada\"")),
            R"([{"id":1,"jugador":"ana","texto":"hola","estadistica":"3bet","handKey":"k1",)");
  // A null id and a missing handKey both count as absent, so this adds a second note.
  EXPECT_EQ(prueba.llamar("guardar_nota", R"({"id":null,"jugador":"ana","texto":"otra","estadistica":null})"),
            "2");
  // Asking for ana twice gives one pair, and a player without notes is left out instead of counted
  // as 0.
  EXPECT_EQ(prueba.llamar("contar_notas", R"({"jugadores":["ana","nadie","ana"]})"), R"([["ana",2]])");
  EXPECT_EQ(prueba.llamar("borrar_nota", R"({"id":2})"), "null");
  EXPECT_EQ(prueba.llamar("guardar_nota_mano", R"({"handKey":"k1","texto":"x"})"), "null");

  // The first 54 characters are exactly the first tag's object with the opening bracket. The base
  // already brings tags, which is why the new one below gets key 6.
  EXPECT_EQ(prueba.llamar("listar_etiquetas").substr(0, 54),
            R"([{"id":1,"nombre":"Error","color":"#e8574f","manos":0})");
  EXPECT_EQ(prueba.llamar("guardar_etiqueta", R"({"nombre":"Mia","color":"#010203"})"), "6");
  // The same tag twice marks the hand once: the list then shows manos 1.
  EXPECT_EQ(prueba.llamar("etiquetar_mano", R"({"handKey":"k1","etiquetas":[6,6]})"), "null");
  const std::string etiquetas = prueba.llamar("listar_etiquetas");
  // Taken from id 6 to the end of the answer, so the closing bracket also shows that the new tag
  // comes last.
  EXPECT_EQ(etiquetas.substr(etiquetas.find(R"({"id":6)")),
            R"({"id":6,"nombre":"Mia","color":"#010203","manos":1}])");
  EXPECT_EQ(prueba.llamar("borrar_etiqueta", R"({"id":6})"), "null");

  // No code was sent, so one is made up. It is a JSON string, hence the quotes, unlike the numeric
  // keys of notes and tags.
  EXPECT_EQ(prueba.llamar("guardar_tipo_marcador", R"({"nombre":"Loose","color":"#aabbcc","regular":true})"),
            R"("p1")");
  EXPECT_EQ(prueba.llamar("marcar_jugador", R"({"jugador":"ana","marcador":"p1"})"), "null");
  EXPECT_EQ(prueba.llamar("listar_tipos_marcador"),
            R"([{"codigo":"reg","nombre":null,"color":"#4f8fe8","regular":true,"jugadores":0},)"
            R"({"codigo":"fish","nombre":null,"color":"#3fb37f","regular":false,"jugadores":0},)"
            R"({"codigo":"p1","nombre":"Loose","color":"#aabbcc","regular":true,"jugadores":1}])");
  EXPECT_EQ(prueba.llamar("borrar_tipo_marcador", R"({"codigo":"p1"})"), "null");
  EXPECT_EQ(prueba.llamar("marcar_jugador", R"({"jugador":"ana"})"), "null");

  {
    // The inner block releases the lock before the next command needs it.
    auto bd = prueba.estado().conexion_bd.bloquear();
    insertar_filas((*bd)->conexion, "hand_players", 3,
                   {{"hand_key", "'k' || i"}, {"jugador", "'ana'"}, {"es_heroe", "true"}});
    // The rows went in by plain SQL, so the summary is rebuilt here before the commands below
    // report on the player.
    ASSERT_TRUE(rehacer_resumen((*bd)->conexion).ok());
  }
  // A name with no data behind it is left out of the answer, without an error.
  EXPECT_EQ(prueba.llamar("tipos_jugadores", R"({"jugadores":["ana","nadie"]})"),
            R"([{"jugador":"ana","tipo":"heroe","marcador":null}])");
  // The values in force before anything has been saved.
  EXPECT_EQ(prueba.llamar("criterio_regular"), R"({"manosMin":100,"vpipMax":45.0,"difMax":12.0})");
  EXPECT_EQ(
      prueba.llamar("guardar_criterio_regular", R"({"criterio":{"manosMin":50,"vpipMax":30.5,"difMax":8}})"),
      "null");
  // The array form replaces what the object form saved. Whole numbers are accepted for the decimal
  // fields, and 31 is read back as 31.0.
  EXPECT_EQ(prueba.llamar("guardar_criterio_regular", R"({"criterio":[60,31,9]})"), "null");
  EXPECT_EQ(prueba.llamar("criterio_regular"), R"({"manosMin":60,"vpipMax":31.0,"difMax":9.0})");

  // "AN" finds "ana", so the search ignores case.
  EXPECT_EQ(prueba.llamar("buscar_cuentas", R"({"texto":"AN","soloHeroes":true,"limite":5})"),
            R"([{"sala":"winamax","jugador":"ana","manos":3,"heroe":true}])");
  // One member as an object and one as an array. The second account has no hands and is still
  // accepted; the list shows it with manos 0, and ahead of the other although it was sent last.
  EXPECT_EQ(
      prueba.llamar("guardar_alias",
                    R"({"nombre":" Yo ","miembros":[{"sala":"winamax","jugador":"ana"},["ipoker","ana"]]})"),
      "1");
  EXPECT_EQ(prueba.llamar("listar_alias"),
            R"([{"id":1,"nombre":"Yo","miembros":[{"sala":"ipoker","jugador":"ana","manos":0,"heroe":false},)"
            R"({"sala":"winamax","jugador":"ana","manos":3,"heroe":true}]}])");
  EXPECT_EQ(prueba.llamar("borrar_alias", R"({"id":1})"), "null");
  EXPECT_EQ(prueba.llamar("listar_alias"), "[]");
}

TEST_F(Anotaciones, ArgumentosQueNoSeDecodifican) {
  // Each request has one defect: an extra, missing or mistyped key, an array that is too short or
  // too long, a negative or fractional number where a whole one is needed, or a text in place of a
  // list.
  const std::pair<const char*, const char*> casos[] = {
      {"guardar_alias", R"({"nombre":"Yo","miembros":[{"sala":"winamax","jugador":"ana","otra":1}]})"},
      {"guardar_alias", R"({"nombre":"Yo","miembros":[{"sala":"winamax"}]})"},
      {"guardar_alias", R"({"nombre":"Yo","miembros":[["winamax"]]})"},
      {"guardar_alias", R"({"nombre":"Yo","miembros":[["winamax","ana","x"]]})"},
      {"guardar_alias", R"({"nombre":"Yo","miembros":[{"sala":"winamax","jugador":3}]})"},
      {"guardar_alias", R"({"nombre":"Yo","miembros":["winamax"]})"},
      {"guardar_alias", R"({"nombre":"Yo"})"},
      {"guardar_alias", R"({"id":"1","nombre":"Yo","miembros":[]})"},
      {"borrar_alias", R"({})"},
      {"buscar_cuentas", R"({"texto":"a","soloHeroes":false,"limite":-1})"},
      {"buscar_cuentas", R"({"texto":"a","soloHeroes":false,"limite":2.5})"},
      {"buscar_cuentas", R"({"texto":"a","limite":2})"},
      {"guardar_criterio_regular", R"({"criterio":{"manosMin":50,"vpipMax":30}})"},
      {"guardar_criterio_regular", R"({"criterio":{"manosMin":-1,"vpipMax":30,"difMax":8}})"},
      {"guardar_criterio_regular", R"({"criterio":{"manosMin":50,"vpipMax":"30","difMax":8}})"},
      {"guardar_nota", R"({"id":1.5,"jugador":"ana","texto":"x"})"},
      {"contar_notas", R"({"jugadores":"ana"})"},
      {"etiquetar_mano", R"({"handKey":"k1","etiquetas":[1,"2"]})"},
      {"tipos_jugadores", R"({"jugadores":[null]})"},
      {"guardar_tipo_marcador", R"({"color":"#aabbcc","regular":"si"})"},
  };
  for (const auto& [comando, argumentos] : casos) {
    SCOPED_TRACE(std::string(comando) + " " + argumentos);
    // rfind with position 0 can match at the start alone, so this tests the prefix and leaves the
    // rest of the message open. The call after << runs when the check fails, to show the full
    // answer.
    EXPECT_EQ(prueba.llamar(comando, argumentos).rfind("error: invalid args `", 0), 0u)
        << prueba.llamar(comando, argumentos);
  }
  // No refused request left a trace: there are no aliases, and the criterion still has its initial
  // values.
  EXPECT_EQ(prueba.llamar("listar_alias"), "[]");
  EXPECT_EQ(prueba.llamar("criterio_regular"), R"({"manosMin":100,"vpipMax":45.0,"difMax":12.0})");
}

TEST_F(Anotaciones, ConLaConexionEnvenenadaNoSeHaceNada) {
  prueba.envenenar_conexion();
  // The arguments decode, but many hold blank texts, empty lists or odd values. The answer must
  // still be the connection's failure, which shows that it comes ahead of whatever the engine
  // would say about them. A new command needs a row here.
  const std::pair<const char*, const char*> comandos[] = {
      {"listar_notas", R"({"jugador":" "})"},
      {"guardar_nota", R"({"jugador":"ana","texto":""})"},
      {"borrar_nota", R"({"id":1})"},
      {"contar_notas", R"({"jugadores":[]})"},
      {"guardar_nota_mano", R"({"handKey":"","texto":"x"})"},
      {"listar_etiquetas", "{}"},
      {"guardar_etiqueta", R"({"nombre":"","color":"x"})"},
      {"borrar_etiqueta", R"({"id":1})"},
      {"etiquetar_mano", R"({"handKey":"","etiquetas":[]})"},
      {"listar_tipos_marcador", "{}"},
      {"guardar_tipo_marcador", R"({"codigo":"","color":"x","regular":true})"},
      {"borrar_tipo_marcador", R"({"codigo":""})"},
      {"marcar_jugador", R"({"jugador":" "})"},
      {"tipos_jugadores", R"({"jugadores":[]})"},
      {"criterio_regular", "{}"},
      {"guardar_criterio_regular", R"({"criterio":{"manosMin":5000000,"vpipMax":30,"difMax":8}})"},
      {"listar_alias", "{}"},
      {"guardar_alias", R"({"nombre":"","miembros":[]})"},
      {"borrar_alias", R"({"id":1})"},
      {"buscar_cuentas", R"({"texto":"","soloHeroes":false,"limite":0})"},
  };
  for (const auto& [comando, argumentos] : comandos) {
    SCOPED_TRACE(comando);
    // Equality and not a prefix: any other error would mean that the body had run.
    EXPECT_EQ(prueba.llamar(comando, argumentos), kNoDisponible);
  }
}

}  // namespace
}  // namespace talvex::app
