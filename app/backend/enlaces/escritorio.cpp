/*
 * Makes the running program the desktop's opener for its own link scheme. registrar_esquema finds
 * the executable's path, builds the entry text and compares it with the file on disk; only when
 * they differ does it replace the file and then run xdg-mime. The order matters, since xdg-mime is
 * given the entry by name and the file has to be there first. Each step that fails ends the
 * registration with a text saying which one it was.
 */
#include "app/backend/enlaces/escritorio.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

extern char** environ;

namespace talvex::app {
namespace {

// A character that makes the desktop entry's Exec key quote its argument.
bool necesita_comillas(char c) {
  // The cast matters where char is signed: bytes of UTF-8 letters would be negative there and fail
  // the comparison, so "Ñ" would force quotes.
  return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
           c == '.' || c == '_' || c == '-' || c == '+' || c == ',' || c == ':' || c == '@' || c == '=' ||
           c == '%' || static_cast<unsigned char>(c) >= 0x80);
}

// One argument of an Exec key: quoted when needed ('"', '`', '$' and '\' escaped inside), '%' doubled, and
// then every '\' doubled again as any string value of the file.
std::string argumento_exec(std::string_view argumento) {
  const bool comillas = std::ranges::any_of(argumento, necesita_comillas);
  std::string exec;
  if (comillas) exec += '"';
  for (const char c : argumento) {
    if (comillas && (c == '"' || c == '`' || c == '$' || c == '\\')) exec += '\\';
    // A single "%" would start a field code such as the "%u" that entrada_escritorio adds after
    // the path.
    if (c == '%') exec += '%';
    exec += c;
  }
  if (comillas) exec += '"';
  // The second round serves the file format, not Exec: a$b is first quoted as "a\$b" and is then
  // stored as "a\\$b". A reader undoes the two rounds in the opposite order.
  std::string valor;
  for (const char c : exec) {
    if (c == '\\') valor += '\\';
    valor += c;
  }
  return valor;
}

std::optional<std::string> leer(const std::filesystem::path& archivo) {
  std::ifstream entrada(archivo, std::ios::binary);
  // A file that cannot be opened gives nothing, which differs from an empty file and never equals
  // a built entry.
  if (!entrada) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(entrada), {});
}

// Into a new file beside it, then renamed over it, so a reader never sees half an entry.
Resultado<void> escribir(const std::filesystem::path& archivo, const std::string& contenido) {
  std::error_code error;
  std::filesystem::create_directories(archivo.parent_path(), error);
  if (error) return Fallo{"no se pudo crear " + archivo.parent_path().string() + ": " + error.message()};
  // In the same folder as the target, so the rename stays within one file system and replaces the
  // entry in one step.
  std::string plantilla = archivo.string() + ".XXXXXX";
  const int fd = mkstemp(plantilla.data());
  if (fd < 0) return Fallo{"no se pudo escribir " + archivo.string() + ": " + std::strerror(errno)};
  std::string_view resto(contenido);
  // mkstemp creates the file for its owner alone; the entry should be readable by others too.
  bool escrito = fchmod(fd, 0644) == 0;
  // write may take only part of the text or be interrupted by a signal, so the loop goes on with
  // what is left.
  while (escrito && !resto.empty()) {
    const ssize_t n = write(fd, resto.data(), resto.size());
    if (n < 0 && errno == EINTR) continue;
    escrito = n > 0;
    if (escrito) resto.remove_prefix(static_cast<std::size_t>(n));
  }
  // close comes first in the chain, so the descriptor is released even after a failed write; the
  // rename happens only if everything before it worked.
  escrito = close(fd) == 0 && escrito && std::rename(plantilla.c_str(), archivo.c_str()) == 0;
  if (!escrito) {
    // Kept before unlink, which may change errno.
    const int causa = errno;
    unlink(plantilla.c_str());
    return Fallo{"no se pudo escribir " + archivo.string() + ": " + std::strerror(causa)};
  }
  return {};
}

// Runs the program with those arguments, straight (no shell), its output thrown away; its exit code.
Resultado<int> ejecutar(std::vector<std::string> argumentos) {
  std::vector<char*> argv;
  // argv only points into the strings of `argumentos`, so that vector must stay unchanged until
  // the spawn.
  for (auto& argumento : argumentos) argv.push_back(argumento.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_addopen(&acciones, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&acciones, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&acciones, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t hijo = 0;
  // Searches PATH for the program and returns the error code itself instead of setting errno.
  const int error = posix_spawnp(&hijo, argv[0], &acciones, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acciones);
  if (error != 0) return Fallo{argumentos[0] + ": " + std::strerror(error)};
  int estado = 0;
  while (waitpid(hijo, &estado, 0) < 0) {
    if (errno != EINTR) return Fallo{argumentos[0] + ": " + std::strerror(errno)};
  }
  // A child ended by a signal gets 128 plus its number, as shells report it: signal 9 gives 137,
  // which cannot pass for success.
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
}

}  // namespace

std::optional<std::string> entrada_escritorio(const std::filesystem::path& programa, std::string_view nombre,
                                              std::string_view esquema) {
  // A line break would end the Exec line early and let the rest of the path be read as another
  // line of the entry.
  if (programa.native().find_first_of("\n\r") != std::string::npos) return std::nullopt;
  std::ostringstream entrada;
  entrada << "[Desktop Entry]\n"
          << "Type=Application\n"
          << "Name=" << nombre << "\n"
          << "Exec=" << argumento_exec(programa.native()) << " %u\n"
          << "Terminal=false\n"
          << "Categories=Game;CardGame;\n"
          << "MimeType=x-scheme-handler/" << esquema << ";\n";
  return entrada.str();
}

Resultado<void> registrar_esquema(Aplicacion& app) {
  std::error_code error;
  const auto programa = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return Fallo{"no se pudo saber la ruta del programa: " + error.message()};
  const std::string& esquema = app.configuracion().esquema_enlaces;
  const auto entrada = entrada_escritorio(programa, app.configuracion().nombre_producto, esquema);
  if (!entrada) return Fallo{"la ruta del programa no cabe en una entrada de escritorio"};
  auto datos = app.rutas().carpeta_datos();
  if (!datos.ok()) return std::move(datos).fallo();
  const std::string nombre = esquema + ".desktop";
  // "applications" sits beside the program's own data folder, hence the parent.
  const auto archivo = datos->parent_path() / "applications" / nombre;
  if (leer(archivo) == entrada) return {};
  if (auto r = escribir(archivo, *entrada); !r.ok()) return r;
  auto codigo = ejecutar({"xdg-mime", "default", nombre, "x-scheme-handler/" + esquema});
  if (!codigo.ok()) return std::move(codigo).fallo();
  if (*codigo != 0) return Fallo{"xdg-mime termino con el codigo " + std::to_string(*codigo)};
  return {};
}

}  // namespace talvex::app
