/*
 * Maps statistic keys to the street and bet level of their decision, and lists the catalogue as
 * JSON with that street. Both functions rest on one constant table: lista_estadisticas_json walks
 * the catalogue and asks tamano_de_estadistica for each key, so a statistic absent from the table
 * still appears, with a null street.
 */
#include "engine/informes/tamanos.h"

#include "core/escritor_json.h"
#include "engine/analisis/catalogo.h"

namespace talvex {
namespace {

struct FilaTamano {
  std::string_view clave;
  ClaseTamano clase;
};

// Holds no value, which is not the same as level 0: {0, 0} asks for a street with no earlier bet,
// {0, kCualquiera} accepts any number of them.
constexpr std::optional<std::uint8_t> kCualquiera;

// Each entry is {street, level}: fcbet_t is {2, 1}, a turn decision with one bet already made. The
// search returns the first match, so a repeated key would hide its later entry.
constexpr FilaTamano kTamanos[] = {
    {"pfr", {0, kCualquiera}}, {"pfr_libre", {0, kCualquiera}},
    {"rfi", {0, 0}},           {"limp", {0, 0}},
    {"robo", {0, 0}},          {"iso", {0, 0}},
    {"fbb_robo", {0, 1}},      {"fsb_robo", {0, 1}},
    {"3bet", {0, 1}},          {"squeeze", {0, 1}},
    {"call_open", {0, 1}},     {"c_robo", {0, 1}},
    {"3bet_robo", {0, 1}},     {"3bet_ip", {0, 1}},
    {"3bet_oop", {0, 1}},      {"squeeze2", {0, 1}},
    {"f3bet", {0, 2}},         {"4bet", {0, 2}},
    {"c3bet", {0, 2}},         {"cold4bet", {0, 2}},
    {"f3bet_ip", {0, 2}},      {"f3bet_oop", {0, 2}},
    {"c3bet_ip", {0, 2}},      {"c3bet_oop", {0, 2}},
    {"4bet3", {0, 2}},         {"4bet3_ip", {0, 2}},
    {"4bet3_oop", {0, 2}},     {"f4bet", {0, 3}},
    {"c4bet", {0, 3}},         {"5bet", {0, 3}},
    {"cbet_f", {1, 0}},        {"donk_f", {1, 0}},
    {"bmcb_f", {1, 0}},        {"bet_f", {1, 0}},
    {"check_f", {1, 0}},       {"cbet_f_ip", {1, 0}},
    {"cbet_f_oop", {1, 0}},    {"fcbet_f", {1, 1}},
    {"rcbet_f", {1, 1}},       {"xr_f", {1, 1}},
    {"fmcb_f", {1, 1}},        {"ccbet_f", {1, 1}},
    {"cbet_t", {2, 0}},        {"donk_t", {2, 0}},
    {"bet_t", {2, 0}},         {"check_t", {2, 0}},
    {"bmcb_t", {2, 0}},        {"fcbet_t", {2, 1}},
    {"ccbet_t", {2, 1}},       {"fmcb_t", {2, 1}},
    {"cbet_r", {3, 0}},        {"donk_r", {3, 0}},
    {"bet_r", {3, 0}},         {"check_r", {3, 0}},
    {"fcbet_r", {3, 1}},       {"ccbet_r", {3, 1}},
};

}  // namespace

std::optional<ClaseTamano> tamano_de_estadistica(std::string_view clave) {
  for (const auto& fila : kTamanos) {
    if (fila.clave == clave) return fila.clase;
  }
  return std::nullopt;
}

std::string lista_estadisticas_json() {
  EscritorJson json;
  json.abrir_lista();
  for (const Estadistica& e : ESTADISTICAS) {
    json.abrir_objeto().clave("codigo").texto(e.clave).clave("nombre").texto(e.etiqueta).clave("calleTamano");
    // The key calleTamano is already written, so each branch must write exactly one value. The
    // level is left out of the answer.
    if (auto clase = tamano_de_estadistica(e.clave)) {
      json.entero(clase->calle);
    } else {
      json.nulo();
    }
    json.cerrar_objeto();
  }
  json.cerrar_lista();
  return std::move(json).json();
}

}  // namespace talvex
