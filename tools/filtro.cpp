// talvex-dev filtro [--condiciones|--sql] 'JSON': reads a hand filter as the argument `filtro` of a command
// and converts it; the engine filter (or with --sql its compiled text and values) as one JSON line, or what
// `contar_jugadores` would answer.
#include <cstdio>
#include <string>

#include "app/backend/comandos/argumentos.h"
#include "engine/filtros/compilador.h"
#include "engine/filtros/filtro_manos.h"
#include "engine/importacion/resumen_importacion.h"
#include "tools/verbos.h"

namespace talvex::dev {
namespace {

// An unset value becomes JSON null, so its key stays in the output and reads differently from a
// limit of 0. The tests rely on this: with no condition on the flop they find `"vio_flop":null`.
template <class T>
Json opcional(const std::optional<T>& valor) {
  return valor ? Json(*valor) : Json(nullptr);
}

// Serves both the filter's own `grupo` and the one inside `contra`, so a change here shows in both
// places. A range with one open end keeps its `codigo` and gets null at that end.
Json json_grupo(const GrupoDto& g) {
  Json rangos = Json::array();
  for (const auto& r : g.rangos) {
    rangos.push_back({{"codigo", r.codigo}, {"minimo", opcional(r.minimo)}, {"maximo", opcional(r.maximo)}});
  }
  return {{"minManos", g.min_manos},
          {"excluirHeroes", g.excluir_heroes},
          {"soloHeroes", g.solo_heroes},
          {"rangos", std::move(rangos)}};
}

Json json_accion(const CondicionAccion& a) {
  return {{"tamano_min", opcional(a.tamano_min)},
          {"tamano_max", opcional(a.tamano_max)},
          {"veces_min", opcional(a.veces_min)},
          {"veces_max", opcional(a.veces_max)},
          {"stack_min", opcional(a.stack_min)},
          {"stack_max", opcional(a.stack_max)},
          {"tipos", a.tipos},
          {"posiciones", a.posiciones},
          {"jugadores_calle", a.jugadores_calle},
          {"calle", a.calle},
          {"rival", a.rival},
          {"hace", a.hace},
          {"all_in", opcional(a.all_in)},
          {"momento", a.momento},
          {"agresor", a.agresor}};
}

// `tipo` is the position of the held alternative in the variant, so reordering the alternatives of
// `CondicionBoard` renumbers the output. The visit then adds the fields that alternative has; one
// that matches no branch gives just `tipo` and `no`.
Json json_condicion_board(const CondicionBoard& c) {
  Json j = {{"tipo", c.valor.index()}};
  // The branches must be `if constexpr`: the lambda is instantiated for every alternative, and a
  // plain `if` would still have to compile `v.orden` for types without that member.
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, CondicionCarta>) j["orden"] = v.orden;
        // `CondicionCarta` passes this test as well as the one above and so writes `orden`, `min`
        // and `max`, while `CondicionAlguna` writes just the two limits.
        if constexpr (std::is_same_v<T, CondicionCarta> || std::is_same_v<T, CondicionAlguna>) {
          j["min"] = v.min;
          j["max"] = v.max;
        }
        if constexpr (std::is_same_v<T, CondicionPareja>) j["valores"] = v.valores;
        if constexpr (std::is_same_v<T, CondicionPalos> || std::is_same_v<T, CondicionEscalera>)
          j["numeros"] = v.numeros;
      },
      c.valor);
  // The negation sits beside the variant, not in it, so it is written whatever the alternative.
  j["no"] = c.no;
  return j;
}

// Converts in order, one result per element. It can be nested: `boards` and `grupos_mano` call it
// again from inside the converter for their vectors of vectors.
template <class T, class F>
Json lista(const std::vector<T>& elementos, F convertir) {
  // Starting from an array makes an empty vector print as `[]`; a default `Json` would stay null.
  Json r = Json::array();
  for (const auto& e : elementos) r.push_back(convertir(e));
  return r;
}

// The keys keep the order written here, and the tests match fragments that span several of them,
// from `alias` at the opening to `rivales_tipo` at the end. Moving or inserting an entry can break
// those matches.
Json json_filtro_manos(const FiltroManos& f) {
  return {
      {"alias", opcional(f.alias)},
      {"desde_utc", opcional(f.desde_utc)},
      {"hasta_utc", opcional(f.hasta_utc)},
      {"stack_bb_min", opcional(f.stack_bb_min)},
      {"stack_bb_max", opcional(f.stack_bb_max)},
      {"stack_ef_min", opcional(f.stack_ef_min)},
      {"stack_ef_max", opcional(f.stack_ef_max)},
      {"jugador", f.jugador},
      {"posiciones", f.posiciones},
      {"manos169", f.manos169},
      {"jugadores_mesa", f.jugadores_mesa},
      {"estadisticas", lista(f.estadisticas,
                             [](const CondicionEstadistica& e) -> Json {
                               // The `-> Json` on these lambdas is required: C++ can't deduce a
                               // return type from a braced list.
                               return {{"codigo", e.codigo}, {"estado", e.estado}};
                             })},
      {"textos", lista(f.textos,
                       [](const CondicionTexto& t) -> Json {
                         return {{"columna", t.columna}, {"valores", t.valores}, {"prefijo", t.prefijo}};
                       })},
      {"secuencias", lista(f.secuencias,
                           [](const CondicionSecuenciaDto& s) -> Json {
                             return {{"calle", s.calle}, {"patron", s.patron}, {"exacta", s.exacta}};
                           })},
      {"acciones", lista(f.acciones, json_accion)},
      {"rapidos", f.rapidos},
      {"etiquetas", f.etiquetas},
      {"boards", lista(f.boards,
                       [](const CategoriaBoard& b) -> Json {
                         return {
                             {"grupos",
                              lista(b.grupos, [](const auto& g) { return lista(g, json_condicion_board); })},
                             {"calle", b.calle}};
                       })},
      {"grupos_mano",
       lista(f.grupos_mano,
             [](const GrupoMano& g) -> Json {
               return {{"bloques", lista(g.bloques,
                                         [](const auto& b) {
                                           return lista(b, [](const CondicionMano& c) -> Json {
                                             return {{"tipo", c.tipo}, {"valores", c.valores}, {"no", c.no}};
                                           });
                                         })},
                       {"calle", g.calle}};
             })},
      {"buyins", f.buyins},
      {"grupo", f.grupo ? json_grupo(*f.grupo) : Json(nullptr)},
      {"contra",
       f.contra ? Json{{"grupo", json_grupo(f.contra->grupo)}, {"hay", f.contra->hay}} : Json(nullptr)},
      {"respuesta",
       f.respuesta ? Json{{"columna", f.respuesta->columna}, {"valor", f.respuesta->valor}} : Json(nullptr)},
      {"fuera_set", f.fuera_set ? Json{{"codigo", f.fuera_set->codigo},
                                       {"hecho", f.fuera_set->hecho},
                                       {"noHecho", f.fuera_set->no_hecho}}
                                : Json(nullptr)},
      {"marcadas", f.marcadas},
      {"con_nota", f.con_nota},
      {"modo", f.modo},
      {"vio_flop", opcional(f.vio_flop)},
      {"showdown", opcional(f.showdown)},
      {"rivales_tipo", f.rivales_tipo},
  };
}

// Each parameter becomes a pair of its class and its value, in the order of `sql.parametros`: a
// text gives `["text","Hero"]`, a number `["double",50.0]`. The visit unwraps the variant so that
// the bare value is stored.
Json json_filtro_sql(const FiltroSql& sql) {
  Json parametros = Json::array();
  for (const auto& v : sql.parametros) {
    std::visit([&](const auto& x) { parametros.push_back(Json::array({clase_valor(v), x})); }, v);
  }
  return {{"texto", sql.texto}, {"parametros", std::move(parametros)}};
}

}  // namespace

// Runs in stages, each stopping at its first error: parse the text, read the DTO, convert it and,
// with --sql, compile it. Exit code 2 means wrong usage or text that is not JSON, 1 a filter that
// was rejected, 0 a printed result. Errors go to stderr, results to stdout.
int filtro(std::span<const std::string_view> args) {
  // Just the first argument can be an option, so the two exclude each other: `--condiciones --sql
  // '{}'` still has two arguments after the option is removed and ends in the usage line.
  const bool condiciones = !args.empty() && args[0] == "--condiciones";
  const bool sql = !args.empty() && args[0] == "--sql";
  if (condiciones || sql) args = args.subspan(1);
  if (args.size() != 1) {
    std::fprintf(stderr, "uso: talvex-dev filtro [--condiciones|--sql] 'JSON'\n");
    return 2;
  }
  // With the third argument false the parser doesn't throw; bad text comes back as a discarded
  // value, tested next.
  const auto valor = Json::parse(args[0], nullptr, false);
  if (valor.is_discarded()) {
    std::fprintf(stderr, "el filtro no es JSON\n");
    return 2;
  }
  auto dto = leer_filtro_dto(valor);
  if (!dto) {
    std::fprintf(stderr, "%s\n",
                 app::argumento_no_valido("filtro", "contar_jugadores", dto.error()).mensaje.c_str());
    return 1;
  }
  // The two conversions differ in what they accept: an empty `jugador` without an alias fails in
  // `convertir_filtro` but passes with --condiciones. With --sql it is `convertir_filtro` that
  // runs.
  auto f = condiciones ? convertir_condiciones(std::move(*dto)) : convertir_filtro(std::move(*dto));
  if (!f) {
    std::fprintf(stderr, "%s\n", f.error().c_str());
    return 1;
  }
  if (!sql) {
    std::printf("%s\n", texto_json(json_filtro_manos(*f)).c_str());
    return 0;
  }
  // Compiling can reject a filter by itself, so its result is checked separately from the
  // conversion's.
  auto compilado = compilar_filtro(*f);
  if (!compilado) {
    std::fprintf(stderr, "%s\n", compilado.error().c_str());
    return 1;
  }
  std::printf("%s\n", texto_json(json_filtro_sql(*compilado)).c_str());
  return 0;
}

}  // namespace talvex::dev
