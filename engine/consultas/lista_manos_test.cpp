/*
 * Runs consultar_lista_manos on a prepared base and compares its pages with answers reached
 * another way: a sort done in memory, one statement over the whole rows, the stored actions, or
 * the same page read after a write. Each test first changes the base with plain SQL to bring about
 * ties, missing values, annotations or copied hands, then reads pages through the fixture. Rows
 * are turned into text before most comparisons, so that a mismatch prints whole and in order. The
 * fixture holds the connection lock for the length of a test, as the list requires of its caller.
 */
#include "engine/consultas/lista_manos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/bd/consulta.h"
#include "engine/bd/lector_filas.h"
#include "engine/consultas/prueba_consultas.h"
#include "engine/filtros/compilador.h"

namespace talvex {
namespace {

using prueba::ejecutar;
using prueba::kManoAllIn;
using prueba::kManoSubidas;

// Every other field of the filter keeps its default, so the player is the only thing the tests set
// here.
FiltroManos de(std::string jugador) {
  FiltroManos f;
  f.jugador = std::move(jugador);
  return f;
}

// "tipo cantidad" plus " allin" and " *" for the row's own player, and the position: a decision as text.
std::string texto(const DecisionCalle& d) {
  // A missing position is written as "-", so a decision that lost its position reads "- check 0"
  // and can't pass for one that has it.
  return d.posicion.value_or("-") + " " + d.tipo + " " + std::to_string(d.cantidad) +
         (d.all_in ? " allin" : "") + (d.sujeto ? " *" : "");
}

std::vector<std::string> textos(const CalleMano& c) {
  std::vector<std::string> t;
  for (const auto& d : c.acciones) t.push_back(texto(d));
  return t;
}

// The test framework builds a new fixture object for each test, so estado_consultas is called
// again and the lock taken again every time.
class ListaManos : public ::testing::Test {
 protected:
  Conexion& con() { return (*bd_)->conexion; }

  // By default the newest hand comes first and the limit of 1000 is far above the hero's 15 rows,
  // so those tests see the whole list. A failed query is recorded without stopping the test and
  // gives an empty list; callers that index into the result must check its size first.
  std::vector<FilaMano> lista(const FiltroManos& filtro, ColumnaOrdenManos columna = ColumnaOrdenManos::fecha,
                              bool descendente = true, std::uint64_t limite = 1000,
                              std::uint64_t desplazamiento = 0) {
    auto filas = consultar_lista_manos(con(), filtro, columna, descendente, limite, desplazamiento);
    EXPECT_TRUE(filas.ok()) << filas.error();
    return filas.ok() ? *filas : std::vector<FilaMano>{};
  }

  // Key and player are both compared because an alias can list the same hand twice. The pointer
  // goes into the caller's vector, which must be a living variable and stay unchanged while the
  // row is used. When no row matches, the failure is recorded and null comes back, so callers
  // assert on it before reading.
  const FilaMano* fila(const std::vector<FilaMano>& filas, std::string_view clave, std::string_view jugador) {
    for (const auto& f : filas) {
      if (f.hand_key == clave && f.jugador == jugador) return &f;
    }
    ADD_FAILURE() << "sin fila " << clave << " " << jugador;
    return nullptr;
  }

  // Adds up every preflop amount, antes and blinds included, which is what the pot of the next
  // street must show. The hand needs at least one preflop action: a sum over no rows is NULL, and
  // stoll throws on that text.
  std::int64_t suma_preflop(std::string_view clave) {
    return std::stoll(
        prueba::filas(con(), "SELECT sum(importe) FROM actions WHERE calle = 'preflop' AND hand_key = '" +
                                 std::string(clave) + "'")
            .at(0));
  }

  // Must stay declared before the guard: members are destroyed in reverse order, so the lock is
  // released while the state that owns the connection still exists.
  std::unique_ptr<Estado> estado_ = prueba::estado_consultas();
  std::optional<MutexEnvenenable<ConexionBd>::Guardia> bd_ = estado_->conexion_bd.bloquear();
};

// The order of every column in both directions, checked against a sort done here over the same rows:
// the column's value with NULL last, then the newest hand, then the greater key.
TEST_F(ListaManos, CadaColumnaOrdenaConLosNulosAlFinalYDesempataPorFechaYClave) {
  // Only one of the two values counts, the text for the line column and the number for the others.
  // A NULL leaves both at their defaults, and the comparison never reads them then.
  struct Valor {
    bool nulo;
    double numero;
    std::string texto;
  };
  struct Caso {
    ColumnaOrdenManos columna;
    std::string expresion;  // over the hero's rows, as DOUBLE or text
  };
  // Independent of the engine's expressions: positions and ranks by their place in a list.
  const std::vector<Caso> casos{
      {ColumnaOrdenManos::fecha, "h.inicio_utc::DOUBLE"},
      {ColumnaOrdenManos::posicion,
       "list_position(['UTG','UTG+1','UTG+2','MP','HJ','CO','BTN','SB','BB'], p.posicion)::DOUBLE"},
      {ColumnaOrdenManos::cartas,
       "(SELECT max(r) * 16 + min(r) FROM (SELECT "
       "list_position(['2','3','4','5','6','7','8','9','T','J','Q','K',"
       "'A'], c) AS r FROM unnest([p.cartas[1], p.cartas[3]]) t(c)))::DOUBLE"},
      {ColumnaOrdenManos::linea, "p.linea"},
      {ColumnaOrdenManos::neto, "p.neto::DOUBLE"},
      {ColumnaOrdenManos::netoBb, "p.neto_bb"},
      {ColumnaOrdenManos::netoEvBb, "p.neto_ev_bb"},
      {ColumnaOrdenManos::difEvBb, "p.neto_ev_bb - p.neto_bb"},
      {ColumnaOrdenManos::ciegas, "h.bb * 1e6 + h.sb"},
      {ColumnaOrdenManos::showdown, "p.showdown::INTEGER::DOUBLE"},
  };
  // Equal results and a missing position, so that ties and NULLs occur.
  ejecutar(con(), "UPDATE hand_players SET neto = 0, neto_bb = 0 WHERE jugador = 'Heroe' AND neto < 0");
  ejecutar(con(), "UPDATE hand_players SET posicion = NULL WHERE jugador = 'Heroe' AND hand_key = '" +
                      std::string(kManoSubidas) + "'");
  // Two of the values pack a pair into one number. For cards, ranks count from 1, so an ace and a
  // king give 13 * 16 + 12 = 220 in either order, below a pair of aces at 221. For blinds, 200 and
  // 100 give 200000100, so the big blind decides and the small one only parts equals.
  for (const auto& c : casos) {
    for (bool descendente : {false, true}) {
      SCOPED_TRACE(c.expresion + (descendente ? " DESC" : " ASC"));
      const bool es_texto = c.columna == ColumnaOrdenManos::linea;
      auto filas =
          prueba::filas(con(), "SELECT p.hand_key, h.inicio_utc, " + c.expresion +
                                   " FROM hand_players p JOIN hands h USING (hand_key) WHERE p.jugador = "
                                   "'Heroe'");
      // Later tests count on these 15 rows too: offset 14 is the hero's last row and offset 15 the
      // first one past the end.
      ASSERT_EQ(filas.size(), 15u);
      std::vector<std::tuple<Valor, std::int64_t, std::string>> esperadas;
      for (const std::string& f : filas) {
        // A row arrives as "key|start|value". Only the first two bars are searched for, so the
        // value is the whole rest of the text, even if it held a bar itself.
        const auto a = f.find('|'), b = f.find('|', a + 1);
        const std::string v = f.substr(b + 1);
        Valor valor{v == "NULL", 0, ""};
        // The two assignments have different types, and the casts to void let them share one
        // conditional. The numeric expressions all end up as DOUBLE in the statement, showdown
        // through INTEGER, so that stod can parse them.
        if (!valor.nulo) (es_texto ? (void)(valor.texto = v) : (void)(valor.numero = std::stod(v)));
        esperadas.emplace_back(valor, std::stoll(f.substr(a + 1, b - a - 1)), f.substr(0, a));
      }
      std::stable_sort(esperadas.begin(), esperadas.end(), [&](const auto& x, const auto& y) {
        const Valor &vx = std::get<0>(x), &vy = std::get<0>(y);
        // Decided before the direction is looked at, so a NULL goes last when descending too. With
        // exactly one NULL, x goes first just when y is the missing one.
        if (vx.nulo != vy.nulo) return vy.nulo;
        if (!vx.nulo) {
          // Gives a negative, zero or positive number for both kinds of value; the numeric branch
          // yields -1, 0 or 1.
          const int cmp =
              es_texto ? vx.texto.compare(vy.texto) : (vx.numero < vy.numero ? -1 : vx.numero > vy.numero);
          if (cmp != 0) return descendente ? cmp > 0 : cmp < 0;
        }
        // The direction plays no part from here on: among equal values, or two NULLs, the newest
        // hand goes first in ascending lists as well.
        if (std::get<1>(x) != std::get<1>(y)) return std::get<1>(x) > std::get<1>(y);
        return std::get<2>(x) > std::get<2>(y);
      });
      std::vector<std::string> claves_esperadas;
      for (const auto& e : esperadas) claves_esperadas.push_back(std::get<2>(e));

      std::vector<std::string> claves;
      for (const auto& f : lista(de("Heroe"), c.columna, descendente)) claves.push_back(f.hand_key);
      EXPECT_EQ(claves, claves_esperadas);

      std::vector<std::string> pagina;
      for (const auto& f : lista(de("Heroe"), c.columna, descendente, 4, 3)) pagina.push_back(f.hand_key);
      // Offset 3 and limit 4 mean indices 3 to 6, and the end iterator at 7 is exclusive. The size
      // asserted above keeps both iterators inside the list.
      EXPECT_EQ(pagina, std::vector<std::string>(claves_esperadas.begin() + 3, claves_esperadas.begin() + 7));
    }
  }
}

// Every read column of a row, doubles to the last bit.
std::string columnas(const FilaMano& f) {
  // Seventeen significant digits tell any two different doubles apart, where to_string would keep
  // six decimals. Such a number takes at most 24 characters, so two of them, the blank and the
  // final zero need 50 of the 64 bytes.
  char reales[64];
  std::snprintf(reales, sizeof reales, "%.17g %.17g", f.neto_bb, f.neto_ev_bb);
  // Tags, note and streets are left out because leer_fila_lista_manos leaves them empty: with
  // them, a listed row could not equal the same row read by the whole statement.
  return f.hand_key + " " + f.jugador + " " + std::to_string(f.inicio_utc) + " " + f.posicion.value_or("-") +
         " " + f.cartas.value_or("-") + " " + f.board + " " + f.linea + " " + std::to_string(f.neto) + " " +
         reales + " " + (f.showdown ? "s" : "-") + " " + std::to_string(f.neto_ev) + " " +
         std::to_string(f.ciega_grande) + " " + std::to_string(f.ciega_pequena) + " " +
         std::to_string(f.ante);
}

// The page as one statement that sorts the whole rows, as the list read it before choosing the page by
// its keys first.
std::vector<std::string> pagina_entera(Conexion& con, const FiltroManos& filtro, const std::string& orden,
                                       bool descendente, std::int64_t limite, std::int64_t desplazamiento) {
  // The compiled filter supplies the text that follows the select list, with the tables under the
  // names p and h that the columns and the order use, and the parameters for its own conditions.
  auto sql = compilar_filtro(filtro);
  EXPECT_TRUE(sql.ok()) << sql.error();
  // Bound after the filter's parameters, because their two question marks stand last in the
  // statement, the limit before the offset.
  const std::array<ValorSql, 2> pagina{limite, desplazamiento};
  // The same reader takes these rows and the list's own, so the select list has to keep the
  // columns in the order leer_fila_lista_manos reads them.
  auto r = ejecutar_consulta(
      con,
      "SELECT p.hand_key, h.inicio_utc, p.posicion, p.cartas, h.board, p.linea, p.neto, p.neto_bb, "
      "p.showdown, p.neto_ev, p.neto_ev_bb, h.bb, p.jugador, h.sb, h.ante " +
          sql->texto + " ORDER BY " + orden + (descendente ? " DESC" : " ASC") +
          " NULLS LAST, h.inicio_utc DESC, p.hand_key DESC LIMIT ? OFFSET ?",
      sql->parametros, pagina);
  EXPECT_TRUE(r.ok()) << r.error();
  std::vector<std::string> filas;
  if (!r.ok()) return filas;
  LectorFilas l(*r);
  while (l.siguiente()) filas.push_back(columnas(leer_fila_lista_manos(l)));
  EXPECT_TRUE(l.fin().ok());
  return filas;
}

TEST_F(ListaManos, LaPaginaElegidaPorSusClavesEsLaDeLaConsultaEntera) {
  // Lost hands all get the same net, so neto and netoBb tie among them and the date and key must
  // decide. The EV difference moves along with neto_bb, while neto_ev_bb keeps its values.
  ejecutar(con(), "UPDATE hand_players SET neto = 0, neto_bb = 0 WHERE jugador = 'Heroe' AND neto < 0");
  ejecutar(con(), "UPDATE hand_players SET posicion = NULL WHERE jugador = 'Heroe' AND hand_key = '" +
                      std::string(kManoSubidas) + "'");
  // A position outside the nine names matches no branch of the CASE and becomes NULL, so its row
  // sorts last. In the cards' expression strpos gives 0 for a character that is no rank, and
  // nullif turns that into NULL rather than a rank below the deuce.
  const std::pair<ColumnaOrdenManos, const char*> ordenes[] = {
      {ColumnaOrdenManos::fecha, "h.inicio_utc"},
      {ColumnaOrdenManos::posicion,
       "CASE p.posicion WHEN 'UTG' THEN 0 WHEN 'UTG+1' THEN 1 WHEN 'UTG+2' THEN 2 WHEN 'MP' THEN 3 WHEN 'HJ' "
       "THEN 4 WHEN 'CO' THEN 5 WHEN 'BTN' THEN 6 WHEN 'SB' THEN 7 WHEN 'BB' THEN 8 END"},
      {ColumnaOrdenManos::cartas,
       "greatest(nullif(strpos('23456789TJQKA', substr(p.cartas, 1, 1)), 0), nullif(strpos('23456789TJQKA', "
       "substr(p.cartas, 3, 1)), 0)) * 16 + least(nullif(strpos('23456789TJQKA', substr(p.cartas, 1, 1)), "
       "0), nullif(strpos('23456789TJQKA', substr(p.cartas, 3, 1)), 0))"},
      {ColumnaOrdenManos::linea, "p.linea"},
      {ColumnaOrdenManos::neto, "p.neto"},
      {ColumnaOrdenManos::netoBb, "p.neto_bb"},
      {ColumnaOrdenManos::netoEvBb, "p.neto_ev_bb"},
      {ColumnaOrdenManos::difEvBb, "p.neto_ev_bb - p.neto_bb"},
      {ColumnaOrdenManos::ciegas, "h.bb * 1000000 + h.sb"},
      {ColumnaOrdenManos::showdown, "p.showdown"},
  };
  // For the hero's 15 rows these are the whole list, a window in the middle, the last row alone,
  // and a window past the end, where both sides must be empty.
  const std::pair<std::int64_t, std::int64_t> paginas[] = {{1000, 0}, {4, 3}, {1, 14}, {5, 20}};
  for (const char* jugador : {"Heroe", "Ana"}) {
    for (const auto& [columna, orden] : ordenes) {
      for (bool descendente : {false, true}) {
        for (const auto& [limite, desplazamiento] : paginas) {
          SCOPED_TRACE(std::string(jugador) + " " + orden + (descendente ? " DESC " : " ASC ") +
                       std::to_string(limite) + " " + std::to_string(desplazamiento));
          std::vector<std::string> leidas;
          for (const auto& f : lista(de(jugador), columna, descendente, limite, desplazamiento))
            leidas.push_back(columnas(f));
          EXPECT_EQ(leidas, pagina_entera(con(), de(jugador), orden, descendente, limite, desplazamiento));
        }
      }
    }
  }
}

// A row with its streets, tags and note, for comparing whole pages.
std::string entera(const FilaMano& f) {
  // A street is written even when it has no decisions, so an empty street that went missing, or a
  // wrong pot on one, still changes the text.
  std::string t = columnas(f) + " | " + f.nota.value_or("-") + " |";
  for (std::int64_t e : f.etiquetas) t += " " + std::to_string(e);
  for (const auto& c : f.calles) {
    t += " | " + c.calle + " " + std::to_string(c.bote);
    for (const auto& d : c.acciones) t += ", " + texto(d);
  }
  return t;
}

// Pages turned one after another are read from the rows the list keeps; they hold the same rows, streets,
// tags and notes as the same pages read afresh (a write that changes no row moves the change count, so
// nothing kept is used), and a change of the data, of the player or of the order between two turns shows
// on the next one.
TEST_F(ListaManos, LasPaginasPasadasSonLasLeidasDeNuevoYVenCadaCambio) {
  // The tag and the note go in before any page is read, so the pages compared below include
  // annotated rows.
  ejecutar(con(), "INSERT INTO manos_etiquetas VALUES ('" + std::string(kManoSubidas) + "', 3); " +
                      "INSERT INTO notas_mano VALUES ('" + kManoAllIn + "', 'call', 0)");
  const auto pagina = [&](const char* jugador, ColumnaOrdenManos columna, bool descendente,
                          std::uint64_t desplazamiento) {
    std::vector<std::string> filas;
    for (const auto& f : lista(de(jugador), columna, descendente, 4, desplazamiento))
      filas.push_back(entera(f));
    return filas;
  };
  for (const auto columna : {ColumnaOrdenManos::netoBb, ColumnaOrdenManos::linea}) {
    for (const bool descendente : {true, false}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(columna)) + (descendente ? " desc" : " asc"));
      std::vector<std::vector<std::string>> pasadas;
      // Offsets 0, 4, 8, 12 and 16 over 15 rows give pages of 4, 4, 4, 3 and 0 rows. No write runs
      // between these turns, which is what lets the later pages come from kept rows.
      for (std::uint64_t desplazamiento = 0; desplazamiento < 20; desplazamiento += 4)
        pasadas.push_back(pagina("Heroe", columna, descendente, desplazamiento));
      for (std::uint64_t desplazamiento = 0; desplazamiento < 20; desplazamiento += 4) {
        // Has to run before every single page, not once before the loop, or the second page could
        // again come from the rows kept by the first.
        ejecutar(con(), "UPDATE hands SET bote = bote WHERE FALSE");
        EXPECT_EQ(pasadas[desplazamiento / 4], pagina("Heroe", columna, descendente, desplazamiento))
            << desplazamiento;
      }
      // Index 4 is the page at offset 16, past the last of the 15 rows.
      EXPECT_EQ(pasadas[4], std::vector<std::string>{});
    }
  }

  // Each turn asks for the same window, four rows from the fourth on, and changes only the player
  // or the order from the turn before. The last turn repeats the first, so rows kept for the net
  // order must not answer it.
  const std::pair<const char*, const char*> turnos[] = {
      {"Heroe", "h.inicio_utc"}, {"Ana", "h.inicio_utc"}, {"Heroe", "p.neto"}, {"Heroe", "h.inicio_utc"}};
  for (const auto& [jugador, orden] : turnos) {
    SCOPED_TRACE(std::string(jugador) + " " + orden);
    // Wrapping the pointer in a string_view compares the characters; two plain pointers would be
    // compared by address.
    const auto columna =
        std::string_view(orden) == "p.neto" ? ColumnaOrdenManos::neto : ColumnaOrdenManos::fecha;
    std::vector<std::string> leidas;
    for (const auto& f : lista(de(jugador), columna, true, 4, 4)) leidas.push_back(columnas(f));
    EXPECT_EQ(leidas, pagina_entera(con(), de(jugador), orden, true, 4, 4));
  }
  const auto primera = lista(de("Heroe"), ColumnaOrdenManos::neto, true, 4, 0);
  ASSERT_EQ(primera.size(), 4u);
  // Lifts the fourth row by an amount meant to exceed every other net, so it must move to the top.
  // An answer from the kept rows would show it fourth still, with its old net.
  ejecutar(con(),
           "UPDATE hand_players SET neto = neto + 1000000000 WHERE jugador = 'Heroe' AND hand_key = '" +
               primera.back().hand_key + "'");
  const auto despues = lista(de("Heroe"), ColumnaOrdenManos::neto, true, 4, 0);
  ASSERT_EQ(despues.size(), 4u);
  EXPECT_EQ(despues.front().hand_key, primera.back().hand_key);
  EXPECT_EQ(despues.front().neto, primera.back().neto + 1000000000);
}

TEST_F(ListaManos, LasCallesMuestranLasDecisionesYElBoteDeLasCallesAnteriores) {
  auto filas = lista(de("Heroe"));
  const FilaMano* all_in = fila(filas, kManoAllIn, "Heroe");
  ASSERT_NE(all_in, nullptr);
  ASSERT_EQ(all_in->calles.size(), 4u);
  // Five cards of two characters each, with no separators.
  EXPECT_EQ(all_in->board.size(), 10u);
  EXPECT_EQ(all_in->ante, 500);  // tournament chips are stored in hundredths too
  const std::int64_t preflop = suma_preflop(kManoAllIn);
  // In chips: 15 of antes, blinds of 25 and 50, the button's 2995 and the small blind's call of
  // 1970, 5055 in all or 505500 as stored. The button's raise counts in full, though the caller's
  // street total is only 25 + 1970 = 1995.
  EXPECT_EQ(preflop, 100 * (15 + 25 + 50 + 2995 + 1970));
  EXPECT_EQ(all_in->calles[0].calle, "preflop");
  EXPECT_EQ(all_in->calles[0].bote, 0);
  // Antes and blinds are no decisions and don't appear. The raise shows the street total, 299500;
  // the call shows just what it added, 197000, without the 2500 already posted.
  EXPECT_EQ(textos(all_in->calles[0]),
            (std::vector<std::string>{"BTN raise 299500 allin *", "SB call 197000 allin", "BB fold 0"}));
  // Nobody can act after the all-in, yet flop, turn and river are still listed, empty and each
  // with the preflop pot, since nothing more was put in.
  for (std::size_t i = 1; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(all_in->calles[i].calle, (std::array<const char*, 4>{"preflop", "flop", "turn", "river"}[i]));
    EXPECT_EQ(all_in->calles[i].bote, preflop);
    EXPECT_TRUE(all_in->calles[i].acciones.empty());
  }

  const FilaMano* subidas = fila(filas, kManoSubidas, "Heroe");
  ASSERT_NE(subidas, nullptr);
  ASSERT_EQ(subidas->calles.size(), 2u);
  // The call of 400 brings the big blind from the 200 already posted to the raise's total of 600.
  EXPECT_EQ(textos(subidas->calles[0]), (std::vector<std::string>{"SB raise 600 *", "BB call 400"}));
  EXPECT_EQ(subidas->calles[1].calle, "flop");
  EXPECT_EQ(subidas->calles[1].bote, suma_preflop(kManoSubidas));
  // Raises show totals: the small blind bets 200 and later raises to 600, which puts in 400 more,
  // but the row says 600. The flop's own amounts stay out of its pot, checked just above.
  EXPECT_EQ(textos(subidas->calles[1]),
            (std::vector<std::string>{"BB check 0", "SB bet 200 *", "BB raise 400", "SB raise 600 *",
                                      "BB fold 0"}));
}

// Every decision of every listed hand shows the stored position of the player who made it, multiway hands
// included.
TEST_F(ListaManos, CadaDecisionMuestraLaPosicionDeQuienLaTomo) {
  // The left join keeps a decision whose player has no row in the hand, shown as "-" just as the
  // list shows a missing position. The order by a.orden matters, because the positions are
  // compared as a sequence.
  auto r = ejecutar_consulta(
      con(),
      "SELECT a.hand_key, a.calle, coalesce(p.posicion, '-') FROM actions a "
      "LEFT JOIN hand_players p USING (hand_key, jugador) "
      "WHERE a.tipo IN ('bet', 'check', 'raise', 'fold', 'call') ORDER BY a.hand_key, a.orden",
      {});
  ASSERT_TRUE(r.ok()) << r.error();
  std::map<std::string, std::vector<std::string>> esperadas;
  LectorFilas l(*r);
  while (l.siguiente()) esperadas[l.texto(0) + " " + l.texto(1)].push_back(l.texto(2));
  ASSERT_TRUE(l.fin().ok());

  // Counts the preflop streets with more than two decisions, so that the test fails at the end if
  // the base held none and the loop had only compared short streets.
  std::size_t multijugador = 0;
  for (const char* jugador : {"Heroe", "Ana"}) {
    for (const FilaMano& f : lista(de(jugador))) {
      for (const CalleMano& c : f.calles) {
        SCOPED_TRACE(f.hand_key + " " + jugador + " " + c.calle);
        std::vector<std::string> posiciones;
        for (const DecisionCalle& d : c.acciones) posiciones.push_back(d.posicion.value_or("-"));
        // Indexing the map with a street that has no decisions creates an empty entry, which
        // equals the empty list expected for it.
        EXPECT_EQ(posiciones, esperadas[f.hand_key + " " + c.calle]);
        if (c.calle == "preflop" && posiciones.size() > 2) ++multijugador;
      }
    }
  }
  EXPECT_GT(multijugador, 0u);
}

TEST_F(ListaManos, CallesSoloConCiegasSinAccionesOConUnJugadorSinPosicion) {
  // One hand keeps only its antes and blinds, another loses every action, and a third keeps its
  // actions but has no position for the big blind on the flop.
  ejecutar(con(), "DELETE FROM actions WHERE hand_key = '" + std::string(kManoAllIn) +
                      "' AND tipo NOT IN ('ante', 'sb', 'bb')");
  ejecutar(con(), "DELETE FROM actions WHERE hand_key = 'pokerstars:300000013'");
  // Only the text in sec_flop changes; hand_players still has the position. The decision expected
  // below as "- check 0" therefore shows that the list takes a flop position from that text.
  ejecutar(con(), "UPDATE hands SET sec_flop = replace(sec_flop, 'BB:', '?:') WHERE hand_key = '" +
                      std::string(kManoSubidas) + "'");
  auto filas = lista(de("Heroe"));

  const FilaMano* ciegas = fila(filas, kManoAllIn, "Heroe");
  ASSERT_NE(ciegas, nullptr);
  ASSERT_EQ(ciegas->calles.size(), 4u);
  EXPECT_TRUE(ciegas->calles[0].acciones.empty());
  // The pot still counts the antes and blinds, 9000 as stored, although the preflop shows no
  // decision.
  EXPECT_EQ(ciegas->calles[1].bote, 100 * (15 + 25 + 50));

  const FilaMano* sin_acciones = fila(filas, "pokerstars:300000013", "Heroe");
  ASSERT_NE(sin_acciones, nullptr);
  // Without a single stored action the hand has no streets at all, but its row stays in the list.
  EXPECT_TRUE(sin_acciones->calles.empty());

  const FilaMano* subidas = fila(filas, kManoSubidas, "Heroe");
  ASSERT_NE(subidas, nullptr);
  ASSERT_EQ(subidas->calles.size(), 2u);
  EXPECT_EQ(texto(subidas->calles[1].acciones.at(0)), "- check 0");
}

// An alias of both players selects two rows of the same hand: each with its own subject, both annotated.
TEST_F(ListaManos, DosJugadoresDeLaMismaManoTienenCadaUnoSuFilaConEtiquetasYNota) {
  // Tag 9 is inserted before tag 4, so the expected order 4, 9 comes from sorting and not from
  // insertion.
  ejecutar(con(),
           "INSERT INTO aliases (id, nombre) VALUES (1, 'ambos');"
           "INSERT INTO alias_miembros VALUES (1, 'pokerstars', 'Heroe'), (1, 'pokerstars', 'Ana');"
           "INSERT INTO manos_etiquetas VALUES ('" +
               std::string(kManoSubidas) + "', 9), ('" + kManoSubidas +
               "', 4); INSERT INTO notas_mano VALUES ('" + kManoSubidas + "', 'farol', 0)");
  FiltroManos ambos;
  ambos.alias = 1;
  auto filas = lista(ambos);
  for (const char* jugador : {"Heroe", "Ana"}) {
    SCOPED_TRACE(jugador);
    const FilaMano* f = fila(filas, kManoSubidas, jugador);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->etiquetas, (std::vector<std::int64_t>{4, 9}));
    EXPECT_EQ(f->nota, "farol");
    ASSERT_EQ(f->calles.size(), 2u);
    for (const auto& d : f->calles[1].acciones) {
      // In this hand the hero is the small blind and Ana the big blind, so the position alone
      // tells who acted. The same decision must be marked in one row and unmarked in the other; a
      // missing position equals neither name.
      EXPECT_EQ(d.sujeto, d.posicion == (std::string_view(jugador) == "Heroe" ? "SB" : "BB")) << texto(d);
    }
  }
  const FilaMano* otra = fila(filas, kManoAllIn, "Heroe");
  ASSERT_NE(otra, nullptr);
  EXPECT_TRUE(otra->etiquetas.empty());
  EXPECT_FALSE(otra->nota.has_value());
}

// Tags without a note on one hand, a note without tags on another: every row carries its own hand's and
// the rows of hands with neither carry nothing.
TEST_F(ListaManos, EtiquetasSinNotaYNotaSinEtiquetasVanCadaUnaASuMano) {
  ejecutar(con(), "INSERT INTO manos_etiquetas VALUES ('" + std::string(kManoSubidas) + "', 7), ('" +
                      kManoSubidas + "', 2); INSERT INTO notas_mano VALUES ('" + kManoAllIn +
                      "', 'call', 0)");
  const auto filas = lista(de("Heroe"));
  ASSERT_NE(fila(filas, kManoSubidas, "Heroe"), nullptr);
  ASSERT_NE(fila(filas, kManoAllIn, "Heroe"), nullptr);
  // With more than two rows, at least one belongs to a hand with neither tags nor note, so the
  // empty case in the loop is really met.
  ASSERT_GT(filas.size(), 2u);
  for (const FilaMano& f : filas) {
    SCOPED_TRACE(f.hand_key);
    const std::vector<std::int64_t> etiquetas =
        f.hand_key == kManoSubidas ? std::vector<std::int64_t>{2, 7} : std::vector<std::int64_t>{};
    EXPECT_EQ(f.etiquetas, etiquetas);
    EXPECT_EQ(f.nota, f.hand_key == kManoAllIn ? std::optional<std::string>("call") : std::nullopt);
  }
}

// A window's hands are found again by their keys, whatever their rooms: copies of one hand under keys of
// other rooms, of its own room far from its other hands and of no room show the same row, streets, tags and
// note.
TEST_F(ListaManos, LasManosDeVariasSalasEnUnaVentanaTienenSusCallesYAnotaciones) {
  const std::string original(kManoSubidas);
  // Annotated before the copies are made: the loop below copies both annotation tables as well, so
  // each copy gets the same tag and note under its own key.
  ejecutar(con(), "INSERT INTO manos_etiquetas VALUES ('" + original + "', 3); INSERT INTO notas_mano VALUES ('" +
                      original + "', 'nota', 0)");
  const char* copias[] = {"ipoker:1", "winamax:47500001-1-1", "pokerstars:1", "zz"};
  for (const char* copia : copias) {
    const std::string c(copia);
    // REPLACE swaps the key and leaves every other column as it was, start time included. All five
    // tables need the copy, or the new row would lack its streets, tag or note and differ from the
    // original.
    for (const char* tabla : {"hands", "hand_players", "actions", "manos_etiquetas", "notas_mano"}) {
      ejecutar(con(), "INSERT INTO " + std::string(tabla) + " SELECT * REPLACE ('" + c + "' AS hand_key) FROM " +
                          tabla + " WHERE hand_key = '" + original + "'");
    }
  }
  const auto filas = lista(de("Heroe"));
  // Takes the row by value, so that clearing the key, the one thing that must differ, doesn't
  // touch the listed row.
  const auto sin_clave = [](FilaMano f) {
    f.hand_key.clear();
    return entera(f);
  };
  const FilaMano* de_original = fila(filas, original, "Heroe");
  ASSERT_NE(de_original, nullptr);
  // Two rows without streets would also compare equal, so the original has to have some for the
  // comparison to prove anything.
  ASSERT_FALSE(de_original->calles.empty());
  for (const char* copia : copias) {
    SCOPED_TRACE(copia);
    const FilaMano* f = fila(filas, copia, "Heroe");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(sin_clave(*f), sin_clave(*de_original));
  }
}

// A page ten thousand rows deep is picked by numbering the sorted rows: it holds the same rows, in the
// same order, as the second half of a page twice as long that starts a hundred rows earlier and is picked
// while reading. Every hand is stored 800 times more under new keys, so that sort values tie in bulk.
TEST_F(ListaManos, UnaPaginaHondaTieneLasFilasDeLaPaginaLeidaAlVuelo) {
  // Keys get the endings #0 to #799, so the hero's 15 hands become 15 * 801 = 12015 rows, enough
  // for a page that ends at 10150. The actions are not copied, which does no harm because only the
  // row's columns are compared.
  ejecutar(con(),
           "INSERT INTO hands SELECT h.* REPLACE (h.hand_key || '#' || r.i AS hand_key) FROM hands h, "
           "range(800) r(i); INSERT INTO hand_players SELECT p.* REPLACE (p.hand_key || '#' || r.i AS "
           "hand_key) FROM hand_players p, range(800) r(i)");
  const auto claves = [](const std::vector<FilaMano>& filas) {
    std::vector<std::string> c;
    for (const auto& f : filas) c.push_back(columnas(f));
    return c;
  };
  for (const auto columna :
       {ColumnaOrdenManos::fecha, ColumnaOrdenManos::netoBb, ColumnaOrdenManos::posicion}) {
    for (const bool descendente : {true, false}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(columna)) + (descendente ? " desc" : " asc"));
      // Covers rows 10050 to 10149, and the second page rows 9950 to 10149, so its last hundred
      // are the same rows. The two offsets lie on either side of ten thousand on purpose; moved to
      // one side, both pages would be picked the same way.
      const auto honda = lista(de("Heroe"), columna, descendente, 100, 10050);
      const auto al_vuelo = lista(de("Heroe"), columna, descendente, 200, 9950);
      ASSERT_EQ(honda.size(), 100u);
      ASSERT_EQ(al_vuelo.size(), 200u);
      EXPECT_EQ(claves(honda), claves({al_vuelo.begin() + 100, al_vuelo.end()}));
    }
  }
}

// With nothing on the page no further statement runs: the tables it would read are gone.
TEST_F(ListaManos, UnaPaginaVaciaNoLeeAccionesEtiquetasNiNotas) {
  // A statement that named one of these tables would now fail, and lista would report the error.
  // The cases are a player without rows, the first offset past the hero's 15 rows, and the largest
  // offset there is, which doesn't fit a signed 64-bit number and is taken as 2^62.
  ejecutar(con(), "DROP TABLE actions; DROP TABLE manos_etiquetas; DROP TABLE notas_mano");
  EXPECT_TRUE(lista(de("Nadie")).empty());
  EXPECT_TRUE(lista(de("Heroe"), ColumnaOrdenManos::fecha, true, 10, 15).empty());
  EXPECT_TRUE(
      lista(de("Heroe"), ColumnaOrdenManos::neto, false, 10, std::numeric_limits<std::uint64_t>::max())
          .empty());
}

TEST_F(ListaManos, UnaClaveDeMasDe64BytesEnLaPaginaEsUnErrorDeEtiqueta) {
  const std::string larga(65, 'k');
  // The key has to change in both tables: they are joined by it, and a change in one alone would
  // drop the hand from the page before its length mattered.
  ejecutar(con(), "UPDATE hands SET hand_key = '" + larga + "' WHERE hand_key = '" + kManoSubidas +
                      "'; UPDATE hand_players SET hand_key = '" + larga + "' WHERE hand_key = '" +
                      kManoSubidas + "'");
  // Called directly because lista would count the expected error as a failure. One such key makes
  // the whole page fail; the other rows are not returned without it.
  auto filas = consultar_lista_manos(con(), de("Heroe"), ColumnaOrdenManos::fecha, true, 100, 0);
  ASSERT_FALSE(filas.ok());
  EXPECT_EQ(filas.error(), "filtro: etiqueta no valida");
}

TEST(ColumnaOrdenManos, SoloLasPalabrasExactas) {
  EXPECT_EQ(columna_orden_manos("netoEvBb"), ColumnaOrdenManos::netoEvBb);
  EXPECT_EQ(columna_orden_manos("showdown"), ColumnaOrdenManos::showdown);
  // A capital, an empty word, lower case throughout and a trailing blank: nothing is trimmed or
  // folded before comparing.
  for (const char* mala : {"Fecha", "", "netoevbb", "fecha "})
    EXPECT_FALSE(columna_orden_manos(mala)) << mala;
}

}  // namespace
}  // namespace talvex
