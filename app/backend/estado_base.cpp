// The database status commands: hand counts and hero, and the connection's time zone.
#include <string>
#include <utility>

#include "app/backend/comandos.h"
#include "engine/bd/estado.h"

namespace talvex::app {
namespace {

constexpr std::size_t kLargoMaximoZona = 64;

// The zone name goes into a SET statement, which takes no parameters: only these characters may
// reach it, and only a name the database knows.
bool zona_bien_formada(std::string_view zona) {
  if (zona.empty() || zona.size() > kLargoMaximoZona) return false;
  for (const char c : zona) {
    const bool valido = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '/' || c == '_' || c == '+' || c == '-';
    if (!valido) return false;
  }
  return true;
}

}  // namespace

Respuesta estado_base(Aplicacion& app, const MensajeComando& mensaje) {
  auto estado = estado_comando<Estado>(app, mensaje, "estado");
  if (!estado.ok()) return std::move(estado).fallo();
  auto bd = (*estado)->conexion_bd.bloquear();
  if (!bd) return Fallo{std::string(kBaseNoDisponible)};
  Conexion& con = (*bd)->conexion;

  auto por_tipo = con.preparar(
      "SELECT count(*) FILTER (WHERE tipo_juego = ?), count(*) FILTER (WHERE tipo_juego = ?) FROM hands");
  if (!por_tipo.ok()) return std::move(por_tipo).fallo();
  por_tipo->vincular(1, "cash").vincular(2, "torneo");
  auto tipos = por_tipo->ejecutar();
  if (!tipos.ok()) return std::move(tipos).fallo();
  auto total = con.consultar("SELECT count(*) FROM hands");
  if (!total.ok()) return std::move(total).fallo();
  auto heroe = con.consultar(
      "SELECT jugador FROM hand_players WHERE es_heroe GROUP BY jugador ORDER BY count(*) DESC, jugador "
      "LIMIT 1");
  if (!heroe.ok()) return std::move(heroe).fallo();

  nlohmann::ordered_json respuesta;
  respuesta["manos"] = total->entero(0, 0);
  respuesta["manosCash"] = tipos->entero(0, 0);
  respuesta["manosTorneo"] = tipos->entero(1, 0);
  respuesta["heroe"] = nullptr;
  if (heroe->filas() > 0) {
    if (auto nombre = heroe->texto(0, 0)) respuesta["heroe"] = std::move(*nombre);
  }
  respuesta["reiniciada"] = (*bd)->reiniciada;
  return respuesta;
}

Respuesta fijar_zona_horaria(Aplicacion& app, const MensajeComando& mensaje) {
  auto zona = argumento<std::string>(mensaje, "zona");
  if (!zona.ok()) return std::move(zona).fallo();
  auto estado = estado_comando<Estado>(app, mensaje, "estado");
  if (!estado.ok()) return std::move(estado).fallo();
  auto bd = (*estado)->conexion_bd.bloquear();
  if (!bd) return Fallo{std::string(kBaseNoDisponible)};
  if (!zona_bien_formada(*zona)) return nlohmann::ordered_json(false);
  Conexion& con = (*bd)->conexion;

  auto consulta = con.preparar("SELECT count(*) FROM pg_timezone_names() WHERE name = ?");
  if (!consulta.ok()) return std::move(consulta).fallo();
  consulta->vincular(1, *zona);
  auto conocida = consulta->ejecutar();
  if (!conocida.ok()) return std::move(conocida).fallo();
  if (conocida->filas() == 0 || conocida->entero(0, 0) <= 0) return nlohmann::ordered_json(false);

  if (auto r = con.ejecutar("SET TimeZone = '" + *zona + "'"); !r.ok()) return std::move(r).fallo();
  return nlohmann::ordered_json(true);
}

}  // namespace talvex::app
