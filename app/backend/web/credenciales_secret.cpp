/*
 * Keeps the session token in the desktop's secret store through libsecret's blocking calls.
 * Reading, saving and deleting name the same schema and the same two attributes, which is how they
 * reach the same entry. Library errors become a Fallo with the library's text, and a missing entry
 * is not an error.
 */
#include "app/backend/web/credenciales_secret.h"

#include <libsecret/secret.h>

#include <string>

namespace talvex::app::web {
namespace {

// These values are the search key of the entry: with other ones, tokens already saved would no
// longer be found.
constexpr const char* kServicio = "com.talvex.tracker";
constexpr const char* kUsuario = "cuenta-talvex";

// The flag makes searches match by attributes alone, not by the schema's name. The entry with a
// null name ends the attribute list, and the static storage keeps the returned pointer valid.
const SecretSchema* esquema() {
  static const SecretSchema kEsquema = {"com.talvex.tracker.Sesion",
                                        SECRET_SCHEMA_DONT_MATCH_NAME,
                                        {
                                            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
                                        },
                                        0,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};
  return &kEsquema;
}

// The error's text; the error is freed.
Fallo fallo_de(GError* error) {
  // The fixed text covers a null error, which guardar can pass when the store answers false
  // without giving a reason.
  Fallo fallo{error != nullptr && error->message != nullptr ? error->message : "error del almacen"};
  if (error != nullptr) g_error_free(error);
  return fallo;
}

}  // namespace

Resultado<std::optional<std::string>> CredencialesSecret::leer() {
  GError* error = nullptr;
  // The attributes are a variable argument list of name and value pairs, and the last null ends
  // it.
  gchar* secreto = secret_password_lookup_sync(esquema(), nullptr, &error, "service", kServicio, "user",
                                               kUsuario, nullptr);
  // The lookup returns null both on failure and when there is no entry, so the error has to be
  // tested first.
  if (error != nullptr) return fallo_de(error);
  if (secreto == nullptr) return std::optional<std::string>();
  // The string takes its own copy before libsecret's buffer is released with the library's own
  // function.
  std::optional<std::string> leido(secreto);
  secret_password_free(secreto);
  return leido;
}

Resultado<void> CredencialesSecret::guardar(std::string_view secreto) {
  // A string_view need not end in NUL, and the C call below does.
  const std::string texto(secreto);
  GError* error = nullptr;
  const gboolean guardado =
      secret_password_store_sync(esquema(), SECRET_COLLECTION_DEFAULT, "Talvex Tracker", texto.c_str(),
                                 nullptr, &error, "service", kServicio, "user", kUsuario, nullptr);
  if (error != nullptr || !guardado) return fallo_de(error);
  return {};
}

Resultado<void> CredencialesSecret::borrar() {
  GError* error = nullptr;
  // The returned boolean is ignored because false can also mean that nothing matched; only a set
  // error counts as failure.
  secret_password_clear_sync(esquema(), nullptr, &error, "service", kServicio, "user", kUsuario, nullptr);
  if (error != nullptr) return fallo_de(error);
  return {};
}

}  // namespace talvex::app::web
