#include "app/backend/puente/json_en_orden.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace talvex::app {
namespace {

using Json = nlohmann::ordered_json;

// Builds the value from the parser's events. Each open object carries an index of its keys, so a key is
// placed with one hash lookup instead of a walk over the keys before it.
class Constructor : public nlohmann::json_sax<Json> {
 public:
  Json resultado;

  bool null() override { return poner(nullptr); }
  bool boolean(bool valor) override { return poner(valor); }
  bool number_integer(std::int64_t valor) override { return poner(valor); }
  bool number_unsigned(std::uint64_t valor) override { return poner(valor); }
  bool number_float(double valor, const std::string&) override { return poner(valor); }
  bool string(std::string& valor) override { return poner(std::move(valor)); }
  bool binary(binary_t& valor) override { return poner(Json::binary(std::move(valor))); }

  bool start_object(std::size_t) override {
    abiertos_.push_back({poner_abierto(Json::object()), {}});
    return true;
  }
  bool key(std::string& clave) override {
    Abierto& objeto = abiertos_.back();
    auto& pares = static_cast<Json::object_t::Container&>(*objeto.valor->get_ptr<Json::object_t*>());
    const auto [lugar, nueva] = objeto.claves.try_emplace(clave, pares.size());
    if (nueva) pares.emplace_back(std::move(clave), nullptr);
    destino_ = &pares[lugar->second].second;
    return true;
  }
  bool end_object() override {
    abiertos_.pop_back();
    return true;
  }

  bool start_array(std::size_t) override {
    abiertos_.push_back({poner_abierto(Json::array()), {}});
    return true;
  }
  bool end_array() override {
    abiertos_.pop_back();
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  struct Abierto {
    Json* valor;
    std::unordered_map<std::string, std::size_t> claves;  // of an object: key -> its place
  };

  // Where the next value goes: the top level, the slot of the last key, or the end of an array.
  Json* lugar() {
    if (abiertos_.empty()) return &resultado;
    Json* abierto = abiertos_.back().valor;
    if (abierto->is_array()) return &abierto->emplace_back();
    return destino_;
  }

  bool poner(Json valor) {
    *lugar() = std::move(valor);
    return true;
  }

  Json* poner_abierto(Json vacio) {
    Json* destino = lugar();
    *destino = std::move(vacio);
    return destino;
  }

  std::vector<Abierto> abiertos_;
  Json* destino_ = nullptr;
};

}  // namespace

std::optional<nlohmann::ordered_json> leer_json_en_orden(std::string_view texto) {
  Constructor constructor;
  if (!Json::sax_parse(texto, &constructor)) return std::nullopt;
  return std::move(constructor.resultado);
}

}  // namespace talvex::app
