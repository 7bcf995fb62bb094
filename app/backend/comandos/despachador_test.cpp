/*
 * Tests the command table and the dispatcher from outside, by name and by answer text. The lookup
 * tests call buscar_comando directly, while the others send messages through an application and
 * compare what comes back. Several use an application with no state registered, which is enough to
 * tell which path a message took. The last ones cover timing: queries abandoned before their turn
 * and many calls at once.
 */
#include "app/backend/comandos/despachador.h"

#include <atomic>
#include <future>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/backend/actualizador/pendiente.h"
#include "pruebas/aplicacion.h"

namespace talvex::app {
namespace {

// The complete set of names expected to run synchronously. It is compared in both directions, so a
// command that changes sides in the table fails the test until this list changes too.
constexpr std::string_view kSincronos[] = {"estadisticas",         "analizar_formulas",
                                           "tomar_filtro_enlace",  "instalar_actualizacion",
                                           "estado_actualizacion", "enlace_practica"};

// Looks up each listed name and checks its synchronous flag. The loop sees only the names written
// here, so a new command has to be added to this list, and to the count below, to be covered.
TEST(Despachador, ConoceLos94NombresYSeisSonSincronos) {
  const std::string_view nombres[] = {
      "importar_carpeta",
      "fijar_zona_horaria",
      "estado_base",
      "carpetas_vigiladas",
      "vigilar_carpeta",
      "dejar_de_vigilar",
      "revisar_carpetas",
      "ultima_importacion_auto",
      "informe_importacion",
      "carpeta_procesados_pt4",
      "listar_notas",
      "guardar_nota",
      "borrar_nota",
      "contar_notas",
      "guardar_nota_mano",
      "listar_etiquetas",
      "guardar_etiqueta",
      "borrar_etiqueta",
      "etiquetar_mano",
      "listar_tipos_marcador",
      "guardar_tipo_marcador",
      "borrar_tipo_marcador",
      "marcar_jugador",
      "criterio_regular",
      "guardar_criterio_regular",
      "tipos_jugadores",
      "listar_alias",
      "guardar_alias",
      "borrar_alias",
      "buscar_cuentas",
      "probar_grupo_mano",
      "probar_categoria_board",
      "contar_jugadores",
      "informe",
      "informe_vistas",
      "informe_propias",
      "informe_propias_vistas",
      "informe_cruzado",
      "mezcla_acciones",
      "mezcla_tamanos",
      "mezcla_tamanos_filtros",
      "grafica",
      "progreso_objetivos",
      "estadisticas_hud",
      "estadisticas",
      "analizar_formulas",
      "lista_manos",
      "precargar_lista_manos",
      "detalle_mano",
      "buscar_jugadores",
      "lista_torneos",
      "informe_torneos",
      "grafica_torneos",
      "torneos_para_informes",
      "buyins_torneos",
      "manos_por_torneo",
      "abrir_editor_hud",
      "abrir_opciones_hud",
      "abrir_notas_jugador",
      "abrir_ventana_mano",
      "almacen_leer",
      "almacen_leer_todo",
      "almacen_guardar",
      "almacen_borrar",
      "exportar_hud",
      "importar_hud",
      "exportar_resumen",
      "importar_resumen",
      "exportar_alias",
      "importar_alias",
      "exportar_filtros",
      "importar_filtros",
      "exportar_marcadas",
      "enviar_a_note",
      "activar_hud_vivo",
      "estado_hud_vivo",
      "mesa_hud_vivo",
      "zonas_hud_vivo",
      "tomar_filtro_enlace",
      "instalar_actualizacion",
      "estado_actualizacion",
      "estado_cuenta",
      "entrar_cuenta",
      "cancelar_entrada",
      "salir_cuenta",
      "foto_cuenta",
      "notificaciones_web",
      "notificaciones_leidas",
      "abrir_notificacion",
      "abrir_en_web",
      "sets_cuenta",
      "set_cuenta",
      "abrir_practica",
      "enlace_practica",
  };
  // A set drops repeats, so its size shows that the list holds 94 different names and that no name
  // was pasted twice in place of another.
  EXPECT_EQ(std::set<std::string_view>(std::begin(nombres), std::end(nombres)).size(), 94u);
  const std::set<std::string_view> sincronos(std::begin(kSincronos), std::end(kSincronos));
  for (const auto nombre : nombres) {
    const Comando* comando = buscar_comando(nombre);
    // An ASSERT rather than an EXPECT, because the next lines dereference the pointer.
    ASSERT_NE(comando, nullptr) << nombre;
    EXPECT_EQ(comando->nombre, nombre);
    EXPECT_EQ(comando->sincrono, sincronos.contains(nombre)) << nombre;
  }
}

TEST(Despachador, SoloNombresExactos) {
  // Near misses of real names: other case, spaces around, a missing or an extra character, and the
  // empty name. Twenty-five letters is one more than the longest command,
  // guardar_criterio_regular. The last case gives its length, 7 + 1 + 1 = 9, so that the null
  // character and the x stay in the string; a comparison that stopped at the null would wrongly
  // accept it as "informe".
  const std::string casos[] = {
      "Informe",
      "informe ",
      " informe",
      "inform",
      "INFORME",
      "estado_base_",
      "ultima_importacion_autom",
      "ultima_importacion_auto_",
      "",
      "x",
      std::string(25, 'a'),
      std::string("informe\0x", 9),
  };
  Aplicacion app(construir_configuracion(), {});
  for (const auto& nombre : casos) {
    EXPECT_EQ(buscar_comando(nombre), nullptr) << nombre;
    // The same names through the dispatcher: its false result must reach the caller as an answer,
    // not as a wait without end.
    EXPECT_EQ(texto_respuesta(llamar(app, nombre)), "error: no manejado") << nombre;
  }
  // Shows that the lookup does find the exact name, so the nulls above are not the result of an
  // empty table.
  EXPECT_NE(buscar_comando("informe"), nullptr);
}

// With nothing registered, the command must answer with an error that names the missing state.
TEST(Despachador, SinEstadoRegistradoElComandoLoDice) {
  Aplicacion app(construir_configuracion(), {});
  EXPECT_EQ(texto_respuesta(llamar(app, "estado_base")),
            "error: state not managed for field `estado` on command `estado_base`. You must call `.manage()` "
            "before using this command");
}

// Goes through the four situations in order: no Pendiente, an empty one, one with a version, and a
// poisoned lock.
TEST(Despachador, EstadoActualizacionLeePendiente) {
  Aplicacion app(construir_configuracion(), {});
  EXPECT_EQ(texto_respuesta(llamar(app, "estado_actualizacion")), "null");
  auto pendiente = std::make_shared<Pendiente>();
  app.estados().registrar(pendiente);
  EXPECT_EQ(texto_respuesta(llamar(app, "estado_actualizacion")), "null");
  **pendiente->actualizacion.bloquear() = Actualizacion{Lanzamiento{"1.2.3", "", ""}, ""};
  // The answer is JSON text, so the quotes are part of the expected value.
  EXPECT_EQ(texto_respuesta(llamar(app, "estado_actualizacion")), R"("1.2.3")");
  // The exception unwinds the block while the guard is alive, and that poisons the lock. The
  // update is still stored, yet the command must go back to answering null.
  try {
    auto guardia = pendiente->actualizacion.bloquear();
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(texto_respuesta(llamar(app, "estado_actualizacion")), "null");
}

// A query whose page closed its request before its turn is answered without running; a command that
// writes runs all the same, and so does a query whose page still waits.
TEST(Despachador, UnaConsultaAbandonadaNoSeEjecuta) {
  // omitido says whether the answer must be the fixed text for an abandoned request, that is,
  // whether the body must have been skipped.
  struct Caso {
    std::string nombre;
    bool abandonado;
    bool omitido;
  };
  // "informe" appears twice with only the flag changed, so the flag alone explains the different
  // outcome. The two commands that write are abandoned as well and must still run.
  const Caso casos[] = {
      {"informe", true, true},
      {"lista_manos", true, true},
      {"informe", false, false},
      {"almacen_guardar", true, false},
      {"guardar_nota", true, false},
  };
  Aplicacion app(construir_configuracion(), {});
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre + (caso.abandonado ? " abandonado" : ""));
    // The responder answers from a task, so it shares ownership of the promise with the test.
    auto promesa = std::make_shared<std::promise<Respuesta>>();
    auto futura = promesa->get_future();
    // The flag has its final value before the message is sent, so the result does not depend on
    // when the pool starts the task.
    auto abandonado = std::make_shared<std::atomic<bool>>(caso.abandonado);
    ASSERT_TRUE(despachar_comando(app, MensajeComando{caso.nombre, "main", nlohmann::ordered_json::object(),
                                                      Respondedor([promesa](Respuesta r) {
                                                        promesa->set_value(std::move(r));
                                                      }),
                                                      abandonado}));
    const std::string texto = texto_respuesta(futura.get());
    // The application has no state, so the bodies that run need not succeed. The only question is
    // whether the answer equals the abandoned text, and it must match omitido both ways.
    EXPECT_EQ(texto == "error: " + std::string(kPeticionAbandonada), caso.omitido) << texto;
  }
}

// Many tasks at once all answer, whatever order they end in.
TEST(Despachador, LlamadasSeguidasRespondenTodas) {
  // Declared before the futures so that it is destroyed after them: a future from std::async waits
  // for its thread on destruction, and those threads use prueba by reference.
  AppPrueba prueba(AppPrueba::base_con_esquema());
  std::vector<std::future<Respuesta>> futuras;
  for (int i = 0; i < 20; ++i) {
    // The async policy asks for a thread per call, so the calls can overlap instead of running one
    // by one when get is called.
    futuras.push_back(std::async(std::launch::async, [&] { return llamar(prueba.app(), "estado_base"); }));
  }
  for (auto& futura : futuras) {
    EXPECT_EQ(texto_respuesta(futura.get()),
              R"({"manos":0,"manosCash":0,"manosTorneo":0,"heroe":null,"reiniciada":false})");
  }
}

}  // namespace
}  // namespace talvex::app
