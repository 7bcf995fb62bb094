/*
 * Checks the full reading of one stored hand, and the cutting of card texts, against a prepared
 * test database. A fixture opens that database and holds its connection while tests rewrite rows
 * in place and read the hand again. Expected values come mostly from SQL written in the tests or
 * from the classification called on its own, so an error in the tested statements is not repeated
 * on both sides. Literal checks beside them pin values that two equal but wrong readings would let
 * through. The later tests repeat one comparison before and after changing the data, so the order
 * of their steps matters.
 */
#include "engine/consultas/detalle_mano.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/escritor_json.h"
#include "engine/anotaciones/clasificacion.h"
#include "engine/bd/consulta.h"
#include "engine/bd/lector_filas.h"
#include "engine/consultas/prueba_consultas.h"

namespace talvex {
namespace {

using prueba::ejecutar;
using prueba::kManoAllIn;
using prueba::kManoSubidas;

// Holds the connection lock for the whole test, which consultar_detalle_mano demands of its
// caller. The helpers below can therefore be called repeatedly, mixed with direct SQL on the same
// connection.
class DetalleManoPrueba : public ::testing::Test {
 protected:
  Conexion& con() { return (*bd_)->conexion; }

  // Reads a hand that must exist. The checks are EXPECT and ADD_FAILURE because the ASSERT macros
  // cannot be used in a function that returns a value. After a failure the test goes on with an
  // empty hand, where a later at() on its players throws.
  DetalleMano detalle(std::string_view clave) {
    auto d = consultar_detalle_mano(con(), clave);
    EXPECT_TRUE(d.ok()) << d.error();
    if (!d.ok() || !*d) {
      ADD_FAILURE() << "sin mano " << clave;
      return {};
    }
    return **d;
  }

  // No made hand and no such player both return none, so a missing name also records a failure;
  // otherwise a test expecting none would pass on a misspelt name.
  std::optional<std::string> jugada(const DetalleMano& d, std::string_view nombre) {
    for (const auto& j : d.jugadores) {
      if (j.nombre == nombre) return j.jugada;
    }
    ADD_FAILURE() << "sin jugador " << nombre;
    return std::nullopt;
  }

  // Declaration order matters: the guard is taken from the state, so the state must be built first
  // and destroyed last. Swapping these two members would lock through a null pointer.
  std::unique_ptr<Estado> estado_ = prueba::estado_consultas();
  std::optional<MutexEnvenenable<ConexionBd>::Guardia> bd_ = estado_->conexion_bd.bloquear();
};

TEST_F(DetalleManoPrueba, UnaClaveSinManoEsNadaYNoSigueLeyendo) {
  // With the players table gone, any statement on it would fail. A result that is ok and empty
  // therefore shows that the reading stopped once the key was not found.
  ejecutar(con(), "DROP TABLE hand_players");
  auto d = consultar_detalle_mano(con(), std::string(64, 'k'));
  ASSERT_TRUE(d.ok()) << d.error();
  EXPECT_FALSE(d->has_value());
}

// Every field against the stored rows, read here with queries of their own.
TEST_F(DetalleManoPrueba, CabeceraJugadoresCifrasTiposYAcciones) {
  // Beto loses the VPIP opportunity in all his rows, not just in this hand, so his divisor is zero
  // and his figure must be none rather than 0. Ana's marker gives the types something to show.
  ejecutar(con(),
           "INSERT INTO tipos_marcador VALUES ('p1', 'Loose', '#aabbcc', false, 0);"
           "INSERT INTO marcadores VALUES ('Ana', 'p1');"
           "UPDATE hand_players SET op_vpip = false, vpip = false WHERE jugador = 'Beto'");
  const DetalleMano d = detalle(kManoAllIn);
  EXPECT_EQ(d.hand_key, kManoAllIn);
  EXPECT_TRUE(d.torneo);
  EXPECT_EQ(
      prueba::filas(con(),
                    "SELECT inicio_utc, mesa, max_jugadores, sb, bb, ante, board, bote, rake FROM hands "
                    "WHERE hand_key = '" +
                        std::string(kManoAllIn) + "'"),
      std::vector<std::string>{std::to_string(d.inicio_utc) + "|" + d.mesa + "|" +
                               std::to_string(d.max_jugadores) + "|" + std::to_string(d.ciega_pequena) + "|" +
                               std::to_string(d.ciega_grande) + "|" + std::to_string(d.ante) + "|" + d.board +
                               "|" + std::to_string(d.bote) + "|" + std::to_string(d.rake)});
  // A literal value, since the comparison above would also hold if both sides were zero.
  EXPECT_EQ(d.ante, 500);

  std::vector<std::string> jugadores;
  for (const auto& j : d.jugadores) {
    const auto real = [](std::optional<double> v) { return v ? texto_real(*v) : std::string("NULL"); };
    jugadores.push_back(j.nombre + "|" + std::to_string(j.asiento) + "|" + j.posicion.value_or("NULL") + "|" +
                        std::to_string(j.stack) + "|" + j.cartas.value_or("NULL") + "|" +
                        (j.es_heroe ? "true" : "false") + "|" + std::to_string(j.ganado) + "|" +
                        std::to_string(j.neto) + "|" + j.linea + "|" + real(j.equity_allin) + "|" +
                        std::to_string(j.neto_ev) + "|" + std::to_string(j.manos_jugador) + "|" +
                        real(j.vpip) + "|" + real(j.pfr));
  }
  // Figures over every hand of the name, counted another way.
  const auto cifra = [](const char* hecho, const char* oportunidad) {
    // Builds a percentage with sums of CASE instead of count_if. One hit in four opportunities is
    // 100 / 4 = 25; with no opportunity nullif turns the divisor into NULL and coalesce writes the
    // word that the C++ side writes for none.
    return std::string("coalesce(CAST(CAST(sum(CASE WHEN ") + hecho +
           " THEN 100 ELSE 0 END) AS DOUBLE) / "
           "nullif(sum(CASE WHEN " +
           oportunidad + " THEN 1 ELSE 0 END), 0) AS VARCHAR), 'NULL')";
  };
  const auto esperados = prueba::filas(
      con(),
      "SELECT p.jugador, p.asiento, coalesce(p.posicion, 'NULL'), p.stack, coalesce(p.cartas, 'NULL'), "
      "p.es_heroe, "
      "p.ganado, p.neto, p.linea, coalesce(CAST(p.equity_allin AS VARCHAR), 'NULL'), p.neto_ev, "
      "(SELECT count(*) FROM hand_players t WHERE t.jugador = p.jugador), "
      "(SELECT " +
          cifra("t.vpip", "t.op_vpip") +
          " FROM hand_players t WHERE t.jugador = p.jugador), "
          "(SELECT " +
          cifra("t.pfr", "t.op_pfr") +
          " FROM hand_players t WHERE t.jugador = p.jugador) "
          "FROM hand_players p WHERE p.hand_key = '" +
          std::string(kManoAllIn) + "' ORDER BY p.asiento");
  // The loop below indexes both lists by the same position, so a difference in size must end the
  // test here.
  ASSERT_EQ(jugadores.size(), esperados.size());
  for (std::size_t i = 0; i < esperados.size(); ++i) {
    SCOPED_TRACE(esperados[i]);
    // The reals as the database writes them and as std::to_string does differ in digits: compare by value.
    const auto x = prueba::campos(jugadores[i]), y = prueba::campos(esperados[i]);
    ASSERT_EQ(x.size(), y.size());
    for (std::size_t k = 0; k < x.size(); ++k) {
      // Fields 0 to 8, 10 and 11 are texts, whole numbers or booleans and must match exactly.
      // Fields 9, 12 and 13 are the all-in equity, VPIP and PFR, compared as reals. A NULL on
      // either side is compared as text, which keeps it out of std::stod, where it would throw.
      if (x[k] == "NULL" || y[k] == "NULL" || k < 9 || k == 10 || k == 11) {
        EXPECT_EQ(x[k], y[k]) << k;
      } else {
        EXPECT_DOUBLE_EQ(std::stod(x[k]), std::stod(y[k])) << k;
      }
    }
  }
  EXPECT_FALSE(d.jugadores.at(2).vpip.has_value());  // Beto never had the opportunity
  // Having no opportunity empties the percentage but not the count of hands, which takes in all
  // his rows.
  EXPECT_GT(d.jugadores.at(2).manos_jugador, 1);

  auto tipos = clasificar_jugadores(con(), {"Heroe", "Ana", "Beto"});
  ASSERT_TRUE(tipos.ok());
  // Matched by name, so the check does not depend on the order in which the classification returns
  // the players.
  for (const auto& t : *tipos) {
    for (const auto& j : d.jugadores) {
      if (j.nombre == t.jugador) {
        EXPECT_EQ(j.tipo, t.tipo) << j.nombre;
        EXPECT_EQ(j.marcador, t.marcador) << j.nombre;
      }
    }
  }
  EXPECT_EQ(d.jugadores.at(0).tipo, "heroe");
  EXPECT_EQ(d.jugadores.at(1).marcador, "p1");

  std::vector<std::string> acciones;
  for (const auto& a : d.acciones) {
    acciones.push_back(a.calle + "|" + a.jugador + "|" + a.tipo + "|" + std::to_string(a.importe) + "|" +
                       std::to_string(a.total_calle) + "|" + (a.all_in ? "true" : "false"));
  }
  EXPECT_EQ(acciones, prueba::filas(con(),
                                    "SELECT calle, jugador, tipo, importe, total_calle, all_in FROM actions "
                                    "WHERE hand_key = '" +
                                        std::string(kManoAllIn) + "' ORDER BY orden"));
  EXPECT_EQ(d.acciones.front().tipo, "ante");
  EXPECT_TRUE(d.etiquetas.empty());
  EXPECT_FALSE(d.nota.has_value());
}

TEST_F(DetalleManoPrueba, LaJugadaSaleDeLasDosCartasYTodoElBoard) {
  const DetalleMano flop = detalle(kManoSubidas);
  EXPECT_FALSE(flop.torneo);
  EXPECT_EQ(flop.board, "Ah8c3d");
  EXPECT_EQ(jugada(flop, "Heroe"), "trio");  // AA on an ace-high flop
  EXPECT_EQ(jugada(flop, "Ana"), std::nullopt);

  // Apart from the first two, each case must give none: four cards, unknown cards, a half-known
  // pair, lower-case ranks and an empty text. The hero's cards are overwritten each time, so no
  // case depends on the one before.
  const struct {
    const char* cartas;
    std::optional<std::string> jugada;
  } casos[] = {
      {"9d3d", "doble_pareja"},  // pairs the turn and the river: all seven cards count
      {"AhAd", "pareja"},       {"AsAcKd2h", std::nullopt}, {"????", std::nullopt},
      {"Ah?", std::nullopt},    {"ahad", std::nullopt},     {"", std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cartas);
    ejecutar(con(), "UPDATE hand_players SET cartas = '" + std::string(c.cartas) +
                        "' WHERE jugador = 'Heroe' AND hand_key = '" + kManoAllIn + "'");
    EXPECT_EQ(jugada(detalle(kManoAllIn), "Heroe"), c.jugada);
  }
  // The loop above ended with empty cards, which alone give no made hand. A valid pair is put back
  // so that the none expected below can only come from the board.
  ejecutar(con(), "UPDATE hand_players SET cartas = 'AhAd' WHERE jugador = 'Heroe' AND hand_key = '" +
                      std::string(kManoAllIn) + "'");
  // Two cards, no cards, six cards, and four cards followed by a lone rank: none of them is a
  // board of three to five whole cards.
  for (const char* board : {"Kc7d", "", "Kc7d2s9h3c4c", "Kc7d2s9h3"}) {
    SCOPED_TRACE(board);
    ejecutar(con(),
             "UPDATE hands SET board = '" + std::string(board) + "' WHERE hand_key = '" + kManoAllIn + "'");
    const DetalleMano d = detalle(kManoAllIn);
    for (const auto& j : d.jugadores) EXPECT_EQ(j.jugada, std::nullopt) << j.nombre;
  }
}

TEST_F(DetalleManoPrueba, EtiquetasNotaYManoSinJugadores) {
  // The tags are inserted as 7 and then 2, so reading them back as 2, 7 shows that they are sorted
  // and not left in insertion order.
  ejecutar(con(), "INSERT INTO manos_etiquetas VALUES ('" + std::string(kManoSubidas) + "', 7), ('" +
                      kManoSubidas + "', 2); INSERT INTO notas_mano VALUES ('" + kManoSubidas +
                      "', 'nota', 0)");
  const DetalleMano anotada = detalle(kManoSubidas);
  EXPECT_EQ(anotada.etiquetas, (std::vector<std::int64_t>{2, 7}));
  EXPECT_EQ(anotada.nota, "nota");

  // Without players neither the figures nor the types are asked for: the marker table they read is gone.
  ejecutar(con(), "DELETE FROM hand_players WHERE hand_key = '" + std::string(kManoSubidas) +
                      "'; DROP TABLE marcadores");
  const DetalleMano vacia = detalle(kManoSubidas);
  EXPECT_TRUE(vacia.jugadores.empty());
  EXPECT_EQ(std::to_string(vacia.acciones.size()),
            prueba::filas(con(),
                          "SELECT count(*) FROM actions WHERE hand_key = '" + std::string(kManoSubidas) + "'")
                .at(0));
  // Keeps the count comparison above from passing as zero against zero.
  EXPECT_FALSE(vacia.acciones.empty());
}

// The players of every hand are its stored rows, also once the rows are no longer where the hands' order
// and player counts place them: a count changed before them, or a hand's rows written again at the end.
TEST_F(DetalleManoPrueba, LosJugadoresSonSusFilasEsteDondeEstenGuardadas) {
  // Reads every stored hand, not only the altered one, because a shift in one hand's rows or count
  // could show up in the players of another.
  const auto comprobar = [&] {
    for (const std::string& clave : prueba::filas(con(), "SELECT hand_key FROM hands ORDER BY hand_key")) {
      SCOPED_TRACE(clave);
      std::vector<std::string> leidos;
      for (const JugadorDetalle& j : detalle(clave).jugadores) {
        leidos.push_back(j.nombre + "|" + std::to_string(j.asiento) + "|" + j.posicion.value_or("NULL") +
                         "|" + std::to_string(j.stack) + "|" + j.cartas.value_or("NULL") + "|" +
                         std::to_string(j.ganado) + "|" + std::to_string(j.neto) + "|" + j.linea);
      }
      EXPECT_EQ(leidos, prueba::filas(con(),
                                      "SELECT jugador, asiento, posicion, stack, cartas, ganado, neto, linea "
                                      "FROM hand_players WHERE hand_key = '" +
                                          clave + "' ORDER BY asiento"));
    }
  };
  comprobar();
  // One count is now too high by one while the rows stay put. If the first two hands had three
  // players each, adding up the counts would place the second hand's rows at 4 instead of 3.
  ejecutar(con(), "UPDATE hands SET jugadores = jugadores + 1 WHERE rowid = 0");
  comprobar();
  // The count is restored first, so that the next check meets only the moved rows.
  ejecutar(con(), "UPDATE hands SET jugadores = jugadores - 1 WHERE rowid = 0");
  // The rows come back with the same content; only their place in the table changes. The copy is
  // needed because they are deleted before being inserted again.
  ejecutar(con(), "CREATE TEMP TABLE copia AS SELECT * FROM hand_players WHERE hand_key = '" +
                      std::string(kManoAllIn) + "'; DELETE FROM hand_players WHERE hand_key = '" +
                      kManoAllIn + "'; INSERT INTO hand_players SELECT * FROM copia");
  comprobar();
}

// Each player's hands, VPIP and PFR over all his hands and his type are, value for value, those of a count
// of his rows and of the classification of his name on their own; after a change of data too, when the
// figures kept under the old change count no longer hold.
TEST_F(DetalleManoPrueba, CifrasYTipoDeCadaJugadorComoSusConsultasAparte) {
  // An ASSERT that fails in here leaves only the lambda, not the test, so the steps after the call
  // still run.
  const auto comprobar = [&] {
    for (const char* clave : {kManoAllIn, kManoSubidas}) {
      SCOPED_TRACE(clave);
      for (const JugadorDetalle& j : detalle(clave).jugadores) {
        SCOPED_TRACE(j.nombre);
        auto r = consultar(con(),
                           "SELECT count(*), 100.0 * count_if(vpip) / nullif(count_if(op_vpip), 0), "
                           "100.0 * count_if(pfr) / nullif(count_if(op_pfr), 0) FROM hand_players "
                           "WHERE jugador = ?",
                           {j.nombre});
        ASSERT_TRUE(r.ok()) << r.error();
        LectorFilas l(*r);
        ASSERT_TRUE(l.siguiente());
        EXPECT_EQ(j.manos_jugador, l.entero(0));
        // Compared without tolerance, none included: the figures must be the same doubles that
        // this query gives.
        EXPECT_EQ(j.vpip, l.real_opcional(1));
        EXPECT_EQ(j.pfr, l.real_opcional(2));
        EXPECT_TRUE(l.fin().ok());
        auto tipos = clasificar_jugadores(con(), {j.nombre});
        ASSERT_TRUE(tipos.ok()) << tipos.error();
        ASSERT_EQ(tipos->size(), 1u);
        EXPECT_EQ(j.tipo, tipos->front().tipo);
        EXPECT_EQ(j.marcador, tipos->front().marcador);
      }
    }
  };
  // Beto starts with no PFR opportunity, so the first check covers a percentage that is none.
  ejecutar(con(),
           "INSERT INTO tipos_marcador VALUES ('p1', 'Loose', '#aabbcc', false, 0);"
           "INSERT INTO marcadores VALUES ('Ana', 'p1');"
           "UPDATE hand_players SET op_pfr = false, pfr = false WHERE jugador = 'Beto'");
  comprobar();
  // Moves every figure of Beto after the first check has read them: PFR goes from none to 100,
  // since hit and opportunity are now true in all his rows, and VPIP is inverted. Without the
  // earlier check there would be no older figures to confuse with these.
  ejecutar(con(),
           "INSERT INTO marcadores VALUES ('Beto', 'p1');"
           "UPDATE hand_players SET op_pfr = true, pfr = true, op_vpip = true, vpip = NOT vpip "
           "WHERE jugador = 'Beto'");
  comprobar();
  // Looks for the new marker directly, because the check above compares two readings that could
  // both miss it.
  const auto jugadores = detalle(kManoAllIn).jugadores;
  EXPECT_TRUE(std::any_of(jugadores.begin(), jugadores.end(), [](const JugadorDetalle& j) {
    return j.nombre == "Beto" && j.marcador == "p1";
  }));
}

// A name of 101 characters, stored before the import refused such names, is left unclassified; the hand
// and its other players are shown as ever.
TEST_F(DetalleManoPrueba, UnNombreDeMasDeCienCaracteresQuedaSinClasificar) {
  // Read before the renaming, as the reference for the players who must not change.
  const auto antes = detalle(kManoSubidas).jugadores;
  // Only this hand's row is renamed; any other rows of Ana keep her name.
  ejecutar(con(),
           "UPDATE hand_players SET jugador = repeat('x', 101) WHERE jugador = 'Ana' AND hand_key = '" +
               std::string(kManoSubidas) + "'");
  const auto despues = detalle(kManoSubidas).jugadores;
  ASSERT_EQ(despues.size(), antes.size());
  for (std::size_t i = 0; i < antes.size(); ++i) {
    SCOPED_TRACE(antes[i].nombre);
    if (antes[i].nombre == "Ana") {
      EXPECT_EQ(despues[i].nombre, std::string(101, 'x'));
      // Zero although the renamed row is stored: the player keeps the defaults of the struct
      // instead of figures counted for that name.
      EXPECT_EQ(despues[i].manos_jugador, 0);
      EXPECT_EQ(despues[i].vpip, std::nullopt);
      EXPECT_EQ(despues[i].tipo, "nuevo");
      EXPECT_EQ(despues[i].marcador, std::nullopt);
    } else {
      EXPECT_EQ(despues[i].tipo, antes[i].tipo);
      EXPECT_GT(despues[i].manos_jugador, 0);
    }
  }
}

// Zero cards and none are different results: an empty text is valid and has no cards, while one
// bad piece rejects the whole text. The euro sign takes three bytes in UTF-8, so those cases check
// that a text cut by characters is still refused. A trailing space forms a piece of its own and is
// refused too.
TEST(PartirCartas, PiezasDeDosCaracteres) {
  const struct {
    const char* texto;
    std::optional<std::size_t> cartas;
  } casos[] = {
      {"", 0},
      {"Ah", 1},
      {"AhKd2c", 3},
      {"AhK", std::nullopt},
      {"ah", std::nullopt},
      {"??", std::nullopt},
      {"A€", std::nullopt},
      {"€€", std::nullopt},
      {"Ah ", std::nullopt},
      {"1h", std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    const auto cartas = partir_cartas(c.texto);
    EXPECT_EQ(cartas ? std::optional<std::size_t>(cartas->size()) : std::nullopt, c.cartas);
  }
  // The counts above do not show which cards were read; this checks their rank, suit and order by
  // writing them back.
  const auto dos = partir_cartas("Td2s");
  ASSERT_TRUE(dos);
  EXPECT_EQ(texto_carta(dos->at(0)) + texto_carta(dos->at(1)), "Td2s");
}

}  // namespace
}  // namespace talvex
