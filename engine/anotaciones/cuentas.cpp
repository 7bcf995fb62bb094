/*
 * Searches accounts by part of the player name and turns result rows into FilaCuenta. The search
 * groups seats by room and name, so the same name in two rooms gives two accounts, and hands its
 * rows to the reader, which relies on the column order room, name, hands, hero.
 */
#include "engine/anotaciones/cuentas.h"

#include <algorithm>

#include "core/texto.h"
#include "engine/anotaciones/limites.h"
#include "engine/bd/consulta.h"

namespace talvex {
namespace {

constexpr std::size_t kMaxCaracteresBusqueda = 100;

}  // namespace

Resultado<std::vector<FilaCuenta>> leer_cuentas(ResultadoBd& filas) {
  std::vector<FilaCuenta> cuentas;
  for (std::uint64_t f = 0; f < filas.filas(); ++f) {
    auto sala = texto_no_nulo(filas, 0, f);
    if (!sala.ok()) return std::move(sala).fallo();
    auto jugador = texto_no_nulo(filas, 1, f);
    if (!jugador.ok()) return std::move(jugador).fallo();
    cuentas.push_back({std::move(*sala), std::move(*jugador), filas.entero(2, f), filas.booleano(3, f)});
  }
  return cuentas;
}

Resultado<std::vector<FilaCuenta>> buscar_cuentas(Conexion& con, std::string_view texto, bool solo_heroes,
                                                  std::uint64_t limite) {
  if (caracteres(texto) > kMaxCaracteresBusqueda) return rechazo(TipoErrorFiltro::AliasNoValido);
  // Clamped while still unsigned, so a huge limit becomes 200 and cannot turn negative in the
  // cast.
  const auto efectivo = static_cast<std::int64_t>(std::clamp<std::uint64_t>(limite, 1, kMaxCuentas));
  // contains takes the text literally, so % and _ need no escaping. With solo_heroes false, NOT ?
  // is true and HAVING keeps every group; with true, just those with a hero seat.
  auto filas = consultar(con,
                         "SELECT h.sala, p.jugador, count(*) AS manos, bool_or(p.es_heroe) AS heroe "
                         "FROM hand_players p JOIN hands h USING (hand_key) "
                         "WHERE contains(lower(p.jugador), lower(?)) "
                         "GROUP BY 1, 2 HAVING NOT ? OR bool_or(p.es_heroe) "
                         "ORDER BY heroe DESC, manos DESC, p.jugador, h.sala LIMIT ?",
                         {recortar(texto), solo_heroes, efectivo});
  if (!filas.ok()) return std::move(filas).fallo();
  return leer_cuentas(*filas);
}

}  // namespace talvex
