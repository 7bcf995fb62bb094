#include "engine/importacion/mesas_de_torneo.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/lectores/ipoker_xml.h"
#include "core/texto.h"
#include "engine/bd/consulta.h"
#include "engine/bd/mesas_torneo.h"
#include "engine/filtros/filtro_sql.h"
#include "engine/importacion/cadena_de_mesas.h"

namespace talvex {
namespace {

// The owner's result as a table session states it.
struct ResultadoMesa {
  std::int64_t puesto = 0;
  std::int64_t premio = 0;
  std::int64_t buyin = 0;
  std::int64_t fee = 0;
  std::int64_t bote = 0;
  std::int64_t inicio_utc = 0;
  std::int64_t fin_utc = 0;
  friend bool operator==(const ResultadoMesa&, const ResultadoMesa&) = default;
};

// One row of mesas_torneo.
struct Registro {
  PasoPorMesa paso;
  std::optional<ResultadoMesa> resultado;
  friend bool operator==(const Registro&, const Registro&) = default;
};

using ClaveMesa = std::pair<std::string, std::string>;  // id_torneo, jugador
using Grupo = std::pair<std::string, std::string>;      // jugador, nombre
using Finalista = std::pair<std::string, std::string>;  // torneo_key, jugador

std::string clave_de(const std::string& id_torneo) { return "ipoker:" + id_torneo; }

// A session read again: the copy with more games (a file its client was still writing has fewer), with the
// result the newer copy states, else the one the other stated.
Registro fundir(const Registro& antes, const Registro& nuevo) {
  Registro r = nuevo.paso.juegos >= antes.paso.juegos ? nuevo : antes;
  r.resultado = nuevo.resultado ? nuevo.resultado : antes.resultado;
  return r;
}

void anadir(std::map<ClaveMesa, Registro>& registros, Registro nuevo) {
  ClaveMesa clave{nuevo.paso.id_torneo, nuevo.paso.jugador};
  auto [it, es_nuevo] = registros.try_emplace(std::move(clave), nuevo);
  if (!es_nuevo) it->second = fundir(it->second, nuevo);
}

Resultado<ResultadoBd> consultar_de(Conexion& con, const std::string& sql,
                                    const std::vector<std::string>& duenos) {
  return consultar(con, sql, std::vector<Parametro>(duenos.begin(), duenos.end()));
}

// The stored table sessions of these owners.
Resultado<std::map<ClaveMesa, Registro>> registros_de(Conexion& con, const std::vector<std::string>& duenos) {
  auto r = consultar_de(con,
                        "SELECT " + columnas_mesas_torneo() + " FROM mesas_torneo WHERE jugador IN (" +
                            lista_interrogantes(duenos.size()) + ")",
                        duenos);
  if (!r) return std::move(r).fallo();
  std::map<ClaveMesa, Registro> registros;
  for (std::uint64_t f = 0; f < r->filas(); ++f) {
    const auto opcional = [&](std::size_t col) -> std::optional<std::int64_t> {
      if (r->es_nulo(col, f)) return std::nullopt;
      return r->entero(col, f);
    };
    Registro g;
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
    if (!r->es_nulo(ColMesa::puesto, f)) {
      g.resultado = ResultadoMesa{r->entero(ColMesa::puesto, f), r->entero(ColMesa::premio, f),
                                  r->entero(ColMesa::buyin, f),  r->entero(ColMesa::fee, f),
                                  r->entero(ColMesa::bote, f),   r->entero(ColMesa::inicio_utc, f),
                                  r->entero(ColMesa::fin_utc, f)};
    }
    registros.emplace(ClaveMesa{g.paso.id_torneo, g.paso.jugador}, std::move(g));
  }
  return registros;
}

void llenar_fila(BloqueEscritura& b, std::uint64_t i, const Registro& g) {
  using C = ColMesa;
  const auto entero = [&](std::size_t col, std::optional<std::int64_t> v) {
    if (v) {
      b.columna<std::int64_t>(col)[i] = *v;
    } else {
      b.nulo(col, i);
    }
  };
  const PasoPorMesa& p = g.paso;
  b.texto(C::id_torneo, i, p.id_torneo);
  b.texto(C::jugador, i, p.jugador);
  b.texto(C::nombre, i, p.nombre);
  b.columna<std::int64_t>(C::juegos)[i] = p.juegos;
  b.columna<std::int64_t>(C::primera)[i] = p.primera;
  b.columna<std::int64_t>(C::al_llegar)[i] = p.al_llegar;
  b.columna<bool>(C::empieza)[i] = p.empieza;
  entero(C::ciega_al_llegar, p.ciega_al_llegar);
  b.columna<std::int64_t>(C::ultima)[i] = p.ultima;
  entero(C::al_irse, p.al_irse);
  entero(C::ciega_al_irse, p.ciega_al_irse);
  const auto& r = g.resultado;
  if (r) {
    b.columna<std::int32_t>(C::puesto)[i] = static_cast<std::int32_t>(r->puesto);
  } else {
    b.nulo(C::puesto, i);
  }
  const auto campo = [&](std::int64_t ResultadoMesa::*miembro) -> std::optional<std::int64_t> {
    if (!r) return std::nullopt;
    return (*r).*miembro;
  };
  entero(C::premio, campo(&ResultadoMesa::premio));
  entero(C::buyin, campo(&ResultadoMesa::buyin));
  entero(C::fee, campo(&ResultadoMesa::fee));
  entero(C::bote, campo(&ResultadoMesa::bote));
  entero(C::inicio_utc, campo(&ResultadoMesa::inicio_utc));
  entero(C::fin_utc, campo(&ResultadoMesa::fin_utc));
}

// Writes the rows, those of sessions stored before in place of their earlier copy.
Resultado<void> escribir_registros(Conexion& con, const std::vector<const Registro*>& registros,
                                   const std::vector<const Registro*>& reemplazos) {
  for (const Registro* g : reemplazos) {
    auto s = con.sentencia("DELETE FROM mesas_torneo WHERE id_torneo = ? AND jugador = ?");
    if (!s) return std::move(s).fallo();
    if (auto r = (*s)->vincular(1, g->paso.id_torneo).vincular(2, g->paso.jugador).ejecutar_sin_filas(); !r)
      return r;
  }
  auto a = con.anexador("mesas_torneo");
  if (!a) return std::move(a).fallo();
  auto b = a->bloque();
  if (!b) return std::move(b).fallo();
  for (std::size_t desde = 0; desde < registros.size(); desde += BloqueEscritura::capacidad()) {
    const std::size_t hasta = std::min<std::size_t>(registros.size(), desde + BloqueEscritura::capacidad());
    for (std::size_t k = desde; k < hasta; ++k) llenar_fila(*b, k - desde, *registros[k]);
    b->fijar_filas(hasta - desde);
    if (auto r = a->anexar(*b); !r) return r;
    b->vaciar();
  }
  return a->vaciar();
}

// What `tournaments` and `tournament_players` hold of the tournaments without a number of these owners: the
// finishers (key and owner), and every such tournament with its count of finishers.
struct Guardados {
  std::set<Finalista> finalistas;
  std::map<std::string, std::int64_t> cuentas;
};

Resultado<Guardados> guardados_de(Conexion& con, const std::vector<std::string>& duenos) {
  Guardados g;
  auto f = consultar_de(con,
                        "SELECT torneo_key, jugador FROM tournament_players WHERE regexp_matches(torneo_key, "
                        "'^ipoker:[0-9]{14}-') AND jugador IN (" +
                            lista_interrogantes(duenos.size()) + ")",
                        duenos);
  if (!f) return std::move(f).fallo();
  for (std::uint64_t i = 0; i < f->filas(); ++i)
    g.finalistas.emplace(f->texto(0, i).value_or(""), f->texto(1, i).value_or(""));
  auto c = con.consultar(
      "SELECT t.torneo_key, count(p.jugador) FROM tournaments t LEFT JOIN tournament_players p USING "
      "(torneo_key) WHERE regexp_matches(t.torneo_key, '^ipoker:[0-9]{14}-') GROUP BY 1");
  if (!c) return std::move(c).fallo();
  for (std::uint64_t i = 0; i < c->filas(); ++i)
    g.cuentas.emplace(c->texto(0, i).value_or(""), c->entero(1, i));
  return g;
}

// The results to show: the tables whose tournament is not stored yet, and the owners of a stored one.
struct AMostrar {
  std::vector<const Registro*> torneos;
  std::vector<const Registro*> finalistas;
};

// Shows or hides the result of each table that states one, as its chain says: hides at once those shown,
// and notes those to show. The tournaments this adds less those it removes.
Resultado<std::int64_t> mostrar_resultados(Conexion& con, const std::vector<const Registro*>& mesas,
                                           const std::vector<bool>& superados, Guardados& guardados,
                                           AMostrar& a_mostrar) {
  std::int64_t anadidos = 0;
  for (std::size_t i = 0; i < mesas.size(); ++i) {
    const Registro& g = *mesas[i];
    if (!g.resultado) continue;
    const std::string clave = clave_de(g.paso.id_torneo);
    const bool mostrado = guardados.finalistas.contains({clave, g.paso.jugador});
    auto cuenta = guardados.cuentas.find(clave);
    if (!superados[i] && !mostrado) {
      if (cuenta == guardados.cuentas.end()) {
        a_mostrar.torneos.push_back(&g);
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
    auto torneos = con.anexador("tournaments");
    if (!torneos) return std::move(torneos).fallo();
    for (const Registro* g : a_mostrar.torneos) {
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
  for (const auto* lista : {&a_mostrar.torneos, &a_mostrar.finalistas}) {
    for (const Registro* g : *lista) {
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

}  // namespace

bool es_resultado_de_mesa(const ResumenTorneo& r) {
  return iguales_sin_mayusculas_ascii(r.sala, "iPoker") && r.jugadores.size() == 1 &&
         es_mesa_de_torneo_sin_codigo(r.id_torneo, r.tipo_mesa);
}

Resultado<std::int64_t> guardar_mesas_de_torneo(Conexion& con,
                                                std::span<const ResumenTorneo* const> resultados,
                                                std::span<const PasoPorMesa> pasos) {
  std::map<ClaveMesa, Registro> leidos;
  for (const PasoPorMesa& p : pasos) anadir(leidos, {p, std::nullopt});
  for (const ResumenTorneo* r : resultados) {
    const JugadorTorneo& j = r->jugadores.front();
    anadir(leidos, {PasoPorMesa{.id_torneo = r->id_torneo, .jugador = j.jugador, .nombre = r->tipo_mesa},
                    ResultadoMesa{j.puesto, j.premio, r->buyin, r->fee, r->bote, r->inicio_utc.value_or(0),
                                  r->fin_utc.value_or(0)}});
  }
  if (leidos.empty()) return std::int64_t{0};

  std::set<std::string> unicos;
  std::set<Grupo> grupos;
  for (const auto& [clave, g] : leidos) {
    unicos.insert(g.paso.jugador);
    grupos.emplace(g.paso.jugador, g.paso.nombre);
  }
  const std::vector<std::string> duenos(unicos.begin(), unicos.end());
  auto todos = registros_de(con, duenos);
  if (!todos) return std::move(todos).fallo();
  std::vector<const Registro*> a_escribir;
  std::vector<const Registro*> reemplazos;
  for (auto& [clave, nuevo] : leidos) {
    auto [it, es_nuevo] = todos->try_emplace(clave, nuevo);
    if (!es_nuevo) {
      Registro fundido = fundir(it->second, nuevo);
      if (fundido == it->second) continue;
      it->second = std::move(fundido);
      reemplazos.push_back(&it->second);
    }
    a_escribir.push_back(&it->second);
  }
  if (auto r = escribir_registros(con, a_escribir, reemplazos); !r) return std::move(r).fallo();

  auto guardados = guardados_de(con, duenos);
  if (!guardados) return std::move(guardados).fallo();
  std::map<Grupo, std::vector<const Registro*>> por_grupo;
  for (const auto& [clave, g] : *todos) {
    Grupo grupo{g.paso.jugador, g.paso.nombre};
    if (grupos.contains(grupo)) por_grupo[std::move(grupo)].push_back(&g);
  }
  std::int64_t anadidos = 0;
  AMostrar a_mostrar;
  for (const auto& [grupo, mesas] : por_grupo) {
    std::vector<PasoPorMesa> pasos_grupo;
    std::vector<bool> con_resultado;
    for (const Registro* g : mesas) {
      pasos_grupo.push_back(g->paso);
      con_resultado.push_back(g->resultado.has_value());
    }
    auto cambio = mostrar_resultados(con, mesas, resultados_superados(pasos_grupo, con_resultado), *guardados,
                                     a_mostrar);
    if (!cambio) return std::move(cambio).fallo();
    anadidos += *cambio;
  }
  if (auto r = anexar_resultados(con, a_mostrar); !r) return std::move(r).fallo();
  return anadidos;
}

}  // namespace talvex
