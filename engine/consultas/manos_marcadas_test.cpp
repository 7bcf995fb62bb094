/*
 * Checks the CSV export, from the escaping of one field up to a whole file compared byte for byte.
 * The fixture imports the sample hands into an in-memory database and holds its lock for the
 * length of each test. Tests that need particular rows copy one known hand under a player name of
 * their own, so a filter on that name selects just those copies. Formatting, order, time zone, an
 * empty selection, the row limit and a failing query are covered.
 */
#include "engine/consultas/manos_marcadas.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/consultas/prueba_consultas.h"

namespace talvex {
namespace {

using prueba::ejecutar;
using prueba::kManoSubidas;

// Written out by hand instead of taken from the column table, so a renamed or moved column makes
// the comparison fail.
constexpr std::string_view kCabecera =
    "\xEF\xBB\xBF"
    "fecha_utc,sala,mano,mesa,sb,bb,ante,jugador,posicion,cartas,board,linea,neto_bb,ev_bb,marcas,nota\n";

FiltroManos de_jugador(std::string jugador) {
  FiltroManos f;
  f.jugador = std::move(jugador);
  return f;
}

TEST(EscaparCsv, DefusesFormulasAndQuotesWhatBreaksARow) {
  struct Caso {
    std::string campo;
    std::string esperado;
  };
  // The carriage return case meets both rules, the apostrophe and then the quotes, while a tab
  // inside a field meets neither. The last two cases begin with multi-byte characters, which do
  // not count as triggers even when a sign follows.
  const Caso casos[] = {
      {"", ""},
      {"Heroe", "Heroe"},
      {"-x", "'-x"},
      {"+1", "'+1"},
      {"=SUM(A1)", "'=SUM(A1)"},
      {"@x", "'@x"},
      {"\tx", "'\tx"},
      {"\rx", "\"'\rx\""},
      {"a,b", "\"a,b\""},
      {"a;b", "\"a;b\""},
      {"=a,b", "\"'=a,b\""},
      {"a\"b", "\"a\"\"b\""},
      {"l1\nl2", "\"l1\nl2\""},
      {"l1\r\nl2", "\"l1\r\nl2\""},
      {" =x", " =x"},
      {"x-y", "x-y"},
      {"it's", "it's"},
      {"a\tb", "a\tb"},
      {"ñ=1", "ñ=1"},
      {"\xC2\xA0-x", "\xC2\xA0-x"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campo);
    EXPECT_EQ(escapar_csv(c.campo), c.esperado);
  }
}

class ManosMarcadas : public ::testing::Test {
 protected:
  Conexion& con() { return (*bd_)->conexion; }

  // A copy of the hero's row of the heads-up cash hand as hand `clave` of player `jugador`, with the
  // hand's and the row's columns changed as given ("col = expr" lists).
  void copiar_mano(const std::string& clave, const std::string& jugador, const std::string& mano,
                   const std::string& fila) {
    // REPLACE swaps the listed columns and keeps all others in table order, so the INSERT still
    // matches the table without naming its columns.
    ejecutar(con(), "INSERT INTO hands SELECT * REPLACE ('" + clave + "' AS hand_key, " + mano +
                        ") FROM hands WHERE hand_key = '" + kManoSubidas + "'");
    ejecutar(con(), "INSERT INTO hand_players SELECT * REPLACE ('" + clave + "' AS hand_key, '" + jugador +
                        "' AS jugador, " + fila + ") FROM hand_players WHERE hand_key = '" + kManoSubidas +
                        "' AND jugador = 'Heroe'");
  }

  std::string csv(const std::string& jugador) {
    auto texto = csv_manos_marcadas(con(), de_jugador(jugador));
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value; a failure gives an empty string.
    EXPECT_TRUE(texto.ok()) << texto.error();
    return texto.ok() ? *texto : std::string();
  }

  std::unique_ptr<Estado> estado_ = prueba::estado_consultas();
  // Declared after estado_ so that it is destroyed first: the lock is released while the state
  // that owns the mutex still exists.
  std::optional<MutexEnvenenable<ConexionBd>::Guardia> bd_ = estado_->conexion_bd.bloquear();
};

TEST_F(ManosMarcadas, WritesTheRowsOfTheFilterNewestFirst) {
  // The newer hand: 1700000000 is 22:13:20 UTC, 12345 hundredths become 123.45, and -0.333 is
  // rounded to -0.33.
  copiar_mano(
      "pokerstars:900000002", "-x",
      "'900000002' AS id_mano, 1700000000 AS inicio_utc, 'a\"b' AS mesa, 50 AS sb, 12345 AS bb, 0 AS ante, "
      "'AhKd2c' AS board",
      "'BTN' AS posicion, 'AsAc' AS cartas, 'R;C' AS linea, -0.333 AS neto_bb, 1.5 AS neto_ev_bb");
  // Starts 10,000 seconds earlier, at 19:26:40, so it comes second. The NULLs, NaN and -Infinity
  // must all turn into empty fields, and -5 hundredths into -0.05.
  copiar_mano("pokerstars:900000001", "-x",
              "'900000001' AS id_mano, 1699990000 AS inicio_utc, 'Mesa, 1' AS mesa, 100 AS sb, 200 AS bb, "
              "-5 AS ante, '' AS board",
              "NULL AS posicion, NULL AS cartas, '@x' AS linea, 'NaN'::DOUBLE AS neto_bb, "
              "'-Infinity'::DOUBLE AS neto_ev_bb");
  // Mark 7 goes in before mark 3, so the expected "a | b" shows that the names are ordered by id
  // and not by insertion.
  ejecutar(con(),
           "INSERT INTO etiquetas (id, nombre, color) VALUES (7, 'b', '#000'), (3, 'a', '#fff');"
           "INSERT INTO manos_etiquetas VALUES ('pokerstars:900000002', 7), ('pokerstars:900000002', 3);"
           "INSERT INTO notas_mano VALUES ('pokerstars:900000002', 'línea 1' || chr(13) || chr(10) || 'línea "
           "2', 0)");

  const std::string esperado =
      std::string(kCabecera) +
      "2023-11-14 "
      "22:13:20,pokerstars,900000002,\"a\"\"b\",0.5,123.45,0,'-x,BTN,AsAc,AhKd2c,\"R;C\",-0.33,1.50,"
      "a | b,\"línea 1\r\nlínea 2\"\n"
      "2023-11-14 19:26:40,pokerstars,900000001,\"Mesa, 1\",1,2,-0.05,'-x,,,,'@x,,,,\n";
  EXPECT_EQ(csv("-x"), esperado);

  // Column 1 follows the connection's time zone: Madrid is an hour ahead in November.
  ejecutar(con(), "SET TimeZone = 'Europe/Madrid'");
  const std::string madrid = csv("-x");
  // The leading line break ties the date to the start of a row.
  EXPECT_NE(madrid.find("\n2023-11-14 23:13:20,pokerstars,900000002,"), std::string::npos) << madrid;
  EXPECT_NE(madrid.find("\n2023-11-14 20:26:40,pokerstars,900000001,"), std::string::npos) << madrid;
}

TEST_F(ManosMarcadas, NoRowsGiveTheMarkAndTheHeader) { EXPECT_EQ(csv("nadie"), kCabecera); }

// Row n starts at n // 2: 50000 stands alone at 25000, 49999 and 49998 share 24999, and 1 and 0
// share 0. The higher key comes first in a tie, so 000000 is the row dropped. Zero padding makes
// the text order of the keys equal to their numeric order.
TEST_F(ManosMarcadas, KeepsTheFiftyThousandLatestRowsTiesByHandKey) {
  // 50,001 hands, two at each start time: the oldest one is the one left out.
  ejecutar(con(),
           "INSERT INTO hands SELECT x.* REPLACE ('pokerstars:8' || lpad(t.n::VARCHAR, 6, '0') AS hand_key, "
           "lpad(t.n::VARCHAR, 6, '0') AS id_mano, t.n // 2 AS inicio_utc) FROM hands x, range(50001) t(n) "
           "WHERE hand_key = '" +
               std::string(kManoSubidas) + "'");
  ejecutar(con(),
           "INSERT INTO hand_players SELECT x.* REPLACE ('pokerstars:8' || lpad(t.n::VARCHAR, 6, '0') AS "
           "hand_key, "
           "'lim' AS jugador) FROM hand_players x, range(50001) t(n) WHERE hand_key = '" +
               std::string(kManoSubidas) + "' AND jugador = 'Heroe'");
  std::istringstream texto(csv("lim"));
  std::vector<std::string> manos;
  for (std::string linea; std::getline(texto, linea);) {
    // Cuts out the third field, the hand id, by plain commas; this works because the date and room
    // before it contain none.
    const auto primera = linea.find(',');
    const auto segunda = linea.find(',', primera + 1);
    manos.push_back(linea.substr(segunda + 1, linea.find(',', segunda + 1) - segunda - 1));
  }
  // The header line plus 50,000 rows.
  ASSERT_EQ(manos.size(), 50'001u);
  EXPECT_EQ(manos[1], "050000");
  EXPECT_EQ(manos[2], "049999");
  EXPECT_EQ(manos[3], "049998");
  EXPECT_EQ(manos.back(), "000001");
}

TEST_F(ManosMarcadas, AQueryThatFailsIsTheDatabaseError) {
  // The note column reads this table, so the query can no longer run.
  ejecutar(con(), "DROP TABLE notas_mano");
  auto texto = csv_manos_marcadas(con(), de_jugador("Heroe"));
  ASSERT_FALSE(texto.ok());
  EXPECT_TRUE(texto.error().starts_with("base de datos: ")) << texto.error();
  EXPECT_NE(texto.error().find("notas_mano"), std::string::npos) << texto.error();
}

}  // namespace
}  // namespace talvex
