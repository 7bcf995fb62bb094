#include "app/backend/arranque/instancia_unica.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <utility>
#include <vector>

namespace talvex::app {
namespace {

using Reloj = std::chrono::steady_clock;

// How long a later start waits for the running instance to listen and to take its arguments.
constexpr auto kEsperaEntrega = std::chrono::seconds(10);
// How long the running instance waits for a peer's whole message before it drops the peer.
constexpr auto kEsperaMensaje = std::chrono::seconds(2);
constexpr char kAceptado = '1';

Fallo fallo_sistema(const std::string& que, int error) { return Fallo{que + ": " + std::strerror(error)}; }

// The folder made with mode 0700, or refused when it is not a folder of this user: the socket in it must
// be out of other users' reach.
Resultado<void> preparar_carpeta(const std::filesystem::path& carpeta) {
  if (mkdir(carpeta.c_str(), 0700) != 0 && errno != EEXIST)
    return fallo_sistema("no se pudo crear la carpeta " + carpeta.string(), errno);
  struct stat datos {};
  if (lstat(carpeta.c_str(), &datos) != 0) return fallo_sistema("no se pudo leer " + carpeta.string(), errno);
  if (!S_ISDIR(datos.st_mode) || datos.st_uid != geteuid())
    return Fallo{"la carpeta " + carpeta.string() + " no es una carpeta de este usuario"};
  if ((datos.st_mode & 07777) != 0700 && chmod(carpeta.c_str(), 0700) != 0)
    return fallo_sistema("no se pudo cerrar la carpeta " + carpeta.string(), errno);
  return {};
}

std::optional<sockaddr_un> direccion(const std::filesystem::path& enchufe) {
  sockaddr_un dir{};
  dir.sun_family = AF_UNIX;
  const std::string& ruta = enchufe.native();
  if (ruta.size() >= sizeof dir.sun_path) return std::nullopt;
  std::memcpy(dir.sun_path, ruta.c_str(), ruta.size() + 1);
  return dir;
}

// The working folder, then each argument, each ended by a NUL byte (which no argument holds).
std::string codificar_mensaje(std::span<const std::string> argumentos, const std::filesystem::path& carpeta) {
  std::string mensaje = carpeta.native();
  mensaje += '\0';
  for (const auto& argumento : argumentos) {
    mensaje += argumento;
    mensaje += '\0';
  }
  return mensaje;
}

bool decodificar_mensaje(std::string_view mensaje, std::vector<std::string>& argumentos,
                         std::filesystem::path& carpeta) {
  if (mensaje.empty() || mensaje.back() != '\0') return false;
  const auto fin = mensaje.find('\0');
  carpeta = std::string(mensaje.substr(0, fin));
  mensaje.remove_prefix(fin + 1);
  while (!mensaje.empty()) {
    const auto corte = mensaje.find('\0');
    argumentos.emplace_back(mensaje.substr(0, corte));
    mensaje.remove_prefix(corte + 1);
  }
  return true;
}

bool enviar_todo(int fd, std::string_view datos) {
  while (!datos.empty()) {
    const ssize_t n = send(fd, datos.data(), datos.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    datos.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A peer being heard: what it sent so far, and when it must have ended its side.
struct Par {
  int fd;
  std::string mensaje;
  Reloj::time_point plazo;
};

enum class Lectura { sigue, completa, fallida };

// Takes what the peer has sent so far, without waiting: complete once it ends its side; failed when it
// sends past the limit or its connection fails.
Lectura leer_disponible(Par& par) {
  char bloque[16384];
  while (true) {
    const ssize_t n = recv(par.fd, bloque, sizeof bloque, MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? Lectura::sigue : Lectura::fallida;
    if (n == 0) return Lectura::completa;
    if (par.mensaje.size() + static_cast<std::size_t>(n) > kMaximoMensajeInstancia) return Lectura::fallida;
    par.mensaje.append(bloque, static_cast<std::size_t>(n));
  }
}

bool del_mismo_usuario(int fd) {
  ucred credenciales{};
  socklen_t largo = sizeof credenciales;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credenciales, &largo) == 0 &&
         largo == sizeof credenciales && credenciales.uid == geteuid();
}

}  // namespace

InstanciaUnicaSocket::InstanciaUnicaSocket(std::filesystem::path carpeta)
    : carpeta_(std::move(carpeta)), enchufe_(carpeta_ / "instancia.sock") {}

InstanciaUnicaSocket::~InstanciaUnicaSocket() {
  if (hilo_.joinable()) {
    const std::uint64_t uno = 1;
    (void)!write(parada_, &uno, sizeof uno);
    hilo_.join();
  }
  if (oyente_ >= 0) {
    unlink(enchufe_.c_str());
    close(oyente_);
  }
  if (parada_ >= 0) close(parada_);
  if (cerrojo_ >= 0) close(cerrojo_);
}

Resultado<bool> InstanciaUnicaSocket::reclamar(std::span<const std::string> argumentos, Atender atender) {
  if (auto r = preparar_carpeta(carpeta_); !r.ok()) return std::move(r).fallo();
  if (!direccion(enchufe_))
    return Fallo{"la ruta " + enchufe_.string() + " es demasiado larga para un enchufe"};
  std::error_code error;
  const std::string mensaje = codificar_mensaje(argumentos, std::filesystem::current_path(error));
  const auto cerrojo = carpeta_ / "instancia.lock";
  cerrojo_ = open(cerrojo.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (cerrojo_ < 0) return fallo_sistema("no se pudo abrir " + cerrojo.string(), errno);

  const auto limite = Reloj::now() + kEsperaEntrega;
  while (true) {
    if (flock(cerrojo_, LOCK_EX | LOCK_NB) == 0) {
      if (auto r = escuchar(std::move(atender)); !r.ok()) return std::move(r).fallo();
      return true;
    }
    if (errno != EWOULDBLOCK && errno != EINTR)
      return fallo_sistema("no se pudo tomar " + cerrojo.string(), errno);
    if (mensaje.size() > kMaximoMensajeInstancia) return Fallo{"los argumentos son demasiado largos"};
    if (auto entregado = entregar(mensaje)) {
      if (!entregado->ok()) return std::move(*entregado).fallo();
      return false;
    }
    // The running instance holds the lock but does not listen yet (or has just ended).
    if (Reloj::now() >= limite) return Fallo{"la instancia en marcha no responde"};
    poll(nullptr, 0, 20);
  }
}

std::optional<Resultado<void>> InstanciaUnicaSocket::entregar(const std::string& mensaje) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return Resultado<void>(fallo_sistema("no se pudo crear un enchufe", errno));
  const sockaddr_un dir = *direccion(enchufe_);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&dir), sizeof dir) != 0) {
    const int causa = errno;
    close(fd);
    if (causa == ENOENT || causa == ECONNREFUSED) return std::nullopt;
    return Resultado<void>(fallo_sistema("no se pudo llamar a la instancia en marcha", causa));
  }
  Resultado<void> resultado = Fallo{"la instancia en marcha no acepto los argumentos"};
  if (enviar_todo(fd, mensaje) && shutdown(fd, SHUT_WR) == 0) {
    const auto restante = std::chrono::duration_cast<std::chrono::milliseconds>(kEsperaEntrega);
    pollfd espera{fd, POLLIN, 0};
    char respuesta = 0;
    if (poll(&espera, 1, static_cast<int>(restante.count())) == 1 && recv(fd, &respuesta, 1, 0) == 1 &&
        respuesta == kAceptado) {
      resultado = {};
    }
  }
  close(fd);
  return resultado;
}

Resultado<void> InstanciaUnicaSocket::escuchar(Atender atender) {
  // A socket left by an instance that died is in the way; the lock says nobody uses it.
  unlink(enchufe_.c_str());
  oyente_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (oyente_ < 0) return fallo_sistema("no se pudo crear un enchufe", errno);
  const sockaddr_un dir = *direccion(enchufe_);
  if (bind(oyente_, reinterpret_cast<const sockaddr*>(&dir), sizeof dir) != 0)
    return fallo_sistema("no se pudo escuchar en " + enchufe_.string(), errno);
  chmod(enchufe_.c_str(), 0600);
  if (listen(oyente_, 16) != 0) return fallo_sistema("no se pudo escuchar en " + enchufe_.string(), errno);
  parada_ = eventfd(0, EFD_CLOEXEC);
  if (parada_ < 0) return fallo_sistema("no se pudo crear un evento", errno);
  hilo_ = std::thread([this, atender = std::move(atender)] { atender_conexiones(atender); });
  return {};
}

// Every peer is heard side by side, each with one deadline for its whole message, so that a peer that
// sends slowly or not at all holds back no other start.
void InstanciaUnicaSocket::atender_conexiones(Atender atender) {
  std::vector<Par> pares;
  std::vector<pollfd> sondeo;
  while (true) {
    auto proximo = Reloj::time_point::max();
    sondeo.assign({{parada_, POLLIN, 0}, {oyente_, POLLIN, 0}});
    for (const Par& par : pares) {
      sondeo.push_back({par.fd, POLLIN, 0});
      proximo = std::min(proximo, par.plazo);
    }
    int espera = -1;
    if (proximo != Reloj::time_point::max()) {
      const auto resto = std::chrono::ceil<std::chrono::milliseconds>(proximo - Reloj::now()).count();
      espera = static_cast<int>(std::max<std::int64_t>(resto, 0));
    }
    if (poll(sondeo.data(), sondeo.size(), espera) < 0 && errno != EINTR) break;
    if (sondeo[0].revents != 0) break;

    const auto ahora = Reloj::now();
    std::vector<Par> siguen;
    for (std::size_t i = 0; i < pares.size(); ++i) {
      Par& par = pares[i];
      const Lectura lectura = sondeo[i + 2].revents != 0 ? leer_disponible(par) : Lectura::sigue;
      if (lectura == Lectura::sigue && ahora < par.plazo) {
        siguen.push_back(std::move(par));
        continue;
      }
      std::vector<std::string> argumentos;
      std::filesystem::path carpeta;
      if (lectura == Lectura::completa && decodificar_mensaje(par.mensaje, argumentos, carpeta)) {
        try {
          atender(std::move(argumentos), std::move(carpeta));
          enviar_todo(par.fd, std::string_view(&kAceptado, 1));
        } catch (const std::exception&) {
          // The second start is told nothing was taken.
        }
      }
      close(par.fd);
    }
    pares = std::move(siguen);

    if (sondeo[1].revents != 0) {
      while (true) {
        const int cliente = accept4(oyente_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (cliente < 0) break;
        // Another user's program must not drive this one: its peer is dropped unheard.
        if (!del_mismo_usuario(cliente)) {
          close(cliente);
          continue;
        }
        pares.push_back({cliente, {}, Reloj::now() + kEsperaMensaje});
      }
    }
  }
  for (const Par& par : pares) close(par.fd);
}

std::optional<std::filesystem::path> carpeta_instancia(std::string_view identificador) {
  const char* raiz = std::getenv("XDG_RUNTIME_DIR");
  if (raiz == nullptr || *raiz == '\0' || raiz[0] != '/') return std::nullopt;
  return std::filesystem::path(raiz) / identificador;
}

}  // namespace talvex::app
