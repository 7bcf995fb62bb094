// The hand list and the hand detail commands.
#include "app/backend/comandos/manos.h"

#include <algorithm>
#include <utility>

#include "core/escritor_json.h"

namespace talvex::app {
namespace {

constexpr std::uint64_t kMaxFilasManos = 1000;

// Runs `consulta` on the connection under its lock and keeps its result for after the lock.
template <class T, class Consulta>
Resultado<T> bajo_el_cerrojo(Aplicacion& app, const MensajeComando& mensaje, Consulta consulta) {
  std::optional<T> resultado;
  auto r = con_base(app, mensaje, [&](ConexionBd& bd) -> Respuesta {
    auto leido = consulta(bd.conexion);
    if (!leido.ok()) return std::move(leido).fallo();
    resultado = std::move(*leido);
    return Json();
  });
  if (!r.ok()) return std::move(r).fallo();
  return std::move(*resultado);
}

void escribir_enteros(EscritorJson& json, const std::vector<std::int64_t>& enteros) {
  json.abrir_lista();
  for (std::int64_t n : enteros) json.entero(n);
  json.cerrar_lista();
}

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

}  // namespace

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
  ColumnaOrdenManos columna = ColumnaOrdenManos::fecha;
  bool descendente = true;
  if (args.orden) {
    const auto elegida = columna_orden_manos(args.orden->columna);
    if (!elegida) return Fallo{"orden no valido"};
    columna = *elegida;
    descendente = args.orden->descendente;
  }
  const std::uint64_t limite = std::clamp<std::uint64_t>(args.limite, 1, kMaxFilasManos);
  auto filas = bajo_el_cerrojo<std::vector<FilaMano>>(app, mensaje, [&](Conexion& con) {
    return consultar_lista_manos(con, *filtro, columna, descendente, limite, args.desplazamiento);
  });
  if (!filas.ok()) return std::move(filas).fallo();
  return ValorRespuesta::escrito(serializar_filas_manos(*filas));
}

}  // namespace talvex::app
