#include "engine/importacion/mesas_de_torneo.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/lectores/ipoker_xml.h"
#include "core/texto.h"
#include "engine/bd/mesas_torneo.h"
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

std::string interrogantes(std::size_t n) {
  std::string texto;
  for (std::size_t i = 0; i < n; ++i) texto += i == 0 ? "?" : ", ?";
  return texto;
}

std::string lista_columnas() {
  std::string texto;
  for (const ColumnaTabla& c : tabla_mesas_torneo().columnas) texto += (texto.empty() ? "" : ", ") + c.nombre;
  return texto;
}

Resultado<ResultadoBd> consultar_de(Conexion& con, const std::string& sql,
                                    const std::vector<std::string>& duenos) {
  auto s = con.preparar(sql);
  if (!s) return std::move(s).fallo();
  for (std::size_t i = 0; i < duenos.size(); ++i) s->vincular(i + 1, duenos[i]);
  return s->ejecutar();
}

// The stored table sessions of these owners.
Resultado<std::map<ClaveMesa, Registro>> registros_de(Conexion& con, const std::vector<std::string>& duenos) {
  auto r = consultar_de(con,
                        "SELECT " + lista_columnas() + " FROM mesas_torneo WHERE jugador IN (" +
                            interrogantes(duenos.size()) + ")",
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

Resultado<void> escribir_registro(Conexion& con, const Registro& g) {
  auto borrar = con.sentencia("DELETE FROM mesas_torneo WHERE id_torneo = ? AND jugador = ?");
  if (!borrar) return std::move(borrar).fallo();
  if (auto r = (*borrar)->vincular(1, g.paso.id_torneo).vincular(2, g.paso.jugador).ejecutar_sin_filas(); !r)
    return r;
  auto s = con.sentencia("INSERT INTO mesas_torneo (" + lista_columnas() + ") VALUES (" +
                         interrogantes(ColMesa::columnas) + ")");
  if (!s) return std::move(s).fallo();
  Sentencia& insertar = **s;
  const auto valor = [&](std::size_t col, const std::optional<std::int64_t>& v) {
    if (v) {
      insertar.vincular(col + 1, *v);
    } else {
      insertar.vincular_nulo(col + 1);
    }
  };
  const PasoPorMesa& p = g.paso;
  insertar.vincular(ColMesa::id_torneo + 1, p.id_torneo)
      .vincular(ColMesa::jugador + 1, p.jugador)
      .vincular(ColMesa::nombre + 1, p.nombre)
      .vincular(ColMesa::juegos + 1, p.juegos)
      .vincular(ColMesa::primera + 1, p.primera)
      .vincular(ColMesa::al_llegar + 1, p.al_llegar)
      .vincular(ColMesa::empieza + 1, p.empieza)
      .vincular(ColMesa::ultima + 1, p.ultima);
  valor(ColMesa::ciega_al_llegar, p.ciega_al_llegar);
  valor(ColMesa::al_irse, p.al_irse);
  valor(ColMesa::ciega_al_irse, p.ciega_al_irse);
  const auto& res = g.resultado;
  const auto campo = [&](std::int64_t ResultadoMesa::*miembro) -> std::optional<std::int64_t> {
    if (!res) return std::nullopt;
    return (*res).*miembro;
  };
  valor(ColMesa::puesto, campo(&ResultadoMesa::puesto));
  valor(ColMesa::premio, campo(&ResultadoMesa::premio));
  valor(ColMesa::buyin, campo(&ResultadoMesa::buyin));
  valor(ColMesa::fee, campo(&ResultadoMesa::fee));
  valor(ColMesa::bote, campo(&ResultadoMesa::bote));
  valor(ColMesa::inicio_utc, campo(&ResultadoMesa::inicio_utc));
  valor(ColMesa::fin_utc, campo(&ResultadoMesa::fin_utc));
  return insertar.ejecutar_sin_filas();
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
                            interrogantes(duenos.size()) + ")",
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

Resultado<void> ejecutar(Conexion& con, const std::string& sql,
                         std::initializer_list<std::string_view> textos) {
  auto s = con.sentencia(sql);
  if (!s) return std::move(s).fallo();
  std::uint64_t i = 0;
  for (std::string_view t : textos) (*s)->vincular(++i, t);
  return (*s)->ejecutar_sin_filas();
}

Resultado<void> anadir_finalista(Conexion& con, const Registro& g, bool con_torneo) {
  const PasoPorMesa& p = g.paso;
  const ResultadoMesa& r = *g.resultado;
  const std::string clave = clave_de(p.id_torneo);
  if (con_torneo) {
    auto s = con.sentencia(
        "INSERT INTO tournaments (torneo_key, sala, id_torneo, inicio_utc, fin_utc, buyin, fee, bote, "
        "jugadores, tipo_mesa, tipo_torneo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (!s) return std::move(s).fallo();
    (*s)->vincular(1, clave)
        .vincular(2, "iPoker")
        .vincular(3, p.id_torneo)
        .vincular(4, r.inicio_utc)
        .vincular(5, r.fin_utc)
        .vincular(6, r.buyin)
        .vincular(7, r.fee)
        .vincular(8, r.bote)
        .vincular(9, std::int32_t{0})  // a session never gives the tournament's field
        .vincular(10, p.nombre)
        .vincular(11, "");
    if (auto hecho = (*s)->ejecutar_sin_filas(); !hecho) return hecho;
  }
  auto s = con.sentencia(
      "INSERT INTO tournament_players (torneo_key, jugador, puesto, premio) VALUES (?, ?, ?, ?)");
  if (!s) return std::move(s).fallo();
  return (*s)
      ->vincular(1, clave)
      .vincular(2, p.jugador)
      .vincular(3, static_cast<std::int32_t>(r.puesto))
      .vincular(4, r.premio)
      .ejecutar_sin_filas();
}

// Shows or hides the result of each table that states one, as its chain says; the tournaments this adds
// less those it removes.
Resultado<std::int64_t> mostrar_resultados(Conexion& con, const std::vector<const Registro*>& mesas,
                                           const std::vector<bool>& superados, Guardados& guardados) {
  std::int64_t anadidos = 0;
  for (std::size_t i = 0; i < mesas.size(); ++i) {
    const Registro& g = *mesas[i];
    if (!g.resultado) continue;
    const std::string clave = clave_de(g.paso.id_torneo);
    const bool mostrado = guardados.finalistas.contains({clave, g.paso.jugador});
    auto cuenta = guardados.cuentas.find(clave);
    if (!superados[i] && !mostrado) {
      const bool con_torneo = cuenta == guardados.cuentas.end();
      if (auto r = anadir_finalista(con, g, con_torneo); !r) return std::move(r).fallo();
      if (con_torneo) {
        cuenta = guardados.cuentas.emplace(clave, 0).first;
        ++anadidos;
      }
      ++cuenta->second;
      guardados.finalistas.insert({clave, g.paso.jugador});
    } else if (superados[i] && mostrado) {
      if (auto r = ejecutar(con, "DELETE FROM tournament_players WHERE torneo_key = ? AND jugador = ?",
                            {clave, g.paso.jugador});
          !r) {
        return std::move(r).fallo();
      }
      guardados.finalistas.erase({clave, g.paso.jugador});
      if (cuenta != guardados.cuentas.end() && --cuenta->second <= 0) {
        if (auto r = ejecutar(con, "DELETE FROM tournaments WHERE torneo_key = ?", {clave}); !r)
          return std::move(r).fallo();
        guardados.cuentas.erase(cuenta);
        --anadidos;
      }
    }
  }
  return anadidos;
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
  for (auto& [clave, nuevo] : leidos) {
    auto [it, es_nuevo] = todos->try_emplace(clave, nuevo);
    if (!es_nuevo) {
      Registro fundido = fundir(it->second, nuevo);
      if (fundido == it->second) continue;
      it->second = std::move(fundido);
    }
    if (auto r = escribir_registro(con, it->second); !r) return std::move(r).fallo();
  }

  auto guardados = guardados_de(con, duenos);
  if (!guardados) return std::move(guardados).fallo();
  std::map<Grupo, std::vector<const Registro*>> por_grupo;
  for (const auto& [clave, g] : *todos) {
    Grupo grupo{g.paso.jugador, g.paso.nombre};
    if (grupos.contains(grupo)) por_grupo[std::move(grupo)].push_back(&g);
  }
  std::int64_t anadidos = 0;
  for (const auto& [grupo, mesas] : por_grupo) {
    std::vector<PasoPorMesa> pasos_grupo;
    std::vector<bool> con_resultado;
    for (const Registro* g : mesas) {
      pasos_grupo.push_back(g->paso);
      con_resultado.push_back(g->resultado.has_value());
    }
    auto cambio =
        mostrar_resultados(con, mesas, resultados_superados(pasos_grupo, con_resultado), *guardados);
    if (!cambio) return std::move(cambio).fallo();
    anadidos += *cambio;
  }
  return anadidos;
}

}  // namespace talvex
