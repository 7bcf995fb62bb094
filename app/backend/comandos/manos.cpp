// The hand list and the hand detail commands.
#include "app/backend/comandos/manos.h"

#include <algorithm>
#include <utility>

#include "core/escritor_json.h"
#include "engine/anotaciones/limites.h"

namespace talvex::app {
namespace {

// Answers two requests, a page of hands and the detail of one hand, and also preloads the columns
// the list reads. The list and the detail check their arguments first, query inside a lambda given
// to consultar_con_base, and write the JSON from the returned values. A failure at one step ends
// the request with that step's message. The preload differs: it is handed the connection directly
// and reports only success or failure. The writing helpers append to a shared EscritorJson, so the
// order of calls is the order of the keys.
constexpr std::uint64_t kMaxFilasManos = 1000;

// Writes a whole value, so the caller must have written the key just before; callers do it in the
// argument, with json.clave("etiquetas"). No numbers gives an empty array, not null.
void escribir_enteros(EscritorJson& json, const std::vector<std::int64_t>& enteros) {
  json.abrir_lista();
  for (std::int64_t n : enteros) json.entero(n);
  json.cerrar_lista();
}

// Groups the actions by street, unlike the detail, which writes one flat list with the street
// repeated in each action. As with escribir_enteros, the key comes from the caller.
void escribir_calles(EscritorJson& json, const std::vector<CalleMano>& calles) {
  json.abrir_lista();
  for (const CalleMano& c : calles) {
    json.abrir_objeto()
        .clave("calle")
        .texto(c.calle)
        .clave("bote")
        .entero(c.bote)
        .clave("acciones")
        .abrir_lista();
    for (const DecisionCalle& d : c.acciones) {
      json.abrir_objeto().clave("posicion").texto_o_nulo(d.posicion).clave("sujeto").booleano(d.sujeto);
      json.clave("tipo").texto(d.tipo).clave("cantidad").entero(d.cantidad).clave("allIn").booleano(d.all_in);
      json.cerrar_objeto();
    }
    json.cerrar_lista().cerrar_objeto();
  }
  json.cerrar_lista();
}

// Position, cards, made hand and marker go out as null when absent, so each player object has the
// same keys.
void escribir_jugador(EscritorJson& json, const JugadorDetalle& j) {
  json.abrir_objeto().clave("nombre").texto(j.nombre).clave("asiento").entero(j.asiento);
  json.clave("posicion").texto_o_nulo(j.posicion).clave("stack").entero(j.stack);
  json.clave("cartas").texto_o_nulo(j.cartas).clave("esHeroe").booleano(j.es_heroe);
  json.clave("ganado").entero(j.ganado).clave("neto").entero(j.neto).clave("linea").texto(j.linea);
  json.clave("equityAllin").real(j.equity_allin).clave("netoEv").entero(j.neto_ev);
  json.clave("jugada").texto_o_nulo(j.jugada).clave("manosJugador").entero(j.manos_jugador);
  json.clave("vpip").real(j.vpip).clave("pfr").real(j.pfr).clave("tipo").texto(j.tipo);
  json.clave("marcador").texto_o_nulo(j.marcador).cerrar_objeto();
}

}  // namespace

std::string serializar_detalle_mano(const DetalleMano& d) {
  EscritorJson json;
  json.abrir_objeto().clave("handKey").texto(d.hand_key).clave("inicioUtc").entero(d.inicio_utc);
  json.clave("mesa").texto(d.mesa).clave("maxJugadores").entero(d.max_jugadores);
  json.clave("ciegaPequena").entero(d.ciega_pequena).clave("ciegaGrande").entero(d.ciega_grande);
  json.clave("ante").entero(d.ante).clave("board").texto(d.board).clave("bote").entero(d.bote);
  json.clave("rake").entero(d.rake).clave("torneo").booleano(d.torneo).clave("jugadores").abrir_lista();
  for (const JugadorDetalle& j : d.jugadores) escribir_jugador(json, j);
  json.cerrar_lista().clave("acciones").abrir_lista();
  for (const AccionMano& a : d.acciones) {
    json.abrir_objeto().clave("calle").texto(a.calle).clave("jugador").texto(a.jugador);
    json.clave("tipo").texto(a.tipo).clave("importe").entero(a.importe);
    json.clave("totalCalle").entero(a.total_calle).clave("allIn").booleano(a.all_in).cerrar_objeto();
  }
  json.cerrar_lista();
  // The list of actions must be closed before this call, or the tags would land inside it.
  escribir_enteros(json.clave("etiquetas"), d.etiquetas);
  json.clave("nota").texto_o_nulo(d.nota).cerrar_objeto();
  return std::move(json).json();
}

// No rows gives "[]", which is also the answer for a page past the end.
std::string serializar_filas_manos(const std::vector<FilaMano>& filas) {
  EscritorJson json;
  json.abrir_lista();
  for (const FilaMano& f : filas) {
    json.abrir_objeto().clave("handKey").texto(f.hand_key);
    escribir_enteros(json.clave("etiquetas"), f.etiquetas);
    json.clave("nota").texto_o_nulo(f.nota).clave("jugador").texto(f.jugador);
    json.clave("inicioUtc").entero(f.inicio_utc).clave("posicion").texto_o_nulo(f.posicion);
    json.clave("cartas").texto_o_nulo(f.cartas).clave("board").texto(f.board).clave("linea").texto(f.linea);
    json.clave("neto").entero(f.neto).clave("netoBb").real(f.neto_bb);
    json.clave("netoEv").entero(f.neto_ev).clave("netoEvBb").real(f.neto_ev_bb);
    json.clave("showdown").booleano(f.showdown).clave("ciegaGrande").entero(f.ciega_grande);
    json.clave("ciegaPequena").entero(f.ciega_pequena).clave("ante").entero(f.ante);
    escribir_calles(json.clave("calles"), f.calles);
    json.cerrar_objeto();
  }
  json.cerrar_lista();
  return std::move(json).json();
}

Respuesta lista_manos(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosListaManos& args) {
  auto filtro = convertir_filtro(args.filtro);
  if (!filtro.ok()) return std::move(filtro).fallo();
  // These defaults hold when no order is sent; an order that is sent replaces both.
  ColumnaOrdenManos columna = ColumnaOrdenManos::fecha;
  bool descendente = true;
  if (args.orden) {
    const auto elegida = columna_orden_manos(args.orden->columna);
    if (!elegida) return Fallo{"orden no valido"};
    columna = *elegida;
    descendente = args.orden->descendente;
  }
  // Out-of-range sizes are adjusted, not refused: 0 becomes 1, 5000 becomes 1000 and 30 stays. The
  // type is spelled out because the literal 1 is an int and would not deduce with the unsigned
  // limit.
  const std::uint64_t limite = std::clamp<std::uint64_t>(args.limite, 1, kMaxFilasManos);
  // The lambda borrows the converted filter and the other locals, so they must stay alive until
  // the query has run.
  auto filas = consultar_con_base<std::vector<FilaMano>>(app, mensaje, [&](ConexionBd& bd) {
    return consultar_lista_manos(bd.conexion, *filtro, columna, descendente, limite, args.desplazamiento);
  });
  if (!filas.ok()) return std::move(filas).fallo();
  return ValorRespuesta::escrito(serializar_filas_manos(*filas));
}

Respuesta precargar_lista_manos(ConexionBd& bd) {
  // The engine call yields nothing to send back, so success is answered with a plain null.
  if (auto leidas = precargar_columnas_lista(bd.conexion); !leidas) return std::move(leidas).fallo();
  return Json(nullptr);
}

Respuesta detalle_mano(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosDetalleMano& args) {
  // size() counts bytes, not characters: 22 euro signs are 66 bytes and are refused.
  if (args.hand_key.empty() || args.hand_key.size() > kMaxBytesHandKey) return Fallo{"mano no valida"};
  auto detalle = consultar_con_base<std::optional<DetalleMano>>(
      app, mensaje, [&](ConexionBd& bd) { return consultar_detalle_mano(bd.conexion, args.hand_key); });
  if (!detalle.ok()) return std::move(detalle).fallo();
  // There are two layers: the Resultado says whether the query worked, the optional inside it
  // whether the hand exists. An unknown key is therefore null and not an error, and the next line
  // dereferences twice.
  if (!*detalle) return Json(nullptr);
  return ValorRespuesta::escrito(serializar_detalle_mano(**detalle));
}

}  // namespace talvex::app
