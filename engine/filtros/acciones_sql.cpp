/*
 * Turns one condition on a player's actions into an EXISTS or NOT EXISTS subquery tied to the
 * outer hand_players row p. The whole input is checked before any text is built. Text and values
 * then grow together, since the placeholders are positional and each value must be added in the
 * order of its question mark.
 */
#include <array>
#include <cmath>

#include "core/mano.h"
#include "engine/analisis/posiciones.h"
#include "engine/filtros/secciones.h"

namespace talvex {
namespace {

constexpr std::array<std::string_view, 5> kTipos = {"fold", "check", "call", "bet", "raise"};
// The position is the code held in CondicionAccion::agresor, so the order must not change.
constexpr std::array<std::string_view, 3> kAgresores = {"ip", "oop", "agresor"};

// An absent bound is valid. The isfinite test also turns away NaN and the infinities.
bool cota_valida(const std::optional<double>& cota) {
  return !cota || (std::isfinite(*cota) && *cota >= 0 && *cota <= 100000);
}

bool es_tipo(const std::string& tipo) {
  for (const auto t : kTipos) {
    if (t == tipo) return true;
  }
  return false;
}

}  // namespace

Resultado<CondicionSql> condicion_accion(const CondicionAccion& a) {
  const Fallo rechazo = fallo_filtro(TipoErrorFiltro::AccionNoValida);
  if (a.calle > 3) return rechazo;
  if (a.tipos.empty() || a.tipos.size() > 5) return rechazo;
  for (const auto& t : a.tipos) {
    if (!es_tipo(t)) return rechazo;
  }
  for (const auto* cota :
       {&a.tamano_min, &a.tamano_max, &a.veces_min, &a.veces_max, &a.stack_min, &a.stack_max}) {
    if (!cota_valida(*cota)) return rechazo;
  }
  if (a.jugadores_calle.size() > 6) return rechazo;
  for (const auto n : a.jugadores_calle) {
    if (n < 2 || n > 6) return rechazo;
  }
  // Street 0 accepts no aggressor condition, and the size check keeps the later lookup in
  // kAgresores within the array.
  if (a.agresor != kCodigoDesconocido && (a.calle == 0 || a.agresor >= kAgresores.size())) return rechazo;

  ParametrosSql valores{std::string(palabra_calle(static_cast<Calle>(a.calle)))};
  std::string texto = "SELECT 1 FROM actions a";
  // The joined row ap is that of whoever acted, which is not p when the condition is about a
  // rival.
  if (!a.posiciones.empty())
    texto += " JOIN hand_players ap ON ap.hand_key = a.hand_key AND ap.jugador = a.jugador";
  texto += " WHERE a.hand_key = p.hand_key AND a.calle = ? AND a.jugador ";
  // With rival set, any other player of the hand counts, so NOT EXISTS then means that none of
  // them did it.
  texto += a.rival ? "<>" : "=";
  texto += " p.jugador AND a.tipo IN (" + lista_interrogantes(a.tipos.size()) + ")";
  for (const auto& t : a.tipos) valores.emplace_back(t);
  if (a.all_in) {
    texto += " AND a.all_in = ?";
    valores.emplace_back(*a.all_in);
  }
  if (!a.posiciones.empty()) {
    texto += " AND ap.posicion IN (" + lista_interrogantes(a.posiciones.size()) + ")";
    for (const auto codigo : a.posiciones)
      valores.emplace_back(std::string(palabra(static_cast<Posicion>(codigo))));
  }
  const auto cotas = [&](std::string_view expresion, const std::optional<double>& min,
                         const std::optional<double>& max) {
    if (min) {
      texto += " AND " + std::string(expresion) + " >= ?";
      valores.emplace_back(*min);
    }
    if (max) {
      texto += " AND " + std::string(expresion) + " <= ?";
      valores.emplace_back(*max);
    }
  };
  // An amount of 50 into a pot of 100 gives 50. A zero divisor becomes null, the comparison is
  // then null too, and an action without a pot, level or stack to measure against does not match.
  cotas("100.0 * a.importe / nullif(a.bote_previo, 0)", a.tamano_min, a.tamano_max);
  cotas("1.0 * a.total_calle / nullif(a.nivel_previo, 0)", a.veces_min, a.veces_max);
  cotas("100.0 * a.importe / nullif(a.restante, 0)", a.stack_min, a.stack_max);
  if (!a.jugadores_calle.empty()) {
    // Six stands for six or more.
    texto += " AND least(a.jugadores_calle, 6) IN (" + lista_interrogantes(a.jugadores_calle.size()) + ")";
    for (const auto n : a.jugadores_calle) valores.emplace_back(static_cast<std::int64_t>(n));
  }
  if (a.agresor != kCodigoDesconocido)
    texto += " AND a.agresor = '" + std::string(kAgresores[a.agresor]) + "'";
  if (a.momento == kMomentoPrimera) texto += " AND a.primera";
  if (a.momento == kMomentoUltima) texto += " AND a.ultima";
  return CondicionSql{std::string(a.hace ? "EXISTS" : "NOT EXISTS") + " (" + texto + ")", std::move(valores)};
}

}  // namespace talvex
