/*
 * Fetches the text stored under a key and parses it strictly as a double, giving nothing at the
 * first step that fails.
 */
#include "engine/bd/meta.h"

#include <charconv>
#include <string>

namespace talvex {

std::optional<double> leer_meta(Conexion& con, std::string_view clave) {
  auto sentencia = con.preparar("SELECT valor FROM meta WHERE clave = ?");
  if (!sentencia.ok()) return std::nullopt;
  sentencia->vincular(1, clave);
  auto resultado = sentencia->ejecutar();
  if (!resultado.ok() || resultado->filas() == 0) return std::nullopt;
  const auto texto = resultado->texto(0, 0);
  if (!texto || texto->empty()) return std::nullopt;
  // Decimal notation only: an optional sign, digits, fraction and exponent; no hex, no "inf" or "nan",
  // and nothing left over.
  std::string_view numero = *texto;
  // from_chars takes no leading plus, so it is removed here; "+-1" must be refused now, or the
  // rest would pass as -1.
  if (numero.front() == '+') {
    numero.remove_prefix(1);
    if (numero.empty() || numero.front() == '-') return std::nullopt;
  }
  // from_chars by itself would accept "inf" and "nan".
  for (const char c : numero) {
    const bool permitido = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    if (!permitido) return std::nullopt;
  }
  double valor = 0;
  const auto [fin, error] =
      std::from_chars(numero.data(), numero.data() + numero.size(), valor, std::chars_format::general);
  // "1-2" has only permitted characters but parsing stops after the 1; "1e999" is out of range.
  if (error != std::errc() || fin != numero.data() + numero.size()) return std::nullopt;
  return valor;
}

}  // namespace talvex
