#include "app/backend/puente/servidor_http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "app/backend/puente/websocket.h"

namespace talvex::app {
namespace {

using Reloj = std::chrono::steady_clock;

// Each request thread answers one request; event streams and slow clients hold none.
constexpr std::size_t kHilosPeticiones = 64;
// How long an answered connection is drained of what its client still sends before it is closed: closing
// with unread bytes would reset it and could lose the answer.
constexpr auto kPlazoCierre = std::chrono::seconds(2);
constexpr std::string_view kFinCabeceras = "\r\n\r\n";

// The connection whose request this thread is answering, so that an event stream can claim it and the
// answer to a late body can say so.
struct EnCurso {
  int fd = -1;
  std::shared_ptr<FlujoEventos> flujo;
  bool cuerpo_tardio = false;
  // The handler answered on the connection itself: whatever cpp-httplib writes after it is dropped.
  bool respondida = false;
};
thread_local EnCurso* en_curso = nullptr;

// Waits until the socket is ready for `eventos`, at most `milisegundos`.
bool esperar_ms(int fd, short eventos, int milisegundos) {
  pollfd p{fd, eventos, 0};
  int r;
  do {
    r = poll(&p, 1, milisegundos);
  } while (r < 0 && errno == EINTR);
  return r > 0;
}

bool esperar(int fd, short eventos, time_t segundos) {
  return esperar_ms(fd, eventos, static_cast<int>(segundos * 1000));
}

int milisegundos_hasta(Reloj::time_point momento) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(momento - Reloj::now()).count();
  return static_cast<int>(std::clamp<long long>(ms + 1, 0, 60'000));
}

void direccion(int fd, bool remota, std::string& ip, int& puerto) {
  sockaddr_in dir{};
  socklen_t largo = sizeof dir;
  const int r = remota ? getpeername(fd, reinterpret_cast<sockaddr*>(&dir), &largo)
                       : getsockname(fd, reinterpret_cast<sockaddr*>(&dir), &largo);
  if (r != 0) return;
  char texto[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &dir.sin_addr, texto, sizeof texto);
  ip = texto;
  puerto = ntohs(dir.sin_port);
}

// A request's connection as cpp-httplib reads and writes it: first the bytes already read with its
// headers, then the socket, every wait bounded by the server's timeouts. What is read from the socket
// is the body, which must come whole by `plazo`: a client that sends it a byte at a time would otherwise
// hold the thread for as long as it likes.
class Corriente : public httplib::Stream {
 public:
  Corriente(EnCurso& en_curso, std::string leido, time_t lectura, time_t escritura, Reloj::time_point plazo)
      : fd_(en_curso.fd),
        leido_(std::move(leido)),
        lectura_(lectura),
        escritura_(escritura),
        plazo_(plazo),
        en_curso_(en_curso) {}

  bool is_readable() const override { return usado_ < leido_.size() || esperar_cuerpo(); }
  bool is_writable() const override { return esperar(fd_, POLLOUT, escritura_); }

  ssize_t read(char* datos, std::size_t largo) override {
    if (usado_ < leido_.size()) {
      const std::size_t n = std::min(largo, leido_.size() - usado_);
      std::memcpy(datos, leido_.data() + usado_, n);
      usado_ += n;
      return static_cast<ssize_t>(n);
    }
    if (!esperar_cuerpo()) return -1;
    ssize_t n;
    do {
      n = recv(fd_, datos, largo, 0);
    } while (n < 0 && errno == EINTR);
    return n;
  }

  ssize_t write(const char* datos, std::size_t largo) override {
    if (en_curso_.respondida) return static_cast<ssize_t>(largo);
    if (!esperar(fd_, POLLOUT, escritura_)) return -1;
    ssize_t n;
    do {
      n = send(fd_, datos, largo, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    return n;
  }

  void get_remote_ip_and_port(std::string& ip, int& puerto) const override {
    direccion(fd_, true, ip, puerto);
  }
  void get_local_ip_and_port(std::string& ip, int& puerto) const override {
    direccion(fd_, false, ip, puerto);
  }
  socket_t socket() const override { return fd_; }

 private:
  bool esperar_cuerpo() const {
    const int resto = milisegundos_hasta(plazo_);
    if (resto == 0) {
      en_curso_.cuerpo_tardio = true;
      return false;
    }
    if (esperar_ms(fd_, POLLIN, std::min<int>(resto, static_cast<int>(lectura_ * 1000)))) return true;
    if (Reloj::now() >= plazo_) en_curso_.cuerpo_tardio = true;
    return false;
  }

  int fd_;
  std::string leido_;
  std::size_t usado_ = 0;
  time_t lectura_;
  time_t escritura_;
  Reloj::time_point plazo_;
  EnCurso& en_curso_;
};

void vaciar_despertador(int fd) {
  std::uint64_t n;
  [[maybe_unused]] const auto r = ::read(fd, &n, sizeof n);
}

// Writes all of `texto`, each wait bounded.
bool escribir_todo(int fd, std::string_view texto, time_t segundos) {
  while (!texto.empty()) {
    if (!esperar(fd, POLLOUT, segundos)) return false;
    ssize_t n;
    do {
      n = send(fd, texto.data(), texto.size(), MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) return false;
    texto.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

void FlujoEventos::al_cerrar(std::function<void()> accion) {
  std::lock_guard cerrojo(mutex_);
  al_cerrar_ = std::move(accion);
}

bool FlujoEventos::enviar(std::string texto) {
  {
    std::lock_guard cerrojo(mutex_);
    if (cerrado_) return false;
    if (pendientes_.size() >= kMaximoPendientes) {
      cerrado_ = true;
    } else {
      pendientes_.push_back(std::move(texto));
    }
  }
  const std::uint64_t uno = 1;
  [[maybe_unused]] const auto r = ::write(despertar_, &uno, sizeof uno);
  return true;
}

void FlujoEventos::cerrar() {
  std::function<void()> accion;
  {
    std::lock_guard cerrojo(mutex_);
    cerrado_ = true;
    if (terminado_) return;
    terminado_ = true;
    accion = std::move(al_cerrar_);
  }
  if (accion) accion();
}

struct ServidorHttp::Espera {
  int fd;
  std::string leido;
  Reloj::time_point plazo;
  bool cerrando = false;  // answered: only drained until the client closes
};

struct ServidorHttp::Abierto {
  int fd;
  std::shared_ptr<FlujoEventos> flujo;
  std::string salida;  // framed bytes not yet written
  Reloj::time_point ultimo;
  // Answers to the page's control frames, put into `salida` between two frames; a page that pings without
  // reading makes them pile up here, up to kMaximoRespuestas.
  std::string respuestas{};
  LectorMarcos lector{};
  bool cerrar = false;
};

ServidorHttp::ServidorHttp() : peticiones_("talvex-puente", kHilosPeticiones) {
  // A body that did not come whole in time is answered as such, not as a bad request.
  set_error_handler(HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
    if (en_curso != nullptr && en_curso->cuerpo_tardio) {
      res.status = 408;
      res.set_header("Connection", "close");
    }
    return HandlerResponse::Unhandled;
  }));
}

ServidorHttp::~ServidorHttp() {
  detener();
  if (despertar_aceptador_ >= 0) close(despertar_aceptador_);
  if (despertar_flujos_ >= 0) close(despertar_flujos_);
}

Resultado<int> ServidorHttp::iniciar() {
  const Fallo sin_puerto{"no se pudo abrir el puerto del puente en 127.0.0.1"};
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return sin_puerto;
  sockaddr_in dir{};
  dir.sin_family = AF_INET;
  dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t largo = sizeof dir;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0 || ::listen(fd, SOMAXCONN) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&dir), &largo) != 0) {
    close(fd);
    return sin_puerto;
  }
  despertar_aceptador_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  despertar_flujos_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (despertar_aceptador_ < 0 || despertar_flujos_ < 0) {
    close(fd);
    return sin_puerto;
  }
  // cpp-httplib ends chunked answers once this is invalid.
  svr_sock_ = fd;
  try {
    aceptador_ = std::thread([this] { aceptar(); });
    flujos_ = std::thread([this] { escribir_flujos(); });
  } catch (const std::system_error& e) {
    detener();
    return Fallo{std::string("no se pudo crear un hilo: ") + e.what()};
  }
  return static_cast<int>(ntohs(dir.sin_port));
}

void ServidorHttp::despertar(int fd) {
  const std::uint64_t uno = 1;
  [[maybe_unused]] const auto r = ::write(fd, &uno, sizeof uno);
}

void ServidorHttp::detener() {
  {
    std::lock_guard cerrojo(mutex_);
    if (deteniendo_) return;
    deteniendo_ = true;
  }
  if (despertar_aceptador_ >= 0) despertar(despertar_aceptador_);
  if (aceptador_.joinable()) aceptador_.join();
  const int fd = svr_sock_.exchange(INVALID_SOCKET);
  if (fd != INVALID_SOCKET) close(fd);
  peticiones_.detener();
  if (despertar_flujos_ >= 0) despertar(despertar_flujos_);
  if (flujos_.joinable()) flujos_.join();
  std::lock_guard cerrojo(mutex_);
  for (auto& [fd_flujo, flujo] : adoptados_) {
    close(fd_flujo);
    flujo->cerrar();
  }
  adoptados_.clear();
  for (int fd_cierre : por_cerrar_) close(fd_cierre);
  por_cerrar_.clear();
}

void ServidorHttp::aceptar() {
  std::vector<Espera> esperas;
  std::vector<pollfd> sondeo;
  for (;;) {
    {
      std::lock_guard cerrojo(mutex_);
      if (deteniendo_) break;
      for (int fd : por_cerrar_) esperas.push_back({fd, {}, Reloj::now() + kPlazoCierre, true});
      por_cerrar_.clear();
    }
    auto proximo = Reloj::time_point::max();
    sondeo.assign({{svr_sock_.load(), POLLIN, 0}, {despertar_aceptador_, POLLIN, 0}});
    for (const Espera& e : esperas) {
      sondeo.push_back({e.fd, POLLIN, 0});
      proximo = std::min(proximo, e.plazo);
    }
    const int espera = proximo == Reloj::time_point::max() ? -1 : milisegundos_hasta(proximo);
    if (poll(sondeo.data(), sondeo.size(), espera) < 0 && errno != EINTR) break;
    if (sondeo[1].revents) vaciar_despertador(despertar_aceptador_);

    const auto ahora = Reloj::now();
    std::vector<Espera> siguen;
    for (std::size_t i = 0; i < esperas.size(); ++i) {
      Espera& e = esperas[i];
      bool cerrar = false;
      if (sondeo[i + 2].revents) {
        char bloque[4096];
        for (;;) {
          const ssize_t n = recv(e.fd, bloque, sizeof bloque, 0);
          if (n > 0) {
            if (!e.cerrando) e.leido.append(bloque, static_cast<std::size_t>(n));
            continue;
          }
          cerrar = n == 0 || (errno != EAGAIN && errno != EINTR);
          break;
        }
      }
      if (!cerrar && !e.cerrando && e.leido.find(kFinCabeceras) != std::string::npos) {
        std::string leido = std::move(e.leido);
        const int fd = e.fd;
        if (!peticiones_.lanzar(
                [this, fd, leido = std::move(leido)]() mutable { atender(fd, std::move(leido)); }))
          close(fd);
        continue;
      }
      if (cerrar || ahora >= e.plazo || e.leido.size() > kMaximoCabeceras) {
        close(e.fd);
        continue;
      }
      siguen.push_back(std::move(e));
    }
    esperas = std::move(siguen);

    if (sondeo[0].revents) {
      for (;;) {
        const int fd = accept4(svr_sock_.load(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) break;
        esperas.push_back({fd, {}, Reloj::now() + kPlazoCabeceras});
      }
    }
  }
  for (const Espera& e : esperas) close(e.fd);
}

void ServidorHttp::atender(int fd, std::string leido) {
  EnCurso actual;
  actual.fd = fd;
  Corriente corriente(actual, std::move(leido), read_timeout_sec_, write_timeout_sec_,
                      Reloj::now() + kPlazoCuerpo);
  en_curso = &actual;
  bool cerrada = false;
  process_request(corriente, true, cerrada, {});
  en_curso = nullptr;

  {
    std::lock_guard cerrojo(mutex_);
    if (actual.flujo && !deteniendo_) {
      adoptados_.emplace_back(fd, std::move(actual.flujo));
      despertar(despertar_flujos_);
      return;
    }
    // Our side is done; the client's close (or the end of the drain) frees the socket.
    shutdown(fd, SHUT_WR);
    if (deteniendo_) {
      close(fd);
    } else {
      por_cerrar_.push_back(fd);
      despertar(despertar_aceptador_);
    }
  }
  if (actual.flujo) actual.flujo->cerrar();
}

bool ServidorHttp::cliente_se_fue() {
  if (!en_curso || en_curso->fd < 0) return false;
  // The request was read whole and a page sends nothing more before its answer: the end of the stream
  // or a hang-up can only mean the page closed it.
  pollfd p{en_curso->fd, POLLIN | POLLRDHUP, 0};
  if (poll(&p, 1, 0) <= 0) return false;
  if (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) return true;
  char c;
  return recv(en_curso->fd, &c, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

std::shared_ptr<FlujoEventos> ServidorHttp::nuevo_flujo() {
  return std::shared_ptr<FlujoEventos>(new FlujoEventos(despertar_flujos_));
}

void ServidorHttp::responder_con_websocket(std::string_view aceptacion, std::shared_ptr<FlujoEventos> flujo) {
  if (en_curso == nullptr) {
    flujo->cerrar();
    return;
  }
  en_curso->respondida = true;
  const std::string respuesta =
      "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
      "Sec-WebSocket-Accept: " +
      std::string(aceptacion) + "\r\n\r\n";
  if (escribir_todo(en_curso->fd, respuesta, write_timeout_sec_)) {
    en_curso->flujo = std::move(flujo);
  } else {
    flujo->cerrar();
  }
}

std::size_t ServidorHttp::flujos_abiertos() {
  std::lock_guard cerrojo(mutex_);
  return abiertos_ + adoptados_.size();
}

void ServidorHttp::escribir_flujos() {
  std::vector<Abierto> abiertos;
  std::vector<pollfd> sondeo;
  for (;;) {
    bool fin;
    {
      std::lock_guard cerrojo(mutex_);
      for (auto& [fd, flujo] : adoptados_) abiertos.push_back({fd, std::move(flujo), {}, Reloj::now()});
      adoptados_.clear();
      fin = deteniendo_;
    }
    const auto ahora = Reloj::now();
    auto proximo = Reloj::time_point::max();
    for (Abierto& a : abiertos) {
      if (fin) a.cerrar = true;
      // New texts are taken only once the last ones are out, so a page that stops reading fills its
      // own queue up to the limit.
      if (a.salida.empty()) {
        a.salida.swap(a.respuestas);
        std::lock_guard cerrojo(a.flujo->mutex_);
        if (a.flujo->cerrado_) a.cerrar = true;
        for (const auto& texto : a.flujo->pendientes_) a.salida += marco_texto(texto);
        a.flujo->pendientes_.clear();
      }
      if (a.cerrar) continue;
      if (a.salida.empty() && ahora - a.ultimo >= kLatido) a.salida = marco_ping();
      while (!a.salida.empty()) {
        const ssize_t n = send(a.fd, a.salida.data(), a.salida.size(), MSG_NOSIGNAL);
        if (n > 0) {
          a.salida.erase(0, static_cast<std::size_t>(n));
          a.ultimo = ahora;
          continue;
        }
        a.cerrar = n == 0 || (errno != EAGAIN && errno != EINTR);
        break;
      }
      proximo = std::min(proximo, a.ultimo + kLatido);
    }
    std::vector<std::shared_ptr<FlujoEventos>> cerrados;
    std::erase_if(abiertos, [&](Abierto& a) {
      if (!a.cerrar) return false;
      close(a.fd);
      cerrados.push_back(std::move(a.flujo));
      return true;
    });
    {
      std::lock_guard cerrojo(mutex_);
      abiertos_ = abiertos.size();
    }
    for (const auto& flujo : cerrados) flujo->cerrar();
    if (fin) break;

    sondeo.assign({{despertar_flujos_, POLLIN, 0}});
    for (const Abierto& a : abiertos) {
      sondeo.push_back({a.fd, static_cast<short>(POLLIN | (a.salida.empty() ? 0 : POLLOUT)), 0});
    }
    const int espera = proximo == Reloj::time_point::max() ? -1 : milisegundos_hasta(proximo);
    if (poll(sondeo.data(), sondeo.size(), espera) < 0 && errno != EINTR) break;
    if (sondeo[0].revents) vaciar_despertador(despertar_flujos_);
    // A page that closes its stream is seen at once: its closing frame comes, or its socket reads as ended.
    for (std::size_t i = 0; i < abiertos.size(); ++i) {
      Abierto& a = abiertos[i];
      const short r = sondeo[i + 1].revents;
      if (r & (POLLERR | POLLHUP)) {
        a.cerrar = true;
      } else if (r & POLLIN) {
        // At most kLecturaPorVuelta a round, so that a page that keeps sending holds no other stream back.
        char bloque[4096];
        std::size_t leidos = 0;
        ssize_t n = 0;
        while (!a.cerrar && leidos < kLecturaPorVuelta && 
               (n = recv(a.fd, bloque, std::min(sizeof bloque, kLecturaPorVuelta - leidos), 0)) > 0) {
          leidos += static_cast<std::size_t>(n);
          a.cerrar = a.lector.recibir(std::string_view(bloque, static_cast<std::size_t>(n)), a.respuestas) ==
                     LectorMarcos::Estado::cerrar;
        }
        if (!a.cerrar && n <= 0 && (n == 0 || (errno != EAGAIN && errno != EINTR))) a.cerrar = true;
        if (a.respuestas.size() > kMaximoRespuestas) {
          a.cerrar = true;
        } else if (a.cerrar) {
          // The answer to a closing frame goes out before the connection closes, as far as it fits at once.
          a.salida += a.respuestas;
          [[maybe_unused]] const auto enviados =
              send(a.fd, a.salida.data(), a.salida.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        }
      }
    }
  }
  std::lock_guard cerrojo(mutex_);
  abiertos_ = 0;
}

}  // namespace talvex::app
