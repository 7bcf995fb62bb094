#include "app/backend/actualizador/minisign.h"

#include <sodium.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/backend/web/codificacion.h"

namespace talvex::app {
namespace {

constexpr std::string_view kComentarioNoFiable = "untrusted comment: ";
constexpr std::string_view kComentarioFiable = "trusted comment: ";
constexpr std::size_t kLargoClave = 2 + 8 + crypto_sign_PUBLICKEYBYTES;
constexpr std::size_t kLargoFirma = 2 + 8 + crypto_sign_BYTES;

// The lines of a small text file; a final line feed ends the last line, "\r\n" counts as one.
std::vector<std::string_view> lineas(std::string_view texto) {
  std::vector<std::string_view> resultado;
  while (!texto.empty()) {
    auto fin = texto.find('\n');
    auto linea = texto.substr(0, fin);
    if (linea.ends_with('\r')) linea.remove_suffix(1);
    resultado.push_back(linea);
    if (fin == std::string_view::npos) break;
    texto.remove_prefix(fin + 1);
  }
  return resultado;
}

const unsigned char* bytes(std::string_view texto) {
  return reinterpret_cast<const unsigned char*>(texto.data());
}

std::string hexadecimal_id(const std::array<std::uint8_t, 8>& id) {
  // minisign prints the id as a little-endian 64-bit number.
  static constexpr char kCifras[] = "0123456789ABCDEF";
  std::string texto;
  for (auto it = id.rbegin(); it != id.rend(); ++it) {
    texto += kCifras[*it >> 4];
    texto += kCifras[*it & 0xF];
  }
  return texto;
}

}  // namespace

Resultado<ClaveMinisign> leer_clave_minisign(std::string_view base64_archivo) {
  const Fallo no_valida{"the update public key is not a minisign public key"};
  const auto archivo = web::decodificar_base64(base64_archivo);
  if (!archivo) return no_valida;
  const auto partes = lineas(*archivo);
  if (partes.size() != 2 || !partes[0].starts_with(kComentarioNoFiable)) return no_valida;
  const auto registro = web::decodificar_base64(partes[1]);
  if (!registro || registro->size() != kLargoClave || !registro->starts_with("Ed")) return no_valida;
  ClaveMinisign clave;
  std::copy_n(registro->begin() + 2, 8, clave.id.begin());
  std::copy_n(registro->begin() + 10, clave.publica.size(), clave.publica.begin());
  return clave;
}

Resultado<void> verificar_minisign(const ClaveMinisign& clave, std::string_view base64_firma,
                                   std::string_view datos) {
  const Fallo no_valida{"the update signature is not a minisign signature"};
  const auto archivo = web::decodificar_base64(base64_firma);
  if (!archivo) return no_valida;
  const auto partes = lineas(*archivo);
  if (partes.size() != 4 || !partes[0].starts_with(kComentarioNoFiable) ||
      !partes[2].starts_with(kComentarioFiable)) {
    return no_valida;
  }
  const auto firma = web::decodificar_base64(partes[1]);
  const auto global = web::decodificar_base64(partes[3]);
  if (!firma || firma->size() != kLargoFirma || !global || global->size() != crypto_sign_BYTES)
    return no_valida;

  const std::string_view algoritmo = std::string_view(*firma).substr(0, 2);
  if (algoritmo != "Ed" && algoritmo != "ED") return Fallo{"unsupported signature algorithm"};
  std::array<std::uint8_t, 8> id{};
  std::copy_n(firma->begin() + 2, 8, id.begin());
  if (id != clave.id) {
    return Fallo{"the update was signed with key " + hexadecimal_id(id) + ", not with the configured key " +
                 hexadecimal_id(clave.id)};
  }
  const std::string_view ed25519 = std::string_view(*firma).substr(10);

  web::iniciar_sodium();
  int verificada = 0;
  if (algoritmo == "ED") {
    std::array<unsigned char, crypto_generichash_BYTES_MAX> digesto{};
    crypto_generichash(digesto.data(), digesto.size(), bytes(datos), datos.size(), nullptr, 0);
    verificada =
        crypto_sign_verify_detached(bytes(ed25519), digesto.data(), digesto.size(), clave.publica.data());
  } else {
    verificada =
        crypto_sign_verify_detached(bytes(ed25519), bytes(datos), datos.size(), clave.publica.data());
  }
  if (verificada != 0) return Fallo{"the update signature does not match its content"};

  // The trusted comment is signed together with the signature, so that it cannot be swapped.
  std::string firmado(ed25519);
  firmado += partes[2].substr(kComentarioFiable.size());
  if (crypto_sign_verify_detached(bytes(*global), bytes(firmado), firmado.size(), clave.publica.data()) != 0)
    return Fallo{"the trusted comment of the update signature is not signed by the configured key"};
  return {};
}

}  // namespace talvex::app
