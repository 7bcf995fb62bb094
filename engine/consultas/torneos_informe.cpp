/*
 * Turns one SQL statement into the tournament report. The grouping picks an expression from a
 * table, and the statement returns raw sums for each group plus a grand total marked by its first
 * column. The reading loop holds that total apart while the groups are sorted here, then puts it
 * last. Profit, ROI, ITM and chip averages are worked out at the end from the sums.
 */
#include "engine/consultas/torneos_informe.h"

#include <algorithm>
#include <charconv>

#include "core/texto.h"
#include "engine/bd/lector_filas.h"

namespace talvex {
namespace {

struct FormaAgrupacion {
  std::string_view palabra;
  AgrupacionTorneos agrupacion;
  std::string_view expresion;  // over the tournament t
};

// A pool of 600 at a cost of 110 is 5.45, so its multiplier group is "5". A cost of 0 becomes NULL
// through nullif, and the group has no value.
constexpr FormaAgrupacion kAgrupaciones[] = {
    {"total", AgrupacionTorneos::Total, "NULL::VARCHAR"},
    {"buyin", AgrupacionTorneos::Buyin, "(t.buyin + t.fee)::VARCHAR"},
    {"multiplicador", AgrupacionTorneos::Multiplicador,
     "CAST(round(t.bote / nullif(t.buyin + t.fee, 0)) AS BIGINT)::VARCHAR"},
    {"dia", AgrupacionTorneos::Dia, "strftime(to_timestamp(t.inicio_utc), '%Y-%m-%d')"},
};

// Needs an entry in the table for the value asked for, since the search result is dereferenced at
// once.
const FormaAgrupacion& forma(AgrupacionTorneos agrupacion) {
  return *std::find_if(std::begin(kAgrupaciones), std::end(kAgrupaciones),
                       [&](const FormaAgrupacion& f) { return f.agrupacion == agrupacion; });
}

std::string sql_informe(const FiltroJugadorTorneos& filtro, AgrupacionTorneos agrupacion) {
  const std::string expresion(forma(agrupacion).expresion);
  const bool total = agrupacion == AgrupacionTorneos::Total;
  std::string sql = "SELECT ";
  // grouping() is 1 in the grand-total row and 0 in a group's row. A NULL in column 1 could not
  // tell them apart, because a group without value is NULL too. Total has no GROUP BY, so its flag
  // is a constant 1.
  sql += total ? "1" : "grouping(" + expresion + ")";
  sql += ", " + expresion;
  // A tournament without hands has NULL in the fx columns: count(fx.manos) leaves it out, and the
  // average of stack shares skips it, as it does a starting stack of 0.
  sql +=
      ", count(*), coalesce(sum(t.buyin + t.fee), 0)::BIGINT, "
      "coalesce(sum(p.premio), 0)::BIGINT, coalesce(count_if(p.premio > 0), 0), coalesce(avg(p.puesto), 0), "
      "count(fx.manos), coalesce(sum(fx.neto), 0), coalesce(sum(fx.neto_ev), 0), "
      "avg(100.0 * fx.neto_ev / nullif(fx.stack_inicial, 0))::DOUBLE, "
      "(100.0 * sum(t.fee) / nullif(sum(t.buyin), 0))::DOUBLE "
      "FROM tournament_players p JOIN tournaments t USING (torneo_key) LEFT JOIN ";
  sql += manos_torneo(filtro);
  sql += " fx ON fx.sala = lower(t.sala) AND fx.id_torneo = t.id_torneo AND fx.jugador = p.jugador WHERE ";
  sql += filtro.condicion();
  if (!total) sql += " GROUP BY GROUPING SETS ((" + expresion + "), ())";
  return sql;
}

// A signed 64-bit decimal: an optional "+" or "-", then digits only.
std::optional<std::int64_t> numero_grupo(std::string_view texto) {
  // from_chars takes a "-" but no "+"; the digits after either sign are checked here.
  if (texto.starts_with('+')) {
    texto.remove_prefix(1);
    // Without this check "+-5" would reach from_chars as "-5" and pass for a number.
    if (texto.starts_with('-')) return std::nullopt;
  }
  const std::string_view digitos = texto.starts_with('-') ? texto.substr(1) : texto;
  if (!solo_digitos_ascii(digitos)) return std::nullopt;
  std::int64_t n = 0;
  const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
  // 9223372036854775808 is all digits but one past the 64-bit maximum, so it fails here and sorts
  // among the groups without a number.
  if (error != std::errc() || fin != texto.data() + texto.size()) return std::nullopt;
  return n;
}

// Numbers ascending, then the groups that spell none.
bool antes_por_numero(const FilaInformeTorneos& a, const FilaInformeTorneos& b) {
  const auto na = numero_grupo(*a.grupo);
  const auto nb = numero_grupo(*b.grupo);
  // Two groups without a number compare as equal, which keeps the ordering strict, as the sort
  // requires.
  if (!na || !nb) return na.has_value() && !nb.has_value();
  return *na < *nb;
}

std::optional<double> cociente(double a, std::int64_t b) {
  if (b <= 0) return std::nullopt;
  return a / static_cast<double>(b);
}

void completar(FilaInformeTorneos& f) {
  // Unsigned subtraction wraps where a signed one could overflow. Prizes of 0 less a cost of 220
  // come back as -220, and the ROI is -22000 / 220 = -100.
  f.beneficio =
      static_cast<std::int64_t>(static_cast<std::uint64_t>(f.premios) - static_cast<std::uint64_t>(f.coste));
  f.roi = cociente(static_cast<double>(f.beneficio) * 100, f.coste);
  f.itm = cociente(static_cast<double>(f.en_premios) * 100, f.torneos);
  f.fichas_por_torneo = cociente(static_cast<double>(f.fichas), f.torneos_con_manos);
  f.chipev = cociente(static_cast<double>(f.fichas_ev), f.torneos_con_manos);
}

}  // namespace

std::optional<AgrupacionTorneos> leer_agrupacion_torneos(std::string_view palabra) {
  for (const FormaAgrupacion& f : kAgrupaciones) {
    if (f.palabra == palabra) return f.agrupacion;
  }
  return std::nullopt;
}

Resultado<std::vector<FilaInformeTorneos>> informe_torneos(Conexion& con, const FiltroJugadorTorneos& filtro,
                                                           AgrupacionTorneos agrupacion) {
  const ValorSql valores[] = {filtro.parametro(), filtro.parametro()};
  auto resultado = ejecutar_consulta(con, sql_informe(filtro, agrupacion), valores);
  if (!resultado.ok()) return std::move(resultado).fallo();
  std::vector<FilaInformeTorneos> filas;
  std::optional<FilaInformeTorneos> total;
  LectorFilas l(*resultado);
  while (l.siguiente()) {
    FilaInformeTorneos f;
    const bool es_total = l.entero(0) != 0;
    // Both sort comparisons dereference grupo, so each row that goes into filas in this loop must
    // have a text.
    if (!es_total) f.grupo = l.texto_opcional(1).value_or("?");
    f.torneos = l.entero(2);
    f.coste = l.entero(3);
    f.premios = l.entero(4);
    f.en_premios = l.entero(5);
    f.puesto_medio = l.real(6);
    f.torneos_con_manos = l.entero(7);
    f.fichas = l.entero(8);
    f.fichas_ev = l.entero(9);
    f.chipev_stack = l.real_opcional(10);
    f.rake_stack = l.real_opcional(11);
    if (es_total) {
      total = std::move(f);
    } else {
      filas.push_back(std::move(f));
    }
  }
  if (auto fin = l.fin(); !fin) return std::move(fin).fallo();

  if (agrupacion == AgrupacionTorneos::Buyin || agrupacion == AgrupacionTorneos::Multiplicador) {
    // As text, "1100" would come before "550".
    std::stable_sort(filas.begin(), filas.end(), antes_por_numero);
  } else {
    std::stable_sort(
        filas.begin(), filas.end(),
        [](const FilaInformeTorneos& a, const FilaInformeTorneos& b) { return *a.grupo < *b.grupo; });
  }
  // Joins after the sort because it has no grupo to compare. An aggregate without GROUP BY gives a
  // row even when nothing matches, so a total of 0 tournaments is dropped here.
  if (total && total->torneos > 0) filas.push_back(std::move(*total));
  for (FilaInformeTorneos& f : filas) completar(f);
  return filas;
}

}  // namespace talvex
