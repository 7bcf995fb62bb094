#include "engine/bd/esquema.h"

#include <limits>

#include "engine/bd/cadenas_torneo.h"
#include "engine/bd/errores.h"
#include "engine/bd/mesas_torneo.h"
#include "engine/bd/migracion_mesas.h"
#include "engine/bd/resumen_jugadores.h"
#include "engine/bd/tablas_manos.h"

namespace talvex {
namespace {

constexpr const char* kTablaMeta =
    "CREATE TABLE IF NOT EXISTS meta (clave VARCHAR PRIMARY KEY, valor VARCHAR NOT NULL);";

constexpr std::string_view kResto = R"(CREATE TABLE IF NOT EXISTS tournaments (
    torneo_key VARCHAR PRIMARY KEY,
    sala VARCHAR NOT NULL,
    id_torneo VARCHAR NOT NULL,
    inicio_utc BIGINT NOT NULL,
    fin_utc BIGINT NOT NULL,
    buyin BIGINT NOT NULL,
    fee BIGINT NOT NULL,
    bote BIGINT NOT NULL,
    jugadores INTEGER NOT NULL,
    tipo_mesa VARCHAR NOT NULL,
    tipo_torneo VARCHAR NOT NULL
);
CREATE TABLE IF NOT EXISTS tournament_players (
    torneo_key VARCHAR NOT NULL,
    jugador VARCHAR NOT NULL,
    puesto INTEGER NOT NULL,
    premio BIGINT NOT NULL
);
CREATE SEQUENCE IF NOT EXISTS etiqueta_id_seq;
CREATE TABLE IF NOT EXISTS etiquetas (
    id BIGINT PRIMARY KEY DEFAULT nextval('etiqueta_id_seq'),
    nombre VARCHAR NOT NULL UNIQUE,
    color VARCHAR NOT NULL
);
CREATE TABLE IF NOT EXISTS manos_etiquetas (
    hand_key VARCHAR NOT NULL,
    etiqueta_id BIGINT NOT NULL,
    PRIMARY KEY (hand_key, etiqueta_id)
);
CREATE TABLE IF NOT EXISTS notas_mano (
    hand_key VARCHAR PRIMARY KEY,
    texto VARCHAR NOT NULL,
    cambiada BIGINT NOT NULL
);
CREATE SEQUENCE IF NOT EXISTS nota_id_seq;
CREATE TABLE IF NOT EXISTS notas (
    id BIGINT PRIMARY KEY DEFAULT nextval('nota_id_seq'),
    jugador VARCHAR NOT NULL,
    texto VARCHAR NOT NULL,
    estadistica VARCHAR,
    hand_key VARCHAR,
    creada BIGINT NOT NULL,
    cambiada BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS marcadores (
    jugador VARCHAR PRIMARY KEY,
    marcador VARCHAR NOT NULL
);
CREATE SEQUENCE IF NOT EXISTS marcador_id_seq;
CREATE TABLE IF NOT EXISTS tipos_marcador (
    codigo VARCHAR PRIMARY KEY,
    nombre VARCHAR,
    color VARCHAR NOT NULL,
    regular BOOLEAN NOT NULL,
    orden BIGINT NOT NULL
);
CREATE SEQUENCE IF NOT EXISTS alias_id_seq;
CREATE TABLE IF NOT EXISTS aliases (
    id BIGINT PRIMARY KEY DEFAULT nextval('alias_id_seq'),
    nombre VARCHAR NOT NULL UNIQUE
);
CREATE TABLE IF NOT EXISTS alias_miembros (
    alias_id BIGINT NOT NULL,
    sala VARCHAR NOT NULL,
    jugador VARCHAR NOT NULL,
    PRIMARY KEY (alias_id, sala, jugador)
);
CREATE TABLE IF NOT EXISTS carpetas_vigiladas (
    ruta VARCHAR PRIMARY KEY,
    anadida BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS archivos_importados (
    ruta VARCHAR PRIMARY KEY,
    tamano BIGINT NOT NULL,
    modificado BIGINT NOT NULL,
    importado BIGINT NOT NULL
);
)";

}  // namespace

std::string texto_esquema() {
  std::string texto;
  texto.reserve(24000);
  for (const TablaManos* tabla :
       {&tabla_hands(), &tabla_hand_players(), &tabla_actions(), &tabla_respondedores()})
    texto += texto_crear_tabla(*tabla);
  texto += texto_crear_resumen();
  texto += kResto;
  texto += texto_crear_tabla(tabla_mesas_torneo());
  return texto;
}

std::optional<std::int64_t> leer_version(std::string_view texto) {
  bool negativo = false;
  if (!texto.empty() && (texto[0] == '+' || texto[0] == '-')) {
    negativo = texto[0] == '-';
    texto.remove_prefix(1);
  }
  if (texto.empty()) return std::nullopt;
  // Accumulated as a negative number, which reaches the minimum of int64 too.
  std::int64_t valor = 0;
  for (char c : texto) {
    if (c < '0' || c > '9') return std::nullopt;
    const int d = c - '0';
    if (valor < (std::numeric_limits<std::int64_t>::min() + d) / 10) return std::nullopt;
    valor = valor * 10 - d;
  }
  if (negativo) return valor;
  if (valor == std::numeric_limits<std::int64_t>::min()) return std::nullopt;
  return -valor;
}

namespace {

// The steps with a migration, the hands kept: the summary is made from them (25 had none; 26 had all but the
// hero seats' one; 27 had that one with columns too narrow for its sums), the tournaments without a number
// take today's names and their table sessions (every version before 29), and the hands of a chain of
// tables take its tournament (every version before 30). The version is stamped in the same transaction, so
// a step cut short is taken again from where it started, never done twice.
Resultado<void> migrar(Conexion& con, std::int64_t version) {
  auto tx = Transaccion::iniciar(con);
  if (!tx) return std::move(tx).fallo();
  if (version == kVersionResumenHeroeEntero) {
    if (auto r = con.ejecutar("DROP TABLE IF EXISTS " + std::string(kTablaResumenHeroe)); !r) return r;
  }
  if (version == kVersionSinCadenas) {
    if (auto r = con.ejecutar("ALTER TABLE mesas_torneo ADD COLUMN IF NOT EXISTS cadena VARCHAR"); !r) return r;
  }
  if (auto r = con.ejecutar(texto_esquema()); !r) return r;
  if (version < kVersionSinCadenas) {
    if (auto r = anotar_mesas_de_torneo(con); !r) return r;
  }
  if (auto r = rehacer_todas_las_cadenas(con); !r) return r;
  if (version == kVersionSinResumen) {
    if (auto r = rehacer_resumen(con); !r) return r;
  } else if (version < kVersionSinMesas) {
    if (auto r = sumar_resumen_heroe(con); !r) return r;
  }
  if (auto f = fijar_version(con); !f) return f;
  return tx->confirmar();
}

}  // namespace

Resultado<bool> preparar_esquema(Conexion& con) {
  if (auto r = con.ejecutar(kTablaMeta); !r) return std::move(r).fallo();

  bool reiniciada = false;
  std::optional<std::string> guardada;
  if (auto r = con.consultar("SELECT valor FROM meta WHERE clave = 'version'"); r && r->filas() > 0) {
    guardada = r->texto(0, 0);
  }
  if (guardada) {
    // A text that is no number ('25 ', a damaged page) says nothing about the file's age: dropping the
    // hands on it would lose them, so it is refused like a newer version.
    const auto version = leer_version(*guardada);
    if (!version) return fallo_motor(ErrorVersion{-1});
    if (*version > kVersionEsquema) return fallo_motor(ErrorVersion{*version});
    if (*version >= kVersionSinResumen && *version < kVersionEsquema) {
      if (auto r = migrar(con, *version); !r) return std::move(r).fallo();
      return false;
    }
    if (*version < kVersionEsquema) {
      for (auto tabla : kTablasImportacion) {
        if (auto r = con.ejecutar("DROP TABLE IF EXISTS " + std::string(tabla) + ";"); !r) {
          return std::move(r).fallo();
        }
      }
      reiniciada = true;
    }
  }
  if (auto r = con.ejecutar(texto_esquema()); !r) return std::move(r).fallo();
  return reiniciada;
}

Resultado<void> fijar_version(Conexion& con) {
  auto s = con.preparar("INSERT OR REPLACE INTO meta VALUES ('version', ?)");
  if (!s) return std::move(s).fallo();
  return s->vincular(1, std::to_string(kVersionEsquema)).ejecutar_sin_filas();
}

}  // namespace talvex
