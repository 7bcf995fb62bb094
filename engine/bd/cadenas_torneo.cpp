/*
 * Groups the tables a player sat at into chains, each one a single tournament, and brings the
 * stored rows into line with them. `rehacer_cadenas` reads what is stored, lets `encadenar_mesas`
 * decide each group's chains, deletes superseded results on the way, and after the loop appends
 * new results, moves hands and widens tournament spans, in that order. `Guardados` and `AMostrar`
 * are shared by all the groups, so a tournament reached through two owners is added once. No
 * transaction is opened here and an error returns at once, so a caller that wants all or nothing
 * must hold one.
 */
#include "engine/bd/cadenas_torneo.h"

#include <algorithm>
#include <span>

#include "core/cadena_de_mesas.h"
#include "core/torneo_sin_codigo.h"
#include "engine/bd/consulta.h"
#include "engine/bd/mesas_torneo.h"
#include "engine/bd/resumen_jugadores.h"

namespace talvex {
namespace {

using Finalista = std::pair<std::string, std::string>;  // torneo_key, jugador

std::string clave_de(const std::string& id_torneo) { return "ipoker:" + id_torneo; }

// What `tournaments` and `tournament_players` hold of the tournaments without a number of these owners: the
// finishers (key and owner), and every such tournament with its count of finishers.
struct Guardados {
  std::set<Finalista> finalistas;
  std::map<std::string, std::int64_t> cuentas;
};

Resultado<Guardados> guardados_de(Conexion& con, const std::vector<std::string>& duenos) {
  Guardados g;
  const std::string patron = patron_id_torneo_sin_codigo("ipoker:");
  // The values go in the order of the question marks: the pattern first, then the owners. Without
  // owners the filter is left out and everyone's finishers are read.
  std::vector<Parametro> valores{patron};
  valores.insert(valores.end(), duenos.begin(), duenos.end());
  auto f = consultar(con,
                     "SELECT torneo_key, jugador FROM tournament_players WHERE regexp_matches(torneo_key, ?)" +
                         (duenos.empty() ? std::string() : " AND jugador IN (" + lista_interrogantes(duenos.size()) + ")"),
                     valores);
  if (!f) return std::move(f).fallo();
  for (std::uint64_t i = 0; i < f->filas(); ++i)
    g.finalistas.emplace(f->texto(0, i).value_or(""), f->texto(1, i).value_or(""));
  // LEFT JOIN with `count(p.jugador)` keeps a tournament without finishers, at 0: it is stored,
  // and a second row for it must not be added. The count takes in other owners too, so 0 means
  // nobody is left.
  auto c = consultar(con,
                     "SELECT t.torneo_key, count(p.jugador) FROM tournaments t LEFT JOIN tournament_players p USING "
                     "(torneo_key) WHERE regexp_matches(t.torneo_key, ?) GROUP BY 1",
                     {patron});
  if (!c) return std::move(c).fallo();
  for (std::uint64_t i = 0; i < c->filas(); ++i) g.cuentas.emplace(c->texto(0, i).value_or(""), c->entero(1, i));
  return g;
}

// The results to show: the tables whose tournament is not stored yet, and the owners of a stored one.
struct AMostrar {
  std::vector<const RegistroMesa*> torneos;
  std::vector<const RegistroMesa*> finalistas;
};

// Shows or hides the result of each table that states one, as its chain says: hides at once those shown,
// and notes those to show. The tournaments this adds less those it removes.
Resultado<std::int64_t> mostrar_resultados(Conexion& con, const std::vector<RegistroMesa*>& mesas,
                                           const std::vector<bool>& superados, Guardados& guardados,
                                           AMostrar& a_mostrar) {
  std::int64_t anadidos = 0;
  for (std::size_t i = 0; i < mesas.size(); ++i) {
    const RegistroMesa& g = *mesas[i];
    if (!g.resultado) continue;
    const std::string clave = clave_de(g.paso.id_torneo);
    const bool mostrado = guardados.finalistas.contains({clave, g.paso.jugador});
    auto cuenta = guardados.cuentas.find(clave);
    // Two cases need work: a result that counts and isn't shown, and a superseded one that is. The
    // other two are already as they should be, so a repeated run changes nothing here.
    if (!superados[i] && !mostrado) {
      if (cuenta == guardados.cuentas.end()) {
        a_mostrar.torneos.push_back(&g);
        // Noted at once, before the row exists, so that another owner of the same tournament goes
        // to `finalistas`. With two owners of a new tournament, the first adds the tournament and
        // the second just a finisher: `anadidos` is 1 and the count 2.
        cuenta = guardados.cuentas.emplace(clave, 0).first;
        ++anadidos;
      } else {
        a_mostrar.finalistas.push_back(&g);
      }
      ++cuenta->second;
      guardados.finalistas.insert({clave, g.paso.jugador});
    } else if (superados[i] && mostrado) {
      if (auto r =
              ejecutar_cambios(con, "DELETE FROM tournament_players WHERE torneo_key = ? AND jugador = ?",
                               {clave, g.paso.jugador});
          !r) {
        return std::move(r).fallo();
      }
      guardados.finalistas.erase({clave, g.paso.jugador});
      // The count includes finishers still waiting in `a_mostrar`, so a tournament one of them
      // needs isn't deleted. From 2 it goes to 1 and the tournament stays; from 1 it goes to 0 and
      // the tournament row goes too.
      if (cuenta != guardados.cuentas.end() && --cuenta->second <= 0) {
        if (auto r = ejecutar_cambios(con, "DELETE FROM tournaments WHERE torneo_key = ?", {clave}); !r)
          return std::move(r).fallo();
        guardados.cuentas.erase(cuenta);
        --anadidos;
      }
    }
  }
  return anadidos;
}

// Appends the results to show: a tournament row for each table of a tournament not stored yet, and the
// owner's finisher row.
Resultado<void> anexar_resultados(Conexion& con, const AMostrar& a_mostrar) {
  {
    // Appenders take values by position, so the chain below must follow the order of the table's
    // columns. The scope ends this one, already flushed, before the finishers' is opened.
    auto torneos = con.anexador("tournaments");
    if (!torneos) return std::move(torneos).fallo();
    for (const RegistroMesa* g : a_mostrar.torneos) {
      const ResultadoMesa& r = *g->resultado;
      auto fila = torneos->valor(clave_de(g->paso.id_torneo))
                      .valor("iPoker")
                      .valor(g->paso.id_torneo)
                      .valor(r.inicio_utc)
                      .valor(r.fin_utc)
                      .valor(r.buyin)
                      .valor(r.fee)
                      .valor(r.bote)
                      .valor(std::int64_t{0})  // a session never gives the tournament's field
                      .valor(g->paso.nombre)
                      .valor("")
                      .fin_fila();
      if (!fila) return fila;
    }
    if (auto r = torneos->vaciar(); !r) return r;
  }
  auto jugadores = con.anexador("tournament_players");
  if (!jugadores) return std::move(jugadores).fallo();
  // A table whose tournament is new needs its finisher row as well, so both lists are walked;
  // `mostrar_resultados` puts a table in just one of them.
  for (const auto* lista : {&a_mostrar.torneos, &a_mostrar.finalistas}) {
    for (const RegistroMesa* g : *lista) {
      auto fila = jugadores->valor(clave_de(g->paso.id_torneo))
                      .valor(g->paso.jugador)
                      .valor(g->resultado->puesto)
                      .valor(g->resultado->premio)
                      .fin_fila();
      if (!fila) return fila;
    }
  }
  return jugadores->vaciar();
}

// A table whose hands change tournament: those carrying `propio` (its own id), `viejo` (its chain's id
// before) or `anterior` that were played while he sat there go to `destino`. Tables that shared a chain's
// id are told apart by their times.
struct CambioCadena {
  std::string propio;
  std::string jugador;
  std::string viejo;
  std::string anterior;  // its own id as an earlier build named it, without the tournament's name
  std::int64_t primera = 0;
  std::int64_t ultima = 0;
  std::string destino;
};

// The start and end of a chain's tournament: from the first table's start to the last one's end.
struct Tramo {
  std::int64_t inicio = 0;
  std::int64_t fin = 0;
};

// A time of 0 in a result is taken as unknown, and the hands' times count if there are hands; with
// neither, the span stays as it was. A result from 100 to 200 with hands from 90 to 180 widens the
// span to 90 and 200.
void extender(Tramo& tramo, const RegistroMesa& mesa) {
  std::optional<std::int64_t> inicio, fin;
  if (mesa.resultado && mesa.resultado->inicio_utc != 0) inicio = mesa.resultado->inicio_utc;
  if (mesa.resultado && mesa.resultado->fin_utc != 0) fin = mesa.resultado->fin_utc;
  if (mesa.paso.juegos > 0) {
    inicio = std::min(inicio.value_or(mesa.paso.primera), mesa.paso.primera);
    fin = std::max(fin.value_or(mesa.paso.ultima), mesa.paso.ultima);
  }
  if (inicio) tramo.inicio = std::min(tramo.inicio, *inicio);
  if (fin) tramo.fin = std::max(tramo.fin, *fin);
}

// Rows per statement of the changes below (each one pass over the hands): some thousands of values.
constexpr std::size_t kFilasPorSentencia = 1000;

// Runs `sql` once per slice of `filas`, each row's values bound in its "(...)" of `fila`, the rows joined
// where `sql` has "{filas}".
template <class T, class Valores>
Resultado<void> por_tandas(Conexion& con, const std::string& sql, const std::string& fila, const std::vector<T>& filas,
                           Valores valores) {
  // 2500 rows go in three statements: 0 to 999, 1000 to 1999 and 2000 to 2499. With no rows
  // nothing runs. A failure stops there, with the earlier slices already run.
  for (std::size_t desde = 0; desde < filas.size(); desde += kFilasPorSentencia) {
    const std::size_t hasta = std::min(filas.size(), desde + kFilasPorSentencia);
    std::string lista;
    std::vector<Parametro> parametros;
    for (std::size_t i = desde; i < hasta; ++i) {
      lista += (i == desde ? "" : ", ") + fila;
      valores(filas[i], parametros);
    }
    std::string texto = sql;
    // 7 is the length of "{filas}". Just the first place is replaced, and a text without it would
    // make `replace` throw.
    texto.replace(texto.find("{filas}"), 7, lista);
    if (auto r = consultar(con, texto, parametros); !r) return std::move(r).fallo();
  }
  return {};
}

// Moves the hands of the changed tables to their chain's tournament, and the tournaments each player sat
// in with them; notes the chain of each table in mesas_torneo.
Resultado<void> cambiar_torneos(Conexion& con, const std::vector<CambioCadena>& cambios) {
  if (cambios.empty()) return {};
  // The casts give the VALUES list its column types, which bare question marks leave open. These,
  // `vincular` and the names in `de_cambios` must keep one order.
  const std::string valores_cambio =
      "(?::VARCHAR, ?::VARCHAR, ?::VARCHAR, ?::VARCHAR, ?::BIGINT, ?::BIGINT, ?::VARCHAR)";
  const auto vincular = [](const CambioCadena& c, std::vector<Parametro>& p) {
    p.insert(p.end(), {Parametro(c.propio), Parametro(c.jugador), Parametro(c.viejo), Parametro(c.anterior),
                       Parametro(c.primera), Parametro(c.ultima), Parametro(c.destino)});
  };
  const std::string de_cambios =
      " FROM (VALUES {filas}) AS c(propio, jugador, viejo, anterior, primera, ultima, destino)";
  // Hands that already carry the destination are left out, so they aren't rewritten. BETWEEN
  // includes both limits, so the table's first and last hands move too.
  if (auto r = por_tandas(con,
                          "UPDATE hands SET id_torneo = c.destino" + de_cambios +
                              " WHERE hands.sala = 'ipoker' AND hands.id_torneo <> c.destino AND hands.id_torneo IN "
                              "(c.propio, c.viejo, c.anterior) AND hands.inicio_utc BETWEEN c.primera AND c.ultima",
                          valores_cambio, cambios, vincular);
      !r) {
    return r;
  }
  if (auto r = por_tandas(con,
                          "UPDATE mesas_torneo SET cadena = CASE WHEN c.destino = c.propio THEN NULL ELSE "
                          "c.destino END" +
                              de_cambios + " WHERE mesas_torneo.id_torneo = c.propio AND mesas_torneo.jugador = c.jugador",
                          valores_cambio, cambios, vincular);
      !r) {
    return r;
  }
  // The tournaments each player sat in, again from the hands of every tournament that lost or gained some.
  std::set<std::string> ids;
  // Hands may have left any of the first three ids and joined the fourth. The set holds each id
  // once; repeated in two slices, it would have its rows inserted twice.
  for (const CambioCadena& c : cambios) ids.insert({c.propio, c.viejo, c.anterior, c.destino});
  const std::vector<std::string> lista(ids.begin(), ids.end());
  const std::string tabla(kTablaTorneosJugadores);
  const auto vincular_id = [](const std::string& id, std::vector<Parametro>& p) { p.emplace_back(id); };
  // The rows of these ids go for opponents too, since the insert below takes the players from
  // `hand_players`. Both steps must follow the update of `hands`, which the insert reads back.
  if (auto r = por_tandas(con, "DELETE FROM " + tabla + " WHERE sala = 'ipoker' AND id_torneo IN ({filas})", "?",
                          lista, vincular_id);
      !r) {
    return r;
  }
  return por_tandas(con,
                    "INSERT INTO " + tabla +
                        " (jugador, sala, tipo_juego, id_torneo) SELECT DISTINCT p.jugador, h.sala, h.tipo_juego, "
                        "h.id_torneo FROM hands h JOIN hand_players p USING (hand_key) WHERE h.sala = 'ipoker' AND "
                        "h.id_torneo IN ({filas})",
                    "?", lista, vincular_id);
}

// Each chain's tournament (by its key) spans all its tables.
Resultado<void> extender_torneos(Conexion& con, const std::vector<std::pair<std::string, Tramo>>& tramos) {
  // Matches by key, so a tournament that isn't stored is passed over, and equal spans aren't
  // rewritten. It has to run after `anexar_resultados`, whose new rows carry just their own
  // table's times.
  return por_tandas(con,
                    "UPDATE tournaments SET inicio_utc = c.inicio, fin_utc = c.fin FROM (VALUES {filas}) AS "
                    "c(torneo_key, inicio, fin) WHERE tournaments.torneo_key = c.torneo_key AND "
                    "(tournaments.inicio_utc <> c.inicio OR tournaments.fin_utc <> c.fin)",
                    "(?::VARCHAR, ?::BIGINT, ?::BIGINT)", tramos,
                    [](const std::pair<std::string, Tramo>& t, std::vector<Parametro>& p) {
                      p.insert(p.end(), {Parametro(t.first), Parametro(t.second.inicio), Parametro(t.second.fin)});
                    });
}

}  // namespace

Resultado<std::map<ClaveMesa, RegistroMesa>> mesas_guardadas(Conexion& con, const std::vector<std::string>& duenos) {
  auto r = consultar(con,
                     "SELECT " + columnas_mesas_torneo() + " FROM mesas_torneo" +
                         (duenos.empty() ? std::string() : " WHERE jugador IN (" + lista_interrogantes(duenos.size()) + ")"),
                     std::vector<Parametro>(duenos.begin(), duenos.end()));
  if (!r) return std::move(r).fallo();
  std::map<ClaveMesa, RegistroMesa> registros;
  for (std::uint64_t f = 0; f < r->filas(); ++f) {
    const auto opcional = [&](std::size_t col) -> std::optional<std::int64_t> {
      if (r->es_nulo(col, f)) return std::nullopt;
      return r->entero(col, f);
    };
    RegistroMesa g;
    g.paso = {.id_torneo = r->texto(ColMesa::id_torneo, f).value_or(""),
              .jugador = r->texto(ColMesa::jugador, f).value_or(""),
              .nombre = r->texto(ColMesa::nombre, f).value_or(""),
              .juegos = r->entero(ColMesa::juegos, f),
              .primera = r->entero(ColMesa::primera, f),
              .al_llegar = r->entero(ColMesa::al_llegar, f),
              .empieza = r->booleano(ColMesa::empieza, f),
              .ciega_al_llegar = opcional(ColMesa::ciega_al_llegar),
              .ultima = r->entero(ColMesa::ultima, f),
              .al_irse = opcional(ColMesa::al_irse),
              .ciega_al_irse = opcional(ColMesa::ciega_al_irse)};
    // `puesto` stands for the whole result: when it is null the table states none, and the other
    // six columns aren't read.
    if (!r->es_nulo(ColMesa::puesto, f)) {
      g.resultado = ResultadoMesa{r->entero(ColMesa::puesto, f), r->entero(ColMesa::premio, f),
                                  r->entero(ColMesa::buyin, f),  r->entero(ColMesa::fee, f),
                                  r->entero(ColMesa::bote, f),   r->entero(ColMesa::inicio_utc, f),
                                  r->entero(ColMesa::fin_utc, f)};
    }
    g.cadena = r->texto(ColMesa::cadena, f);
    registros.emplace(ClaveMesa{g.paso.id_torneo, g.paso.jugador}, std::move(g));
  }
  return registros;
}

// Works on whole groups (player and tournament name), since one table can change the chain of
// others. `mesas` is updated in place, and the return is the tournaments added less those removed.
// `nuevas` names the tables whose hands must be moved even if their chain is the same as before.
Resultado<std::int64_t> rehacer_cadenas(Conexion& con, std::map<ClaveMesa, RegistroMesa>& mesas,
                                        const std::set<GrupoMesas>& grupos, const std::set<ClaveMesa>& nuevas) {
  std::set<std::string> unicos;
  for (const auto& [jugador, nombre] : grupos) unicos.insert(jugador);
  auto guardados = guardados_de(con, std::vector<std::string>(unicos.begin(), unicos.end()));
  if (!guardados) return std::move(guardados).fallo();
  std::map<GrupoMesas, std::vector<RegistroMesa*>> por_grupo;
  for (auto& [clave, g] : mesas) {
    GrupoMesas grupo{g.paso.jugador, g.paso.nombre};
    if (grupos.contains(grupo)) por_grupo[std::move(grupo)].push_back(&g);
  }
  std::int64_t anadidos = 0;
  AMostrar a_mostrar;
  std::vector<CambioCadena> cambios;
  std::vector<std::pair<std::string, Tramo>> tramos;
  for (const auto& [grupo, tablas] : por_grupo) {
    std::vector<PasoPorMesa> pasos;
    std::vector<bool> con_resultado;
    for (const RegistroMesa* g : tablas) {
      pasos.push_back(g->paso);
      con_resultado.push_back(g->resultado.has_value());
    }
    const CadenasDeMesas cadenas = encadenar_mesas(pasos, con_resultado);
    auto cambio = mostrar_resultados(con, tablas, cadenas.superados, *guardados, a_mostrar);
    if (!cambio) return std::move(cambio).fallo();
    anadidos += *cambio;

    std::map<std::size_t, Tramo> por_torneo;  // of the chains of two tables or more
    for (std::size_t i = 0; i < tablas.size(); ++i) {
      RegistroMesa& g = *tablas[i];
      const std::size_t t = cadenas.torneo[i];
      const std::string& destino = tablas[t]->paso.id_torneo;
      const std::string& propio = g.paso.id_torneo;
      const std::string viejo = g.cadena.value_or(propio);
      if (t != i) {
        // The reversed limits let the first known time win at both ends. The table that names the
        // chain is added along with the first other one, so a chain of a single table has no
        // entry.
        auto [tramo, nuevo] = por_torneo.try_emplace(t, Tramo{INT64_MAX, INT64_MIN});
        if (nuevo) extender(tramo->second, *tablas[t]);
        extender(tramo->second, g);
      }
      // An unchanged chain needs no move, except for a new table inside another's chain. If B was
      // and is in A's chain, `destino` and `viejo` are both A; with B in `nuevas`, its hands that
      // still carry B are sent to A.
      if (destino == viejo && !(destino != propio && nuevas.contains({propio, g.paso.jugador}))) continue;
      // Cuts the name and one more character off the end: with an id of 10 characters and a name
      // of 4, the first 5 remain. `min` stops the subtraction from wrapping round when the id is
      // shorter.
      const std::string anterior = propio.substr(0, propio.size() - std::min(propio.size(), g.paso.nombre.size() + 1));
      cambios.push_back({propio, g.paso.jugador, viejo, anterior, g.paso.primera, g.paso.ultima, destino});
      g.cadena = destino == propio ? std::nullopt : std::optional(destino);
    }
    for (const auto& [t, tramo] : por_torneo) {
      // A tournament row comes from its table's result, so without one there is none to widen. A
      // span still reversed lacks a start or an end and is dropped.
      if (tablas[t]->resultado && tramo.inicio <= tramo.fin) tramos.emplace_back(clave_de(tablas[t]->paso.id_torneo), tramo);
    }
  }
  if (auto r = anexar_resultados(con, a_mostrar); !r) return std::move(r).fallo();
  if (auto r = cambiar_torneos(con, cambios); !r) return std::move(r).fallo();
  if (auto r = extender_torneos(con, tramos); !r) return std::move(r).fallo();
  return anadidos;
}

Resultado<void> rehacer_todas_las_cadenas(Conexion& con) {
  auto mesas = mesas_guardadas(con, {});
  if (!mesas) return std::move(mesas).fallo();
  std::set<GrupoMesas> grupos;
  for (const auto& [clave, g] : *mesas) grupos.emplace(g.paso.jugador, g.paso.nombre);
  if (grupos.empty()) return {};
  // No table is passed as new, so hands move just where the chain differs from the one noted in
  // mesas_torneo.
  auto r = rehacer_cadenas(con, *mesas, grupos, {});
  if (!r) return std::move(r).fallo();
  return {};
}

}  // namespace talvex
