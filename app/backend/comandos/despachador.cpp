/*
 * Routes a page's message to the body of the command it names. The command table is built, sorted
 * and checked for repeated names at compile time, so it never changes while the program runs:
 * pointers into it stay valid and tasks read it without a lock. despachar_comando looks the name
 * up by binary search, then either runs the body at once on the calling thread or moves the
 * message into a task of the pool. Both ways go through ejecutar, which turns an exception into a
 * failure answer. A query is checked once more when its task starts, because its page may have
 * gone by then.
 */
#include "app/backend/comandos/despachador.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <utility>

#include "app/backend/actualizador/pendiente.h"
#include "app/backend/comandos/actualizaciones.h"
#include "app/backend/comandos/almacen.h"
#include "app/backend/comandos/anotaciones.h"
#include "app/backend/comandos/archivos.h"
#include "app/backend/comandos/comando.h"
#include "app/backend/comandos/cruzado.h"
#include "app/backend/comandos/cuenta.h"
#include "app/backend/comandos/enlaces.h"
#include "app/backend/comandos/estado_base.h"
#include "app/backend/comandos/filtros.h"
#include "app/backend/comandos/formulas.h"
#include "app/backend/comandos/grafica.h"
#include "app/backend/comandos/hud.h"
#include "app/backend/comandos/importacion.h"
#include "app/backend/comandos/informes.h"
#include "app/backend/comandos/jugadores.h"
#include "app/backend/comandos/manos.h"
#include "app/backend/comandos/mezclas.h"
#include "app/backend/comandos/objetivos.h"
#include "app/backend/comandos/propias.h"
#include "app/backend/comandos/torneos.h"
#include "app/backend/comandos/ventanas.h"
#include "app/backend/comandos/vigilancia.h"
#include "app/backend/comandos/vivo.h"

namespace talvex::app {
namespace {

// Commands of subsystems that this build does not have yet.
void no_disponible(Aplicacion&, const MensajeComando& mensaje) {
  mensaje.respondedor.responder(Fallo{
      "el comando " + mensaje.nombre + " aun no esta disponible en esta version", TipoFallo::NoDisponible});
}

// Answered by the dispatcher itself: the version of the downloaded update, or null (also when its lock
// is poisoned). It never fails.
void estado_actualizacion(Aplicacion& app, const MensajeComando& mensaje) {
  // Null is the starting value because three cases share it: no Pendiente is registered, its lock
  // is poisoned, or no update has been stored. None of them is reported as a failure.
  Json version = nullptr;
  if (auto pendiente = app.estados().obtener<Pendiente>()) {
    // The tests must keep this order: guardia is empty when the lock could not be taken, so it has
    // to be checked before it is dereferenced to reach the optional update inside.
    if (auto guardia = pendiente->actualizacion.bloquear(); guardia && (*guardia)->has_value()) {
      // The version goes into the local Json while the lock is held. The guard ends with this
      // block, so the answer below is sent without holding the lock.
      version = (**guardia)->lanzamiento.version;
    }
  }
  mensaje.respondedor.responder(std::move(version));
}

// Fills Comando by position: name, sincrono, body, consulta. The two flags are both bool, so
// swapping those fields in the struct would still compile here and silently exchange their
// meaning; change the struct and these three helpers together.
constexpr Comando asincrono(std::string_view nombre, CuerpoComando cuerpo = no_disponible) {
  return {nombre, false, cuerpo, false};
}
// The body runs inside despachar_comando, so whatever time it takes is time the delivering thread
// cannot spend on other messages. The last flag stays false because the check for an abandoned
// query exists only on the task path.
constexpr Comando sincrono(std::string_view nombre, CuerpoComando cuerpo = no_disponible) {
  return {nombre, true, cuerpo, false};
}
// A task that only reads: the statistics page drops the reports of a filter it has left, and running them
// anyway would hold back every command queued behind them.
constexpr Comando consulta(std::string_view nombre, CuerpoComando cuerpo) { return {nombre, false, cuerpo, true}; }

// Works on its own copy of the array and returns it sorted, which lets the table be a constant.
// The order is the plain string_view one, where a prefix comes before the longer name: "informe"
// before "informe_cruzado". buscar_comando compares with the same operator, and its binary search
// would miss entries if the two orders ever differed.
template <std::size_t N>
constexpr std::array<Comando, N> ordenar_por_nombre(std::array<Comando, N> comandos) {
  std::sort(comandos.begin(), comandos.end(),
            [](const Comando& a, const Comando& b) { return a.nombre < b.nombre; });
  return comandos;
}

// Needs a sorted array: only then do equal names stand next to each other, where one pass over
// neighbours finds them.
template <std::size_t N>
constexpr bool nombres_unicos(const std::array<Comando, N>& comandos) {
  // adjacent_find returns the end when no neighbouring pair matches, so reaching the end means
  // that each name is there once.
  return std::adjacent_find(comandos.begin(), comandos.end(), [](const Comando& a, const Comando& b) {
           return a.nombre == b.nombre;
         }) == comandos.end();
}

// The one table of the pages' commands, grouped by subsystem here and sorted by name at compile time
// for the lookup. A command is one line: its name, whether it runs on the main loop or is a query, and its body
// (comando<cuerpo>, see app/backend/comandos/comando.h); without a body it answers that this build
// does not have it yet.
constexpr auto kComandos = ordenar_por_nombre(std::to_array<Comando>({
    // Application core, database and import.
    asincrono("importar_carpeta", importar_carpeta),
    asincrono("fijar_zona_horaria", comando<fijar_zona_horaria>),
    asincrono("estado_base", comando<estado_base>),
    asincrono("carpetas_vigiladas", comando<carpetas_vigiladas>),
    asincrono("vigilar_carpeta", comando<vigilar_carpeta>),
    asincrono("dejar_de_vigilar", comando<dejar_de_vigilar>),
    asincrono("revisar_carpetas", comando<revisar_carpetas>),
    asincrono("ultima_importacion_auto", comando<ultima_importacion_auto>),
    asincrono("informe_importacion", comando<informe_importacion>),
    asincrono("carpeta_procesados_pt4", comando<carpeta_procesados_pt4>),
    // Player annotations.
    asincrono("listar_notas", comando<listar_notas>),
    asincrono("guardar_nota", comando<guardar_nota>),
    asincrono("borrar_nota", comando<borrar_nota>),
    asincrono("contar_notas", comando<contar_notas>),
    asincrono("guardar_nota_mano", comando<guardar_nota_mano>),
    asincrono("listar_etiquetas", comando<listar_etiquetas>),
    asincrono("guardar_etiqueta", comando<guardar_etiqueta>),
    asincrono("borrar_etiqueta", comando<borrar_etiqueta>),
    asincrono("etiquetar_mano", comando<etiquetar_mano>),
    asincrono("listar_tipos_marcador", comando<listar_tipos_marcador>),
    asincrono("guardar_tipo_marcador", comando<guardar_tipo_marcador>),
    asincrono("borrar_tipo_marcador", comando<borrar_tipo_marcador>),
    asincrono("marcar_jugador", comando<marcar_jugador>),
    asincrono("criterio_regular", comando<criterio_regular>),
    asincrono("guardar_criterio_regular", comando<guardar_criterio_regular>),
    asincrono("tipos_jugadores", comando<tipos_jugadores>),
    asincrono("listar_alias", comando<listar_alias>),
    asincrono("guardar_alias", comando<guardar_alias>),
    asincrono("borrar_alias", comando<borrar_alias>),
    asincrono("buscar_cuentas", comando<buscar_cuentas>),
    // Filters.
    consulta("probar_grupo_mano", comando<probar_grupo_mano>),
    consulta("probar_categoria_board", comando<probar_categoria_board>),
    consulta("contar_jugadores", comando<contar_jugadores>),
    // Statistics and reports.
    consulta("informe", comando<informe>),
    consulta("informe_vistas", comando<informe_vistas>),
    consulta("informe_propias", comando<informe_propias>),
    consulta("informe_propias_vistas", comando<informe_propias_vistas>),
    consulta("informe_cruzado", comando<informe_cruzado>),
    consulta("mezcla_acciones", comando<mezcla_acciones>),
    consulta("mezcla_tamanos", comando<mezcla_tamanos>),
    consulta("mezcla_tamanos_filtros", comando<mezcla_tamanos_filtros>),
    consulta("grafica", comando<grafica>),
    consulta("progreso_objetivos", comando<progreso_objetivos>),
    consulta("estadisticas_hud", comando<estadisticas_hud>),
    sincrono("estadisticas", comando<estadisticas>),
    sincrono("analizar_formulas", comando<analizar_formulas>),
    // Hands, players and tournaments.
    consulta("lista_manos", comando<lista_manos>),
    consulta("precargar_lista_manos", comando<precargar_lista_manos>),
    consulta("detalle_mano", comando<detalle_mano>),
    consulta("buscar_jugadores", comando<buscar_jugadores>),
    consulta("lista_torneos", comando<lista_torneos>),
    consulta("informe_torneos", comando<informe_torneos>),
    consulta("grafica_torneos", comando<grafica_torneos>),
    consulta("torneos_para_informes", comando<torneos_para_informes>),
    consulta("buyins_torneos", comando<buyins_torneos>),
    consulta("manos_por_torneo", comando<manos_por_torneo>),
    // Desktop services.
    asincrono("abrir_editor_hud", comando<abrir_editor_hud>),
    asincrono("abrir_opciones_hud", comando<abrir_opciones_hud>),
    asincrono("abrir_notas_jugador", comando<abrir_notas_jugador>),
    asincrono("abrir_ventana_mano", comando<abrir_ventana_mano>),
    asincrono("almacen_leer", comando<almacen_leer>),
    asincrono("almacen_leer_todo", comando<almacen_leer_todo>),
    asincrono("almacen_guardar", comando<almacen_guardar>),
    asincrono("almacen_borrar", comando<almacen_borrar>),
    asincrono("exportar_hud", comando<exportar_hud>),
    asincrono("importar_hud", comando<importar_hud>),
    asincrono("exportar_resumen", comando<exportar_resumen>),
    asincrono("importar_resumen", comando<importar_resumen>),
    asincrono("exportar_alias", comando<exportar_alias>),
    asincrono("importar_alias", comando<importar_alias>),
    asincrono("exportar_filtros", comando<exportar_filtros>),
    asincrono("importar_filtros", comando<importar_filtros>),
    asincrono("exportar_marcadas", comando<exportar_marcadas>),
    asincrono("enviar_a_note", comando<enviar_a_note>),
    asincrono("activar_hud_vivo", comando<activar_hud_vivo>),
    asincrono("estado_hud_vivo", comando<estado_hud_vivo>),
    asincrono("mesa_hud_vivo", comando<mesa_hud_vivo>),
    asincrono("zonas_hud_vivo", comando<zonas_hud_vivo>),
    sincrono("tomar_filtro_enlace", comando<tomar_filtro_enlace>),
    sincrono("instalar_actualizacion", comando<instalar_actualizacion>),
    sincrono("estado_actualizacion", estado_actualizacion),
    // Web account and services.
    asincrono("estado_cuenta", estado_cuenta),
    asincrono("entrar_cuenta", entrar_cuenta),
    asincrono("cancelar_entrada", cancelar_entrada),
    asincrono("salir_cuenta", salir_cuenta),
    asincrono("foto_cuenta", foto_cuenta),
    asincrono("notificaciones_web", notificaciones_web),
    asincrono("notificaciones_leidas", notificaciones_leidas),
    asincrono("abrir_notificacion", abrir_notificacion),
    asincrono("abrir_en_web", abrir_en_web),
    asincrono("sets_cuenta", sets_cuenta),
    asincrono("set_cuenta", set_cuenta),
    asincrono("abrir_practica", abrir_practica),
    sincrono("enlace_practica", comando<enlace_practica>),
}));

// Without this check a repeated name would still compile, and the lookup would reach just one of
// its entries, leaving the other body without a caller. std::sort does not keep equal elements in
// their written order, so not even the position in the table would tell which one wins.
static_assert(nombres_unicos(kComandos), "a command name appears twice in the table");

// A body that throws (a "panic") answers with the exception's text instead of leaving the page waiting.
void ejecutar(const Comando& comando, Aplicacion& app, const MensajeComando& mensaje) {
  // Both paths come through here, so an exception from a body reaches neither the thread that
  // delivers messages nor the pool's task. The body gives its result through the responder, and
  // nothing is returned to the caller.
  try {
    comando.cuerpo(app, mensaje);
  } catch (const std::exception& e) {
    mensaje.respondedor.responder(Fallo{e.what(), TipoFallo::Interno});
  } catch (...) {
    // Something thrown that is not a std::exception carries no text to show, so the answer names
    // the command instead, as in "el comando informe fallo".
    mensaje.respondedor.responder(Fallo{"el comando " + mensaje.nombre + " fallo", TipoFallo::Interno});
  }
}

}  // namespace

// Binary search over the sorted table, about seven comparisons for its 94 entries. lower_bound
// gives the first name not less than the one asked for, which need not be equal: "inform" lands on
// "informe", and "x" lands on "zonas_hud_vivo". The equality test afterwards turns such near
// misses into null.
const Comando* buscar_comando(std::string_view nombre) {
  const auto it =
      std::lower_bound(kComandos.begin(), kComandos.end(), nombre,
                       [](const Comando& c, std::string_view buscado) { return c.nombre < buscado; });
  // The end is tested first because it cannot be dereferenced; a name greater than the whole
  // table, such as "zz", lands there. The pointer returned refers to the constant table, so
  // callers may keep it but do not own it.
  return it != kComandos.end() && it->nombre == nombre ? &*it : nullptr;
}

// Takes the message by value because an asynchronous command outlives this call and its task must
// own the message.
bool despachar_comando(Aplicacion& app, MensajeComando mensaje) {
  const Comando* comando = buscar_comando(mensaje.nombre);
  // Nothing is answered here for an unknown name. The false result is how the caller learns that
  // no command took the message.
  if (comando == nullptr) return false;
  // A synchronous command runs before this function returns, so there is no queue in which it
  // could be abandoned, and the message's consulta mark is left untouched.
  if (comando->sincrono) {
    ejecutar(*comando, app, mensaje);
    return true;
  }
  // If the pool no longer takes tasks (the program is closing) the dropped message answers through its
  // responder.
  mensaje.consulta = comando->consulta;
  // The task owns the message and holds a pointer to the constant table, but it refers to app,
  // which must therefore outlive the tasks of its pool. The query mark has to be set before this
  // move, since afterwards the local message no longer holds the request.
  app.tareas().lanzar([comando, &app, mensaje = std::move(mensaje)] {
    // Tested when the task gets its turn, not when it is queued, so a page that leaves during the
    // wait is noticed. Commands that are not queries skip the test and run even if abandoned: the
    // change they were asked to make is still wanted.
    if (comando->consulta && mensaje.fue_abandonado()) {
      // The request is still answered, with a fixed text that tells a dropped query apart from one
      // that ran and failed.
      mensaje.respondedor.responder(Fallo{std::string(kPeticionAbandonada), TipoFallo::Interno});
      return;
    }
    ejecutar(*comando, app, mensaje);
  });
  // True means only that the command exists and was handed to the pool. Whether it worked is known
  // later, through the responder.
  return true;
}

}  // namespace talvex::app
