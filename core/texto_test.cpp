#include "core/texto.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talvex {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> textos(const std::optional<std::vector<Carta>>& cartas) {
  std::vector<std::string> salida;
  for (const Carta& c : *cartas) salida.push_back(texto_carta(c));
  return salida;
}

TEST(LeerCarta, RangoLuegoPalo) {
  EXPECT_EQ(leer_carta("Ts"), (Carta{3, 10}));
  EXPECT_EQ(leer_carta("Ah"), (Carta{2, 14}));
  EXPECT_EQ(leer_carta("2c"), (Carta{0, 2}));
  EXPECT_EQ(leer_carta("9d"), (Carta{1, 9}));
  for (std::string_view mala : {"1s", "0s", "Ahh", "AS", "ah", "10h", "?", "", "A", "Ax", "sA"}) {
    EXPECT_FALSE(leer_carta(mala).conocida()) << mala;
  }
}

TEST(LeerCartaIpoker, PaloLuegoRango) {
  EXPECT_EQ(leer_carta_ipoker("S10"), (Carta{3, 10}));
  EXPECT_EQ(leer_carta_ipoker("HA"), (Carta{2, 14}));
  EXPECT_EQ(leer_carta_ipoker("C2"), (Carta{0, 2}));
  EXPECT_EQ(leer_carta_ipoker("DT"), (Carta{1, 10}));
  for (std::string_view mala : {"S1", "s10", "SX", "10S", "S", "", "H100", "HAA", "X"}) {
    EXPECT_FALSE(leer_carta_ipoker(mala).conocida()) << mala;
  }
}

TEST(LeerCartas, GruposEntreCorchetes) {
  struct Caso {
    std::string texto;
    std::optional<std::vector<std::string>> cartas;
  };
  const Caso casos[] = {
      {"  [Ah Kd]  ", {{"Ah", "Kd"}}},
      {"[Ah  Kd]", {{"Ah", "Kd"}}},
      {"[ Ah\tKd ]", {{"Ah", "Kd"}}},
      {"[Ah\u00a0Kd]", {{"Ah", "Kd"}}},  // no-break space
      {"\u3000[Ah]\u2003", {{"Ah"}}},
      {"[Ah Ah]", {{"Ah", "Ah"}}},
      {"[]", {{}}},
      {"[  ]", {{}}},
      {"[Ah Kx]", std::nullopt},
      {"Ah Kd", std::nullopt},
      {"[Ah Kd", std::nullopt},
      {"[", std::nullopt},
      {"]", std::nullopt},
      {"", std::nullopt},
      {"[X]", std::nullopt},
  };
  for (const auto& caso : casos) {
    auto r = leer_cartas(caso.texto);
    ASSERT_EQ(r.has_value(), caso.cartas.has_value()) << caso.texto;
    if (r) {
      EXPECT_EQ(textos(r), *caso.cartas) << caso.texto;
    }
  }
}

TEST(LeerCartasIpoker, XEsUnaCartaNoMostrada) {
  auto ocultas = leer_cartas_ipoker("[X X]");
  ASSERT_TRUE(ocultas);
  EXPECT_THAT(*ocultas, ElementsAre(kCartaDesconocida, kCartaDesconocida));
  auto mezcla = leer_cartas_ipoker("[SA X]");
  ASSERT_TRUE(mezcla);
  EXPECT_THAT(*mezcla, ElementsAre(Carta{3, 14}, kCartaDesconocida));
  EXPECT_EQ(textos(leer_cartas_ipoker(" [H10 C2] ")), (std::vector<std::string>{"Th", "2c"}));
  EXPECT_FALSE(leer_cartas_ipoker("[SA x]"));
  EXPECT_FALSE(leer_cartas_ipoker("[Ah]"));
  EXPECT_FALSE(leer_cartas_ipoker("SA X"));
}

TEST(LeerImporte, DineroYFichas) {
  struct Caso {
    std::string texto;
    std::optional<std::int64_t> valor;
  };
  const Caso casos[] = {
      {"$1,234.56", 123456},
      {"€0.02", 2},
      {"1500", 150000},
      {"1,500", 150000},
      {"5.", 500},
      {".5", 50},
      {"€1.5", 150},
      {"+3", 300},
      {" $0.25 ", 25},
      {"£7.00", 700},
      {"Rs. 10", 1000},  // rupees
      {"Rs.\u00a01,000.50", 100050},
      {"Rs.5", 500},
      {"Rs.", std::nullopt},
      {"10 Rs.", std::nullopt},
      {"rs. 10", std::nullopt},
      {"10 EUR", std::nullopt},
      {"", std::nullopt},
      {"$", std::nullopt},
      {".", std::nullopt},
      {"1.2.3", std::nullopt},
      {"92233720368547758.07", INT64_MAX},
      {"92233720368547758.08", std::nullopt},
      {"92233720368547759", std::nullopt},
      {"99999999999999999999999999", std::nullopt},
  };
  for (const auto& caso : casos) EXPECT_EQ(leer_importe(caso.texto), caso.valor) << caso.texto;
}

// A sign that makes an amount negative, in whichever form a client or an editor writes it, makes it no
// amount: dropping the sign would read the opposite value. '+' and the currency signs stay ignored.
TEST(LeerImporte, SignosDeNegativo) {
  struct Caso {
    std::string texto;
    std::optional<std::int64_t> valor;
  };
  const Caso casos[] = {
      {"-$3.40", std::nullopt},
      {"$-0.54", std::nullopt},
      {"-$2.70 ", std::nullopt},
      {"1500-", std::nullopt},
      {"(-5)", std::nullopt},
      {"(100)\u20ac", std::nullopt},            // accounting's parentheses
      {"\uff08100\uff09\u20ac", std::nullopt},  // fullwidth parentheses
      {"\u20135\u20ac", std::nullopt},          // en dash
      {"\u20145", std::nullopt},                // em dash
      {"\u20105", std::nullopt},                // hyphen
      {"\u22125", std::nullopt},                // minus sign
      {"\uff0d100\u20ac", std::nullopt},        // fullwidth hyphen-minus
      {"\ufe631", std::nullopt},                // small hyphen-minus
      {"+$3.40", 340},
      {"5\u20ac", 500},
      {"\u00a5\u00a01,000", 100000},  // yen sign and a no-break space
      {"\u20b9\u202f2.50", 250},      // rupee sign and a narrow no-break space
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.texto);
    EXPECT_EQ(leer_importe(caso.texto), caso.valor);
  }
}

TEST(LeerImporteEnMiles, ValorYMargenDelRedondeo) {
  struct Caso {
    std::string texto;
    std::optional<std::int64_t> valor;
    std::int64_t margen = 0;
  };
  const Caso casos[] = {
      {"6.02k", 602000, 500},
      {"1k", 100000, 50000},
      {" 12.5k ", 1250000, 5000},
      {"6.005k", 600500, 50},
      {"0.00001k", 1, 0},
      {"0k", 0, 50000},
      {"6.000001k", std::nullopt},  // finer than a hundredth
      {"6.02", std::nullopt},
      {"6.02K", std::nullopt},
      {"k", std::nullopt},
      {".5k", std::nullopt},
      {"6.k", std::nullopt},
      {"6.0.2k", std::nullopt},
      {"6,02k", std::nullopt},
      {"+6k", std::nullopt},
      {"$6k", std::nullopt},
      {"6 k", std::nullopt},
      {"92233720368547.75807k", INT64_MAX, 0},
      {"92233720368547.75808k", std::nullopt},  // beyond 64 bits once in hundredths
      {"92233720368548k", std::nullopt},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.texto);
    const auto leido = leer_importe_en_miles(caso.texto);
    ASSERT_EQ(leido.has_value(), caso.valor.has_value());
    if (!leido) continue;
    EXPECT_EQ(leido->valor, *caso.valor);
    EXPECT_EQ(leido->margen, caso.margen);
  }
  // The amounts of every other reader keep refusing letters.
  EXPECT_EQ(leer_importe("6.02k"), std::nullopt);
}

TEST(LeerBuyin, SumaDePartesYGratuitos) {
  struct Caso {
    std::string texto;
    std::optional<std::int64_t> valor;
  };
  const Caso casos[] = {
      {"€4.60+€0.40 EUR", 500},
      {"$10+$1", 1100},
      {"$0.98+$0.02 USD", 100},
      {"Freeroll", 0},
      {"FREE", 0},
      {" gratuit ", 0},
      {"€2.70+€0.30 eur", std::nullopt},  // lower-case code is not cut
      {"$5+", std::nullopt},
      {"", std::nullopt},
      {"$1 USDT", std::nullopt},
      {"92233720368547758.07+0.01", std::nullopt},  // the sum leaves 64 bits
      {"92233720368547758.06+0.01", INT64_MAX},
  };
  for (const auto& caso : casos) EXPECT_EQ(leer_buyin(caso.texto), caso.valor) << caso.texto;
}

TEST(LeerFecha, FechasValidasYNoValidas) {
  struct Caso {
    std::string texto;
    std::optional<std::int64_t> valor;
  };
  const Caso casos[] = {
      {"1970/01/01 00:00:00", 0},
      {"2024/01/01 10:00:00", 1704103200},
      {"2024-01-01 10:00:00", 1704103200},
      {"2024/01-01 10:00:00", 1704103200},
      {" 2024/01/01   10:00:00 ", 1704103200},
      {"+2024/+1/+1 +10:+0:+0", 1704103200},
      {"2024/02/29 23:59:59", 1709251199},
      {"2000/02/29 00:00:00", 951782400},
      {"1969/12/31 23:59:59", -1},
      {"0001/01/01 00:00:00", -62135596800},
      {"2023/02/29 10:00:00", std::nullopt},
      {"1900/02/29 10:00:00", std::nullopt},
      {"2024/04/31 10:00:00", std::nullopt},
      {"2024/13/01 10:00:00", std::nullopt},
      {"2024/00/01 10:00:00", std::nullopt},
      {"2024/01/00 10:00:00", std::nullopt},
      {"2024/01/01 24:00:00", std::nullopt},
      {"2024/01/01 10:60:00", std::nullopt},
      {"2024/01/01 10:00:60", std::nullopt},
      {"2024/01/01 10:00:00 ET", std::nullopt},
      {"2024/01/01", std::nullopt},
      {"2024/01/01/01 10:00:00", std::nullopt},
      {"2024/01/01 10:00", std::nullopt},
      {"2024//01 10:00:00", std::nullopt},
      {"2024/01/01 -0:00:00", std::nullopt},
      // A two-digit year is refused, whichever end of the date it is taken from.
      {"03/04/13 20:00:00", std::nullopt},
      {"13/04/03 20:00:00", std::nullopt},
      {"+13/04/03 20:00:00", std::nullopt},
      {"013/04/03 20:00:00", std::nullopt},
      {"", std::nullopt},
      // Years that do not fit, or whose seconds do not fit, 64 bits.
      {"99999999999999999999/01/01 00:00:00", std::nullopt},
      {"9223372036854775807/01/01 00:00:00", std::nullopt},
      {"292277026596/12/04 15:30:07", INT64_MAX},
      {"292277026596/12/04 15:30:08", std::nullopt},
      {"292277026597/01/01 00:00:00", std::nullopt},
  };
  for (const auto& caso : casos) EXPECT_EQ(leer_fecha(caso.texto), caso.valor) << caso.texto;
}

TEST(LeerFechaDiaPrimero, FormasDeLosClientes) {
  struct Caso {
    std::string texto;
    std::optional<std::int64_t> valor;
  };
  const Caso casos[] = {
      {"01/02/2024 10:00", 1706781600},
      {"01/02/2024 10:00:00", 1706781600},
      {"01.02.2024 10:00:00", 1706781600},
      {"01-Feb-2024 10:00:00", 1706781600},
      {"1-feb-2024 10:00:00", 1706781600},
      {"29/02/2024 23:59:59", 1709251199},
      // Day first: the thirteenth month is not read as a day.
      {"02/13/2024 10:00:00", std::nullopt},
      {"29/02/2023 10:00:00", std::nullopt},
      {"01/02/2024 24:00", std::nullopt},
      {"01-Fbr-2024 10:00:00", std::nullopt},
      {"2024/02/01 10:00:00", std::nullopt},
      {"01/02/24 10:00:00", std::nullopt},
      {"01/02/2024 10:00:00 CET", std::nullopt},
      {"01/02/2024", std::nullopt},
  };
  for (const auto& caso : casos) EXPECT_EQ(leer_fecha_dia_primero(caso.texto), caso.valor) << caso.texto;
}

// Clients in every language: a comma or a dot before one or two final digits marks the decimals, before
// exactly three digits groups thousands; a mark anywhere else is no amount rather than a guess.
TEST(LeerImporte, MarcasDecimalesYDeMiles) {
  struct Caso {
    std::string texto;
    std::optional<std::int64_t> valor;
  };
  const Caso casos[] = {
      {"\u20ac0,50", 50},
      {"\u20ac1,80", 180},
      {"1,5", 150},
      {"0,05 \u20ac", 5},
      {",5", 50},
      {"1.500", 150000},
      {"1,500", 150000},
      {" 12.500 ", 1250000},
      {"2.000.000", 200000000},
      {"2.345", 234500},
      {"$1.500", 150000},
      {"1.234,56", 123456},
      {"1.000.000,5", 100000050},
      {"1 500,50 \u20ac", 150050},
      {"1,500.", 150000},
      {"1,5,0", std::nullopt},
      {"1,50.00,1", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1.500.00", std::nullopt},  // the same mark for thousands and decimals
      {"1,234,56", std::nullopt},
      {"1.500,000", std::nullopt},  // thousands grouped by two kinds of mark
      {"1,234.567", std::nullopt},
      {"0.500", std::nullopt},  // a first group of 0 groups nothing: three decimals
      {"1500.000", std::nullopt},
      {"2.3456", std::nullopt},
      {",500", std::nullopt},
      {"5,", std::nullopt},
      {",", std::nullopt},
      {"92.233.720.368.547.758,07", INT64_MAX},
      {"92.233.720.368.547.759", std::nullopt},
  };
  for (const auto& caso : casos) EXPECT_EQ(leer_importe(caso.texto), caso.valor) << caso.texto;
}

std::vector<std::vector<std::pair<std::uint64_t, std::string>>> lineas(
    std::string_view texto, bool (*empieza_bloque)(std::string_view) = nullptr) {
  std::vector<std::vector<std::pair<std::uint64_t, std::string>>> salida;
  for (const Bloque& bloque : partir_bloques(texto, empieza_bloque)) {
    auto& b = salida.emplace_back();
    for (const auto& linea : bloque) b.emplace_back(linea.numero, std::string(linea.texto));
  }
  return salida;
}

TEST(PartirBloques, LineasNumeradasSeparadasPorBlancos) {
  using L = std::vector<std::pair<std::uint64_t, std::string>>;
  EXPECT_THAT(lineas("a\n\nb"), ElementsAre(L{{1, "a"}}, L{{3, "b"}}));
  EXPECT_EQ(lineas("a\r\nb\r\n\r\nc\r\n"), lineas("a\nb\n\nc\n"));
  EXPECT_THAT(lineas("\xEF\xBB\xBF"
                     "a \nb\r\r\n \t\n\n\nc"),
              ElementsAre(L{{1, "a "}, {2, "b"}}, L{{6, "c"}}));
  EXPECT_THAT(lineas("x\n\u00a0\u2003\ny"), ElementsAre(L{{1, "x"}}, L{{3, "y"}}));
  EXPECT_TRUE(lineas("").empty());
  EXPECT_TRUE(lineas("\n \n\r\n\t\n").empty());
  EXPECT_TRUE(lineas("\xEF\xBB\xBF").empty());
  // A BOM is only dropped at the start of the file.
  EXPECT_THAT(lineas("a\n\xEF\xBB\xBF"), ElementsAre(L{{1, "a"}, {2, "\xEF\xBB\xBF"}}));
  // Old Mac line ends are not line ends: the file is one line.
  EXPECT_THAT(lineas("a\rb\r"), ElementsAre(L{{1, "a\rb"}}));
  // A line the reader knows as a hand's header starts a block without a blank line before it.
  auto cabecera = [](std::string_view linea) { return linea.starts_with("#"); };
  EXPECT_THAT(
      lineas("#1\na\n#2\n#3\nb\n\nc\n#4", cabecera),
      ElementsAre(L{{1, "#1"}, {2, "a"}}, L{{3, "#2"}}, L{{4, "#3"}, {5, "b"}}, L{{7, "c"}}, L{{8, "#4"}}));
}

// Files joined with cat, or hands appended after the padding a crash left: a header after NUL bytes or
// byte-order marks anywhere on its line starts a block as at the start of a line, and what comes before
// them ends the line before. Anything else keeps its bytes.
TEST(PartirBloques, UnaCabeceraTrasNulosOMarcasDeOrdenEmpiezaBloque) {
  using L = std::vector<std::pair<std::uint64_t, std::string>>;
  const auto cabecera = +[](std::string_view linea) { return linea.starts_with("H#"); };
  const std::string bom = "\xEF\xBB\xBF";
  const std::string nul(1, '\0');
  struct Caso {
    std::string texto;
    std::vector<L> bloques;
  };
  const Caso casos[] = {
      {"H#1\na\n\n" + bom + "H#2\nb", {L{{1, "H#1"}, {2, "a"}}, L{{4, "H#2"}, {5, "b"}}}},
      {"H#1\na\n" + bom + "H#2\nb", {L{{1, "H#1"}, {2, "a"}}, L{{3, "H#2"}, {4, "b"}}}},
      {"H#1\na" + bom + "H#2\nb", {L{{1, "H#1"}, {2, "a"}}, L{{2, "H#2"}, {3, "b"}}}},
      {"H#1\na " + nul + nul + bom + nul + "H#2\r\nb", {L{{1, "H#1"}, {2, "a "}}, L{{2, "H#2"}, {3, "b"}}}},
      {nul + bom + "H#1\na", {L{{1, "H#1"}, {2, "a"}}}},
      {"H#1" + bom + "H#2" + nul + "H#3", {L{{1, "H#1"}}, L{{1, "H#2"}}, L{{1, "H#3"}}}},
      // Not before a header: as written.
      {"H#1\n" + nul + "x" + bom + "y\n\xEF\xBC\xA1H#2",
       {L{{1, "H#1"}, {2, nul + "x" + bom + "y"}, {3, "\xEF\xBC\xA1H#2"}}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(lineas(c.texto, cabecera), c.bloques);
  }
  // Without a header to look for, nothing is cut.
  EXPECT_THAT(lineas("a\n" + nul + "H#2"), ElementsAre(L{{1, "a"}, {2, nul + "H#2"}}));
}

// The header test after a run of NUL bytes or marks reads only up to the next run: a line of many short
// runs is read in time linear in its length, and a header among them still starts its block.
TEST(PartirBloques, LaCabeceraTrasRellenoSeMiraSoloHastaElSiguiente) {
  static std::size_t leidos = 0;
  const auto cabecera = +[](std::string_view linea) {
    leidos += linea.size();
    return linea.starts_with("H#");
  };
  const std::string bom = "\xEF\xBB\xBF";
  const std::string nul(1, '\0');
  std::string linea;
  for (int i = 0; i < 4000; ++i) linea += (i % 2 == 0 ? nul : bom) + "H-x";
  const std::string texto = linea + nul + "H#1" + bom + "H-y" + nul + "H#2 z";
  leidos = 0;
  using L = std::vector<std::pair<std::uint64_t, std::string>>;
  EXPECT_THAT(lineas(texto, cabecera),
              ElementsAre(L{{1, linea}}, L{{1, "H#1" + bom + "H-y"}}, L{{1, "H#2 z"}}));
  EXPECT_LE(leidos, 3 * texto.size());
}

TEST(Recortar, EspaciosUnicodeEnLosExtremos) {
  EXPECT_EQ(recortar(" \t\u00a0a b\u3000\r\n"), "a b");
  EXPECT_EQ(recortar_final(" a \u2028"), " a");
  EXPECT_EQ(recortar_inicio("\u0085a "), "a ");
  EXPECT_EQ(recortar("\u200b"), "\u200b");  // zero-width space is not white space
  EXPECT_EQ(recortar("\xC2"), "\xC2");      // truncated sequences are left alone
  EXPECT_EQ(recortar("\xE3\x80"), "\xE3\x80");
  EXPECT_EQ(recortar("   "), "");
}

TEST(Partir, PrimeroUltimoYParentesis) {
  EXPECT_EQ(partir_en_primero("a - b - c", " - "), (Partes{"a", "b - c"}));
  EXPECT_EQ(partir_en_ultimo("a - b - c", " - "), (Partes{"a - b", "c"}));
  EXPECT_EQ(partir_en_primero("abc", " - "), std::nullopt);
  EXPECT_EQ(partir_en_ultimo("abc", " - "), std::nullopt);

  const std::string_view juego = "Hold'em No Limit ($0.01/$0.02 USD)";
  EXPECT_EQ(interior_parentesis(juego, juego.rfind('(')), "$0.01/$0.02 USD");
  EXPECT_EQ(interior_parentesis("x ()", 2), "");
  EXPECT_EQ(interior_parentesis("x (", 2), std::nullopt);
  EXPECT_EQ(interior_parentesis("x (a) b", 2), std::nullopt);
  EXPECT_EQ(interior_parentesis("x", 7), std::nullopt);
}

TEST(Consumir, PrefijoYFinalSoloCuandoEstan) {
  EXPECT_EQ(tras("Seat 3: Ann", "Seat "), "3: Ann");
  EXPECT_EQ(tras("Seat", "Seat "), std::nullopt);
  EXPECT_EQ(tras("abc", ""), "abc");
  EXPECT_EQ(sin_final("FLOP ***", " ***"), "FLOP");
  EXPECT_EQ(sin_final("***", " ***"), std::nullopt);
  EXPECT_EQ(sin_final(" ***", " ***"), "");

  std::string_view texto = "Zoom Hand #1 UTC";
  EXPECT_FALSE(quitar_prefijo(texto, "Hand "));
  EXPECT_TRUE(quitar_prefijo(texto, "Zoom "));
  EXPECT_FALSE(quitar_final(texto, " GMT"));
  EXPECT_TRUE(quitar_final(texto, " UTC"));
  EXPECT_EQ(texto, "Hand #1");
}

TEST(LeerNumeros, OchoBitsYNaturales) {
  EXPECT_EQ(leer_u8("0"), 0);
  EXPECT_EQ(leer_u8("+255"), 255);
  EXPECT_EQ(leer_u8("00009"), 9);
  for (std::string_view malo : {"256", "", "+", "-1", " 1", "1a", "99999999999999999999999"}) {
    EXPECT_EQ(leer_u8(malo), std::nullopt) << malo;
  }
  EXPECT_EQ(leer_natural("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(leer_natural("9223372036854775808"), std::nullopt);
}

TEST(ErrorMano, CopiaNumeroMensajeYLinea) {
  std::string id = "123";
  ErrorLectura e = error_mano(id, "falta el bote", 7);
  id = "x";
  EXPECT_EQ(e.mensaje, "falta el bote");
  EXPECT_EQ(e.id_mano, "123");
  EXPECT_EQ(e.linea, 7u);
  EXPECT_EQ(e.rechazo, Rechazo::Invalida);
  // The refusal's kind goes with it: the batch tells another game from a fault by it.
  const ErrorLectura otro = error_mano("9", "solo se lee Hold'em No Limit", 1, Rechazo::OtroJuego);
  EXPECT_EQ(otro.rechazo, Rechazo::OtroJuego);
  EXPECT_EQ(otro.id_mano, "9");
}

// A quote of a file's text keeps to its first bytes, never cutting a character in two.
TEST(Extracto, TextoCortoEnteroLargoCortadoConPuntos) {
  struct Caso {
    std::string texto;
    std::size_t maximo;
    std::string esperado;
  };
  const Caso casos[] = {
      {"", 5, ""},
      {"abcde", 5, "abcde"},
      {"abcdef", 5, "abcde\u2026"},
      // '\u00e9' is two bytes: the cut at 5 would fall inside it.
      {"abcd\u00e9f", 5, "abcd\u2026"},
      {"abc\u00e9f", 5, "abc\u00e9\u2026"},
      {"\U0001F600\U0001F600", 6, "\U0001F600\u2026"},
      {"\U0001F600", 3, "\u2026"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(extracto(c.texto, c.maximo), c.esperado);
  }
  EXPECT_EQ(citado("importe no valido: ", std::string(10'000, '9')),
            "importe no valido: \u00ab" + std::string(120, '9') + "\u2026\u00bb");
  EXPECT_EQ(citado("x: ", "12"), "x: \u00ab12\u00bb");
}

TEST(PuntosCodigo, DecodificaYVuelveAUtf8) {
  EXPECT_EQ(puntos_codigo("a\u00d7\u2212\U0001F600"), U"a\u00d7\u2212\U0001F600");
  EXPECT_EQ(utf8(U"a\u00d7\u2212\U0001F600"), "a\u00d7\u2212\U0001F600");
  const std::pair<std::string_view, std::u32string_view> malos[] = {
      {"\xC2", U"\uFFFD"},                                  // truncated
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                        // overlong '/'
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},              // surrogate
      {"\xF4\x90\x80\x80x", U"\uFFFD\uFFFD\uFFFD\uFFFDx"},  // past U+10FFFF
      {"\x80"
       "a",
       U"\uFFFDa"},
  };
  for (const auto& [texto, esperado] : malos) {
    EXPECT_EQ(puntos_codigo(texto), esperado);
  }
}

TEST(Utf8, BienFormadoSecuenciasYCaracteres) {
  struct Caso {
    std::string_view texto;
    bool valido;
    std::size_t largo;    // of the sequence at the start
    std::size_t prefijo;  // its longest well-formed beginning
  };
  const Caso casos[] = {
      {"a", true, 1, 1},
      {"\u00d7", true, 2, 2},
      {"\u2212", true, 3, 3},
      {"\U0001F600", true, 4, 4},
      {"\xC2", false, 0, 1},              // truncated
      {"\xC0\xAF", false, 0, 1},          // overlong '/'
      {"\xE0\x80\x80", false, 0, 1},      // overlong, caught at the second byte
      {"\xED\xA0\x80", false, 0, 1},      // surrogate
      {"\xF4\x90\x80\x80", false, 0, 1},  // past U+10FFFF
      {"\xE2\x88x", false, 0, 2},         // two good bytes of three
      {"\x80", false, 0, 1},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(testing::PrintToString(std::string(caso.texto)));
    EXPECT_EQ(es_utf8(caso.texto), caso.valido);
    std::size_t prefijo = 0;
    EXPECT_EQ(secuencia_utf8(caso.texto, prefijo), caso.largo);
    EXPECT_EQ(prefijo, caso.prefijo);
  }
  EXPECT_TRUE(es_utf8(""));
  EXPECT_FALSE(es_utf8("ok \xE9t\xE9"));
  EXPECT_EQ(caracteres(""), 0u);
  EXPECT_EQ(caracteres("a\u00d7\u2212\U0001F600"), 4u);
}

TEST(Ascii, DigitosYMayusculas) {
  EXPECT_TRUE(solo_digitos_ascii("0123456789"));
  for (const std::string_view no : {"", "+1", "1 ", "\u0661", "12a"}) {
    SCOPED_TRACE(no);
    EXPECT_FALSE(solo_digitos_ascii(no));
  }
  EXPECT_TRUE(iguales_sin_mayusculas_ascii("TxT", "txt"));
  EXPECT_TRUE(iguales_sin_mayusculas_ascii("", ""));
  EXPECT_FALSE(iguales_sin_mayusculas_ascii("txt", "txt "));
  // Only ASCII letters fold: 'É' and 'é' stay apart.
  EXPECT_FALSE(iguales_sin_mayusculas_ascii("\u00c9", "\u00e9"));
  EXPECT_EQ(minuscula_ascii('Z'), 'z');
  EXPECT_EQ(minuscula_ascii('['), '[');
}

TEST(Utf8, RecortarCaracteresNuncaPartirUno) {
  EXPECT_EQ(recortar_caracteres("abc", 0), "");
  EXPECT_EQ(recortar_caracteres("abc", 3), "abc");
  EXPECT_EQ(recortar_caracteres("abc", 10), "abc");
  EXPECT_EQ(recortar_caracteres("añ€𝄞z", 4), "añ€𝄞");
  EXPECT_EQ(recortar_caracteres("añ€𝄞z", 2), "añ");
}

TEST(RecortarCaracteres, CountsCharactersNotBytes) {
  EXPECT_EQ(recortar_caracteres("abc", 0), "");
  EXPECT_EQ(recortar_caracteres("abc", 3), "abc");
  EXPECT_EQ(recortar_caracteres("abc", 80), "abc");
  EXPECT_EQ(recortar_caracteres("ñandú😀x", 5), "ñandú");
  EXPECT_EQ(recortar_caracteres("ñandú😀x", 6), "ñandú😀");
  EXPECT_EQ(recortar_caracteres(std::string(100, 'a'), 80), std::string(80, 'a'));
}

TEST(EsUtf8, RefusesMalformedSequences) {
  EXPECT_TRUE(es_utf8("plain ñ € 😀"));
  EXPECT_FALSE(es_utf8("\xff"));
  EXPECT_FALSE(es_utf8("\xc3"));          // cut short
  EXPECT_FALSE(es_utf8("\xc0\xaf"));      // overlong
  EXPECT_FALSE(es_utf8("\xed\xa0\x80"));  // surrogate
  EXPECT_FALSE(es_utf8("\xf4\x90\x80\x80"));
}

}  // namespace
}  // namespace talvex
