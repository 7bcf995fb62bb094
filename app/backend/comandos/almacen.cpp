#include "app/backend/comandos/almacen.h"

#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

#include "core/archivo.h"
#include "core/texto.h"

namespace talvex::app {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefijoClave = "talvex-tracker.";
constexpr std::string_view kExtension = ".json";

std::string descripcion(int numero) { return std::error_code(numero, std::generic_category()).message(); }

// The whole text of an entry up to the store's limit: nothing when it does not exist, the system's
// description when it cannot be read. Only a regular file is an entry: a pipe or a device named like a
// key is refused without blocking on it, and a link is not followed, so nothing outside the store is
// ever served.
Resultado<std::optional<std::string>> leer_entrada(const fs::path& ruta) {
  auto leido = leer_archivo_regular(ruta, kLimiteAlmacen, false);
  if (leido.error) {
    if (leido.error->motivo == MotivoArchivo::no_existe) return std::optional<std::string>{};
    return Fallo{std::move(leido.error->descripcion)};
  }
  if (!es_utf8(leido.texto)) return Fallo{"el contenido no es UTF-8 valido"};
  return std::optional<std::string>(std::move(leido.texto));
}

void avisar_almacen(Aplicacion& app, std::string_view clave, std::string_view origen) {
  nlohmann::ordered_json cambio;
  cambio["clave"] = clave;
  cambio["origen"] = recortar_caracteres(origen, kLargoOrigen);
  app.eventos().emitir("almacen-cambiado", std::move(cambio));
}

}  // namespace

bool clave_valida(std::string_view clave) {
  if (clave.size() < 16 || clave.size() > 80) return false;
  if (!clave.starts_with(kPrefijoClave)) return false;
  if (clave.find("..") != std::string_view::npos) return false;
  for (const char c : clave) {
    const bool valido = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
    if (!valido) return false;
  }
  return true;
}

Resultado<fs::path> carpeta_almacen(Aplicacion& app) {
  auto datos = app.rutas().carpeta_datos();
  if (!datos.ok()) return std::move(datos).fallo();
  fs::path carpeta = *datos / "almacen";
  std::error_code error;
  fs::create_directories(carpeta, error);
  if (error) return Fallo{"no se puede crear la carpeta de datos: " + error.message(), TipoFallo::Interno};
  return carpeta;
}

Resultado<fs::path> ruta_almacen(Aplicacion& app, std::string_view clave) {
  if (!clave_valida(clave)) return Fallo{"clave del almacen no valida"};
  auto carpeta = carpeta_almacen(app);
  if (!carpeta.ok()) return carpeta;
  return *carpeta / (std::string(clave) + std::string(kExtension));
}

Respuesta almacen_leer_todo(Aplicacion& app, const MensajeComando&) {
  auto carpeta = carpeta_almacen(app);
  if (!carpeta.ok()) return std::move(carpeta).fallo();
  std::error_code error;
  fs::directory_iterator it(*carpeta, error);
  if (error) return Fallo{error.message(), TipoFallo::Interno};
  nlohmann::ordered_json entradas = nlohmann::ordered_json::object();
  // A listing that fails part-way answers what it gathered.
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    const std::string nombre = it->path().filename().string();
    if (!es_utf8(nombre) || nombre.size() < kExtension.size() || !nombre.ends_with(kExtension)) continue;
    const std::string_view clave = std::string_view(nombre).substr(0, nombre.size() - kExtension.size());
    if (!clave_valida(clave)) continue;
    // Folders, pipes, links and entries past the limit fail to read and are left out.
    auto texto = leer_entrada(it->path());
    if (!texto.ok() || !texto->has_value()) continue;
    entradas[std::string(clave)] = std::move(**texto);
  }
  return entradas;
}

Respuesta almacen_leer(Aplicacion& app, const MensajeComando&, const ArgumentosClave& args) {
  auto ruta = ruta_almacen(app, args.clave);
  if (!ruta.ok()) return std::move(ruta).fallo();
  auto texto = leer_entrada(*ruta);
  if (!texto.ok()) return Fallo{"no se puede leer el almacen: " + texto.error(), TipoFallo::Interno};
  if (!texto->has_value()) return nlohmann::ordered_json(nullptr);
  return nlohmann::ordered_json(std::move(**texto));
}

Respuesta almacen_guardar(Aplicacion& app, const MensajeComando&, const ArgumentosGuardarAlmacen& args) {
  // Said before the key is looked at: a text that is too long is reported as such whatever its key.
  if (args.texto.size() > kLimiteAlmacen) return Fallo{"dato demasiado grande para el almacen"};
  auto ruta = ruta_almacen(app, args.clave);
  if (!ruta.ok()) return std::move(ruta).fallo();
  // Replaced whole, so a reader sees the old or the new text, never a part.
  if (auto error = escribir_atomico(*ruta, args.texto)) {
    return Fallo{"no se puede guardar: " + *error, TipoFallo::Interno};
  }
  avisar_almacen(app, args.clave, args.origen);
  return nlohmann::ordered_json(nullptr);
}

Respuesta almacen_borrar(Aplicacion& app, const MensajeComando&, const ArgumentosBorrarAlmacen& args) {
  auto ruta = ruta_almacen(app, args.clave);
  if (!ruta.ok()) return std::move(ruta).fallo();
  if (::unlink(ruta->c_str()) != 0 && errno != ENOENT) {
    return Fallo{"no se puede borrar: " + descripcion(errno), TipoFallo::Interno};
  }
  avisar_almacen(app, args.clave, args.origen);
  return nlohmann::ordered_json(nullptr);
}

}  // namespace talvex::app
