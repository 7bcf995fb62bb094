// The player search command.
#include "app/backend/comandos/jugadores.h"

#include <algorithm>
#include <utility>

#include "core/escritor_json.h"
#include "core/texto.h"
#include "engine/filtros/palabras_filtro.h"

namespace talvex::app {
namespace {

// Handles a player search in three stages: the request is checked and converted, the engine query
// runs through consultar_con_base, and the result is written as JSON. A failed stage returns its
// Fallo at once, so the first check that fails decides the message: limits, then mode, then
// conditions, then the query. The writing functions pass one EscritorJson along by reference, so
// their calls must follow the order of the finished document.
constexpr std::size_t kMaxCaracteresClave = 40;
constexpr std::size_t kMaxSalas = 10;

// Every limit shares this one message, so the caller learns that a limit was broken but not which.
Fallo busqueda_no_valida() { return Fallo{"busqueda de jugadores no valida"}; }

// The request's own limits, in the order the pages are told.
bool dentro_de_limites(const BusquedaJugadoresDto& b) {
  // The length is counted with caracteres, not size(), and the limit is inclusive: 40 passes and
  // 41 fails.
  const auto larga = [](std::string_view texto) { return caracteres(texto) > kMaxCaracteresClave; };
  if (caracteres(b.texto) > kMaxCaracteresTextoBusqueda || larga(b.orden) || (b.spot && larga(*b.spot)) ||
      b.condiciones.size() > kMaxCondicionesBusqueda)
    return false;
  // Only the condition's main column is measured here. The length of `otra` is left to
  // condiciones_busqueda, which answers "expresion no valida" instead.
  if (std::any_of(b.condiciones.begin(), b.condiciones.end(),
                  [&](const CondicionColumnaDto& c) { return larga(c.columna); }))
    return false;
  if (b.salas.size() > kMaxSalas || std::any_of(b.salas.begin(), b.salas.end(), larga)) return false;
  // Zero is accepted. The fields are signed, so a negative number decodes normally and has to be
  // refused here.
  return b.manos_min >= 0 && b.torneos_min >= 0;
}

void escribir_fila(EscritorJson& json, const FilaJugador& f) {
  json.abrir_objeto().clave("jugador").texto(f.jugador).clave("heroe").booleano(f.heroe);
  json.clave("manos").entero(f.manos).clave("torneos").entero(f.torneos);
  json.clave("netoBb").real(f.neto_bb).clave("netoEvBb").real(f.neto_ev_bb);
  json.clave("bb100").real(f.bb100).clave("bb100Ev").real(f.bb100_ev);
  json.clave("manosContigo").entero(f.manos_contigo).clave("ganadoHeroe").real(f.ganado_heroe);
  json.clave("tipo")
      .texto(f.tipo)
      .clave("marcador")
      .texto_o_nulo(f.marcador)
      .clave("estadisticas")
      .abrir_lista();
  // These numbers go out without keys, so a reader can tell them apart only by their position in
  // the list.
  for (const auto& e : f.estadisticas) json.real(e);
  json.cerrar_lista().clave("posiciones").abrir_lista();
  for (const PosicionJugador& p : f.posiciones) {
    json.abrir_objeto().clave("posicion").texto(p.posicion).clave("manos").entero(p.manos);
    json.clave("bb100").real(p.bb100).clave("bb100Ev").real(p.bb100_ev).cerrar_objeto();
  }
  json.cerrar_lista().clave("spot");
  // The key "spot" is already written, so both branches must write exactly one value; a row
  // without a spot gets null.
  if (f.spot) {
    json.abrir_objeto()
        .clave("oportunidades")
        .entero(f.spot->oportunidades)
        .clave("veces")
        .entero(f.spot->veces);
    json.clave("porcentaje").real(f.spot->porcentaje).clave("evBb").real(f.spot->ev_bb);
    json.clave("evPorMano")
        .real(f.spot->ev_por_mano)
        .clave("beneficio")
        .real(f.spot->beneficio)
        .cerrar_objeto();
  } else {
    json.nulo();
  }
  json.cerrar_objeto();
}

}  // namespace

Resultado<std::vector<CondicionBusqueda>> condiciones_busqueda(
    const std::vector<CondicionColumnaDto>& condiciones) {
  std::vector<CondicionBusqueda> convertidas;
  for (const CondicionColumnaDto& c : condiciones) {
    CondicionBusqueda condicion{c.columna, c.min, c.max, std::nullopt, OperacionColumnas::resta};
    // Without `otra` the operation is not looked at, so even an unknown one such as "x" passes.
    if (c.otra) {
      // This comes before the operation's name is compared: a second column of 41 characters with
      // operation "x" gives "expresion no valida", not "operacion no valida".
      if (!c.operacion || caracteres(*c.otra) > kMaxCaracteresClave) return Fallo{"expresion no valida"};
      if (*c.operacion == "division") {
        condicion.operacion = OperacionColumnas::division;
      } else if (*c.operacion != "resta") {
        return Fallo{"operacion no valida"};
      }
      condicion.otra = c.otra;
    }
    convertidas.push_back(std::move(condicion));
  }
  return convertidas;
}

std::string serializar_busqueda(const ResultadoBusqueda& resultado) {
  EscritorJson json;
  json.abrir_objeto().clave("total").entero(resultado.total).clave("filas").abrir_lista();
  for (const FilaJugador& f : resultado.filas) escribir_fila(json, f);
  json.cerrar_lista().cerrar_objeto();
  return std::move(json).json();
}

Respuesta buscar_jugadores(Aplicacion& app, const MensajeComando& mensaje,
                           const ArgumentosBuscarJugadores& args) {
  const BusquedaJugadoresDto& b = args.busqueda;
  if (!dentro_de_limites(b)) return busqueda_no_valida();
  auto modo = modo_de_texto(b.modo);
  if (!modo.ok()) return std::move(modo).fallo();
  auto condiciones = condiciones_busqueda(b.condiciones);
  if (!condiciones.ok()) return std::move(condiciones).fallo();
  // The values are matched by position, so their order must follow the fields of
  // BusquedaJugadores; swapping two neighbouring bools would still compile. The conditions are
  // moved out, so `condiciones` must not be read afterwards. A large page size is lowered, not
  // refused.
  const ParametrosBusqueda parametros{b.texto,
                                      b.excluir_heroes,
                                      b.con_notas,
                                      b.manos_min,
                                      b.torneos_min,
                                      b.spot,
                                      b.salas,
                                      *modo,
                                      std::move(*condiciones),
                                      b.alguna,
                                      b.tipo,
                                      b.orden,
                                      b.descendente,
                                      std::min(b.limite, kMaxFilasBusqueda),
                                      b.desplazamiento};
  // The lambda borrows the local `parametros`, so it must not outlive this call.
  auto resultado = consultar_con_base<ResultadoBusqueda>(
      app, mensaje, [&](ConexionBd& bd) { return consultar_jugadores(bd.conexion, parametros); });
  if (!resultado.ok()) return std::move(resultado).fallo();
  return ValorRespuesta::escrito(serializar_busqueda(*resultado));
}

}  // namespace talvex::app
