/*
 * Tests the player search on a small database by comparing its answers with figures obtained
 * another way: raw rows added up in C++, separate SQL, a second database whose kept rows are
 * dropped, or a longer statement without shortcuts. The fixture holds the connection lock for the
 * whole test and wraps the search so that a failure is reported. Helpers turn whole results into
 * text so that they can be compared at once. A test that edits seats must rebuild the summary
 * before searching, because a search without a spot takes its figures from there.
 */
#include "engine/consultas/busqueda_jugadores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anotaciones/clasificacion.h"
#include "engine/bd/resumen_jugadores.h"
#include "engine/consultas/columnas_busqueda.h"
#include "engine/consultas/prueba_consultas.h"

namespace talvex {
namespace {

using prueba::ejecutar;

// Keys match exactly, case included. A position key becomes a prefix plus the position's index
// (UTG+1 is 1, BTN 6, BB 8), and a statistic key becomes st_ plus its number. Spot keys resolve
// only when a spot was asked for, and row fields such as heroe and marcador have no key at all.
TEST(ColumnaBusqueda, ClavesYColumnas) {
  const struct {
    const char* clave;
    bool con_spot;
    std::optional<std::string> columna;
  } casos[] = {
      {"manos", false, "manos"},
      {"jugador", false, "jugador"},
      {"ganado_heroe", false, "ganado_heroe"},
      {"pos:BTN:bb100", false, "pb_6"},
      {"pos:UTG+1:manos", false, "pm_1"},
      {"pos:BB:ev", false, "pev_8"},
      {"pos:BTN:BB100", false, std::nullopt},
      {"pos:btn:bb100", false, std::nullopt},
      {"pos:BTN", false, std::nullopt},
      {"pos:BTN:", false, std::nullopt},
      {"st:vpip", false, "st_0"},
      {"st:pfr", false, "st_1"},
      {"st:3bet", false, "st_7"},
      {"st:nada", false, std::nullopt},
      {"spot:ev", true, "se"},
      {"spot:ev", false, std::nullopt},
      {"spot:beneficio", true, "sben"},
      {"spot:evs", true, std::nullopt},
      {"heroe", false, std::nullopt},
      {"marcador", false, std::nullopt},
      {"Manos", false, std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.clave);
    EXPECT_EQ(columna_busqueda(c.clave, c.con_spot), c.columna);
  }
}

class BusquedaJugadoresPrueba : public ::testing::Test {
 protected:
  // Reached through the guard, so each use happens under the lock that the search expects its
  // caller to hold.
  Conexion& con() { return (*bd_)->conexion; }

  // Starting point for the other searches: every name, in name order. The default limit of 0 would
  // read as a single row, so the largest page is asked for.
  static BusquedaJugadores todos() {
    BusquedaJugadores b;
    b.orden = "jugador";
    b.limite = 500;
    return b;
  }

  // EXPECT_TRUE does not end the test, so after a failure an empty result is returned and the
  // failed one is not dereferenced.
  ResultadoBusqueda buscar(const BusquedaJugadores& b) {
    auto r = consultar_jugadores(con(), b);
    EXPECT_TRUE(r.ok()) << r.error();
    return r.ok() ? *r : ResultadoBusqueda{};
  }

  static std::vector<std::string> nombres(const ResultadoBusqueda& r) {
    std::vector<std::string> n;
    for (const auto& f : r.filas) n.push_back(f.jugador);
    return n;
  }

  // Declared before the guard so that it is destroyed after it: the lock has to be released while
  // the state that owns the mutex still exists.
  std::unique_ptr<Estado> estado_ = prueba::estado_consultas();
  std::optional<MutexEnvenenable<ConexionBd>::Guardia> bd_ = estado_->conexion_bd.bloquear();
};

// What every player won from the hero accounts, worked out here from the raw rows.
std::map<std::string, std::pair<std::int64_t, double>> ganado_de_heroes(Conexion& con,
                                                                        const std::string& alcance) {
  struct Fila {
    std::string mano, jugador;
    bool heroe;
    double neto, ganado, bb;
  };
  // Grouped by hand, because what passes between two players depends on all the seats of the hand.
  std::map<std::string, std::vector<Fila>> por_mano;
  for (const std::string& f : prueba::filas(
           con,
           "SELECT p.hand_key, p.jugador, p.es_heroe, p.neto, p.ganado, h.bb FROM hand_players p JOIN "
           "hands h USING (hand_key) WHERE " +
               alcance)) {
    // Each row arrives as one text with '|' between its fields; they are split into hand, name,
    // hero flag, net, winnings and big blind.
    std::vector<std::string> c;
    std::size_t a = 0;
    for (std::size_t b; (b = f.find('|', a)) != std::string::npos; a = b + 1) c.push_back(f.substr(a, b - a));
    c.push_back(f.substr(a));
    por_mano[c[0]].push_back({c[0], c[1], c[2] == "true", std::stod(c[3]), std::stod(c[4]), std::stod(c[5])});
  }
  std::map<std::string, std::pair<std::int64_t, double>> ganado;
  for (const auto& [mano, filas] : por_mano) {
    // The total needs every seat of the hand, so `alcance` may only test what is the same for the
    // whole hand; a condition on seats would leave winners out.
    double total = 0;
    for (const auto& f : filas) total += f.ganado;
    for (const auto& p : filas) {
      if (p.heroe) continue;
      // The rival is paired with each hero seat, so a hand with two heroes counts twice for him,
      // just as the join in the search counts it.
      for (const auto& x : filas) {
        if (!x.heroe || x.jugador == p.jugador) continue;
        // A loss is shared among the winners by what each collected. If the hero loses 300 and the
        // rival collected 400 of a total of 800, the rival won 150 from him. The other way round
        // the amount is negative: a rival who loses 200 when the hero collected all 800 gets -200.
        double cantidad = 0;
        if (total > 0 && x.neto < 0 && p.ganado > 0)
          cantidad = -x.neto * p.ganado / total;
        else if (total > 0 && p.neto < 0 && x.ganado > 0)
          cantidad = p.neto * x.ganado / total;
        // Counted even when nothing passed between the two, since this figure is hands shared and
        // not hands won.
        ganado[p.jugador].first += 1;
        ganado[p.jugador].second += cantidad / p.bb;
      }
    }
  }
  return ganado;
}

TEST_F(BusquedaJugadoresPrueba, LasCifrasDeCadaJugadorCuadranConConsultasPropias) {
  const ResultadoBusqueda r = buscar(todos());
  // Taken straight from the seats, while the search under test reads the summary. The fields are
  // name, hero flag, hands, tournaments, net big blinds, vpip hits, vpip chances and hands in the
  // big blind.
  const auto esperados = prueba::filas(
      con(),
      "SELECT jugador, bool_or(es_heroe), count(*), count(DISTINCT h.id_torneo), sum(neto_bb), "
      "sum(CASE WHEN vpip THEN 1 ELSE 0 END), sum(CASE WHEN op_vpip THEN 1 ELSE 0 END), "
      "sum(CASE WHEN posicion = 'BB' THEN 1 ELSE 0 END) FROM hand_players JOIN hands h USING (hand_key) "
      "GROUP BY jugador ORDER BY jugador");
  // Both lists are in name order and are walked by the same index, so a different size has to end
  // the test here.
  ASSERT_EQ(r.filas.size(), esperados.size());
  EXPECT_EQ(r.total, static_cast<std::int64_t>(esperados.size()));
  const auto ganado = ganado_de_heroes(con(), "TRUE");
  for (std::size_t i = 0; i < esperados.size(); ++i) {
    const FilaJugador& f = r.filas[i];
    SCOPED_TRACE(esperados[i]);
    std::vector<std::string> c;
    std::size_t a = 0;
    for (std::size_t b; (b = esperados[i].find('|', a)) != std::string::npos; a = b + 1)
      c.push_back(esperados[i].substr(a, b - a));
    c.push_back(esperados[i].substr(a));
    EXPECT_EQ(f.jugador, c[0]);
    EXPECT_EQ(f.heroe, c[1] == "true");
    EXPECT_EQ(f.manos, std::stoll(c[2]));
    EXPECT_EQ(f.torneos, std::stoll(c[3]));
    EXPECT_NEAR(f.neto_bb, std::stod(c[4]), 1e-9);
    EXPECT_NEAR(f.bb100, 100 * std::stod(c[4]) / std::stod(c[2]), 1e-9);
    // Without a single chance the rate is absent, which is not the same as 0 percent.
    if (std::stoll(c[6]) == 0) {
      EXPECT_FALSE(f.estadisticas[0].has_value());
    } else {
      ASSERT_TRUE(f.estadisticas[0].has_value());
      EXPECT_NEAR(*f.estadisticas[0], 100.0 * std::stod(c[5]) / std::stod(c[6]), 1e-9);
    }
    const bool en_bb = std::any_of(f.posiciones.begin(), f.posiciones.end(),
                                   [](const PosicionJugador& p) { return p.posicion == "BB"; });
    // Positions without hands are left out of the list, so the presence of BB must agree with the
    // count from the seats.
    EXPECT_EQ(en_bb, c[7] != "0");
    for (const auto& p : f.posiciones) EXPECT_GT(p.manos, 0) << p.posicion;
    const auto g = ganado.find(f.jugador);
    // The hero, and anyone who never shared a hand with him, has no entry in the map and must read
    // as 0.
    EXPECT_EQ(f.manos_contigo, g == ganado.end() ? 0 : g->second.first);
    EXPECT_NEAR(f.ganado_heroe, g == ganado.end() ? 0.0 : g->second.second, 1e-9);
    EXPECT_FALSE(f.spot.has_value());
  }
  EXPECT_EQ(r.filas.at(0).tipo.empty(), false);
}

TEST_F(BusquedaJugadoresPrueba, FiltrosOrdenYPaginas) {
  const auto con_total = [&](BusquedaJugadores b) { return buscar(b).total; };
  const std::int64_t todos_los = con_total(todos());
  ASSERT_GT(todos_los, 5);

  BusquedaJugadores texto = todos();
  // Spaces around the fragment are trimmed and case is ignored, so this finds Ana and Dani.
  texto.texto = "  AN ";
  EXPECT_EQ(nombres(buscar(texto)), (std::vector<std::string>{"Ana", "Dani"}));
  // Nothing but spaces trims to an empty fragment, which adds no condition.
  texto.texto = "   ";
  EXPECT_EQ(con_total(texto), todos_los);

  BusquedaJugadores sin_heroes = todos();
  sin_heroes.excluir_heroes = true;
  const auto sin = nombres(buscar(sin_heroes));
  EXPECT_EQ(std::count(sin.begin(), sin.end(), "Heroe"), 0);
  EXPECT_EQ(static_cast<std::int64_t>(sin.size()), todos_los - 1);

  ejecutar(con(), "INSERT INTO notas (jugador, texto, creada, cambiada) VALUES ('Beto', 'x', 0, 0)");
  BusquedaJugadores con_notas = todos();
  con_notas.con_notas = true;
  EXPECT_EQ(nombres(buscar(con_notas)), (std::vector<std::string>{"Beto"}));

  BusquedaJugadores torneo = todos();
  torneo.modo = 1;
  // A repeated room only repeats a word in the IN list and must not count any hand twice.
  torneo.salas = {"pokerstars", "pokerstars"};
  torneo.texto = "heroe";
  const ResultadoBusqueda solo_torneos = buscar(torneo);
  ASSERT_EQ(solo_torneos.filas.size(), 1u);
  EXPECT_EQ(solo_torneos.filas[0].manos, 2);
  EXPECT_EQ(solo_torneos.filas[0].torneos, 2);
  torneo.salas = {"winamax"};
  EXPECT_EQ(con_total(torneo), 0);

  BusquedaJugadores minimos = todos();
  minimos.torneos_min = 1;
  for (const auto& f : buscar(minimos).filas) EXPECT_GE(f.torneos, 1) << f.jugador;
  // The tournament minimum set above still applies, so both minimums must hold.
  minimos.manos_min = 15;
  EXPECT_EQ(nombres(buscar(minimos)), (std::vector<std::string>{"Ana", "Heroe"}));

  BusquedaJugadores tipo = todos();
  tipo.tipo = "nuevo";
  const auto nuevos = buscar(tipo);
  for (const auto& f : nuevos.filas) EXPECT_EQ(f.tipo, "nuevo");
  EXPECT_EQ(nuevos.total, todos_los - 1);  // the hero is "heroe", everyone else has too few hands

  // Sorted by hands, the many ties by name; past the end no rows but the whole total.
  BusquedaJugadores pagina = todos();
  pagina.orden = "manos";
  pagina.descendente = true;
  const ResultadoBusqueda ordenada = buscar(pagina);
  // Strict order, with more hands first and then the smaller name; a row returned twice would fail
  // it too.
  for (std::size_t i = 1; i < ordenada.filas.size(); ++i) {
    const auto &x = ordenada.filas[i - 1], &y = ordenada.filas[i];
    EXPECT_TRUE(x.manos > y.manos || (x.manos == y.manos && x.jugador < y.jugador))
        << x.jugador << " " << y.jugador;
  }
  // Rows 3 and 4, counted from 0, of the full listing. The tie-break by name is what keeps pages
  // from overlapping or skipping players with equal hands.
  pagina.limite = 2;
  pagina.desplazamiento = 3;
  EXPECT_EQ(nombres(buscar(pagina)),
            (std::vector<std::string>{ordenada.filas[3].jugador, ordenada.filas[4].jugador}));
  pagina.limite = 0;
  EXPECT_EQ(buscar(pagina).filas.size(), 1u);
  // The total travels in the rows, and a page past the end has none, so consultar_jugadores runs a
  // second search at offset 0 to get it.
  pagina.desplazamiento = 1000;
  const ResultadoBusqueda pasada = buscar(pagina);
  EXPECT_TRUE(pasada.filas.empty());
  EXPECT_EQ(pasada.total, todos_los);
  // More than a signed 64-bit offset can hold; it must still act as a page past the end and not
  // turn negative.
  pagina.desplazamiento = std::numeric_limits<std::uint64_t>::max();
  EXPECT_EQ(buscar(pagina).total, todos_los);
  BusquedaJugadores nadie = todos();
  nadie.texto = "zzz";
  // Here the second search from offset 0 finds no row either, so the total keeps its default of 0.
  nadie.desplazamiento = 5;
  EXPECT_EQ(buscar(nadie).total, 0);

  // A player with no position has NULL win rates there, sorted last both ways.
  for (bool descendente : {false, true}) {
    BusquedaJugadores nulos = todos();
    nulos.orden = "pos:BB:bb100";
    nulos.descendente = descendente;
    const auto filas = buscar(nulos).filas;
    // Once a player without BB hands has appeared, no player with them may follow, whichever the
    // direction.
    bool visto_nulo = false;
    for (const auto& f : filas) {
      const bool nulo = std::none_of(f.posiciones.begin(), f.posiciones.end(),
                                     [](const PosicionJugador& p) { return p.posicion == "BB"; });
      EXPECT_FALSE(visto_nulo && !nulo) << f.jugador;
      visto_nulo = visto_nulo || nulo;
    }
    // Without at least one null in the data the check in the loop would prove nothing.
    EXPECT_TRUE(visto_nulo);
  }
}

TEST_F(BusquedaJugadoresPrueba, CondicionesTodasOAlguna) {
  BusquedaJugadores b = todos();
  // The third condition has no bounds, so it adds no SQL and must change neither the "all" nor the
  // "any" search. If it counted as met, `alguna` would let every player through.
  b.condiciones = {{"manos", 15, std::nullopt, std::nullopt, OperacionColumnas::resta},
                   {"neto_bb", std::nullopt, -1e9, std::nullopt, OperacionColumnas::resta},
                   {"bb100", std::nullopt, std::nullopt, std::nullopt, OperacionColumnas::resta}};
  // Replaces the -1e9 before either search runs, so both test neto_bb <= 0 like the SQL below.
  b.condiciones[1].max = 0;
  const auto todas = buscar(b);
  b.alguna = true;
  const auto alguna = buscar(b);
  const auto esperadas_todas =
      prueba::filas(con(),
                    "SELECT count(*) FROM (SELECT jugador FROM hand_players GROUP BY jugador "
                    "HAVING count(*) >= 15 AND sum(neto_bb) <= 0)");
  const auto esperadas_alguna =
      prueba::filas(con(),
                    "SELECT count(*) FROM (SELECT jugador FROM hand_players GROUP BY jugador "
                    "HAVING count(*) >= 15 OR sum(neto_bb) <= 0)");
  EXPECT_EQ(std::to_string(todas.total), esperadas_todas.at(0));
  EXPECT_EQ(std::to_string(alguna.total), esperadas_alguna.at(0));
  // With equal counts the test could not tell AND from OR.
  EXPECT_NE(todas.total, alguna.total);

  // Two columns combined: hands minus hands is 0 for everyone; a division by a zero column tests nothing.
  BusquedaJugadores resta = todos();
  // Bounds are inclusive, so a difference of exactly 0 passes both >= 0 and <= 0.
  resta.condiciones = {{"manos", 0, 0, "manos", OperacionColumnas::resta}};
  EXPECT_EQ(buscar(resta).total, buscar(todos()).total);
  // With no shared hands nullif turns the divisor into NULL, and NULL >= 0 is not true. Only
  // players who met a hero remain, which is what the SQL below counts.
  resta.condiciones = {{"manos", 0, std::nullopt, "manos_contigo", OperacionColumnas::division}};
  EXPECT_EQ(
      buscar(resta).total,
      std::stoll(prueba::filas(con(),
                               "SELECT count(DISTINCT p.jugador) FROM hand_players p JOIN hand_players x "
                               "ON x.hand_key = p.hand_key AND x.es_heroe AND x.jugador <> p.jugador "
                               "WHERE NOT p.es_heroe")
                     .at(0)));

  BusquedaJugadores spot = todos();
  spot.spot = "vpip";
  spot.orden = "spot:pct";
  // A condition can use spot:op only because the search sets a spot.
  spot.condiciones = {{"spot:op", 1, std::nullopt, std::nullopt, OperacionColumnas::resta}};
  const auto con_spot = buscar(spot);
  ASSERT_FALSE(con_spot.filas.empty());
  for (const auto& f : con_spot.filas) {
    ASSERT_TRUE(f.spot.has_value());
    EXPECT_GE(f.spot->oportunidades, 1);
    // The spot is the same statistic as column 0, reached by another path, so the two rates must
    // be identical and not merely close.
    EXPECT_EQ(f.spot->porcentaje, f.estadisticas[0]) << f.jugador;
  }
}

TEST_F(BusquedaJugadoresPrueba, LoQueLaBusquedaRechaza) {
  // Builds a search that is valid except for what the caller passes, so that a refusal can only
  // come from the column, the second column or the bound.
  const auto con_condicion = [](std::string columna, std::optional<std::string> otra = std::nullopt,
                                double min = 1) {
    BusquedaJugadores b;
    b.orden = "manos";
    b.condiciones = {{std::move(columna), min, std::nullopt, std::move(otra), OperacionColumnas::resta}};
    return b;
  };
  std::vector<std::pair<std::string, BusquedaJugadores>> casos;
  BusquedaJugadores b;
  b.orden = "manos";
  // One character over the limit of 100.
  b.texto = std::string(101, 'a');
  casos.emplace_back("busqueda de jugadores no valida", b);
  b = {};
  b.orden = "manos";
  // One over the limit of 20. The conditions have no bounds and would add no SQL, yet they count.
  b.condiciones.resize(
      21, CondicionColumna{"manos", std::nullopt, std::nullopt, std::nullopt, OperacionColumnas::resta});
  casos.emplace_back("busqueda de jugadores no valida", b);
  b = {};
  b.orden = "manos";
  // Every room is checked, not just the first, and case matters.
  b.salas = {"pokerstars", "PokerStars"};
  casos.emplace_back("busqueda de jugadores no valida", b);
  b = {};
  b.orden = "manos";
  // An unknown spot has its own message, which names the key.
  b.spot = "nada";
  casos.emplace_back("estadistica desconocida: nada", b);
  b = {};
  b.orden = "manos";
  // The hero's row carries this type, but only reg, fish and nuevo can be asked for.
  b.tipo = "heroe";
  casos.emplace_back("busqueda de jugadores no valida", b);
  // Two text columns, a row field without a key, a spot column with no spot set and an unknown
  // statistic. Each is tried as the first and as the second column, because both must pass the
  // same check.
  for (const char* columna : {"jugador", "tipo", "heroe", "spot:pct", "st:nada"}) {
    casos.emplace_back("busqueda de jugadores no valida", con_condicion(columna));
    casos.emplace_back("busqueda de jugadores no valida", con_condicion("manos", columna));
  }
  casos.emplace_back("busqueda de jugadores no valida",
                     con_condicion("manos", std::nullopt, std::numeric_limits<double>::infinity()));
  casos.emplace_back("busqueda de jugadores no valida",
                     con_condicion("manos", std::nullopt, std::numeric_limits<double>::quiet_NaN()));
  b = {};
  // The sort column follows the same rule as conditions: without a spot there is no spot column.
  b.orden = "spot:op";
  casos.emplace_back("busqueda de jugadores no valida", b);
  b.orden = "heroe";
  casos.emplace_back("busqueda de jugadores no valida", b);
  for (const auto& [mensaje, busqueda] : casos) {
    SCOPED_TRACE(mensaje);
    auto r = consultar_jugadores(con(), busqueda);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "filtro: " + mensaje);
  }
  BusquedaJugadores largo;
  largo.orden = "manos";
  largo.texto = "";
  // This letter takes two bytes in UTF-8, so the text is 200 bytes but 100 characters long; it
  // passes because the limit counts characters.
  for (int i = 0; i < 100; ++i) largo.texto += "é";
  EXPECT_TRUE(consultar_jugadores(con(), largo).ok());
}

// 17 significant digits are enough to tell any two different doubles apart, so equal texts mean
// equal values. An absent value gets its own word so that it cannot pass for 0.
std::string real(std::optional<double> v) {
  if (!v) return "null";
  char texto[32];
  std::snprintf(texto, sizeof texto, "%.17g", *v);
  return texto;
}

// Every figure of a result as text, doubles to the last bit.
std::string texto_resultado(const ResultadoBusqueda& r) {
  std::string t = std::to_string(r.total) + "\n";
  for (const FilaJugador& f : r.filas) {
    t += f.jugador + " " + (f.heroe ? "h" : "-") + " " + std::to_string(f.manos) + " " +
         std::to_string(f.torneos) + " " + real(f.neto_bb) + " " + real(f.neto_ev_bb) + " " + real(f.bb100) +
         " " + real(f.bb100_ev) + " " + std::to_string(f.manos_contigo) + " " + real(f.ganado_heroe) + " " +
         f.tipo + " " + f.marcador.value_or("-");
    for (const auto& e : f.estadisticas) t += " " + real(e);
    for (const auto& p : f.posiciones)
      t += " " + p.posicion + ":" + std::to_string(p.manos) + ":" + real(p.bb100) + ":" + real(p.bb100_ev);
    if (f.spot) {
      t += " spot " + std::to_string(f.spot->oportunidades) + " " + std::to_string(f.spot->veces) + " " +
           real(f.spot->porcentaje) + " " + real(f.spot->ev_bb) + " " + real(f.spot->ev_por_mano) + " " +
           real(f.spot->beneficio);
    }
    t += "\n";
  }
  return t;
}

// Searches of one scope after another reuse the kept rows; each must answer as the same search on a
// database that has kept nothing, and a change of the data must be seen by the next search.
TEST_F(BusquedaJugadoresPrueba, LasFilasGuardadasRespondenComoUnaLecturaNueva) {
  // The order of the list matters. The first nine searches differ only in sort, page, bounds, type
  // or name fragment, so they share one key and can reuse the same rows. Of the later ones, all
  // but the second pfr search move to another scope.
  std::vector<BusquedaJugadores> busquedas;
  const auto con_cambio = [&](auto cambio) {
    BusquedaJugadores b = todos();
    cambio(b);
    busquedas.push_back(b);
  };
  con_cambio([](BusquedaJugadores&) {});
  con_cambio([](BusquedaJugadores& b) { b.orden = "manos", b.descendente = true; });
  con_cambio([](BusquedaJugadores& b) { b.orden = "ganado_heroe", b.limite = 2, b.desplazamiento = 1; });
  con_cambio([](BusquedaJugadores& b) { b.manos_min = 3; });
  con_cambio([](BusquedaJugadores& b) {
    b.condiciones.push_back({"st:vpip", 10.0, std::nullopt, std::nullopt, OperacionColumnas::resta});
  });
  con_cambio([](BusquedaJugadores& b) { b.tipo = "nuevo"; });
  con_cambio([](BusquedaJugadores& b) { b.texto = "an"; });
  con_cambio([](BusquedaJugadores& b) { b.texto = " an "; });
  con_cambio([](BusquedaJugadores& b) { b.texto = "a"; });
  con_cambio([](BusquedaJugadores& b) { b.modo = 0; });
  con_cambio([](BusquedaJugadores& b) { b.modo = 1; });
  con_cambio([](BusquedaJugadores& b) { b.salas = {"pokerstars"}; });
  con_cambio([](BusquedaJugadores& b) { b.salas = {"winamax"}; });
  con_cambio([](BusquedaJugadores& b) { b.excluir_heroes = true; });
  con_cambio([](BusquedaJugadores& b) { b.con_notas = true; });
  con_cambio([](BusquedaJugadores& b) { b.spot = "vpip", b.orden = "spot:ev"; });
  // Comes right after the vpip search, whose kept rows have the same columns but another spot's
  // figures; the key has to tell them apart.
  con_cambio([](BusquedaJugadores& b) { b.spot = "pfr", b.orden = "spot:ev"; });
  con_cambio([](BusquedaJugadores& b) { b.spot = "pfr", b.orden = "manos"; });
  con_cambio([](BusquedaJugadores& b) { b.desplazamiento = 400; });

  // The same note goes into both databases, so that they hold equal data and the search for
  // players with notes has someone to find.
  ejecutar(con(), "INSERT INTO notas (jugador, texto, creada, cambiada) VALUES ('Ana', 'agresiva', 0, 0)");
  auto nueva = prueba::estado_consultas();
  auto bd_nueva = nueva->conexion_bd.bloquear();
  ejecutar((*bd_nueva)->conexion,
           "INSERT INTO notas (jugador, texto, creada, cambiada) VALUES ('Ana', 'agresiva', 0, 0)");
  // The second round repeats every search after the data change made at the end of the first, so
  // rows kept from before it would show up as old figures.
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    for (std::size_t i = 0; i < busquedas.size(); ++i) {
      SCOPED_TRACE(std::to_string(vuelta) + " " + std::to_string(i));
      auto esperado = consultar_jugadores((*bd_nueva)->conexion, busquedas[i]);
      ASSERT_TRUE(esperado.ok()) << esperado.error();
      // Nothing kept on the other side: every read there starts afresh.
      ASSERT_TRUE((*bd_nueva)->conexion.ejecutar("DROP TABLE IF EXISTS temp.busqueda_d").ok());
      // Keeping the rows is no change of the data: other kept answers stay valid.
      const std::uint64_t cambios = con().cambios();
      const std::string guardado = texto_resultado(buscar(busquedas[i]));
      EXPECT_EQ(con().cambios(), cambios);
      EXPECT_EQ(guardado, texto_resultado(*esperado));
      // Asked once more when the rows of this very scope have just been kept: reading them back
      // must give the same answer as making them.
      EXPECT_EQ(texto_resultado(buscar(busquedas[i])), guardado);
    }
    // The data change on both sides, the summary with the seats; the kept rows must not outlive it.
    const std::string cambio = "UPDATE hand_players SET neto_bb = neto_bb + 7 WHERE jugador = 'Ana'";
    for (Conexion* c : {&con(), &(*bd_nueva)->conexion}) {
      // A search with a spot reads the seats and one without reads the summary, so a change to the
      // seats alone would leave the second kind with the old figures.
      ejecutar(*c, cambio);
      ASSERT_TRUE(rehacer_resumen(*c).ok());
    }
  }
}

// The per-player rows as one statement computes them without shortcuts: tournaments counted in the wide
// aggregation over every hand joined to its hand, and what each player won from the heroes only for
// names of b. `de_manos` and `alcance` are the conditions on hands and the scope, values written in.
std::string d_sin_atajos(const Estadistica* spot, const std::string& de_manos, const std::string& alcance) {
  std::string b = lista_busqueda_b(spot);
  const std::string manos = "count(*) AS manos, ";
  // The text searched for must appear word for word in lista_busqueda_b. If it did not, npos plus
  // the length would wrap round to a small position and the column would land in the wrong place,
  // so a change of wording there has to be repeated here.
  b.insert(b.find(manos) + manos.size(), "count(DISTINCT h.id_torneo) AS torneos, ");
  std::string d = columnas_busqueda_d(spot);
  const std::string torneos = "coalesce(tor.torneos, 0) AS torneos, ";
  // In this statement torneos already arrives through b.*, and there is no tor to read it from, so
  // the search's own expression for it has to go.
  d.erase(d.find(torneos), torneos.size());
  return "WITH b AS (SELECT " + b + " FROM hand_players p JOIN hands h USING (hand_key) WHERE " + de_manos +
         " GROUP BY p.jugador), "
         "t AS (SELECT hand_key, sum(ganado) AS total FROM hand_players GROUP BY hand_key HAVING sum(ganado) "
         "> "
         "0), "
         "gh AS (SELECT p.jugador, count(*) AS manos_contigo, "
         "sum(CASE WHEN x.neto < 0 AND p.ganado > 0 THEN -x.neto::DOUBLE * p.ganado / t.total "
         "WHEN p.neto < 0 AND x.ganado > 0 THEN p.neto::DOUBLE * x.ganado / t.total "
         "ELSE 0 END / h.bb) AS ganado_heroe "
         "FROM hand_players p "
         "JOIN hand_players x ON x.hand_key = p.hand_key AND x.es_heroe AND x.jugador <> p.jugador "
         "JOIN hands h ON h.hand_key = p.hand_key "
         "LEFT JOIN t ON t.hand_key = p.hand_key "
         "WHERE NOT p.es_heroe AND " +
         alcance + " AND p.jugador IN (SELECT jugador FROM b) GROUP BY p.jugador), d AS (SELECT b.*, " + d +
         " FROM b LEFT JOIN gh USING (jugador) LEFT JOIN (" + std::string(SQL_CLASIFICACION) +
         ") tp USING (jugador)) SELECT * FROM d";
}

// Every column of d by name, the ones only sorted or filtered on included, players by name.
std::string columnas_d(const Estadistica* spot) {
  std::string columnas = lista_busqueda_final(spot) + ", dif_ev, vpip_pfr";
  for (int i = 0; i < 9; ++i) columnas += ", pn_" + std::to_string(i) + ", pne_" + std::to_string(i);
  // Ends at FROM so that the caller can add either the kept table or the whole comparison
  // statement in brackets.
  return "SELECT " + columnas + " FROM ";
}

// Rows as prueba::filas writes them, equal field by field but for the last bits of a real: the summary sums
// big blinds per room and game mode first, and a sum taken in another order may round differently.
void expect_filas_cercanas(const std::vector<std::string>& obtenidas,
                           const std::vector<std::string>& esperadas) {
  ASSERT_EQ(obtenidas.size(), esperadas.size());
  for (std::size_t f = 0; f < esperadas.size(); ++f) {
    const std::vector<std::string> a = prueba::campos(obtenidas[f]);
    const std::vector<std::string> e = prueba::campos(esperadas[f]);
    ASSERT_EQ(a.size(), e.size()) << esperadas[f];
    for (std::size_t c = 0; c < e.size(); ++c) {
      // Equal text settles names, flags, nulls and most numbers; only what differs goes on to the
      // numeric comparison.
      if (a[c] == e[c]) continue;
      char* fin_a = nullptr;
      char* fin_e = nullptr;
      const double x = std::strtod(a[c].c_str(), &fin_a);
      const double y = std::strtod(e[c].c_str(), &fin_e);
      // Both texts must have been read to their end as numbers, or two different names would both
      // read as 0 and pass. The margin is relative above 1 and fixed below it: 2000 allows a
      // difference of 2e-9, 0.5 allows 1e-12.
      EXPECT_TRUE(*fin_a == '\0' && *fin_e == '\0' && std::abs(x - y) <= 1e-12 * std::max(1.0, std::abs(y)))
          << e[0] << ", column " << c << ": " << a[c] << " against " << e[c];
    }
  }
}

// The kept rows of each scope are those of the statement without shortcuts, every real to its last bits
// (see expect_filas_cercanas). A name fragment is no part of the scope: the rows kept are every name's,
// and the fragment picks among them.
TEST_F(BusquedaJugadoresPrueba, LasFilasDeCadaAlcanceSonLasDeLaConsultaSinAtajos) {
  ejecutar(con(), "INSERT INTO notas (jugador, texto, creada, cambiada) VALUES ('Beto', 'x', 0, 0)");
  // `de_manos` picks the seats that make up each player's own figures, while `alcance` picks the
  // hands shared with a hero. Conditions on names therefore go only in the first, and those on
  // room or game mode in both.
  struct Caso {
    const char* nombre;
    void (*cambio)(BusquedaJugadores&);
    const char* de_manos;
    const char* alcance;
  };
  const Caso casos[] = {
      {"todo", [](BusquedaJugadores&) {}, "TRUE", "TRUE"},
      {"texto", [](BusquedaJugadores& b) { b.texto = " an "; }, "TRUE", "TRUE"},
      {"sin heroes", [](BusquedaJugadores& b) { b.excluir_heroes = true; },
       "p.jugador NOT IN (SELECT jugador FROM hand_players WHERE es_heroe)", "TRUE"},
      {"con notas", [](BusquedaJugadores& b) { b.con_notas = true; },
       "p.jugador IN (SELECT jugador FROM notas)", "TRUE"},
      {"cash", [](BusquedaJugadores& b) { b.modo = 0; }, "h.tipo_juego = 'cash'", "h.tipo_juego = 'cash'"},
      {"torneo", [](BusquedaJugadores& b) { b.modo = 1; }, "h.tipo_juego = 'torneo'",
       "h.tipo_juego = 'torneo'"},
      {"sala y texto",
       [](BusquedaJugadores& b) {
         b.salas = {"pokerstars"};
         b.texto = "a";
       },
       "h.sala IN ('pokerstars')", "h.sala IN ('pokerstars')"},
      {"spot", [](BusquedaJugadores& b) { b.spot = "vpip"; }, "TRUE", "TRUE"},
      {"spot y torneo",
       [](BusquedaJugadores& b) {
         // With a game mode the spot's figures are read from seats joined to their hands; the vpip
         // case above, with neither room nor mode, reads the seats alone. The two cases cover both
         // forms.
         b.spot = "cbet_f";
         b.modo = 1;
       },
       "h.tipo_juego = 'torneo'", "h.tipo_juego = 'torneo'"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    BusquedaJugadores b = todos();
    c.cambio(b);
    // Run for what it leaves behind: the rows in temp.busqueda_d that are compared below.
    buscar(b);
    const Estadistica* spot = b.spot ? buscar_estadistica(*b.spot) : nullptr;
    const auto esperadas = prueba::filas(
        con(), columnas_d(spot) + "(" + d_sin_atajos(spot, c.de_manos, c.alcance) + ") ORDER BY jugador");
    // Two empty lists would count as equal and prove nothing.
    EXPECT_FALSE(esperadas.empty());
    expect_filas_cercanas(prueba::filas(con(), columnas_d(spot) + "temp.busqueda_d ORDER BY jugador"),
                          esperadas);
  }
}

// A search with a name fragment answers the rows of the search without it whose names hold the fragment in
// any case, in the same order and with the same figures and total; also typed before the list was kept, and
// with rooms, minimums and a type that narrow both alike.
TEST_F(BusquedaJugadoresPrueba, UnFragmentoDaLasFilasDeLaListaConEseNombre) {
  struct Caso {
    const char* nombre;
    void (*cambio)(BusquedaJugadores&);
  };
  const Caso casos[] = {
      {"todos", [](BusquedaJugadores&) {}},
      {"por manos", [](BusquedaJugadores& b) { b.orden = "manos", b.descendente = true; }},
      {"sala y minimo",
       [](BusquedaJugadores& b) {
         b.salas = {"pokerstars"};
         b.manos_min = 2;
       }},
      {"nuevos con spot",
       [](BusquedaJugadores& b) {
         b.tipo = "nuevo";
         b.spot = "vpip";
       }},
  };
  // Works byte by byte, which is enough for the plain letters of the fragments tried here. The
  // cast is needed because tolower is undefined for negative char values.
  const auto minusculas = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  for (const Caso& c : casos) {
    for (const char* fragmento : {"A", " an ", "i", "zz", "ANA"}) {
      SCOPED_TRACE(std::string(c.nombre) + " «" + fragmento + "»");
      BusquedaJugadores con_texto = todos();
      c.cambio(con_texto);
      con_texto.texto = fragmento;
      // First with the fragment, on a connection that keeps no rows yet.
      ASSERT_TRUE(con().ejecutar("DROP TABLE IF EXISTS temp.busqueda_d").ok());
      const ResultadoBusqueda hallada = buscar(con_texto);
      BusquedaJugadores sin_texto = con_texto;
      sin_texto.texto = "";
      // Shares its key with the search just made, because the fragment is not part of it. Had that
      // search kept only the matching names, this list would come back short.
      const ResultadoBusqueda lista = buscar(sin_texto);
      std::string buscado = minusculas(fragmento);
      // Trims as the search does. A fragment of spaces alone cannot be added to the list above:
      // find_first_not_of would return npos and substr would throw.
      buscado = buscado.substr(buscado.find_first_not_of(' '));
      buscado = buscado.substr(0, buscado.find_last_not_of(' ') + 1);
      ResultadoBusqueda esperada;
      for (const FilaJugador& f : lista.filas) {
        if (minusculas(f.jugador).find(buscado) != std::string::npos) esperada.filas.push_back(f);
      }
      // The total counts players before paging, and the page of 500 is taken to hold the whole
      // list, so the number of matches is also the expected total.
      esperada.total = static_cast<std::int64_t>(esperada.filas.size());
      EXPECT_EQ(texto_resultado(hallada), texto_resultado(esperada));
      // The same fragment again, now answered from the rows that are already kept.
      EXPECT_EQ(texto_resultado(buscar(con_texto)), texto_resultado(esperada));
    }
  }
}

// A loss and a rival's winnings of 5 * 10^9 hundredths: their product is beyond 64 bits.
TEST_F(BusquedaJugadoresPrueba, UnaManoEnormeNoDesbordaLoGanadoAlHeroe) {
  // The loss and the winnings below multiply to 2.5 * 10^19, while a BIGINT ends near 9.2 * 10^18;
  // in whole numbers the statement would fail instead of returning a figure.
  ejecutar(con(), "UPDATE hand_players SET neto = -5000000000 WHERE jugador = 'Heroe' AND hand_key = '" +
                      std::string(prueba::kManoAllIn) + "'");
  ejecutar(con(), "UPDATE hand_players SET ganado = 5000000000 WHERE jugador = 'Ana' AND hand_key = '" +
                      std::string(prueba::kManoAllIn) + "'");
  // Seats are never changed in place: the summary of these edited ones is made again, as a migration does.
  ASSERT_TRUE(rehacer_resumen(con()).ok());
  const ResultadoBusqueda r = buscar(todos());
  const auto ganado = ganado_de_heroes(con(), "TRUE");
  for (const auto& f : r.filas) {
    if (f.jugador != "Ana") continue;
    // The amount is in the tens of thousands of big blinds or more, so the margin is wider than
    // the 1e-9 used for ordinary hands.
    EXPECT_NEAR(f.ganado_heroe, ganado.at("Ana").second, 1e-6);
    // The expected figure comes from the same rows, so a floor is set apart to show that the huge
    // hand really entered the sum.
    EXPECT_GT(f.ganado_heroe, 90000);
  }
}

}  // namespace
}  // namespace talvex
