// The player annotation commands: each decodes its struct, calls one engine function and shapes the
// answer, whose keys keep the order of the records.
#include "app/backend/comandos/anotaciones.h"

#include <utility>

#include "engine/anotaciones/cuentas.h"
#include "engine/anotaciones/etiquetas.h"
#include "engine/anotaciones/marcadores.h"
#include "engine/anotaciones/notas.h"

namespace talvex::app {
namespace {

// An absent text goes out as an explicit null, so the key is present in the answer either way.
Json opcional(const std::optional<std::string>& texto) { return texto ? Json(*texto) : Json(nullptr); }

// Keys come out in the order they are assigned here, and the pages' names can differ from the
// members', as handKey does from hand_key. Moving a line changes the answer's text, which the
// tests compare.
Json a_json(const Nota& n) {
  Json j;
  j["id"] = n.id;
  j["jugador"] = n.jugador;
  j["texto"] = n.texto;
  j["estadistica"] = opcional(n.estadistica);
  j["handKey"] = opcional(n.hand_key);
  j["creada"] = n.creada;
  j["cambiada"] = n.cambiada;
  return j;
}

Json a_json(const FilaEtiqueta& e) {
  Json j;
  j["id"] = e.id;
  j["nombre"] = e.nombre;
  j["color"] = e.color;
  j["manos"] = e.manos;
  return j;
}

// A marker type may have no name of its own; it then goes out as null and the code identifies it.
Json a_json(const FilaTipoMarcador& t) {
  Json j;
  j["codigo"] = t.codigo;
  j["nombre"] = opcional(t.nombre);
  j["color"] = t.color;
  j["regular"] = t.regular;
  j["jugadores"] = t.jugadores;
  return j;
}

Json a_json(const TipoJugador& t) {
  Json j;
  j["jugador"] = t.jugador;
  j["tipo"] = t.tipo;
  j["marcador"] = opcional(t.marcador);
  return j;
}

// Serves both the account search and the members of an alias, so a key added here appears in both
// answers. It has to stay above the alias overload that calls it.
Json a_json(const FilaCuenta& c) {
  Json j;
  j["sala"] = c.sala;
  j["jugador"] = c.jugador;
  j["manos"] = c.manos;
  j["heroe"] = c.heroe;
  return j;
}

Json a_json(const FilaAlias& a) {
  Json j;
  j["id"] = a.id;
  j["nombre"] = a.nombre;
  // Set to an array before the loop, so an alias without members would give [] and not null.
  j["miembros"] = Json::array();
  for (const auto& m : a.miembros) j["miembros"].push_back(a_json(m));
  return j;
}

// A list read by the engine as a JSON array, or its failure.
template <class T>
Respuesta lista(Resultado<std::vector<T>> filas) {
  // A failure passes on as it came, before any row is shaped.
  if (!filas.ok()) return std::move(filas).fallo();
  // Starting from an array makes an empty result answer [] and not null.
  Json j = Json::array();
  // The row's type picks the a_json overload, so listing a new type of row needs its own overload
  // above this template.
  for (const auto& fila : *filas) j.push_back(a_json(fila));
  return j;
}

// The saved entry's key, or the failure.
template <class T>
Respuesta clave(Resultado<T> guardada) {
  // Works for both types of key: notes, tags and aliases answer a number such as 1, marker types a
  // text such as "p1".
  if (!guardada.ok()) return std::move(guardada).fallo();
  return Json(std::move(*guardada));
}

// For commands with nothing to return: success answers null, and a failure keeps its message.
Respuesta nulo(Resultado<void> hecho) {
  if (!hecho.ok()) return std::move(hecho).fallo();
  return Json(nullptr);
}

}  // namespace

Respuesta listar_notas(ConexionBd& bd, const ArgumentosListarNotas& args) {
  // The talvex:: prefix picks the engine's function, which shares its name with this command; the
  // other bodies use it for the same reason.
  return lista(talvex::listar_notas(bd.conexion, args.jugador));
}

Respuesta guardar_nota(ConexionBd& bd, const ArgumentosGuardarNota& args) {
  // The arguments derive from the engine's NotaGuardada and are passed on directly, without
  // copying fields. The time is taken here and handed over as a parameter.
  return clave(talvex::guardar_nota(bd.conexion, args, segundos_ahora()));
}

Respuesta borrar_nota(ConexionBd& bd, const ArgumentosId& args) {
  return nulo(talvex::borrar_nota(bd.conexion, args.id));
}

Respuesta contar_notas(ConexionBd& bd, const ArgumentosJugadores& args) {
  auto cuentas = talvex::contar_notas(bd.conexion, args.jugadores);
  if (!cuentas.ok()) return std::move(cuentas).fallo();
  Json j = Json::array();
  // Each count goes out as a two-element array, as in [["ana",2]], not as an object with keys.
  for (const auto& [jugador, notas] : *cuentas) j.push_back(Json::array({jugador, notas}));
  return j;
}

Respuesta guardar_nota_mano(ConexionBd& bd, const ArgumentosNotaMano& args) {
  return nulo(talvex::guardar_nota_mano(bd.conexion, args.hand_key, args.texto));
}

Respuesta listar_etiquetas(ConexionBd& bd) { return lista(talvex::listar_etiquetas(bd.conexion)); }

Respuesta guardar_etiqueta(ConexionBd& bd, const ArgumentosGuardarEtiqueta& args) {
  // A missing id is passed on as an empty optional; the answer is the tag's key either way, so the
  // page learns the number of a new one.
  return clave(talvex::guardar_etiqueta(bd.conexion, args.id, args.nombre, args.color));
}

Respuesta borrar_etiqueta(ConexionBd& bd, const ArgumentosId& args) {
  return nulo(talvex::borrar_etiqueta(bd.conexion, args.id));
}

Respuesta etiquetar_mano(ConexionBd& bd, const ArgumentosEtiquetarMano& args) {
  return nulo(talvex::etiquetar_mano(bd.conexion, args.hand_key, args.etiquetas));
}

Respuesta listar_tipos_marcador(ConexionBd& bd) { return lista(talvex::listar_tipos_marcador(bd.conexion)); }

Respuesta guardar_tipo_marcador(ConexionBd& bd, const ArgumentosGuardarTipoMarcador& args) {
  return clave(
      talvex::guardar_tipo_marcador(bd.conexion, args.codigo, args.nombre, args.color, args.regular));
}

Respuesta borrar_tipo_marcador(ConexionBd& bd, const ArgumentosCodigo& args) {
  return nulo(talvex::borrar_tipo_marcador(bd.conexion, args.codigo));
}

Respuesta marcar_jugador(ConexionBd& bd, const ArgumentosMarcarJugador& args) {
  // The marker stays optional all the way, so a request without it reaches the engine as "no
  // marker".
  return nulo(talvex::marcar_jugador(bd.conexion, args.jugador, args.marcador));
}

Respuesta tipos_jugadores(ConexionBd& bd, const ArgumentosJugadores& args) {
  return lista(clasificar_jugadores(bd.conexion, args.jugadores));
}

Respuesta criterio_regular(ConexionBd& bd) {
  // This read returns the criterion itself and not a Resultado, so there is no failure to pass on.
  const CriterioRegular criterio = leer_criterio_regular(bd.conexion);
  Json j;
  j["manosMin"] = criterio.manos_min;
  j["vpipMax"] = criterio.vpip_max;
  j["difMax"] = criterio.dif_max;
  return j;
}

Respuesta guardar_criterio_regular(ConexionBd& bd, const ArgumentosGuardarCriterio& args) {
  return nulo(talvex::guardar_criterio_regular(bd.conexion, args.criterio));
}

Respuesta listar_alias(ConexionBd& bd) { return lista(talvex::listar_alias(bd.conexion)); }

Respuesta guardar_alias(ConexionBd& bd, const ArgumentosGuardarAlias& args) {
  // One call saves the name and the whole member list together, and answers the alias's key.
  return clave(talvex::guardar_alias(bd.conexion, args.id, args.nombre, args.miembros));
}

Respuesta borrar_alias(ConexionBd& bd, const ArgumentosId& args) {
  return nulo(talvex::borrar_alias(bd.conexion, args.id));
}

Respuesta buscar_cuentas(ConexionBd& bd, const ArgumentosBuscarCuentas& args) {
  return lista(talvex::buscar_cuentas(bd.conexion, args.texto, args.solo_heroes, args.limite));
}

}  // namespace talvex::app
