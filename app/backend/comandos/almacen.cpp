#include "app/backend/comandos/almacen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include "app/backend/secreto.h"
#include "core/texto.h"

namespace talvex::app {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefijo = "talvex-tracker.";
constexpr std::string_view kExtension = ".json";

std::string descripcion(int numero) { return std::error_code(numero, std::generic_category()).message(); }

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now, so that a failing close is seen.
  int cerrar() {
    const int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

// The whole text of a regular file: nothing when it does not exist, the system's description when it cannot
// be read. A pipe or a device named like a key is refused without blocking on it.
Resultado<std::optional<std::string>> leer_archivo(const fs::path& ruta) {
  Descriptor fd(::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return std::optional<std::string>{};
    return Fallo{descripcion(errno)};
  }
  struct stat datos {};
  if (::fstat(fd.get(), &datos) != 0) return Fallo{descripcion(errno)};
  if (!S_ISREG(datos.st_mode)) return Fallo{"no es un archivo normal"};
  std::string texto;
  texto.reserve(static_cast<std::size_t>(datos.st_size));
  char bloque[64 * 1024];
  while (true) {
    const ssize_t n = ::read(fd.get(), bloque, sizeof bloque);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fallo{descripcion(errno)};
    }
    if (n == 0) break;
    texto.append(bloque, static_cast<std::size_t>(n));
  }
  if (!es_utf8(texto)) return Fallo{"el contenido no es UTF-8 valido"};
  return std::optional<std::string>(std::move(texto));
}

// A name of its own for every write, so that two writes of one key never share a temporary file. It does
// not end in ".json", so a leftover is never read as an entry.
Resultado<fs::path> ruta_temporal(const fs::path& ruta) {
  static std::atomic<std::uint64_t> contador{0};
  auto azar = secreto_aleatorio();
  if (!azar.ok()) return std::move(azar).fallo();
  fs::path temporal = ruta;
  temporal += "." + std::to_string(contador++) + "-" + azar->substr(0, 16) + ".tmp";
  return temporal;
}

// Writes the text to a fresh temporary file, flushes it to the disk and renames it over the entry, so a
// reader sees the old or the new text, never a part. A failed write leaves no temporary file behind.
Resultado<void> escribir_entrada(const fs::path& ruta, std::string_view texto) {
  auto temporal = ruta_temporal(ruta);
  if (!temporal.ok()) return std::move(temporal).fallo();
  Descriptor fd(::open(temporal->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (fd.get() < 0) return Fallo{descripcion(errno)};
  auto fallar = [&](int numero) -> Resultado<void> {
    ::unlink(temporal->c_str());
    return Fallo{descripcion(numero)};
  };
  std::size_t escritos = 0;
  while (escritos < texto.size()) {
    const ssize_t n = ::write(fd.get(), texto.data() + escritos, texto.size() - escritos);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fallar(errno);
    }
    escritos += static_cast<std::size_t>(n);
  }
  if (::fsync(fd.get()) != 0) return fallar(errno);
  if (fd.cerrar() != 0) return fallar(errno);
  if (::rename(temporal->c_str(), ruta.c_str()) != 0) return fallar(errno);
  return {};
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
  if (!clave.starts_with(kPrefijo)) return false;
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
    std::error_code error_entrada;
    if (!it->is_regular_file(error_entrada) || it->file_size(error_entrada) > kLimiteAlmacen || error_entrada)
      continue;
    auto texto = leer_archivo(it->path());
    if (!texto.ok() || !texto->has_value()) continue;
    entradas[std::string(clave)] = std::move(**texto);
  }
  return entradas;
}

Respuesta almacen_leer(Aplicacion& app, const MensajeComando&, const ArgumentosClave& args) {
  auto ruta = ruta_almacen(app, args.clave);
  if (!ruta.ok()) return std::move(ruta).fallo();
  auto texto = leer_archivo(*ruta);
  if (!texto.ok()) return Fallo{"no se puede leer el almacen: " + texto.error(), TipoFallo::Interno};
  if (!texto->has_value()) return nlohmann::ordered_json(nullptr);
  return nlohmann::ordered_json(std::move(**texto));
}

Respuesta almacen_guardar(Aplicacion& app, const MensajeComando&, const ArgumentosGuardarAlmacen& args) {
  // Said before the key is looked at: a text that is too long is reported as such whatever its key.
  if (args.texto.size() > kLimiteAlmacen) return Fallo{"dato demasiado grande para el almacen"};
  auto ruta = ruta_almacen(app, args.clave);
  if (!ruta.ok()) return std::move(ruta).fallo();
  if (auto escrito = escribir_entrada(*ruta, args.texto); !escrito.ok()) {
    return Fallo{"no se puede guardar: " + escrito.error(), TipoFallo::Interno};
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
