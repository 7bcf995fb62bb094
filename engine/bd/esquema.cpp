#include "engine/bd/esquema.h"

#include <limits>

#include "engine/analisis/catalogo.h"
#include "engine/bd/errores.h"

namespace talvex {
namespace {

constexpr const char* kTablaMeta =
    "CREATE TABLE IF NOT EXISTS meta (clave VARCHAR PRIMARY KEY, valor VARCHAR NOT NULL);";

constexpr std::string_view kManos = R"(CREATE TABLE IF NOT EXISTS hands (
    hand_key VARCHAR PRIMARY KEY,
    sala VARCHAR NOT NULL,
    id_mano VARCHAR NOT NULL,
    tipo_juego VARCHAR NOT NULL,
    inicio_utc BIGINT NOT NULL,
    id_torneo VARCHAR,
    mesa VARCHAR NOT NULL,
    max_jugadores INTEGER NOT NULL,
    jugadores INTEGER NOT NULL,
    sb BIGINT NOT NULL,
    bb BIGINT NOT NULL,
    ante BIGINT NOT NULL,
    board VARCHAR NOT NULL,
    bote BIGINT NOT NULL,
    rake BIGINT NOT NULL,
    sec_preflop VARCHAR NOT NULL,
    sec_flop VARCHAR NOT NULL,
    sec_turn VARCHAR NOT NULL,
    sec_river VARCHAR NOT NULL
);
)";

constexpr std::string_view kJugadoresFijas = R"(CREATE TABLE IF NOT EXISTS hand_players (
    hand_key VARCHAR NOT NULL,
    jugador VARCHAR NOT NULL,
    es_heroe BOOLEAN NOT NULL,
    asiento INTEGER NOT NULL,
    stack BIGINT NOT NULL,
    ganado BIGINT NOT NULL,
    posicion VARCHAR,
    cartas VARCHAR,
    mano169 VARCHAR,
    stack_bb DOUBLE NOT NULL,
    stack_ef_bb DOUBLE NOT NULL,
    neto BIGINT NOT NULL,
    neto_bb DOUBLE NOT NULL,
    neto_ev BIGINT NOT NULL,
    neto_ev_bb DOUBLE NOT NULL,
    equity_allin DOUBLE,
    vio_flop BOOLEAN NOT NULL,
    showdown BOOLEAN NOT NULL,
    linea VARCHAR NOT NULL,
    linea_preflop VARCHAR NOT NULL,
    linea_flop VARCHAR NOT NULL,
    linea_turn VARCHAR NOT NULL,
    linea_river VARCHAR NOT NULL,
    resp_preflop VARCHAR NOT NULL,
    resp_flop VARCHAR NOT NULL,
    resp_turn VARCHAR NOT NULL,
    resp_river VARCHAR NOT NULL,
    frente_preflop VARCHAR NOT NULL,
    frente_flop VARCHAR NOT NULL,
    frente_turn VARCHAR NOT NULL,
    frente_river VARCHAR NOT NULL,
    frente_preflop_ult VARCHAR NOT NULL,
    previo_preflop VARCHAR NOT NULL,
    previo_flop VARCHAR NOT NULL,
    previo_turn VARCHAR NOT NULL,
    previo_river VARCHAR NOT NULL,
    fuerza_flop VARCHAR NOT NULL,
    fuerza_turn VARCHAR NOT NULL,
    fuerza_river VARCHAR NOT NULL,
    proyecto_flop VARCHAR NOT NULL,
    proyecto_turn VARCHAR NOT NULL,
    board_palos VARCHAR NOT NULL,
    board_pareja VARCHAR NOT NULL,
    board_alta VARCHAR NOT NULL,
    board_conexion VARCHAR NOT NULL,
    tam_flop VARCHAR NOT NULL,
    tam_turn VARCHAR NOT NULL,
    tam_river VARCHAR NOT NULL,
    valor_flop VARCHAR NOT NULL,
    valor_turn VARCHAR NOT NULL,
    valor_river VARCHAR NOT NULL,
    bote_preflop VARCHAR NOT NULL,
)";

constexpr std::string_view kJugadoresContadores = R"(    agresivas_post INTEGER NOT NULL,
    calls_post INTEGER NOT NULL,
    folds_post INTEGER NOT NULL,
    agr_flop INTEGER NOT NULL,
    call_flop INTEGER NOT NULL,
    fold_flop INTEGER NOT NULL,
    agr_turn INTEGER NOT NULL,
    call_turn INTEGER NOT NULL,
    fold_turn INTEGER NOT NULL,
    agr_river INTEGER NOT NULL,
    call_river INTEGER NOT NULL,
    fold_river INTEGER NOT NULL
);
)";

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
CREATE TABLE IF NOT EXISTS respondedores (
    hand_key VARCHAR NOT NULL,
    sujeto VARCHAR NOT NULL,
    columna VARCHAR NOT NULL,
    rival VARCHAR NOT NULL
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
CREATE TABLE IF NOT EXISTS actions (
    hand_key VARCHAR NOT NULL,
    orden INTEGER NOT NULL,
    calle VARCHAR NOT NULL,
    jugador VARCHAR NOT NULL,
    tipo VARCHAR NOT NULL,
    importe BIGINT NOT NULL,
    total_calle BIGINT NOT NULL,
    all_in BOOLEAN NOT NULL,
    bote_previo BIGINT NOT NULL,
    nivel_previo BIGINT NOT NULL,
    restante BIGINT NOT NULL,
    jugadores_calle INTEGER NOT NULL,
    primera BOOLEAN NOT NULL,
    ultima BOOLEAN NOT NULL,
    agresor VARCHAR
);
)";

}  // namespace

std::string texto_esquema() {
  std::string texto;
  texto.reserve(24000);
  texto += kManos;
  texto += kJugadoresFijas;
  texto += columnas_estadisticas();
  texto += kJugadoresContadores;
  texto += kResto;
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
