/*
 * Compares the SQL text and the bound values that filters compile to with literal expectations, as
 * strings; no query is run. Small builders give a minimal filter or action condition, a test
 * changes the fields it cares about, and the result is checked twice: the text against the
 * expected conditions, and the values, rendered with their type, against one line of text. Values
 * are positional, so their order must follow the question marks in the text. Invalid input is
 * checked through its error message or a plain refusal. The last part calls the section compilers
 * directly and then confirms that the whole filter is their concatenation.
 */
#include "engine/filtros/compilador.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/anotaciones/clasificacion.h"
#include "engine/filtros/secciones.h"

namespace talvex {
namespace {

// The root shared by filters without a rivals' response. Tests append the subject's condition and
// then the sections, so a change in the compiler's joins or aliases shows up here first.
constexpr std::string_view kDesde = "FROM hand_players p JOIN hands h USING (hand_key) WHERE ";

// Puts the value's type before the value, so a wrong type fails even when the number is right: 6
// bound as a 32-bit integer gives "i32:6" and as a 64-bit one "i64:6".
std::string texto_valor(const ValorSql& v) {
  return std::string(clase_valor(v)) + ":" +
         std::visit(
             [](const auto& x) -> std::string {
               using T = std::decay_t<decltype(x)>;
               if constexpr (std::is_same_v<T, std::string>) {
                 return x;
               } else if constexpr (std::is_same_v<T, bool>) {
                 // Booleans need their own branch before the general one, where std::to_string
                 // would promote them to int and print 1 or 0.
                 return x ? "true" : "false";
               } else if constexpr (std::is_same_v<T, double>) {
                 // std::to_string writes six decimals and the trailing zeros are cut, but the
                 // point stays: 50.0 becomes "50.000000" and then "50.". That is why expected
                 // doubles end in a point; digits past the sixth decimal are not compared.
                 std::string s = std::to_string(x);
                 return s.substr(0, s.find_last_not_of('0') + 1);
               } else {
                 return std::to_string(x);
               }
             },
             v);
}

// Joins the values with single spaces and no leading one. An empty string still leaves its "text:"
// mark, so a bound empty text can be told from a value that was not bound.
std::string textos_valores(const ParametrosSql& parametros) {
  std::string r;
  for (const auto& v : parametros) r += (r.empty() ? "" : " ") + texto_valor(v);
  return r;
}

// Later callers split the values between conditions by counting placeholders: one per value, always.
void una_por_interrogante(const std::string& texto, const ParametrosSql& parametros) {
  // Counts question marks in the raw text, so a literal one inside the SQL would also count; text
  // supplied by the user has to travel as a bound value. The cast is needed because std::count
  // returns a signed type.
  EXPECT_EQ(static_cast<std::size_t>(std::count(texto.begin(), texto.end(), '?')), parametros.size())
      << texto;
}

// A filter with just its subject set. An empty name gives a filter without a subject, which
// compilar_condiciones accepts and compilar_filtro rejects.
FiltroManos de(std::string jugador) {
  FiltroManos f;
  f.jugador = std::move(jugador);
  return f;
}

// The smallest action condition that passes validation: street 1, bound as "flop", and one action
// type. With hace true it compiles to EXISTS; false turns it into NOT EXISTS.
CondicionAccion apuesta_flop() {
  CondicionAccion a;
  a.calle = 1;
  a.tipos = {"bet"};
  a.hace = true;
  return a;
}

TEST(CompilarFiltro, EjemploResueltoDelFiltro) {
  auto f = de("Hero");
  // Position codes are bound as words in the order given, here 6 as BTN and then 5 as CO; they are
  // not sorted.
  f.posiciones = {6, 5};
  f.modo = kModoCash;
  auto a = apuesta_flop();
  // The size is a percentage of the pot before the action: a bet of 5 into 10 gives 100.0 * 5 / 10
  // = 50 and passes. With an empty pot, nullif makes the quotient NULL, so the action does not
  // match instead of dividing by zero.
  a.tamano_min = 50.0;
  f.acciones = {a};
  auto sql = compilar_filtro(f);
  ASSERT_TRUE(sql) << sql.error();
  EXPECT_EQ(sql->texto, std::string(kDesde) +
                            "p.jugador = ? AND p.posicion IN (?, ?) AND h.tipo_juego IN (?) AND EXISTS "
                            "(SELECT 1 FROM actions a "
                            "WHERE a.hand_key = p.hand_key AND a.calle = ? AND a.jugador = p.jugador AND "
                            "a.tipo IN (?) AND 100.0 "
                            "* a.importe / nullif(a.bote_previo, 0) >= ?)");
  // The sequence mirrors the text from left to right; the street comes before the action type
  // because its condition is written first.
  EXPECT_EQ(textos_valores(sql->parametros),
            "text:Hero text:BTN text:CO text:cash text:flop text:bet double:50.");
  una_por_interrogante(sql->texto, sql->parametros);
}

// Each row prepares a filter for player "x" and lists what its sections add after the root. The
// leading " AND " in the text and the leading space in the values are part of the expectation,
// because both are appended to the subject's own.
TEST(CompilarFiltro, TextosDeCadaSeccion) {
  struct Caso {
    const char* nombre;
    std::function<void(FiltroManos&)> preparar;
    std::string condiciones;  // after the root "p.jugador = ?"
    std::string valores;      // after text:x
  };
  // At least 100 hands, heroes excluded, and a vpip with no lower bound and a top of 40. The
  // missing bound produces neither a condition nor a value, so only 100 and 40 are bound.
  GrupoDto grupo_vpip{100, true, false, {{"vpip", std::nullopt, 40.0}}};
  CondicionMano top{kManoFuerza, {"top", "overpair"}, false};
  // The stored form of "ninguno" is an empty text, and the final true negates the condition, so it
  // asks for hands that do have a draw.
  CondicionMano sin_proyecto{kManoProyecto, {"ninguno"}, true};
  const Caso casos[] = {
      {"nada mas que el jugador", [](FiltroManos&) {}, "", ""},
      {"manos, mesas y tiempos",
       [](FiltroManos& f) {
         // Hand codes are normalized before they are bound: "kqo" becomes KQo and " a a " becomes
         // AA.
         f.manos169 = {"kqo", " a a "};
         f.jugadores_mesa = {6, 2};
         // The time range includes its start and excludes its end, so 10 to 20 followed by 20 to
         // 30 would not count a hand at 20 twice.
         f.desde_utc = 10;
         f.hasta_utc = 20;
       },
       " AND p.mano169 IN (?, ?) AND h.jugadores IN (?, ?) AND h.inicio_utc >= ? AND h.inicio_utc < ?",
       " text:KQo text:AA i32:6 i32:2 i64:10 i64:20"},
      {"stacks, flop y showdown",
       [](FiltroManos& f) {
         f.stack_bb_min = 1.0;
         f.stack_bb_max = 2.0;
         // The effective stack excludes its upper bound, while stack_bb includes both: with 20 to
         // 40, an effective stack of exactly 40 is left out.
         f.stack_ef_min = 20.0;
         f.stack_ef_max = 40.0;
         f.vio_flop = true;
         f.showdown = false;
         // Set last but written first in the SQL: conditions follow the compiler's fixed order of
         // sections, not the order in which fields were assigned.
         f.modo = kModoTorneo;
       },
       " AND h.tipo_juego IN (?) AND p.stack_bb >= ? AND p.stack_bb <= ? AND p.stack_ef_bb >= ? AND "
       "p.stack_ef_bb < ? "
       "AND p.vio_flop = ? AND p.showdown = ?",
       " text:torneo double:1. double:2. double:20. double:40. bool:true bool:false"},
      {"estadisticas en sus tres estados",
       [](FiltroManos& f) {
         // Opportunity tests only the chance column, done tests only the action column, and no
         // needs the chance without the action. The chance is required in the last state so that
         // hands where the player never had the option are not counted as refusals. Nothing is
         // bound, since these are column names.
         f.estadisticas = {{"3bet", kEstadoOportunidad}, {"3bet", kEstadoHecho}, {"vpip", kEstadoNo}};
       },
       " AND p.op_3bet AND p.tres_bet AND (p.op_vpip AND NOT p.vpip)", ""},
      {"textos exactos y por prefijo",
       [](FiltroManos& f) {
         f.textos = {{1, {"B", "X"}, false}, {9, {"a_b%", "c\\"}, true}, {2, {}, true}};
       },
       " AND p.linea_flop IN (?, ?) AND (p.frente_flop LIKE ? ESCAPE '\\' OR p.frente_flop LIKE ? ESCAPE "
       "'\\')",
       " text:B text:X text:a\\_b\\%% text:c\\\\%"},
      {"secuencias",
       [](FiltroManos& f) {
         // An empty sequence means different things by mode: as a prefix (street 3) it would match
         // anything and adds no condition, while as an exact value (street 2) it is compared with
         // the empty text.
         f.secuencias = {{0, "R:C", true}, {3, "", false}, {2, "", true}, {1, "X_", false}};
         f.secuencias.pop_back();
         // This question mark ends up in the bound value "X?%", not in the SQL, so it does not
         // upset the count of placeholders.
         f.secuencias.push_back({1, "X?", false});
       },
       " AND h.sec_preflop = ? AND h.sec_turn = ? AND h.sec_flop LIKE ? ESCAPE '\\'",
       " text:R:C text: text:X?%"},
      {"rapidos repetidos y sin parentesis",
       [](FiltroManos& f) {
         // Repeated codes are kept, giving the same condition twice, which does not change the
         // result. The fragments go in without parentheses, which holds only while none of them
         // has an OR at its top level. Code 6 is the first hand of a tournament and code 7 a hand
         // that leaves the player without chips.
         f.rapidos = {0, 0, 6, 7};
       },
       " AND p.neto > 0 AND p.neto > 0 AND h.id_torneo IS NOT NULL AND h.inicio_utc = (SELECT "
       "min(x.inicio_utc) "
       "FROM hands x WHERE x.id_torneo = h.id_torneo AND x.sala = h.sala) AND h.id_torneo IS NOT NULL AND "
       "p.stack + "
       "p.neto <= 0",
       ""},
      {"etiquetas ganan a marcadas, nota",
       [](FiltroManos& f) {
         // Specific tags replace the general "has some tag" condition, so just one EXISTS on
         // manos_etiquetas is written. The note is independent and is added as well.
         f.etiquetas = {3, 4};
         f.marcadas = true;
         f.con_nota = true;
       },
       " AND EXISTS (SELECT 1 FROM manos_etiquetas me WHERE me.hand_key = p.hand_key AND me.etiqueta_id IN "
       "(?, ?)) "
       "AND EXISTS (SELECT 1 FROM notas_mano nm WHERE nm.hand_key = p.hand_key)",
       " i64:3 i64:4"},
      {"marcadas sin etiquetas", [](FiltroManos& f) { f.marcadas = true; },
       " AND EXISTS (SELECT 1 FROM manos_etiquetas me WHERE me.hand_key = p.hand_key)", ""},
      {"buyins",
       [](FiltroManos& f) {
         // Zero is a valid buy-in and is bound like any other. The figure compared is buy-in plus
         // fee, so 100 + 10 matches 110.
         f.buyins = {0, 110};
       },
       " AND EXISTS (SELECT 1 FROM tournaments t WHERE lower(t.sala) = h.sala AND t.id_torneo = h.id_torneo "
       "AND "
       "t.buyin + t.fee IN (?, ?))",
       " i64:0 i64:110"},
      {"contra un grupo",
       [&](FiltroManos& f) {
         // With false the condition is negated: no opponent at the table may belong to the group.
         // The group's query is embedded whole, so its values, 100 and 40, are bound at this point
         // of the text.
         f.contra = ContraDto{grupo_vpip, false};
       },
       " AND NOT EXISTS (SELECT 1 FROM hand_players o WHERE o.hand_key = p.hand_key AND o.jugador <> "
       "p.jugador AND "
       "o.jugador IN (SELECT jugador FROM hand_players GROUP BY jugador HAVING count(*) >= ? AND 100.0 * "
       "count_if(vpip) / nullif(count_if(op_vpip), 0) <= ? EXCEPT SELECT DISTINCT jugador FROM hand_players "
       "WHERE "
       "es_heroe))",
       " i64:100 double:40."},
      {"rival que apuesta con posicion",
       [](FiltroManos& f) {
         auto a = apuesta_flop();
         a.tipos = {"bet", "raise"};
         // Looks at the actions of the other players instead of the subject's. The join with
         // hand_players as ap is there because the position asked for is the one of the player who
         // acts; without positions, as in the worked example, it is left out.
         a.rival = true;
         a.posiciones = {6};
         a.all_in = false;
         // Measured as the street total over the previous level: going to 9 over a bet of 3 is 3
         // times, and still passes because the limit is inclusive.
         a.veces_max = 3.0;
         a.stack_min = 10.0;
         // Six stands for six or more, since the column is capped with least: a street with 8
         // players compares as 6.
         a.jugadores_calle = {2, 6};
         // The aggressor's code is mapped to a fixed literal and the moment to a boolean column,
         // so neither adds a bound value.
         a.agresor = 0;
         a.momento = kMomentoUltima;
         a.hace = false;
         f.acciones = {a};
       },
       " AND NOT EXISTS (SELECT 1 FROM actions a JOIN hand_players ap ON ap.hand_key = a.hand_key AND "
       "ap.jugador = "
       "a.jugador WHERE a.hand_key = p.hand_key AND a.calle = ? AND a.jugador <> p.jugador AND a.tipo IN (?, "
       "?) AND "
       "a.all_in = ? AND ap.posicion IN (?) AND 1.0 * a.total_calle / nullif(a.nivel_previo, 0) <= ? AND "
       "100.0 * "
       "a.importe / nullif(a.restante, 0) >= ? AND least(a.jugadores_calle, 6) IN (?, ?) AND a.agresor = "
       "'ip' AND "
       "a.ultima)",
       " text:flop text:bet text:raise bool:false text:BTN double:3. double:10. i64:2 i64:6"},
      {"grupo de mano",
       [&](FiltroManos& f) {
         // The outer list holds alternatives joined with OR, the inner ones conditions joined with
         // AND, and 2 selects the turn columns. The leading check for a non-empty strength matters
         // because "ninguno" is also an empty text: without it, a row with both columns empty
         // would pass as a hand without a draw.
         f.grupos_mano = {GrupoMano{{{top}, {top, sin_proyecto}}, 2}};
       },
       " AND (p.fuerza_turn <> '' AND (((p.fuerza_turn IN (?, ?))) OR ((p.fuerza_turn IN (?, ?)) AND NOT "
       "(p.proyecto_turn IN (?)))))",
       " text:top text:overpair text:top text:overpair text:"},
      {"fuera de set",
       [](FiltroManos& f) {
         // The first list gives hands that match when the action was taken, the second those that
         // match when there was a chance and it was not taken. Here AKs matches if it was 3-bet,
         // and QQ or JTo if the 3-bet was passed up.
         f.fuera_set = FueraSetDto{"3bet", {"aks"}, {"QQ", "j t o"}};
       },
       " AND ((p.mano169 IN (?) AND p.tres_bet) OR (p.mano169 IN (?, ?) AND p.op_3bet AND NOT p.tres_bet))",
       " text:AKs text:QQ text:JTo"},
      {"fuera de set vacio",
       [](FiltroManos& f) {
         // With both lists empty no hand can deviate from the set, so the condition has to be
         // FALSE; leaving it out would select all hands instead of none.
         f.fuera_set = FueraSetDto{"vpip", {}, {}};
       },
       " AND FALSE", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // A fresh filter for each row keeps fields set by one case from reaching the next.
    auto f = de("x");
    c.preparar(f);
    auto sql = compilar_filtro(f);
    ASSERT_TRUE(sql) << sql.error();
    EXPECT_EQ(sql->texto, std::string(kDesde) + "p.jugador = ?" + c.condiciones);
    EXPECT_EQ(textos_valores(sql->parametros), "text:x" + c.valores);
    una_por_interrogante(sql->texto, sql->parametros);
  }
}

TEST(CompilarFiltro, RaizYFormaDeRespuesta) {
  auto f = de("x");
  // The player's name is still set, which shows that an alias takes precedence over it: "x"
  // appears in neither the text nor the values.
  f.alias = 7;
  auto alias = compilar_filtro(f);
  ASSERT_TRUE(alias);
  EXPECT_EQ(alias->texto,
            std::string(kDesde) +
                "EXISTS (SELECT 1 FROM alias_miembros m WHERE m.alias_id = ? AND m.sala = h.sala AND "
                "m.jugador = p.jugador)");
  EXPECT_EQ(textos_valores(alias->parametros), "i64:7");

  f.jugador = "";
  // The alias is still 7, so this also shows that a group takes precedence over an alias. In a
  // heroes-only group the ranges and the minimum number of hands are not used, so the unknown
  // statistic raises no error and nothing is bound.
  f.grupo = GrupoDto{0, false, true, {{"no_existe", 1.0, 2.0}}};
  auto heroes = compilar_filtro(f);
  ASSERT_TRUE(heroes) << heroes.error();
  EXPECT_EQ(heroes->texto,
            std::string(kDesde) + "p.jugador IN (SELECT DISTINCT jugador FROM hand_players WHERE es_heroe)");
  EXPECT_TRUE(heroes->parametros.empty());

  EXPECT_EQ(compilar_filtro(FiltroManos{}).error(), "filtro: el filtro necesita un jugador");

  auto r = de("x");
  r.modo = kModoCash;
  // Code 12 selects the column frente_preflop_ult, and 400 characters is the longest value
  // accepted.
  r.respuesta = RespuestaRivales{12, std::string(400, 'C')};
  auto respuesta = compilar_filtro(r);
  ASSERT_TRUE(respuesta) << respuesta.error();
  // The inner query finds the subject's hands with all the filter's conditions; the outer joins
  // then rename, so that p and h become the rows of the rivals who responded. "WHERE TRUE" is
  // there so that a command can still append its " AND ..." conditions.
  EXPECT_EQ(
      respuesta->texto,
      "FROM (SELECT p.hand_key AS clave, p.jugador AS sujeto FROM hand_players p JOIN hands h USING "
      "(hand_key) WHERE p.jugador = ? AND h.tipo_juego IN (?) AND p.frente_preflop_ult = ?) s JOIN "
      "respondedores x ON x.hand_key = s.clave AND x.sujeto = s.sujeto AND x.columna = ? JOIN hand_players "
      "p ON p.hand_key = x.hand_key AND p.jugador = x.rival JOIN hands h ON h.hand_key = p.hand_key WHERE "
      "TRUE");
  // The column's name is bound last, as a value for x.columna, although it is also written as an
  // identifier inside the inner query.
  EXPECT_EQ(textos_valores(respuesta->parametros),
            "text:x text:cash text:" + std::string(400, 'C') + " text:frente_preflop_ult");
  una_por_interrogante(respuesta->texto, respuesta->parametros);
  // One character more makes 401 and exceeds the limit; the empty value tried next is refused with
  // the same error.
  r.respuesta->valor += 'C';
  EXPECT_EQ(compilar_filtro(r).error(), "filtro: respuesta de los rivales no valida");
  r.respuesta->valor = "";
  EXPECT_EQ(compilar_filtro(r).error(), "filtro: respuesta de los rivales no valida");
  // The response is checked last.
  r.manos169 = {"AKx"};
  EXPECT_EQ(compilar_filtro(r).error(), "filtro: mano no valida: AKx");
}

TEST(CompilarFiltro, RivalesPorTipoLlevanLaClasificacionUnaVez) {
  // The classification query is pasted into the condition verbatim and nothing is bound, so it
  // must not contain placeholders of its own.
  const std::string clasificacion(SQL_CLASIFICACION);
  const std::pair<std::uint8_t, std::string> casos[] = {
      {0, "EXISTS (SELECT 1 FROM hand_players o JOIN (" + clasificacion +
              ") c ON c.jugador = o.jugador WHERE o.hand_key = p.hand_key AND o.jugador <> p.jugador AND "
              "c.tipo = "
              "'reg')"},
      {2, "NOT EXISTS (SELECT 1 FROM hand_players o JOIN (" + clasificacion +
              ") c ON c.jugador = o.jugador WHERE o.hand_key = p.hand_key AND o.jugador <> p.jugador AND "
              "c.tipo = "
              "'fish')"},
      {3, "NOT EXISTS (SELECT 1 FROM hand_players o JOIN (" + clasificacion +
              ") c ON c.jugador = o.jugador WHERE o.hand_key = p.hand_key AND o.jugador <> p.jugador AND "
              "c.tipo <> "
              "'fish')"},
  };
  // Code 0 asks for at least one regular, 2 for no fish, and 3 for no opponent of another type
  // than fish. The inner join skips opponents without a classification, so under code 3 they do
  // not rule a hand out.
  for (const auto& [codigo, esperado] : casos) {
    auto f = de("");
    f.rivales_tipo = codigo;
    auto c = compilar_condiciones(f);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->texto, esperado);
    EXPECT_TRUE(c->parametros.empty());
  }
}

TEST(CompilarFiltro, ErroresYLimites) {
  // Reduces both outcomes to one string, so accepted and rejected inputs can sit side by side in
  // the table and a limit can be tested from both sides.
  auto con = [](std::function<void(FiltroManos&)> preparar) {
    auto f = de("x");
    preparar(f);
    auto r = compilar_filtro(f);
    return r ? std::string("ok") : r.error();
  };
  struct Caso {
    const char* nombre;
    std::function<void(FiltroManos&)> preparar;
    const char* esperado;
  };
  const Caso casos[] = {
      {"mano AKx",
       [](FiltroManos& f) {
         // The valid hand in front shows that the whole list is checked; the message quotes the
         // one that failed.
         f.manos169 = {"AA", "AKx"};
       },
       "filtro: mano no valida: AKx"},
      {"estadistica",
       [](FiltroManos& f) {
         f.estadisticas = {{"x", 0}};
       },
       "filtro: estadistica desconocida: x"},
      {"secuencia en minusculas",
       [](FiltroManos& f) {
         // Sequences are not normalized: lower case is an error here, unlike in hand codes.
         f.secuencias = {{0, "r", false}};
       },
       "filtro: secuencia no valida"},
      {"secuencia de 401",
       [](FiltroManos& f) {
         f.secuencias = {{0, std::string(401, 'R'), false}};
       },
       "filtro: secuencia no valida"},
      {"secuencia de 400",
       [](FiltroManos& f) {
         f.secuencias = {{0, std::string(400, 'R'), false}};
       },
       "ok"},
      {"calle 4",
       [](FiltroManos& f) {
         // Streets run from 0 to 3. The street is checked even though the text is an empty prefix,
         // which on a valid street would simply add no condition.
         f.secuencias = {{4, "", false}};
       },
       "filtro: secuencia no valida"},
      {"10 acciones", [](FiltroManos& f) { f.acciones.assign(10, apuesta_flop()); }, "ok"},
      {"11 acciones", [](FiltroManos& f) { f.acciones.assign(11, apuesta_flop()); },
       "filtro: condicion de accion no valida"},
      {"50 etiquetas", [](FiltroManos& f) { f.etiquetas.assign(50, 1); }, "ok"},
      {"51 etiquetas", [](FiltroManos& f) { f.etiquetas.assign(51, 1); }, "filtro: etiqueta no valida"},
      {"buyin negativo", [](FiltroManos& f) { f.buyins = {-1}; }, "filtro: buy-in no valido"},
      {"101 buyins", [](FiltroManos& f) { f.buyins.assign(101, 1); }, "filtro: buy-in no valido"},
      {"6 boards",
       [](FiltroManos& f) {
         // Each of the six categories is valid on its own, so it is their number that is refused.
         f.boards.assign(6, CategoriaBoard{{{CondicionBoard{CondicionPalos{{3}}}}}, 1});
       },
       "filtro: categoria de board no valida"},
      {"board sin grupos",
       [](FiltroManos& f) {
         f.boards = {CategoriaBoard{{}, 1}};
       },
       "filtro: categoria de board no valida"},
      {"6 grupos de mano",
       [](FiltroManos& f) {
         f.grupos_mano.assign(6, GrupoMano{{{CondicionMano{kManoFuerza, {"top"}, false}}}, 1});
       },
       "filtro: grupo de mano no valido"},
      {"fuera de set repetido",
       [](FiltroManos& f) {
         // Both spellings normalize to AKs, and the same hand cannot be in the two lists at once.
         // The comparison therefore has to come after normalization.
         f.fuera_set = FueraSetDto{"3bet", {"AKs"}, {"aks"}};
       },
       "filtro: filtro «no sigue mi set» no valido"},
      {"fuera de set de codigo desconocido",
       [](FiltroManos& f) {
         // The code is checked even when both lists are empty, so an unknown statistic gives an
         // error and not the FALSE of an empty set.
         f.fuera_set = FueraSetDto{"x", {}, {}};
       },
       "filtro: filtro «no sigue mi set» no valido"},
      {"fuera de set de 170",
       [](FiltroManos& f) {
         // There are 13 pairs, 78 suited and 78 offsuit combinations, 169 starting hands in all,
         // so a list of 170 cannot be free of repeats.
         f.fuera_set = FueraSetDto{"vpip", std::vector<std::string>(170, "x"), {}};
       },
       "filtro: filtro «no sigue mi set» no valido"},
      {"grupo de 11 rangos",
       [](FiltroManos& f) {
         // Ranges without bounds still count towards the size of the list, although they would add
         // no condition.
         f.grupo = GrupoDto{0, false, false, std::vector<RangoDto>(11, {"vpip"})};
       },
       "filtro: grupo de jugadores no valido"},
      {"grupo 100.5",
       [](FiltroManos& f) {
         // Range bounds are percentages: 100.5 is refused, while exactly 100, in the next case, is
         // accepted.
         f.grupo = GrupoDto{0, false, false, {{"vpip", 100.5, std::nullopt}}};
       },
       "filtro: grupo de jugadores no valido"},
      {"grupo 100",
       [](FiltroManos& f) {
         f.grupo = GrupoDto{0, false, false, {{"vpip", 100.0, std::nullopt}}};
       },
       "ok"},
      {"contra con estadistica desconocida",
       [](FiltroManos& f) {
         f.contra = ContraDto{GrupoDto{0, false, false, {{"zz"}}}, true};
       },
       "filtro: estadistica desconocida: zz"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(con(c.preparar), c.esperado);
  }
}

TEST(CondicionAccion, Comprobaciones) {
  // Starts from a condition known to be valid and applies one change, so a refusal can only come
  // from that change.
  auto valida = [](std::function<void(CondicionAccion&)> preparar) {
    auto a = apuesta_flop();
    preparar(a);
    return condicion_accion(a).ok();
  };
  EXPECT_TRUE(valida([](CondicionAccion& a) { a.tamano_max = 100000.0; }));
  EXPECT_FALSE(valida([](CondicionAccion& a) { a.tamano_max = 100000.5; }));
  EXPECT_FALSE(valida([](CondicionAccion& a) { a.veces_min = -1.0; }));
  EXPECT_FALSE(valida([](CondicionAccion& a) { a.stack_min = std::numeric_limits<double>::infinity(); }));
  // NaN needs its own case because ordered comparisons with it are false: a check that only asked
  // whether the value is below the minimum or above the maximum would let it through.
  EXPECT_FALSE(valida([](CondicionAccion& a) { a.stack_max = std::numeric_limits<double>::quiet_NaN(); }));
  EXPECT_FALSE(valida([](CondicionAccion& a) { a.calle = 4; }));
  EXPECT_FALSE(valida([](CondicionAccion& a) { a.tipos = {}; }));
  EXPECT_FALSE(valida([](CondicionAccion& a) { a.tipos = {"Bet"}; }));
  // All six entries are valid words; the list is refused for being longer than the five action
  // types that exist.
  EXPECT_FALSE(valida([](CondicionAccion& a) { a.tipos.assign(6, "bet"); }));
  EXPECT_TRUE(valida([](CondicionAccion& a) { a.tipos = {"fold", "check", "call", "bet", "raise"}; }));
  EXPECT_FALSE(valida([](CondicionAccion& a) { a.jugadores_calle = {7}; }));
  EXPECT_FALSE(valida([](CondicionAccion& a) { a.jugadores_calle = {1}; }));
  EXPECT_FALSE(valida([](CondicionAccion& a) { a.jugadores_calle.assign(7, 2); }));
  // Preflop does not admit an aggressor condition; the comma just sets both fields in one
  // statement. On the flop, as the next check shows, it is accepted.
  EXPECT_FALSE(valida([](CondicionAccion& a) { a.calle = 0, a.agresor = 0; }));
  EXPECT_TRUE(valida([](CondicionAccion& a) { a.agresor = 2; }));
}

TEST(NormalizarMano, Codigos) {
  // An empty expectation means the code is rejected. Pairs take no suffix, other hands need s or
  // o, and the higher rank is put first, so "QKO" gives KQo. The byte escapes are UTF-8 for wide
  // spaces, which are removed, and for a letter that is no rank. Literals are split after an
  // escape because a following A would be read as another hexadecimal digit.
  const std::pair<const char*, const char*> casos[] = {
      {"aa", "AA"},
      {" a\ta ", "AA"},
      {"AAs", ""},
      {"AK", ""},
      {"kqo", "KQo"},
      {"QKO", "KQo"},
      {"KQx", ""},
      {"22+", ""},
      {"A-K", ""},
      {"A", ""},
      {"", ""},
      {"AK2s", ""},
      {"10s", ""},
      {"kas", "AKs"},
      {"AKS", "AKs"},
      {"K A s", "AKs"},
      {"\xC2\xA0"
       "tt\xE2\x80\x83",
       "TT"},
      {"\xC3\xB1"
       "A",
       ""},
  };
  for (const auto& [entrada, esperado] : casos) {
    SCOPED_TRACE(entrada);
    // Turns a missing result into an empty string, so both kinds of row use the same comparison.
    EXPECT_EQ(normalizar_mano(entrada).value_or(""), esperado);
  }
}

TEST(CondicionBoards, TextoDeEjemploYValores) {
  // Three is the number of cards on the flop. The board text uses two characters per card, rank
  // then suit, hence the odd and even positions and the minimum length of 6. A rank is its place
  // in the list plus one: "2" gives 1 + 1 = 2 and "A" gives 13 + 1 = 14.
  const std::string texturas = sql_texturas_board(3);
  // rfind with position 0 can only match at the start, so this checks the prefix without searching
  // the rest.
  EXPECT_EQ(texturas.rfind("SELECT hand_key, r0, r1, r2, list_sort([r0, r1, r2], 'DESC')[1] AS o1, ", 0), 0u);
  EXPECT_NE(texturas.find("FROM (SELECT hand_key, instr('23456789TJQKA', substr(board, 1, 1)) + 1 AS r0, "
                          "instr('23456789TJQKA', "
                          "substr(board, 3, 1)) + 1 AS r1, instr('23456789TJQKA', substr(board, 5, 1)) + 1 "
                          "AS r2, substr(board, "
                          "2, 1) AS s0, substr(board, 4, 1) AS s1, substr(board, 6, 1) AS s2 FROM hands "
                          "WHERE length(board) >= "
                          "6)"),
            std::string::npos);
  // The window starting at 1 covers ranks 1 to 5, with the ace (14) standing in for 1. Each rank
  // adds at most one however many cards hold it: A-2-7 gives 2, and 2-2-3 also gives 2.
  EXPECT_EQ(
      ventana_escalera(1, 3),
      "(r0 = 14 OR r1 = 14 OR r2 = 14)::INT + (r0 = 2 OR r1 = 2 OR r2 = 2)::INT + (r0 = 3 OR r1 = 3 OR r2 = "
      "3)::INT + (r0 = 4 OR r1 = 4 OR r2 = 4)::INT + (r0 = 5 OR r1 = 5 OR r2 = 5)::INT");

  // Two alternatives: a highest card from 2 to 10 that is not on a board of three suits, or else a
  // paired or full board. The true in the first one negates only its own condition.
  CategoriaBoard flop{{{CondicionBoard{CondicionCarta{1, 2, 10}}, CondicionBoard{CondicionPalos{{3}}, true}},
                       {CondicionBoard{CondicionPareja{{"pareja", "full"}}}}},
                      1};
  auto c = condicion_boards(flop);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->texto,
            "h.hand_key IN (SELECT hand_key FROM (" + texturas +
                ") WHERE ((o1 BETWEEN ? AND ?) AND NOT (ps IN (?))) OR (((m = ? AND d = ?) OR (m = ? AND d "
                "= ?))))");
  EXPECT_EQ(textos_valores(c->parametros), "i32:2 i32:10 i32:3 i64:2 i64:2 i64:3 i64:0");
  una_por_interrogante(c->texto, c->parametros);

  // The lowest straight value also covers what lies below it: asking for 3 and 2 binds 3, 2, 0 and
  // 1. The values asked for come first and the added ones after, which is where the four
  // placeholders come from.
  auto escalera = condicion_boards(CategoriaBoard{{{CondicionBoard{CondicionEscalera{{3, 2}}}}}, 3});
  ASSERT_TRUE(escalera);
  EXPECT_NE(escalera->texto.find("WHERE ((e IN (?, ?, ?, ?)))"), std::string::npos);
  EXPECT_EQ(textos_valores(escalera->parametros), "i32:3 i32:2 i32:0 i32:1");
  // On the turn there are four cards, so the same pair of limits is bound four times, once per
  // card. From 14 to 14 means at least one ace.
  auto alguna = condicion_boards(CategoriaBoard{{{CondicionBoard{CondicionAlguna{14, 14}}}}, 2});
  ASSERT_TRUE(alguna);
  EXPECT_NE(alguna->texto.find(
                "WHERE ((r0 BETWEEN ? AND ? OR r1 BETWEEN ? AND ? OR r2 BETWEEN ? AND ? OR r3 BETWEEN ? "
                "AND ?))"),
            std::string::npos);

  // Each entry breaks one rule: a card position outside the flop's 1 to 3, a rank outside 2 to 14,
  // limits in the wrong order, an empty list, an unknown word, a number outside its range, or too
  // many straight values.
  const std::vector<CondicionBoard> malas = {
      {CondicionCarta{4, 2, 14}},
      {CondicionCarta{0, 2, 14}},
      {CondicionCarta{1, 1, 14}},
      {CondicionCarta{1, 9, 8}},
      {CondicionAlguna{2, 15}},
      {CondicionPareja{{}}},
      {CondicionPareja{{"color"}}},
      {CondicionPalos{{0}}},
      {CondicionPalos{{6}}},
      {CondicionPalos{{}}},
      {CondicionEscalera{{1}}},
      {CondicionEscalera{{6}}},
      {CondicionEscalera{{2, 3, 4, 5, 5}}},
  };
  for (const auto& mala : malas) {
    SCOPED_TRACE(mala.valor.index());
    EXPECT_FALSE(condicion_boards(CategoriaBoard{{{mala}}, 1}));
  }
  // Street 0 has no board and 4 lies beyond the river, so neither gives a number of cards to read.
  EXPECT_FALSE(condicion_boards(CategoriaBoard{{{CondicionBoard{CondicionPalos{{3}}}}}, 0}));
  EXPECT_FALSE(condicion_boards(CategoriaBoard{{{CondicionBoard{CondicionPalos{{3}}}}}, 4}));
  EXPECT_FALSE(
      condicion_boards(CategoriaBoard{std::vector(11, std::vector{CondicionBoard{CondicionPalos{{3}}}}), 1}));
  EXPECT_FALSE(condicion_boards(CategoriaBoard{{std::vector(11, CondicionBoard{CondicionPalos{{3}}})}, 1}));
  EXPECT_FALSE(condicion_boards(CategoriaBoard{{{}}, 1}));
  // The largest size accepted, ten groups of ten conditions; the checks above show that eleven of
  // either is refused.
  EXPECT_TRUE(condicion_boards(
      CategoriaBoard{std::vector(10, std::vector(10, CondicionBoard{CondicionPalos{{5}}})), 3}));
}

TEST(CondicionGruposMano, Comprobaciones) {
  auto grupo = [](std::uint8_t calle, CondicionMano c) { return GrupoMano{{{std::move(c)}}, calle}; };
  // On the river no cards are left to come, so a draw condition is refused there, even a negated
  // one.
  EXPECT_FALSE(condicion_grupos_mano(grupo(3, {kManoProyecto, {"combo"}, true})));
  auto ninguno = condicion_grupos_mano(grupo(2, {kManoProyecto, {"ninguno"}, false}));
  ASSERT_TRUE(ninguno);
  EXPECT_EQ(ninguno->texto, "(p.fuerza_turn <> '' AND (((p.proyecto_turn IN (?)))))");
  EXPECT_EQ(textos_valores(ninguno->parametros), "text:");
  // Repeated words are neither removed nor refused; each keeps its own placeholder and value.
  auto repetido = condicion_grupos_mano(grupo(1, {kManoValor, {"set", "set"}, false}));
  ASSERT_TRUE(repetido);
  EXPECT_EQ(repetido->parametros.size(), 2u);
  // The limit is on the length of the list, not on distinct words: fifteen copies pass and sixteen
  // do not.
  EXPECT_TRUE(condicion_grupos_mano(grupo(1, {kManoValor, std::vector<std::string>(15, "set"), false})));
  EXPECT_FALSE(condicion_grupos_mano(grupo(1, {kManoValor, std::vector<std::string>(16, "set"), false})));
  EXPECT_FALSE(condicion_grupos_mano(grupo(1, {kManoFuerza, {}, false})));
  EXPECT_FALSE(condicion_grupos_mano(grupo(1, {kManoFuerza, {"Top"}, false})));
  EXPECT_FALSE(condicion_grupos_mano(grupo(1, {kManoProyecto, {"nada"}, false})));
  EXPECT_FALSE(condicion_grupos_mano(grupo(0, {kManoFuerza, {"top"}, false})));
  EXPECT_FALSE(condicion_grupos_mano(GrupoMano{{}, 1}));
  EXPECT_FALSE(condicion_grupos_mano(GrupoMano{{{}}, 1}));
  EXPECT_FALSE(
      condicion_grupos_mano(GrupoMano{std::vector(11, std::vector{CondicionMano{kManoFuerza, {"top"}}}), 1}));
}

TEST(CompilarGrupo, SinRangosSeleccionaATodos) {
  // Even the default minimum of 0 is bound, so the text keeps the same shape whatever the minimum;
  // count(*) >= 0 holds for any player who has rows.
  auto g = compilar_grupo(GrupoDto{});
  ASSERT_TRUE(g);
  EXPECT_EQ(g->texto, "SELECT jugador FROM hand_players GROUP BY jugador HAVING count(*) >= ?");
  EXPECT_EQ(textos_valores(g->parametros), "i64:0");
  // The pfr range has no bounds and binds nothing, leaving the minimum of hands and the two limits
  // of vpip.
  auto rango = compilar_grupo(GrupoDto{5, false, false, {{"vpip", 20.0, 30.0}, {"pfr"}}});
  ASSERT_TRUE(rango);
  EXPECT_EQ(textos_valores(rango->parametros), "i64:5 double:20. double:30.");
  // Statistic names are checked even when their range has no bounds and would add no condition.
  EXPECT_EQ(compilar_grupo(GrupoDto{0, false, false, {{"pfr"}, {"zz"}}}).error(),
            "filtro: estadistica desconocida: zz");
}

// A filter binding values in every section: the whole binds the root's values, then each section's as that
// section alone binds them, in the order of the text.
TEST(CompilarFiltro, ValoresDeTodasLasSeccionesEnOrden) {
  // The entries must stay in the order in which the compiler writes the sections, since the
  // expected text is built by walking this list. Each one should set only its own section and bind
  // at least one value, so that a swap shows up in the values too.
  const std::vector<std::function<void(FiltroManos&)>> secciones = {
      [](FiltroManos& f) {
        f.contra = ContraDto{GrupoDto{3, false, false, {{"pfr", 10.0, 20.0}}}, true};
      },
      [](FiltroManos& f) {
        f.posiciones = {0, 6};
      },
      [](FiltroManos& f) {
        f.manos169 = {"AKs", "72o"};
      },
      [](FiltroManos& f) { f.jugadores_mesa = {6}; },
      [](FiltroManos& f) { f.modo = kModoTorneo; },
      [](FiltroManos& f) { f.stack_bb_min = 10.0; },
      [](FiltroManos& f) {
        f.textos = {{8, {"bet"}, true}, {9, {"call", "fold"}, false}};
      },
      [](FiltroManos& f) {
        f.secuencias = {{1, "B", false}};
      },
      [](FiltroManos& f) {
        auto a = apuesta_flop();
        a.posiciones = {6};
        a.tamano_max = 75.0;
        a.jugadores_calle = {2, 6};
        f.acciones = {a, apuesta_flop()};
      },
      [](FiltroManos& f) {
        f.etiquetas = {4, 9};
      },
      [](FiltroManos& f) {
        f.boards = {CategoriaBoard{{{CondicionBoard{CondicionAlguna{10, 14}},
                                     CondicionBoard{CondicionPareja{{"pareja", "trio"}}}},
                                    {CondicionBoard{CondicionEscalera{{2}}, true}}},
                                   2},
                    CategoriaBoard{{{CondicionBoard{CondicionCarta{1, 2, 9}}}}, 1}};
      },
      [](FiltroManos& f) {
        f.grupos_mano = {
            GrupoMano{{{CondicionMano{kManoValor, std::vector<std::string>(15, "set")}}}, 3},
            GrupoMano{{{CondicionMano{kManoFuerza, {"top"}}}, {CondicionMano{kManoProyecto, {"ninguno"}}}},
                      1}};
      },
      [](FiltroManos& f) {
        f.buyins = {110, 220};
      },
      [](FiltroManos& f) {
        f.fuera_set = FueraSetDto{"vpip", {"AA"}, {"KK", "QQ"}};
      },
  };
  // This filter gathers all the sections, while the expected result starts from the group compiled
  // separately as the root.
  FiltroManos todo;
  todo.grupo = GrupoDto{5, true, false, {{"vpip", 20.0, 30.0}}};
  auto raiz = compilar_grupo(*todo.grupo);
  ASSERT_TRUE(raiz) << raiz.error();
  std::string texto = std::string(kDesde) + "p.jugador IN (" + raiz->texto + ")";
  ParametrosSql valores = raiz->parametros;
  for (const auto& preparar : secciones) {
    preparar(todo);
    // Compiled alone and without a subject, the section gives exactly the fragment and values it
    // must contribute to the whole filter.
    FiltroManos sola;
    preparar(sola);
    auto c = compilar_condiciones(sola);
    ASSERT_TRUE(c) << c.error();
    texto += " AND " + c->texto;
    valores.insert(valores.end(), c->parametros.begin(), c->parametros.end());
  }
  auto sql = compilar_filtro(todo);
  ASSERT_TRUE(sql) << sql.error();
  // Text and values are compared separately: sections could be written in the right places and
  // still bind their values in another order, which would give each placeholder the wrong value
  // without any syntax error.
  EXPECT_EQ(sql->texto, texto);
  EXPECT_EQ(textos_valores(sql->parametros), textos_valores(valores));
  una_por_interrogante(sql->texto, sql->parametros);
}

TEST(CompilarCondiciones, ListaYTextoVacios) {
  auto f = de("x");
  // The subject is not a section, so a filter with only a player yields empty lists and an empty
  // text, with no error.
  auto lista = condiciones_filtro(f);
  ASSERT_TRUE(lista);
  EXPECT_TRUE(lista->condiciones.empty() && lista->parametros.empty());
  auto texto = compilar_condiciones(f);
  ASSERT_TRUE(texto);
  EXPECT_EQ(texto->texto, "");
  f.posiciones = {6, 7};
  f.showdown = true;
  lista = condiciones_filtro(f);
  ASSERT_TRUE(lista);
  // Conditions stay separate but their values share one flat list. A caller splits it by counting
  // placeholders: the first condition has two and takes BTN and SB, the second has one and takes
  // true.
  EXPECT_EQ(lista->condiciones, (std::vector<std::string>{"p.posicion IN (?, ?)", "p.showdown = ?"}));
  EXPECT_EQ(textos_valores(lista->parametros), "text:BTN text:SB bool:true");
  EXPECT_EQ(lista_interrogantes(3), "?, ?, ?");
}

}  // namespace
}  // namespace talvex
