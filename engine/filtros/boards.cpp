/*
 * Builds the SQL that selects hands by the texture of their board. sql_texturas_board writes a
 * query that measures the first n cards of each hand, and expresion turns one condition into a
 * test on the columns it yields. condicion_boards joins the tests with AND inside a group and with
 * OR between groups, and keeps the hands whose key is in the result. Values are added in the order
 * in which the text is written, and input out of range gives no condition at all.
 */
#include <algorithm>
#include <array>

#include "engine/filtros/secciones.h"

namespace talvex {
namespace {

std::string num(std::size_t n) { return std::to_string(n); }

// A pairing is told by two measures: m, the most cards sharing one rank, and d, the number of
// distinct ranks.
struct Pareja {
  std::string_view palabra;
  std::int64_t m;
  std::int64_t menos_d;  // d = n - menos_d
};
// On a river of five cards "trio" is m 3 with d 3 and "full" is m 3 with d 2, so m alone would not
// tell them apart. In the same way "pareja" and "doble_pareja" share m 2 and differ in d, 4
// against 3.
constexpr std::array<Pareja, 6> kParejas = {{{"sin_pareja", 1, 0},
                                             {"pareja", 2, 1},
                                             {"doble_pareja", 2, 2},
                                             {"trio", 3, 2},
                                             {"full", 3, 3},
                                             {"poker", 4, 3}}};

// May leave some values appended when it returns nothing, so the caller must drop the whole list
// then, as condicion_boards does.
std::optional<std::string> expresion(const CondicionBoard& c, std::uint8_t n, ParametrosSql& valores) {
  if (const auto* carta = std::get_if<CondicionCarta>(&c.valor)) {
    // The card order is the one number written into the text, so it is checked before anything else.
    if (carta->orden < 1 || carta->orden > n || carta->min < 2 || carta->max > 14 ||
        carta->min > carta->max) {
      return std::nullopt;
    }
    valores.emplace_back(static_cast<std::int32_t>(carta->min));
    valores.emplace_back(static_cast<std::int32_t>(carta->max));
    // The columns o1, o2 and so on hold the ranks from high to low: order 1 with 12 to 14 asks for
    // a highest card of queen or better.
    return "o" + num(carta->orden) + " BETWEEN ? AND ?";
  }
  if (const auto* alguna = std::get_if<CondicionAlguna>(&c.valor)) {
    if (alguna->min < 2 || alguna->max > 14 || alguna->min > alguna->max) return std::nullopt;
    std::vector<std::string> cartas;
    // The bounds are bound again for each card, which makes six values on a flop and ten on a
    // river.
    for (std::uint8_t i = 0; i < n; ++i) {
      cartas.push_back("r" + num(i) + " BETWEEN ? AND ?");
      valores.emplace_back(static_cast<std::int32_t>(alguna->min));
      valores.emplace_back(static_cast<std::int32_t>(alguna->max));
    }
    return unir(cartas, " OR ");
  }
  if (const auto* pareja = std::get_if<CondicionPareja>(&c.valor)) {
    if (pareja->valores.empty() || pareja->valores.size() > 6) return std::nullopt;
    std::vector<std::string> terminos;
    for (const auto& palabra : pareja->valores) {
      const auto it = std::find_if(kParejas.begin(), kParejas.end(),
                                   [&](const Pareja& p) { return p.palabra == palabra; });
      if (it == kParejas.end()) return std::nullopt;
      // A full house or quads on three cards cannot be: d 0 matches no flop.
      const std::int64_t d = n == 3 && it->menos_d == 3 ? 0 : n - it->menos_d;
      terminos.push_back("(m = ? AND d = ?)");
      valores.emplace_back(it->m);
      valores.emplace_back(d);
    }
    return unir(terminos, " OR ");
  }
  if (const auto* palos = std::get_if<CondicionPalos>(&c.valor))
    return condicion_textura(palos->numeros, 1, "ps", valores);
  // The last alternative is taken without a test, so a new kind of condition needs its own branch
  // above or std::get throws.
  const auto& escalera = std::get<CondicionEscalera>(c.valor).numeros;
  if (escalera.empty() || escalera.size() > 4) return std::nullopt;
  std::vector<std::uint8_t> lista = escalera;
  bool con_dos = false;
  for (const auto v : escalera) {
    if (v < 2 || v > 5) return std::nullopt;
    con_dos = con_dos || v == 2;
  }
  // Two stands for "two or fewer": the boards whose best window holds fewer ranks come with it.
  if (con_dos) lista.insert(lista.end(), {0, 1});
  return condicion_textura(lista, 0, "e", valores);
}

}  // namespace

std::string sql_texturas_board(std::uint8_t n) {
  std::vector<std::string> interiores{"hand_key"};
  for (std::uint8_t i = 0; i < n; ++i) {
    // Each card takes two characters and SQL counts from one, so card i has its rank at 2i + 1 and
    // its suit at 2i + 2. "2" is found at position 1 and becomes 2; "A" at position 13 becomes 14.
    interiores.push_back("instr('23456789TJQKA', substr(board, " + num(2 * i + 1) + ", 1)) + 1 AS r" +
                         num(i));
  }
  for (std::uint8_t i = 0; i < n; ++i)
    interiores.push_back("substr(board, " + num(2 * i + 2) + ", 1) AS s" + num(i));

  std::vector<std::string> rangos;
  for (std::uint8_t i = 0; i < n; ++i) rangos.push_back("r" + num(i));
  const std::string lista = "[" + unir(rangos, ", ") + "]";

  std::vector<std::string> exteriores{"hand_key"};
  exteriores.insert(exteriores.end(), rangos.begin(), rangos.end());
  for (std::uint8_t k = 1; k <= n; ++k) {
    exteriores.push_back("list_sort(" + lista + ", 'DESC')[" + num(k) + "] AS o" + num(k));
  }
  std::vector<std::string> repeticiones;
  // Each card counts the cards of its own rank, itself included, and the greatest count is m: K,
  // K, 2 gives 2, 2 and 1, so m is 2.
  for (std::uint8_t i = 0; i < n; ++i) {
    std::vector<std::string> sumandos;
    for (std::uint8_t j = 0; j < n; ++j) sumandos.push_back("(r" + num(i) + " = r" + num(j) + ")::INT");
    repeticiones.push_back(unir(sumandos, " + "));
  }
  exteriores.push_back("greatest(" + unir(repeticiones, ", ") + ") AS m");
  exteriores.push_back("len(list_distinct(" + lista + ")) AS d");
  std::vector<std::string> palos;
  for (const char palo : {'c', 'd', 'h', 's'}) {
    std::vector<std::string> sumandos;
    for (std::uint8_t i = 0; i < n; ++i) sumandos.push_back("(s" + num(i) + " = '" + palo + "')::INT");
    palos.push_back(unir(sumandos, " + "));
  }
  exteriores.push_back("greatest(" + unir(palos, ", ") + ") AS ps");
  std::vector<std::string> ventanas;
  // The ten windows run from ace-to-five up to ten-to-ace.
  for (std::uint8_t k = 1; k <= 10; ++k) ventanas.push_back(ventana_escalera(k, n));
  exteriores.push_back("greatest(" + unir(ventanas, ", ") + ") AS e");

  // Boards with fewer than n cards are left out, and longer ones are measured by their first n
  // cards only.
  return "SELECT " + unir(exteriores, ", ") + " FROM (SELECT " + unir(interiores, ", ") +
         " FROM hands WHERE length(board) >= " + num(2 * n) + ")";
}

// Counts how many of the five ranks from k upwards are on the board. A repeated rank counts once,
// because the cards are joined with OR before the conversion to a number.
std::string ventana_escalera(std::uint8_t k, std::uint8_t n) {
  std::vector<std::string> terminos;
  for (std::uint8_t v = k; v < k + 5; ++v) {
    // The ace is also the low end of ace-to-five.
    const std::string rango = num(v == 1 ? 14 : v);
    std::vector<std::string> pruebas;
    for (std::uint8_t i = 0; i < n; ++i) pruebas.push_back("r" + num(i) + " = " + rango);
    terminos.push_back("(" + unir(pruebas, " OR ") + ")::INT");
  }
  return unir(terminos, " + ");
}

std::optional<std::string> condicion_textura(const std::vector<std::uint8_t>& valores, std::uint8_t minimo,
                                             std::string_view columna, ParametrosSql& parametros) {
  if (valores.empty() || valores.size() > 6) return std::nullopt;
  // All numbers are checked before the first is bound, so a rejection here leaves the parameters
  // untouched.
  for (const auto v : valores) {
    if (v < minimo || v > 5) return std::nullopt;
  }
  for (const auto v : valores) parametros.emplace_back(static_cast<std::int32_t>(v));
  return std::string(columna) + " IN (" + lista_interrogantes(valores.size()) + ")";
}

std::optional<CondicionSql> condicion_boards(const CategoriaBoard& categoria) {
  if (categoria.calle < 1 || categoria.calle > 3) return std::nullopt;
  // Streets 1, 2 and 3 see boards of 3, 4 and 5 cards.
  const auto n = static_cast<std::uint8_t>(categoria.calle + 2);
  if (categoria.grupos.empty() || categoria.grupos.size() > 10) return std::nullopt;
  ParametrosSql valores;
  std::vector<std::string> grupos;
  for (const auto& grupo : categoria.grupos) {
    if (grupo.empty() || grupo.size() > 10) return std::nullopt;
    std::vector<std::string> condiciones;
    for (const auto& c : grupo) {
      auto e = expresion(c, n, valores);
      if (!e) return std::nullopt;
      // The parentheses keep an inner chain of ORs together under NOT and AND. A negated condition
      // still selects only hands that reached the street, as the others are missing from the
      // measured rows.
      condiciones.push_back((c.no ? "NOT (" : "(") + *e + ")");
    }
    grupos.push_back("(" + unir(condiciones, " AND ") + ")");
  }
  return CondicionSql{"h.hand_key IN (SELECT hand_key FROM (" + sql_texturas_board(n) + ") WHERE " +
                          unir(grupos, " OR ") + ")",
                      std::move(valores)};
}

}  // namespace talvex
