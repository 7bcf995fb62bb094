/*
 * Runs the single-instance hand-over over real sockets and locks in a temporary folder. Most tests
 * claim the folder with a first instance, then reach it through a second claim or raw bytes, and
 * read what its handler recorded. The instance answers after its handler returns, so once a sender
 * has its acceptance the record is already complete and no test needs to sleep before reading it.
 */
#include "app/backend/arranque/instancia_unica.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "pruebas/carpeta_temporal.h"

namespace talvex::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace std::string_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What the running instance heard: each hand-over as its working folder and then its arguments.
class Oidos {
 public:
  // The handler runs on the instance's own thread, hence the mutex. It keeps a pointer to this
  // object, which must outlive the instance; in the fixture it does, as instances are locals of
  // the test body.
  InstanciaUnica::Atender atender() {
    return [this](std::vector<std::string> argumentos, fs::path carpeta) {
      std::lock_guard cerrojo(mutex_);
      argumentos.insert(argumentos.begin(), carpeta.string());
      oidos_.push_back(std::move(argumentos));
    };
  }
  // Empties the record as it reads it, so a later call shows just what arrived since.
  std::vector<std::vector<std::string>> tomar() {
    std::lock_guard cerrojo(mutex_);
    return std::exchange(oidos_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<std::vector<std::string>> oidos_;
};

// Whether the claim made this the instance that runs; a failure fails the test.
bool corre(const Resultado<bool>& reclamada) {
  EXPECT_TRUE(reclamada.ok()) << reclamada.error();
  return reclamada.ok() && *reclamada;
}

sockaddr_un direccion(const fs::path& enchufe) {
  sockaddr_un dir{};
  dir.sun_family = AF_UNIX;
  std::strncpy(dir.sun_path, enchufe.c_str(), sizeof dir.sun_path - 1);
  return dir;
}

// A connection to the instance, -1 when none could be made.
int conectar(const fs::path& enchufe) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un dir = direccion(enchufe);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&dir), sizeof dir) == 0) return fd;
  close(fd);
  return -1;
}

// Sends raw bytes as a second start would and returns what the instance answered before it closed.
std::string enviar_crudo(const fs::path& enchufe, const std::string& bytes) {
  // A failed connection gives "sin conexion", to tell it apart from the empty answer of a peer
  // that was dropped.
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un dir = direccion(enchufe);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&dir), sizeof dir) != 0) {
    close(fd);
    return "sin conexion";
  }
  std::string_view resto(bytes);
  while (!resto.empty()) {
    const ssize_t n = send(fd, resto.data(), resto.size(), MSG_NOSIGNAL);
    // The instance may close early, as it does past the size limit; MSG_NOSIGNAL turns that into
    // an error instead of a fatal SIGPIPE, and the answer is still read.
    if (n <= 0) break;
    resto.remove_prefix(static_cast<std::size_t>(n));
  }
  // Ending the sending side is what marks the message as complete. Without it the instance would
  // wait until its deadline and drop the peer.
  shutdown(fd, SHUT_WR);
  std::string respuesta;
  pollfd espera{fd, POLLIN, 0};
  char c = 0;
  while (poll(&espera, 1, 30000) == 1 && recv(fd, &c, 1, 0) == 1) respuesta += c;
  close(fd);
  return respuesta;
}

class Instancia : public ::testing::Test {
 protected:
  fs::path carpeta() const { return tmp_.ruta() / "com.talvex.tracker"; }
  CarpetaTemporal tmp_;
  Oidos oidos_;
};

TEST_F(Instancia, LaSegundaEntregaSusArgumentosYTermina) {
  InstanciaUnicaSocket primera(carpeta());
  ASSERT_TRUE(corre(primera.reclamar(std::vector<std::string>{"talvex-tracker"}, oidos_.atender())));
  struct stat datos {};
  ASSERT_EQ(stat(carpeta().c_str(), &datos), 0);
  EXPECT_EQ(datos.st_mode & 07777, 0700u);

  // The empty argument and the one with a space and a tab must arrive unchanged, which works
  // because each argument ends in a NUL instead of being split on blanks.
  const std::vector<std::string> argumentos = {"talvex-tracker", "talvex-tracker://filtro/abc", "", "a b\tc"};
  // Two instances in one process still compete: flock belongs to the open file, and each claim
  // opens the lock file anew.
  InstanciaUnicaSocket segunda(carpeta());
  const auto reclamada =
      segunda.reclamar(argumentos, [](auto, auto) { ADD_FAILURE() << "la segunda escucha"; });
  ASSERT_TRUE(reclamada.ok()) << reclamada.error();
  EXPECT_FALSE(*reclamada);
  EXPECT_THAT(oidos_.tomar(), ElementsAre(ElementsAre(fs::current_path().string(), "talvex-tracker",
                                                      "talvex-tracker://filtro/abc", "", "a b\tc")));
}

TEST_F(Instancia, TrasElFinDeLaPrimeraLaSiguienteEsLaQueCorre) {
  {
    InstanciaUnicaSocket primera(carpeta());
    ASSERT_TRUE(corre(primera.reclamar({}, oidos_.atender())));
  }
  // A socket file left behind, as by an instance that was killed, is taken over.
  {
    // bind creates the socket file and close leaves it on disk with nobody listening. The next
    // claim must unlink it, or its own bind would fail with the address in use.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un dir = direccion(carpeta() / "instancia.sock");
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&dir), sizeof dir), 0);
    close(fd);
  }
  InstanciaUnicaSocket otra(carpeta());
  ASSERT_TRUE(corre(otra.reclamar({}, oidos_.atender())));
  InstanciaUnicaSocket segunda(carpeta());
  // An empty handler will do here, since a start that finds the lock taken delivers its arguments
  // and never listens.
  const auto entregada = segunda.reclamar(std::vector<std::string>{"p", "x"}, {});
  ASSERT_TRUE(entregada.ok()) << entregada.error();
  EXPECT_FALSE(*entregada);
  EXPECT_THAT(oidos_.tomar(), ElementsAre(ElementsAre(::testing::_, "p", "x")));
}

TEST_F(Instancia, LaCarpetaSeCierraYUnaAjenaSeRechaza) {
  fs::create_directories(carpeta());
  // A separate chmod, because the umask would narrow the mode given at creation. The claim must
  // accept the existing folder and tighten 0777 to 0700.
  chmod(carpeta().c_str(), 0777);
  {
    InstanciaUnicaSocket primera(carpeta());
    ASSERT_TRUE(corre(primera.reclamar({}, {})));
  }
  struct stat datos {};
  ASSERT_EQ(stat(carpeta().c_str(), &datos), 0);
  EXPECT_EQ(datos.st_mode & 07777, 0700u);

  // A link where the folder should be could lead the socket anywhere.
  fs::create_directories(tmp_.ruta() / "otra");
  // The claim inspects the folder with lstat, which does not follow links, so even a link to this
  // user's own folder is refused.
  fs::create_directory_symlink(tmp_.ruta() / "otra", tmp_.ruta() / "enlace");
  InstanciaUnicaSocket enlazada(tmp_.ruta() / "enlace");
  const auto r = enlazada.reclamar({}, {});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(),
            "la carpeta " + (tmp_.ruta() / "enlace").string() + " no es una carpeta de este usuario");
}

TEST_F(Instancia, MensajesHastaUnMebibyte) {
  InstanciaUnicaSocket primera(carpeta());
  ASSERT_TRUE(corre(primera.reclamar({}, oidos_.atender())));
  // "/", NUL, one argument, NUL: exactly the limit.
  const std::string argumento(kMaximoMensajeInstancia - 3, 'a');
  EXPECT_EQ(enviar_crudo(primera.enchufe(), "/\0"s + argumento + '\0'), "1");
  EXPECT_THAT(oidos_.tomar(), ElementsAre(ElementsAre("/", argumento)));

  // One byte more makes 1048577, over the limit, so the peer is closed unanswered. The next two
  // fail in decoding instead: one does not end in NUL, the other is empty.
  EXPECT_EQ(enviar_crudo(primera.enchufe(), "/\0"s + argumento + "b" + '\0'), "");
  EXPECT_EQ(enviar_crudo(primera.enchufe(), "/\0a"s), "");
  EXPECT_EQ(enviar_crudo(primera.enchufe(), ""), "");
  EXPECT_THAT(oidos_.tomar(), IsEmpty());

  InstanciaUnicaSocket segunda(carpeta());
  // Here the sender refuses by itself, before connecting: "p" and the working folder push the
  // message past the limit. That check comes after the lock is found taken, so the first instance
  // must be running.
  const auto r = segunda.reclamar(std::vector<std::string>{"p", argumento}, {});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "los argumentos son demasiado largos");
}

// A peer that drips its message and one that sends nothing hold back no other start; each is dropped
// unanswered once its message is two seconds late.
TEST_F(Instancia, UnPeerLentoNoDetieneAOtros) {
  InstanciaUnicaSocket primera(carpeta());
  ASSERT_TRUE(corre(primera.reclamar({}, oidos_.atender())));
  const int goteo = conectar(primera.enchufe());
  const int callado = conectar(primera.enchufe());
  ASSERT_GE(goteo, 0);
  ASSERT_GE(callado, 0);
  std::atomic<bool> parar{false};
  // Drips a byte every 300 ms and never ends its side. The deadline is set when the peer is
  // accepted, so fresh bytes do not extend it; the loop ends once the instance closes and send
  // fails.
  std::thread gotear([&] {
    while (!parar && send(goteo, "/", 1, MSG_NOSIGNAL) == 1) std::this_thread::sleep_for(300ms);
  });

  InstanciaUnicaSocket segunda(carpeta());
  const auto entregada = segunda.reclamar(std::vector<std::string>{"p", "x"}, {});
  ASSERT_TRUE(entregada.ok()) << entregada.error();
  EXPECT_FALSE(*entregada);
  EXPECT_THAT(oidos_.tomar(), ElementsAre(ElementsAre(::testing::_, "p", "x")));

  for (const int fd : {goteo, callado}) {
    SCOPED_TRACE(fd == goteo ? "goteo" : "callado");
    pollfd espera{fd, POLLIN, 0};
    ASSERT_EQ(poll(&espera, 1, 30000), 1);
    char c = 0;
    // Either 0 for a plain close or -1 for a reset, which can happen when dripped bytes were still
    // unread.
    EXPECT_LE(recv(fd, &c, 1, 0), 0);  // closed without the byte of acceptance
  }
  parar = true;
  // Joined before the descriptor is closed, so that the thread cannot send on a closed or reused
  // number.
  gotear.join();
  close(goteo);
  close(callado);
  EXPECT_THAT(oidos_.tomar(), IsEmpty());
}

TEST_F(Instancia, UnPeerDeOtroUsuarioNoSeEscucha) {
  if (geteuid() != 0) GTEST_SKIP() << "hace falta root para hablar como otro usuario";
  InstanciaUnicaSocket primera(carpeta());
  ASSERT_TRUE(corre(primera.reclamar({}, oidos_.atender())));
  // Open the way through the file system, so that only the peer check stands between.
  chmod(tmp_.ruta().c_str(), 0755);
  // Loosened after the claim, because claiming sets the folder to 0700 and the socket to 0600.
  chmod(carpeta().c_str(), 0755);
  chmod(primera.enchufe().c_str(), 0777);

  const sockaddr_un dir = direccion(primera.enchufe());
  // Well formed, so that a refusal can come from the sender's user alone. Built before the fork,
  // since the child must not allocate memory.
  const std::string mensaje = "/\0p\0talvex-tracker://filtro/ajeno\0"s;
  const pid_t hijo = fork();
  ASSERT_GE(hijo, 0);
  // The group changes before the user, because after giving up root the process could no longer
  // change it.
  if (hijo == 0) {
    // Only system calls from here on: the parent has other threads.
    if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0) _exit(3);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&dir), sizeof dir) != 0) _exit(2);
    (void)!send(fd, mensaje.data(), mensaje.size(), MSG_NOSIGNAL);
    shutdown(fd, SHUT_WR);
    char c = 0;
    // Exits with 1 if a byte of acceptance came and 0 if the connection closed without one. _exit
    // skips the exit handlers and buffers copied from the parent.
    _exit(recv(fd, &c, 1, 0) == 1 ? 1 : 0);
  }
  int estado = 0;
  ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 0) << "1: aceptado; 2: no pudo conectar; 3: no pudo cambiar de usuario";

  // The same instance still accepts its own user, which shows that it was working when it refused
  // the other one.
  EXPECT_EQ(enviar_crudo(primera.enchufe(), "/\0p\0propio\0"s), "1");
  EXPECT_THAT(oidos_.tomar(), ElementsAre(ElementsAre("/", "p", "propio")));
}

}  // namespace
}  // namespace talvex::app
