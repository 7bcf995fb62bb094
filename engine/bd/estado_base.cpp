#include "engine/bd/estado_base.h"

#include <utility>

namespace talvex {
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

Resultado<CuentaManos> contar_manos(Conexion& con) {
  auto por_tipo = con.preparar(
      "SELECT count(*) FILTER (WHERE tipo_juego = ?), count(*) FILTER (WHERE tipo_juego = ?) FROM hands");
  if (!por_tipo.ok()) return std::move(por_tipo).fallo();
  por_tipo->vincular(1, "cash").vincular(2, "torneo");
  auto tipos = por_tipo->ejecutar();
  if (!tipos.ok()) return std::move(tipos).fallo();
  auto total = con.consultar("SELECT count(*) FROM hands");
  if (!total.ok()) return std::move(total).fallo();
  // From the per-player summary, which counts every player's hero seats in a few thousand rows.
  auto heroe = con.consultar(
      "SELECT jugador FROM resumen_jugadores WHERE heroe > 0 GROUP BY jugador ORDER BY sum(heroe) DESC, "
      "jugador LIMIT 1");
  if (!heroe.ok()) return std::move(heroe).fallo();

  CuentaManos cuenta;
  cuenta.manos = total->entero(0, 0);
  cuenta.cash = tipos->entero(0, 0);
  cuenta.torneo = tipos->entero(1, 0);
  if (heroe->filas() > 0) cuenta.heroe = heroe->texto(0, 0);
  return cuenta;
}

Resultado<bool> cambiar_zona_horaria(Conexion& con, std::string_view zona) {
  if (!zona_bien_formada(zona)) return false;
  auto consulta = con.preparar("SELECT count(*) FROM pg_timezone_names() WHERE name = ?");
  if (!consulta.ok()) return std::move(consulta).fallo();
  consulta->vincular(1, zona);
  auto conocida = consulta->ejecutar();
  if (!conocida.ok()) return std::move(conocida).fallo();
  if (conocida->filas() == 0 || conocida->entero(0, 0) <= 0) return false;
  // Every window sets its zone as it starts; setting the one in force again would count as a change and
  // drop every kept answer and statement.
  auto actual = con.consultar("SELECT current_setting('TimeZone')");
  if (!actual.ok()) return std::move(actual).fallo();
  if (actual->texto(0, 0) == zona) return true;
  if (auto r = con.ejecutar("SET TimeZone = '" + std::string(zona) + "'"); !r.ok())
    return std::move(r).fallo();
  return true;
}

}  // namespace talvex
