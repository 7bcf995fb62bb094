/*
 * Reads JSON values into typed destinations and words the errors. leer_registro drives a record:
 * it matches elements or keys to the table of fields and calls the reader of each one, which ends
 * in a leer_valor overload. The first error stops the reading and is returned as it is. The scalar
 * readers write their destination only after the type has matched.
 */
#include "engine/filtros/lector_estricto.h"

#include <algorithm>

#include "engine/importacion/resumen_importacion.h"

namespace talvex {
namespace {

std::string entre_comillas_invertidas(std::string_view texto) {
  std::string r = "`";
  r += texto;
  r += '`';
  return r;
}

}  // namespace

std::string describir_valor(const Json& valor) {
  switch (valor.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return std::string("boolean `") + (valor.get<bool>() ? "true" : "false") + "`";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "integer " + entre_comillas_invertidas(texto_json(valor));
    case Json::value_t::number_float:
      return "floating point " + entre_comillas_invertidas(texto_json(valor));
    case Json::value_t::string:
      // The JSON text already carries its own double quotes, so no backquotes are added.
      return "string " + texto_json(valor);
    case Json::value_t::array:
      return "sequence";
    default:
      return "map";
  }
}

Fallo tipo_no_valido(const Json& valor, std::string_view esperado) {
  return Fallo{"invalid type: " + describir_valor(valor) + ", expected " + std::string(esperado)};
}

Fallo valor_no_valido(const Json& valor, std::string_view esperado) {
  return Fallo{"invalid value: " + describir_valor(valor) + ", expected " + std::string(esperado)};
}

Fallo largo_no_valido(std::size_t largo, std::string_view esperado) {
  return Fallo{"invalid length " + std::to_string(largo) + ", expected " + std::string(esperado)};
}

Fallo campo_que_falta(std::string_view clave) {
  return Fallo{"missing field " + entre_comillas_invertidas(clave)};
}

Fallo campo_desconocido(std::string_view clave, const std::vector<std::string_view>& conocidas) {
  std::string texto = "unknown field " + entre_comillas_invertidas(clave) + ", ";
  if (conocidas.empty()) return Fallo{texto + "there are no fields"};
  texto += conocidas.size() <= 2 ? "expected " : "expected one of ";
  for (std::size_t i = 0; i < conocidas.size(); ++i) {
    // Only a list of exactly two keys is joined with "or". A single key gives "expected `a`" with
    // no separator.
    if (i > 0) texto += conocidas.size() == 2 ? " or " : ", ";
    texto += entre_comillas_invertidas(conocidas[i]);
  }
  return Fallo{std::move(texto)};
}

Resultado<void> leer_valor(const Json& v, std::string& destino) {
  if (!v.is_string()) return tipo_no_valido(v, "a string");
  destino = v.get_ref<const std::string&>();
  return {};
}

Resultado<void> leer_valor(const Json& v, bool& destino) {
  if (!v.is_boolean()) return tipo_no_valido(v, "a boolean");
  destino = v.get<bool>();
  return {};
}

Resultado<void> leer_valor(const Json& v, double& destino) {
  // Unsigned goes first because the library's is_number_integer also accepts unsigned numbers, and
  // reading one above the signed range as int64 would change its value. Integers beyond 2^53 may
  // be rounded: 9007199254740993 becomes 9007199254740992.
  if (v.is_number_unsigned()) {
    destino = static_cast<double>(v.get<std::uint64_t>());
  } else if (v.is_number_integer()) {
    destino = static_cast<double>(v.get<std::int64_t>());
  } else if (v.is_number_float()) {
    destino = v.get<double>();
  } else {
    return tipo_no_valido(v, "f64");
  }
  return {};
}

// The readers cast `registro` back to their own record type, so the pointer and `campos` must
// belong to the same record. An error can leave the record half filled; leer_por_esquema therefore
// reads into a local one and moves it out only on success.
Resultado<void> leer_registro(const Json& valor, void* registro, std::string_view nombre,
                              std::span<const Campo> campos, OtrasClaves otras) {
  if (valor.is_array()) {
    const std::size_t n = valor.size();
    for (std::size_t i = 0; i < campos.size(); ++i) {
      if (i < n) {
        if (auto r = campos[i].leer(valor[i], registro); !r) return r;
      } else if (campos[i].presencia != Presencia::por_defecto) {
        // The length reported is the index of the field that is lacking, which exceeds n when
        // defaulted fields were skipped before it.
        return largo_no_valido(
            i, "struct " + std::string(nombre) + " with " + std::to_string(campos.size()) + " elements");
      }
    }
    // Surplus elements are noticed after the known ones are read, so a bad value among those is
    // reported first.
    if (n > campos.size()) return largo_no_valido(n, "fewer elements in array");
    return {};
  }
  if (!valor.is_object()) return tipo_no_valido(valor, "struct " + std::string(nombre));

  // The parsed object keeps the keys in text order; the fields are visited in byte order.
  std::vector<const std::pair<const std::string, Json>*> claves;
  claves.reserve(valor.size());
  for (const auto& par : *valor.get_ptr<const Json::object_t*>()) claves.push_back(&par);
  // The order decides which of several errors is returned: a wrong type under "b" is reported
  // before an unknown key "z", however the request arranged them.
  std::sort(claves.begin(), claves.end(), [](const auto* a, const auto* b) { return a->first < b->first; });

  std::vector<bool> vistos(campos.size(), false);
  for (const auto* par : claves) {
    const auto campo =
        std::find_if(campos.begin(), campos.end(), [&](const Campo& c) { return c.clave == par->first; });
    if (campo == campos.end()) {
      if (otras == OtrasClaves::ignoradas) continue;
      std::vector<std::string_view> conocidas;
      for (const auto& c : campos) conocidas.push_back(c.clave);
      return campo_desconocido(par->first, conocidas);
    }
    const auto indice = static_cast<std::size_t>(campo - campos.begin());
    if (vistos[indice]) return Fallo{"duplicate field " + entre_comillas_invertidas(campo->clave)};
    vistos[indice] = true;
    if (auto r = campo->leer(par->second, registro); !r) return r;
  }
  for (std::size_t i = 0; i < campos.size(); ++i) {
    // Reached only when all the keys present were read well. The first missing field in declared
    // order is the one named.
    if (!vistos[i] && campos[i].presencia == Presencia::requerido) {
      return campo_que_falta(campos[i].clave);
    }
  }
  return {};
}

}  // namespace talvex
