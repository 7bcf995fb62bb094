#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talvex {

// Writes compact JSON text (no blanks or line breaks) in the order of the calls, so a record's keys come
// out in the order its answer fixes. Commas are placed by the writer; the caller keeps the nesting right.
// Reals are written in the shortest form that reads back to the same double, a whole number keeping
// ".0" (12.0); a real that is not finite is null. nlohmann's dump is not always shortest
// (4.1752050594835004e+78 for 4.1752050594835e+78), hence this writer for answers with reals.
class EscritorJson {
 public:
  EscritorJson& abrir_objeto();
  EscritorJson& cerrar_objeto();
  EscritorJson& abrir_lista();
  EscritorJson& cerrar_lista();
  // The key of the next member of the open object.
  EscritorJson& clave(std::string_view clave);

  EscritorJson& texto(std::string_view texto);
  EscritorJson& texto_o_nulo(const std::optional<std::string>& texto);
  EscritorJson& entero(std::int64_t entero);
  EscritorJson& real(double real);
  EscritorJson& real(std::optional<double> real);
  EscritorJson& booleano(bool booleano);
  EscritorJson& nulo();

  // Room for `bytes` more of text, so that a long answer is not copied as it grows.
  void reservar(std::size_t bytes) { s_.reserve(s_.size() + bytes); }

  const std::string& json() const& { return s_; }
  std::string json() && { return std::move(s_); }

 private:
  void antes_de_valor();

  std::string s_;
  bool coma_ = false;  // a value was written at this level: the next one needs a comma
};

// The shortest text that reads back to `real`, with ".0" when it would read as an integer; "null" when it
// is not finite.
std::string texto_real(double real);

}  // namespace talvex
