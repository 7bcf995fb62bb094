/*
 * Compiles a hand filter into SQL text and the list of values bound to it. condiciones_tras goes
 * through the sections in a fixed order and collects conditions joined with AND, all written for
 * hand_players as p and hands as h. compilar_filtro puts the choice of player first and adds the
 * FROM clause, while condiciones_filtro and compilar_condiciones leave the player out.
 * Placeholders are positional, so each section must add its values in the order of its question
 * marks. The first section that fails ends the compilation with its error.
 */
#include "engine/filtros/compilador.h"

#include <array>
#include <utility>

#include "engine/analisis/catalogo.h"
#include "engine/analisis/fila.h"
#include "engine/analisis/posiciones.h"
#include "engine/anotaciones/clasificacion.h"
#include "engine/filtros/secciones.h"

namespace talvex {
namespace {

// The position is the quick filter's code, so new entries go at the end. They bind no values. The
// seventh keeps the hands that start at the earliest time stored for their tournament and room,
// and the eighth those where the stack ends at zero or less. The last keeps the latest session: it
// looks for gaps among all stored hands, not just the player's, and a gap of exactly 1800 seconds
// does not start a new one.
constexpr std::array<std::string_view, 9> kCondicionesRapidas = {
    "p.neto > 0",
    "p.ganado > 0",
    "p.neto < 0",
    "EXISTS (SELECT 1 FROM actions a WHERE a.hand_key = p.hand_key AND a.jugador = p.jugador AND "
    "a.calle = 'preflop' AND a.all_in)",
    "EXISTS (SELECT 1 FROM actions a WHERE a.hand_key = p.hand_key AND a.jugador = p.jugador AND "
    "a.calle = 'flop' AND a.all_in)",
    "EXISTS (SELECT 1 FROM actions a WHERE a.hand_key = p.hand_key AND a.jugador = p.jugador AND "
    "a.tipo = 'fold')",
    // Appended as they stand: within a chain of ANDs their own AND needs no parentheses.
    "h.id_torneo IS NOT NULL AND h.inicio_utc = (SELECT min(x.inicio_utc) FROM hands x WHERE "
    "x.id_torneo = h.id_torneo AND x.sala = h.sala)",
    "h.id_torneo IS NOT NULL AND p.stack + p.neto <= 0",
    // A session starts at the first stored hand or after a gap of more than half an hour.
    "h.inicio_utc >= (SELECT max(s.inicio_utc) FROM (SELECT inicio_utc, inicio_utc - lag(inicio_utc) OVER "
    "(ORDER BY inicio_utc) AS hueco FROM hands) s WHERE s.hueco IS NULL OR s.hueco > 1800)",
};

// Indexed by the street code, which secuencias checks to be at most 3.
constexpr std::array<std::string_view, 4> kSecuencias = {"h.sec_preflop", "h.sec_flop", "h.sec_turn",
                                                         "h.sec_river"};
constexpr std::string_view kAlfabetoSecuencia = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+:? ";

// The text as a LIKE pattern of everything that begins with it, with "\" as escape character.
std::string patron_prefijo(std::string_view texto) {
  // The text "a_b%" becomes "a\_b\%%": the escaped signs match themselves and only the last one is
  // a wildcard.
  std::string r;
  r.reserve(texto.size() + 1);
  for (const char c : texto) {
    if (c == '\\' || c == '%' || c == '_') r += '\\';
    r += c;
  }
  return r + '%';
}

// The values a board condition binds at most: two per card of the street for "alguna".
std::size_t cota_board(const CondicionBoard& c) {
  // Each pairing word binds two values, m and d.
  if (const auto* pareja = std::get_if<CondicionPareja>(&c.valor)) return 2 * pareja->valores.size();
  if (const auto* palos = std::get_if<CondicionPalos>(&c.valor)) return palos->numeros.size();
  // The two extra places are for the 0 and 1 that come along when the list holds a 2.
  if (const auto* escalera = std::get_if<CondicionEscalera>(&c.valor)) return escalera->numeros.size() + 2;
  // Ten is enough for a range on any of five cards, and a condition on one ordered card binds only
  // two.
  return 10;
}

// At least as many values as the filter binds, so that their list is allocated once: a filter at its limits
// binds thousands, and a list grown by doubling would move them and hold up to twice their room. Each
// section's own values are moved in as it ends, so no more than one section's list lives beside it; the
// blocks kept until the end doubled the memory a compilation touches, and fresh pages cost more than the
// compilation itself.
std::size_t cota_valores(const FiltroManos& f) {
  const auto de_grupo = [](const GrupoDto& g) { return 1 + 2 * g.rangos.size(); };
  // The root, the mode, the eight single-value conditions and the rivals' response.
  std::size_t n = 1 + 1 + 8 + 2;
  if (f.grupo) n += de_grupo(*f.grupo);
  if (f.contra) n += de_grupo(f.contra->grupo);
  n += f.posiciones.size() + f.manos169.size() + f.jugadores_mesa.size() + f.secuencias.size() +
       f.etiquetas.size() + f.buyins.size();
  for (const auto& t : f.textos) n += t.valores.size();
  // The street, all-in and the six bounds besides the lists.
  for (const auto& a : f.acciones) n += 8 + a.tipos.size() + a.posiciones.size() + a.jugadores_calle.size();
  for (const auto& b : f.boards) {
    for (const auto& grupo : b.grupos) {
      for (const auto& c : grupo) n += cota_board(c);
    }
  }
  for (const auto& g : f.grupos_mano) {
    for (const auto& bloque : g.bloques) {
      for (const auto& c : bloque) n += c.valores.size();
    }
  }
  if (f.fuera_set) n += f.fuera_set->hecho.size() + f.fuera_set->no_hecho.size();
  return n;
}

// Text and values are added in one step, which keeps the placeholders and the list in the same
// order.
void anadir(ListaCondiciones& lista, CondicionSql condicion) {
  lista.condiciones.push_back(std::move(condicion.texto));
  lista.parametros.insert(lista.parametros.end(), std::make_move_iterator(condicion.parametros.begin()),
                          std::make_move_iterator(condicion.parametros.end()));
}

// Code 0 asks for at least one "reg" among the rivals, 1 for at least one "fish", 2 for no "fish",
// and the default, reached with code 3, for no classified rival of another type. A rival without a
// row in the classification is dropped by the join, so he never makes the last two fail.
std::string rivales_de_tipo(std::uint8_t codigo) {
  const std::string clasificados =
      "(SELECT 1 FROM hand_players o JOIN (" + std::string(SQL_CLASIFICACION) +
      ") c ON c.jugador = o.jugador WHERE o.hand_key = p.hand_key AND o.jugador <> "
      "p.jugador AND c.tipo ";
  switch (codigo) {
    case 0:
      return "EXISTS " + clasificados + "= 'reg')";
    case 1:
      return "EXISTS " + clasificados + "= 'fish')";
    case 2:
      return "NOT EXISTS " + clasificados + "= 'fish')";
    default:
      return "NOT EXISTS " + clasificados + "<> 'fish')";
  }
}

Resultado<void> secuencias(const std::vector<CondicionSecuenciaDto>& lista, ListaCondiciones& r) {
  for (const auto& s : lista) {
    if (s.calle > 3 || s.patron.size() > 400 ||
        s.patron.find_first_not_of(kAlfabetoSecuencia) != std::string::npos) {
      return fallo_filtro(TipoErrorFiltro::SecuenciaNoValida);
    }
    const std::string columna(kSecuencias[s.calle]);
    // An exact empty pattern selects the hands whose sequence is empty, while an empty prefix
    // would match any text and so adds no condition.
    if (s.exacta) {
      condicion_parametro(r.condiciones, r.parametros, columna + " = ?", s.patron);
    } else if (!s.patron.empty()) {
      condicion_parametro(r.condiciones, r.parametros, columna + " LIKE ? ESCAPE '\\'",
                          patron_prefijo(s.patron));
    }
  }
  return {};
}

// The root condition, when it has a text, then the sections' conditions.
Resultado<ListaCondiciones> condiciones_tras(const FiltroManos& f, CondicionSql raiz) {
  ListaCondiciones r;
  auto& conds = r.condiciones;
  auto& params = r.parametros;
  params.reserve(cota_valores(f));
  // The root goes in first because compilar_filtro writes its FROM clause in front of the first
  // condition.
  if (!raiz.texto.empty()) anadir(r, std::move(raiz));

  // The group describes a rival here and not the player of p: at least one rival must belong to
  // it, or none when hay is false.
  if (f.contra) {
    auto grupo = compilar_grupo(f.contra->grupo);
    if (!grupo) return std::move(grupo).fallo();
    anadir(r,
           {std::string(f.contra->hay ? "EXISTS" : "NOT EXISTS") +
                " (SELECT 1 FROM hand_players o WHERE o.hand_key = p.hand_key AND o.jugador <> p.jugador AND "
                "o.jugador IN (" +
                grupo->texto + "))",
            std::move(grupo->parametros)});
  }
  // A code above 3 means that the rivals' type is not filtered.
  if (f.rivales_tipo <= 3) conds.push_back(rivales_de_tipo(f.rivales_tipo));

  condicion_lista(params, "p.posicion", nombres_posicion(f.posiciones), conds);
  ParametrosSql manos;
  for (const auto& m : f.manos169) {
    // Each hand is brought to its normal form before it is compared with the stored code. One that
    // cannot be read rejects the whole filter, and the error carries its text.
    auto codigo = normalizar_mano(m);
    if (!codigo) return fallo_filtro(TipoErrorFiltro::ManoNoValida, m);
    manos.emplace_back(std::move(*codigo));
  }
  condicion_lista(params, "p.mano169", std::move(manos), conds);
  condicion_lista(params, "h.jugadores", numeros_mesa(f.jugadores_mesa), conds);
  // Any other mode adds no condition and lets both kinds of game through.
  if (f.modo == kModoCash || f.modo == kModoTorneo) {
    condicion_lista(params, "h.tipo_juego", {std::string(f.modo == kModoCash ? "cash" : "torneo")}, conds);
  }

  if (f.desde_utc) condicion_parametro(conds, params, "h.inicio_utc >= ?", *f.desde_utc);
  // The end of the period is excluded, so consecutive periods do not share a hand.
  if (f.hasta_utc) condicion_parametro(conds, params, "h.inicio_utc < ?", *f.hasta_utc);
  if (f.stack_bb_min) condicion_parametro(conds, params, "p.stack_bb >= ?", *f.stack_bb_min);
  if (f.stack_bb_max) condicion_parametro(conds, params, "p.stack_bb <= ?", *f.stack_bb_max);
  if (f.stack_ef_min) condicion_parametro(conds, params, "p.stack_ef_bb >= ?", *f.stack_ef_min);
  // The upper bound of the effective stack is excluded, unlike that of stack_bb above: with ranges
  // 10 to 20 and 20 to 40, a stack of 20 falls only in the second.
  if (f.stack_ef_max) condicion_parametro(conds, params, "p.stack_ef_bb < ?", *f.stack_ef_max);
  if (f.vio_flop) condicion_parametro(conds, params, "p.vio_flop = ?", *f.vio_flop);
  if (f.showdown) condicion_parametro(conds, params, "p.showdown = ?", *f.showdown);

  for (const auto& e : f.estadisticas) {
    const Estadistica* est = buscar_estadistica(e.codigo);
    if (!est) return fallo_filtro(TipoErrorFiltro::EstadisticaDesconocida, e.codigo);
    // Column names cannot be bound as values, so they are taken from the catalogue entry and not
    // from the filter's own text.
    const std::string op(est->clave_op), hecho(est->columna);
    if (e.estado == kEstadoOportunidad) conds.push_back("p." + op);
    if (e.estado == kEstadoHecho) conds.push_back("p." + hecho);
    // "No" needs the opportunity as well; without it, hands where the action was never possible
    // would count as refusals.
    if (e.estado == kEstadoNo) conds.push_back("(p." + op + " AND NOT p." + hecho + ")");
  }

  for (const auto& t : f.textos) {
    if (t.valores.empty()) continue;
    const std::string columna =
        "p." + std::string(nombre_columna(static_cast<ColumnaClasificacion>(t.columna)));
    // Whole values go into one IN list. Prefixes need a LIKE each, and their ORs are put in
    // parentheses because the result is joined to the rest with AND.
    if (!t.prefijo) {
      conds.push_back(columna + " IN (" + lista_interrogantes(t.valores.size()) + ")");
      for (const auto& v : t.valores) params.emplace_back(v);
    } else {
      std::vector<std::string> terminos;
      for (const auto& v : t.valores) {
        terminos.push_back(columna + " LIKE ? ESCAPE '\\'");
        params.emplace_back(patron_prefijo(v));
      }
      conds.push_back("(" + unir(terminos, " OR ") + ")");
    }
  }

  // Writes through r to the same two lists that conds and params refer to, so the order of the
  // values is kept.
  if (auto s = secuencias(f.secuencias, r); !s) return std::move(s).fallo();

  if (f.acciones.size() > 10) return fallo_filtro(TipoErrorFiltro::AccionNoValida);
  for (const auto& a : f.acciones) {
    auto c = condicion_accion(a);
    if (!c) return std::move(c).fallo();
    anadir(r, std::move(*c));
  }

  for (const auto codigo : f.rapidos) {
    // A code beyond the table is skipped without an error, unlike an unknown statistic.
    if (codigo < kCondicionesRapidas.size()) conds.emplace_back(kCondicionesRapidas[codigo]);
  }

  if (f.etiquetas.size() > 50) return fallo_filtro(TipoErrorFiltro::EtiquetaNoValida);
  // One of the listed tags is enough. When tags are given, marcadas is not looked at, since a hand
  // with one of them is tagged anyway.
  if (!f.etiquetas.empty()) {
    conds.push_back(
        "EXISTS (SELECT 1 FROM manos_etiquetas me WHERE me.hand_key = p.hand_key AND me.etiqueta_id IN (" +
        lista_interrogantes(f.etiquetas.size()) + "))");
    for (const auto id : f.etiquetas) params.emplace_back(id);
  } else if (f.marcadas) {
    conds.emplace_back("EXISTS (SELECT 1 FROM manos_etiquetas me WHERE me.hand_key = p.hand_key)");
  }
  if (f.con_nota) conds.emplace_back("EXISTS (SELECT 1 FROM notas_mano nm WHERE nm.hand_key = p.hand_key)");

  if (f.boards.size() > 5) return fallo_filtro(TipoErrorFiltro::BoardNoValido);
  for (const auto& b : f.boards) {
    auto c = condicion_boards(b);
    // The helper gives only an empty result on bad input, so the error type is chosen here.
    if (!c) return fallo_filtro(TipoErrorFiltro::BoardNoValido);
    anadir(r, std::move(*c));
  }
  if (f.grupos_mano.size() > 5) return fallo_filtro(TipoErrorFiltro::GrupoManoNoValido);
  for (const auto& g : f.grupos_mano) {
    auto c = condicion_grupos_mano(g);
    if (!c) return fallo_filtro(TipoErrorFiltro::GrupoManoNoValido);
    anadir(r, std::move(*c));
  }

  if (f.buyins.size() > 100) return fallo_filtro(TipoErrorFiltro::BuyinNoValido);
  if (!f.buyins.empty()) {
    // All amounts are checked before the condition is written. The comparison is with the full
    // cost, so 110 finds a tournament of 100 plus 10.
    for (const auto b : f.buyins) {
      if (b < 0) return fallo_filtro(TipoErrorFiltro::BuyinNoValido);
    }
    // The tournament's room is lowered to meet the form kept in hands. A hand without a tournament
    // number never matches, as a comparison with null is not true.
    conds.push_back(
        "EXISTS (SELECT 1 FROM tournaments t WHERE lower(t.sala) = h.sala AND t.id_torneo = h.id_torneo AND "
        "t.buyin + t.fee IN (" +
        lista_interrogantes(f.buyins.size()) + "))");
    for (const auto b : f.buyins) params.emplace_back(b);
  }

  if (f.fuera_set) {
    auto c = condicion_fuera_set(*f.fuera_set);
    if (!c) return std::move(c).fallo();
    anadir(r, std::move(*c));
  }
  return r;
}

}  // namespace

ParametrosSql nombres_posicion(const std::vector<std::uint8_t>& codigos) {
  ParametrosSql r;
  for (const auto c : codigos) r.emplace_back(std::string(palabra(static_cast<Posicion>(c))));
  return r;
}

ParametrosSql numeros_mesa(const std::vector<std::uint8_t>& jugadores) {
  ParametrosSql r;
  for (const auto n : jugadores) r.emplace_back(static_cast<std::int32_t>(n));
  return r;
}

// The empty root leaves the rows unrestricted by player, so a filter with nothing set gives an
// empty list of conditions.
Resultado<ListaCondiciones> condiciones_filtro(const FiltroManos& f) { return condiciones_tras(f, {}); }

Resultado<CondicionSql> compilar_condiciones(const FiltroManos& filtro) {
  auto lista = condiciones_filtro(filtro);
  if (!lista) return std::move(lista).fallo();
  return CondicionSql{unir(lista->condiciones, " AND "), std::move(lista->parametros)};
}

Resultado<FiltroSql> compilar_filtro(const FiltroManos& f) {
  CondicionSql raiz;
  // A group wins over an alias and an alias over a name; the ones passed over are ignored without
  // an error. With none of the three the filter is refused, so the list of conditions always has a
  // first element from here on.
  if (f.grupo) {
    auto grupo = compilar_grupo(*f.grupo);
    if (!grupo) return std::move(grupo).fallo();
    raiz = {"p.jugador IN (" + grupo->texto + ")", std::move(grupo->parametros)};
  } else if (f.alias) {
    // Membership is by room and name together: the same name in another room is not part of the
    // alias.
    raiz = {
        "EXISTS (SELECT 1 FROM alias_miembros m WHERE m.alias_id = ? AND m.sala = h.sala AND m.jugador = "
        "p.jugador)",
        {*f.alias}};
  } else if (!f.jugador.empty()) {
    raiz = {"p.jugador = ?", {f.jugador}};
  } else {
    return fallo_filtro(TipoErrorFiltro::SinJugador);
  }

  auto condiciones = condiciones_tras(f, std::move(raiz));
  if (!condiciones) return std::move(condiciones).fallo();
  std::vector<std::string>& textos = condiciones->condiciones;
  ParametrosSql& parametros = condiciones->parametros;
  if (!f.respuesta) {
    // The clause is put into the first text, which is the root condition, so that a single join
    // yields the whole statement.
    textos.front().insert(0, "FROM hand_players p JOIN hands h USING (hand_key) WHERE ");
    return FiltroSql{unir(textos, " AND "), std::move(parametros)};
  }
  const std::string donde = unir(textos, " AND ");

  // The response form: the subject's rows that pass the filter and hold the response, then the rows of
  // each rival recorded as responding to him in that hand and column.
  const auto& respuesta = *f.respuesta;
  // Only columns 8 to 12 can hold a response, and the value must have from 1 to 400 bytes. The
  // check comes before the cast that picks the column name.
  if (respuesta.columna < 8 || respuesta.columna > 12 || respuesta.valor.empty() ||
      respuesta.valor.size() > 400) {
    return fallo_filtro(TipoErrorFiltro::RespuestaNoValida);
  }
  const std::string columna(nombre_columna(static_cast<ColumnaClasificacion>(respuesta.columna)));
  // These two follow the filter's own values because their placeholders come after it in the text.
  // The column name is used twice: written as an identifier inside the subquery and bound as a
  // value to compare with x.columna.
  parametros.emplace_back(respuesta.valor);
  parametros.emplace_back(columna);
  // Inside the subquery p is the subject; outside it p is the rival who responded and h is again
  // the hand. Whatever reads p and h therefore works on both forms, but here it measures the
  // rivals. The closing WHERE TRUE leaves this form open to further ANDs, just like the plain one.
  return FiltroSql{
      "FROM (SELECT p.hand_key AS clave, p.jugador AS sujeto FROM hand_players p JOIN hands h USING "
      "(hand_key) "
      "WHERE " +
          donde + " AND p." + columna +
          " = ?) s JOIN respondedores x ON x.hand_key = s.clave AND x.sujeto = s.sujeto AND x.columna = ? "
          "JOIN hand_players p ON p.hand_key = x.hand_key AND p.jugador = x.rival "
          "JOIN hands h ON h.hand_key = p.hand_key WHERE TRUE",
      std::move(parametros)};
}

}  // namespace talvex
