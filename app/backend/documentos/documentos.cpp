#include "app/backend/documentos/documentos.h"

#include <unicode/uchar.h>

#include <nlohmann/json.hpp>

#include "core/texto.h"

namespace talvex::app {
namespace {

constexpr std::string_view kNoEsJson = "el archivo no es un JSON válido";
constexpr std::string_view kDemasiadoAnidado = "el archivo anida más de 127 listas u objetos";
constexpr std::string_view kOtroTipo = "el archivo no es una exportación de Talvex Tracker de este tipo";
constexpr std::string_view kDemasiadoGrande = "el archivo es demasiado grande";
constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr int kProfundidadMaxima = 127;
constexpr std::size_t kLargoNombre = 40;

// Walks the document once without building it: the depth, the numbers, and the top-level "formato".
class Comprobador final : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit Comprobador(std::string_view formato) : formato_(formato) {}

  bool aceptado() const { return raiz_objeto_ && formato_igual_; }
  // Whether the walk stopped at the depth limit rather than at a fault of the text.
  bool demasiado_anidado() const { return profundidad_ > kProfundidadMaxima; }

  bool null() override { return valor(nullptr); }
  bool boolean(bool) override { return valor(nullptr); }
  bool number_integer(number_integer_t) override { return valor(nullptr); }
  bool number_unsigned(number_unsigned_t) override { return valor(nullptr); }
  // The reader itself refuses a number past the double's range and a lone surrogate.
  bool number_float(number_float_t, const string_t&) override { return valor(nullptr); }
  bool string(string_t& texto) override { return valor(&texto); }
  bool binary(binary_t&) override { return valor(nullptr); }
  bool start_object(std::size_t) override {
    if (profundidad_ == 0) raiz_objeto_ = true;
    return abrir();
  }
  bool key(string_t& clave) override {
    clave_formato_ = profundidad_ == 1 && clave == "formato";
    return true;
  }
  bool end_object() override { return cerrar(); }
  bool start_array(std::size_t) override { return abrir(); }
  bool end_array() override { return cerrar(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  // A value at the top level of the object: the last "formato" decides.
  bool valor(const string_t* texto) {
    if (profundidad_ == 1 && clave_formato_) {
      formato_igual_ = texto != nullptr && *texto == formato_;
      clave_formato_ = false;
    }
    return true;
  }
  bool abrir() {
    valor(nullptr);
    return ++profundidad_ <= kProfundidadMaxima;
  }
  bool cerrar() {
    --profundidad_;
    return true;
  }

  std::string_view formato_;
  int profundidad_ = 0;
  bool raiz_objeto_ = false;
  bool clave_formato_ = false;
  bool formato_igual_ = false;
};

bool se_conserva(char32_t c) {
  if (c == U' ' || c == U'-' || c == U'_') return true;
  if (u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC)) return true;
  const auto categoria = u_charType(static_cast<UChar32>(c));
  return categoria == U_DECIMAL_DIGIT_NUMBER || categoria == U_LETTER_NUMBER || categoria == U_OTHER_NUMBER;
}

}  // namespace

FiltroDialogo filtro_documento(const TipoDocumento& tipo) { return {std::string(tipo.filtro), {"json"}}; }

std::optional<std::string> comprobar_documento(std::string_view texto, std::string_view formato) {
  const bool grande = formato == kDocumentoHud.formato || formato == kDocumentoResumen.formato;
  if (texto.size() > (grande ? kLimiteDocumentoGrande : kLimiteDocumento))
    return std::string(kDemasiadoGrande);
  // The JSON reader would skip a byte-order mark; a document must not start with one.
  if (texto.starts_with(kBom)) return std::string(kNoEsJson);
  Comprobador comprobador(formato);
  if (!nlohmann::json::sax_parse(texto, &comprobador))
    return std::string(comprobador.demasiado_anidado() ? kDemasiadoAnidado : kNoEsJson);
  if (!comprobador.aceptado()) return std::string(kOtroTipo);
  return std::nullopt;
}

std::string nombre_sugerido(std::string_view nombre, std::string_view defecto) {
  std::u32string conservados;
  for (const char32_t c : puntos_codigo(nombre)) {
    if (conservados.size() == kLargoNombre) break;
    if (se_conserva(c)) conservados.push_back(c);
  }
  // Only the space among what is kept is white space.
  const auto primero = conservados.find_first_not_of(U' ');
  if (primero == std::u32string::npos) return std::string(defecto);
  const auto ultimo = conservados.find_last_not_of(U' ');
  return utf8(std::u32string_view(conservados).substr(primero, ultimo - primero + 1));
}

}  // namespace talvex::app
