/*
 * Turns the saved account's avatar into a data URL, from the cache file when that holds the same
 * address and otherwise over HTTP. A downloaded picture must pass the size, status and media type
 * checks before it is encoded and written to the cache for the next call. Every obstacle on the
 * way gives an empty result, without a reason.
 */
#include <cctype>
#include <fstream>
#include <sstream>

#include "app/backend/web/archivo_atomico.h"
#include "app/backend/web/base_web.h"
#include "app/backend/web/codificacion.h"
#include "app/backend/web/cuenta.h"

namespace talvex::app::web {
namespace {

constexpr std::size_t kFotoMaxima = 2'097'152;

// The cached data URL when "cuenta-foto.json" was made from exactly this address.
std::optional<std::string> foto_en_cache(const std::filesystem::path& carpeta, const std::string& url) {
  std::ifstream archivo(carpeta / "cuenta-foto.json", std::ios::binary);
  if (!archivo) return std::nullopt;
  std::ostringstream texto;
  texto << archivo.rdbuf();
  // Parsing without exceptions turns damaged text into a discarded value, which is not an object
  // and so counts as no cache.
  const auto json = Json::parse(texto.str(), nullptr, false);
  if (!json.is_object()) return std::nullopt;
  const auto guardada = json.find("url");
  const auto datos = json.find("datos");
  if (guardada == json.end() || datos == json.end() || !guardada->is_string() || !datos->is_string()) {
    return std::nullopt;
  }
  if (guardada->get<std::string>() != url) return std::nullopt;
  return datos->get<std::string>();
}

// The reply's media type in lower case, without parameters or surrounding white space.
std::string tipo_medio(std::string_view tipo_contenido) {
  // Without a semicolon `find` gives npos and the whole text is kept. " Image/PNG ; q=1" becomes
  // "image/png".
  std::string_view tipo = tipo_contenido.substr(0, tipo_contenido.find(';'));
  while (!tipo.empty() && std::isspace(static_cast<unsigned char>(tipo.front()))) tipo.remove_prefix(1);
  while (!tipo.empty() && std::isspace(static_cast<unsigned char>(tipo.back()))) tipo.remove_suffix(1);
  std::string minusculas(tipo);
  for (char& c : minusculas) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return minusculas;
}

}  // namespace

std::optional<std::string> descargar_foto(const ServiciosWeb& servicios,
                                          const std::filesystem::path& carpeta) {
  const auto guardado = leer_cuenta_guardada(carpeta);
  if (!guardado || !guardado->usuario.avatar) return std::nullopt;
  const std::string& url = *guardado->usuario.avatar;
  // The cache comes first, so a known picture needs no request.
  if (auto datos = foto_en_cache(carpeta, url)) return datos;
  // Only pictures of the service itself are fetched.
  if (!url.starts_with(base_web() + "/")) return std::nullopt;

  PeticionHttp peticion;
  peticion.url = url;
  // A picture of exactly 2,097,152 bytes still passes; one byte more fails the request.
  peticion.limite_cuerpo = kFotoMaxima;
  const auto respuesta = servicios.http->enviar(peticion);
  if (!respuesta.ok() || respuesta->estado >= 400) return std::nullopt;
  const std::string tipo = tipo_medio(respuesta->tipo_contenido);
  if (tipo != "image/jpeg" && tipo != "image/png" && tipo != "image/webp") return std::nullopt;

  std::string datos = "data:" + tipo + ";base64," + base64(respuesta->cuerpo);
  Json foto;
  // The address is stored beside the picture so that a changed avatar misses the cache and is
  // downloaded again.
  foto["url"] = url;
  foto["datos"] = datos;
  (void)escribir_atomico(carpeta / "cuenta-foto.json", foto.dump());
  return datos;
}

}  // namespace talvex::app::web
