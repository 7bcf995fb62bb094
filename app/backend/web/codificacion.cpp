/*
 * Wraps libsodium's base64 and SHA-256 in standard C++ types. Each function that calls the library
 * first goes through the one-time start, so callers need no set-up order. Both encoders share one
 * helper and differ only in the variant they pass.
 */
#include "app/backend/web/codificacion.h"

#include <sodium.h>

#include <mutex>
#include <stdexcept>

namespace talvex::app::web {

void iniciar_sodium() {
  static std::once_flag iniciado;
  // If the start throws, the flag stays unset and the next caller tries again. A positive result
  // only means that the library was already started, so just negative ones fail.
  std::call_once(iniciado, [] {
    if (sodium_init() < 0) throw std::runtime_error("no se pudo iniciar libsodium");
  });
}

namespace {

std::string codificar(const unsigned char* bytes, std::size_t largo, int variante) {
  iniciar_sodium();
  // The reported length includes the terminating NUL: two bytes without padding need 3 characters
  // plus 1.
  std::string texto(sodium_base64_encoded_len(largo, variante), '\0');
  sodium_bin2base64(texto.data(), texto.size(), bytes, largo, variante);
  texto.resize(texto.size() - 1);  // the terminating NUL
  return texto;
}

}  // namespace

std::string base64url(std::span<const unsigned char> bytes) {
  return codificar(bytes.data(), bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING);
}

std::string base64(std::string_view bytes) {
  return codificar(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                   sodium_base64_VARIANT_ORIGINAL);
}

std::optional<std::string> decodificar_base64(std::string_view texto) {
  iniciar_sodium();
  // Four characters hold at most three bytes; the extra 3 cover a remainder of the integer
  // division.
  std::string bytes(texto.size() / 4 * 3 + 3, '\0');
  std::size_t largo = 0;
  const char* fin = nullptr;
  // With an end pointer given, libsodium can succeed after stopping early, so the text counts as
  // valid only if that pointer reached its end. The null ignore list is what refuses spaces and
  // line breaks.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), texto.data(),
                        texto.size(), nullptr, &largo, &fin, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      fin != texto.data() + texto.size()) {
    return std::nullopt;
  }
  bytes.resize(largo);
  return bytes;
}

std::array<unsigned char, 32> sha256(std::string_view texto) {
  iniciar_sodium();
  std::array<unsigned char, crypto_hash_sha256_BYTES> digesto{};
  crypto_hash_sha256(digesto.data(), reinterpret_cast<const unsigned char*>(texto.data()), texto.size());
  return digesto;
}

}  // namespace talvex::app::web
