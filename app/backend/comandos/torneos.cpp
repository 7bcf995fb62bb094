// The tournament commands: the selector is checked before the connection lock, the rows are read under
// it and the JSON is written after it.
#include "app/backend/comandos/torneos.h"

#include <utility>

#include "core/escritor_json.h"
#include "engine/informes/contadores.h"

namespace talvex::app {
namespace {

// Runs `consulta(Conexion&)` under the lock and keeps its value for after it.
template <class T, class Consulta>
Resultado<T> bajo_el_cerrojo(Aplicacion& app, const MensajeComando& mensaje, Consulta consulta) {
  // Carries the rows out of the callback, whose own return type is Respuesta and has no place for
  // a T. It is filled on the success path only.
  std::optional<T> resultado;
  auto r = con_base(app, mensaje, [&](ConexionBd& bd) -> Respuesta {
    auto leido = consulta(bd.conexion);
    if (!leido.ok()) return std::move(leido).fallo();
    resultado = std::move(*leido);
    // Only marks success: the code after con_base looks at ok() and drops this value.
    return Json();
  });
  // Stops both a failed `consulta` and a failure of con_base itself, such as an unavailable
  // database. It has to stay ahead of the dereference below, since `resultado` is empty when
  // `consulta` failed.
  if (!r.ok()) return std::move(r).fallo();
  return std::move(*resultado);
}

// Shared end of lista_torneos and torneos_para_informes. A failure passes through with its own
// text; rows are handed over as finished JSON text, with no Json tree built in between.
Respuesta filas_torneo(Resultado<std::vector<FilaTorneo>> filas) {
  if (!filas.ok()) return std::move(filas).fallo();
  return ValorRespuesta::escrito(serializar_filas_torneo(*filas));
}

}  // namespace

// An empty span gives "[]", which is also the answer for a selection without tournaments. The
// order of the calls is the order of the keys in the text, and the tests compare that text
// exactly.
std::string serializar_filas_torneo(std::span<const FilaTorneo> filas) {
  EscritorJson json;
  json.abrir_lista();
  for (const FilaTorneo& f : filas) {
    json.abrir_objeto().clave("torneoKey").texto(f.torneo_key).clave("sala").texto(f.sala);
    json.clave("inicioUtc").entero(f.inicio_utc).clave("finUtc").entero(f.fin_utc);
    json.clave("buyin").entero(f.buyin).clave("fee").entero(f.fee).clave("bote").entero(f.bote);
    json.clave("jugadores").entero(f.jugadores).clave("tipoMesa").texto(f.tipo_mesa);
    json.clave("puesto").entero(f.puesto).clave("premio").entero(f.premio).clave("manos").entero(f.manos);
    json.cerrar_objeto();
  }
  json.cerrar_lista();
  return std::move(json).json();
}

// Readers of these rows must accept null: in `grupo` through texto_o_nulo, and in the ratios when
// they have no base. In the tests a group with coste 0 has roi null, and one with torneosConManos
// 0 has null in fichasPorTorneo, chipev, chipevStack and rakeStack.
std::string serializar_informe_torneos(std::span<const FilaInformeTorneos> filas) {
  EscritorJson json;
  json.abrir_lista();
  for (const FilaInformeTorneos& f : filas) {
    json.abrir_objeto().clave("grupo").texto_o_nulo(f.grupo).clave("torneos").entero(f.torneos);
    json.clave("coste")
        .entero(f.coste)
        .clave("premios")
        .entero(f.premios)
        .clave("beneficio")
        .entero(f.beneficio);
    json.clave("roi").real(f.roi).clave("itm").real(f.itm).clave("enPremios").entero(f.en_premios);
    json.clave("puestoMedio").real(f.puesto_medio).clave("torneosConManos").entero(f.torneos_con_manos);
    json.clave("fichas").entero(f.fichas).clave("fichasEv").entero(f.fichas_ev);
    json.clave("fichasPorTorneo").real(f.fichas_por_torneo).clave("chipev").real(f.chipev);
    json.clave("chipevStack").real(f.chipev_stack).clave("rakeStack").real(f.rake_stack);
    json.cerrar_objeto();
  }
  json.cerrar_lista();
  return std::move(json).json();
}

std::string serializar_manos_por_torneo(std::span<const FilaManosTorneo> filas) {
  EscritorJson json;
  json.abrir_lista();
  for (const FilaManosTorneo& f : filas) {
    json.abrir_objeto().clave("torneoKey").texto(f.torneo_key).clave("manos").entero(f.manos);
    json.clave("netoBb").real(f.neto_bb).clave("netoEvBb").real(f.neto_ev_bb);
    json.clave("ganadas").entero(f.ganadas).clave("showdowns").entero(f.showdowns);
    json.clave("ganadasShowdown").entero(f.ganadas_showdown).clave("agresivasPost").entero(f.agresivas_post);
    json.clave("callsPost")
        .entero(f.calls_post)
        .clave("neto")
        .entero(f.neto)
        .clave("netoEv")
        .entero(f.neto_ev);
    // Writes its key into the row's object, so it has to run before cerrar_objeto. The tests read
    // it as 63 pairs, the first being [0,2] for one tournament.
    serializar_contadores(json, "contadores", f.contadores);
    json.cerrar_objeto();
  }
  json.cerrar_lista();
  return std::move(json).json();
}

// The filter is built before the lock, so a bad player is answered even while the database is
// unavailable. `limite` and `desplazamiento` go to the query as they came; in the tests limite 0
// still gives one row, and the largest 64-bit value in both gives "[]".
Respuesta lista_torneos(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosListaTorneos& args) {
  auto filtro = filtro_jugador_torneos(args.jugador, args.alias);
  if (!filtro.ok()) return std::move(filtro).fallo();
  return filas_torneo(bajo_el_cerrojo<std::vector<FilaTorneo>>(app, mensaje, [&](Conexion& con) {
    // The talvex:: prefix names the engine's query rather than this command, which has the same
    // name inside talvex::app.
    return talvex::lista_torneos(con, *filtro, args.limite, args.desplazamiento);
  }));
}

// Same selector and row format as lista_torneos but without paging, so the answer grows with the
// selection.
Respuesta torneos_para_informes(Aplicacion& app, const MensajeComando& mensaje,
                                const ArgumentosJugadorTorneos& args) {
  auto filtro = filtro_jugador_torneos(args.jugador, args.alias);
  if (!filtro.ok()) return std::move(filtro).fallo();
  return filas_torneo(bajo_el_cerrojo<std::vector<FilaTorneo>>(
      app, mensaje, [&](Conexion& con) { return talvex::torneos_para_informes(con, *filtro); }));
}

// Points are arrays rather than objects, so the position of each number is its meaning. The
// results are running sums: -110 followed by 2340 means that the second tournament alone brought
// 2450.
Respuesta grafica_torneos(Aplicacion& app, const MensajeComando& mensaje,
                          const ArgumentosJugadorTorneos& args) {
  auto filtro = filtro_jugador_torneos(args.jugador, args.alias);
  if (!filtro.ok()) return std::move(filtro).fallo();
  auto puntos = bajo_el_cerrojo<std::vector<PuntoGraficaTorneos>>(
      app, mensaje, [&](Conexion& con) { return talvex::grafica_torneos(con, *filtro); });
  if (!puntos.ok()) return std::move(puntos).fallo();
  EscritorJson json;
  json.abrir_lista();
  for (const PuntoGraficaTorneos& p : *puntos)
    json.abrir_lista().entero(p.n).entero(p.beneficio).entero(p.beneficio_ev).cerrar_lista();
  json.cerrar_lista();
  return ValorRespuesta::escrito(std::move(json).json());
}

// Checks go in the order player, grouping, database, and the first failure is the answer: an empty
// player together with an unknown grouping is reported as the player.
Respuesta informe_torneos(Aplicacion& app, const MensajeComando& mensaje,
                          const ArgumentosInformeTorneos& args) {
  auto filtro = filtro_jugador_torneos(args.jugador, args.alias);
  if (!filtro.ok()) return std::move(filtro).fallo();
  const auto agrupacion = leer_agrupacion_torneos(args.agrupacion);
  // The tests refuse "Total" and "dias", so case and spelling matter. Returning here also keeps
  // the dereference of `agrupacion` in the callback valid.
  if (!agrupacion) return Fallo{"agrupacion desconocida"};
  auto filas = bajo_el_cerrojo<std::vector<FilaInformeTorneos>>(
      app, mensaje, [&](Conexion& con) { return talvex::informe_torneos(con, *filtro, *agrupacion); });
  if (!filas.ok()) return std::move(filas).fallo();
  return ValorRespuesta::escrito(serializar_informe_torneos(*filas));
}

// Takes the general hand filter instead of the player and alias pair, so conditions such as the
// mode apply too: with "cash" the tests get "[]".
Respuesta manos_por_torneo(Aplicacion& app, const MensajeComando& mensaje,
                           const ArgumentosManosPorTorneo& args) {
  auto filtro = convertir_filtro(args.filtro);
  if (!filtro.ok()) return std::move(filtro).fallo();
  auto filas = bajo_el_cerrojo<std::vector<FilaManosTorneo>>(
      app, mensaje, [&](Conexion& con) { return talvex::manos_por_torneo(con, *filtro); });
  if (!filas.ok()) return std::move(filas).fallo();
  return ValorRespuesta::escrito(serializar_manos_por_torneo(*filas));
}

// Works on the connection its caller passes in, so it does not go through bajo_el_cerrojo as the
// other commands do. The costs are buyin plus fee: 100 and 10 are listed as 110.
Respuesta buyins_torneos(ConexionBd& bd) {
  auto costes = talvex::buyins_torneos(bd.conexion);
  if (!costes.ok()) return std::move(costes).fallo();
  return Json(*costes);
}

}  // namespace talvex::app
