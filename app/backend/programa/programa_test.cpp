/*
 * Checks the program's start in two ways. The first test calls run() inside the test process over
 * a prepared database; the second launches the built executable as child processes and talks to it
 * over HTTP. Proceso owns a child and the pipe with its output, and entorno_aislado gives the
 * children one shared set of temporary folders, through which a second start finds the first. The
 * second test depends on its order: the first instance's opening lines are read before the second
 * starts, so the instance is already claimed and listening by then.
 */
#include "app/backend/programa/programa.h"

#include <fcntl.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/bd/bd.h"
#include "engine/bd/errores.h"
#include "engine/bd/esquema.h"
#include "pruebas/carpeta_temporal.h"

extern char** environ;

namespace talvex::app {
namespace {

// The schema is prepared normally and then marked one version above kVersionEsquema, so the start
// must fail on the version alone.
TEST(Programa, UnaBaseDeVersion28TerminaConCodigo101) {
  CarpetaTemporal tmp;
  setenv("XDG_DATA_HOME", tmp.ruta().c_str(), 1);
  setenv("XDG_CONFIG_HOME", (tmp.ruta() / "config").c_str(), 1);
  // Instances find each other through the runtime folder; a private one keeps run() from handing
  // its arguments to a program open in the real session.
  setenv("XDG_RUNTIME_DIR", (tmp.ruta() / "run").c_str(), 1);
  std::filesystem::create_directories(tmp.ruta() / "run");
  const auto carpeta = tmp.ruta() / "com.talvex.tracker";
  std::filesystem::create_directories(carpeta);
  {
    // The connection lives only in this block, so the file is closed before run() opens it.
    auto con = abrir_base_datos(carpeta / "tracker.duckdb");
    ASSERT_TRUE(con.ok());
    ASSERT_TRUE(preparar_esquema(*con).ok());
    // Derived from the constant so that the test outlives a schema change: with 27 supported, the
    // row would say 28.
    ASSERT_TRUE(con->ejecutar("INSERT OR REPLACE INTO meta VALUES ('version', '" +
                              std::to_string(kVersionEsquema + 1) + "')")
                    .ok());
  }
  testing::internal::CaptureStderr();
  const int codigo = run({"talvex-tracker"});
  const std::string error = testing::internal::GetCapturedStderr();
  EXPECT_EQ(codigo, 101);
  // Compared whole, so an extra line on stderr also fails the test.
  EXPECT_EQ(error, "no se pudo iniciar Talvex Tracker: la base de datos es de la version " +
                       std::to_string(kVersionEsquema + 1) + " y esta app usa la " +
                       std::to_string(kVersionEsquema) + "\n");
}

// A child process over the test's own environment, its output read through a pipe.
class Proceso {
 public:
  // A failed pipe or spawn leaves pid_ at -1, which iniciado() reports.
  Proceso(std::vector<std::string> argumentos, const std::vector<std::string>& entorno) {
    int tubo[2];
    // Both ends close on exec; only the copy made by dup2 onto standard output survives in the
    // child. Otherwise a later child could inherit this pipe.
    if (pipe2(tubo, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, tubo[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (auto& a : argumentos) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The environment array needs writable char pointers, which the const strings cannot give; the
    // copy has to live until the spawn returns.
    std::vector<std::string> copia = entorno;
    std::vector<char*> envp;
    for (auto& e : copia) envp.push_back(e.data());
    envp.push_back(nullptr);
    // A name without a slash, such as xdg-mime, is looked up in PATH.
    if (posix_spawnp(&pid_, argv[0], &acciones, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&acciones);
    // While the parent held this write end, reading would never reach the end of the output.
    close(tubo[1]);
    salida_ = tubo[0];
  }
  ~Proceso() {
    // Once estado_ is set the child has been reaped and its number may belong to another process,
    // so it must not be signalled.
    if (pid_ > 0 && !estado_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (salida_ >= 0) close(salida_);
  }
  Proceso(const Proceso&) = delete;
  Proceso& operator=(const Proceso&) = delete;

  bool iniciado() const { return pid_ > 0; }
  void senal(int numero) { kill(pid_, numero); }

  // One line of its output without the line break; empty when it ends or stays silent for 60 s.
  std::string linea() {
    // Read byte by byte so that nothing beyond the line break is taken from the next linea() or
    // resto(). The 60 s count anew for each byte.
    std::string leida;
    char c = 0;
    pollfd espera{salida_, POLLIN, 0};
    while (poll(&espera, 1, 60000) == 1 && read(salida_, &c, 1) == 1 && c != '\n') leida += c;
    return leida;
  }
  // Everything it wrote until it closed its output.
  std::string resto() {
    std::string leido;
    char bloque[4096];
    pollfd espera{salida_, POLLIN, 0};
    ssize_t n = 0;
    while (poll(&espera, 1, 60000) == 1 && (n = read(salida_, bloque, sizeof bloque)) > 0)
      leido.append(bloque, n);
    return leido;
  }
  // Its exit code once it ends, waiting on its process descriptor; nothing if it still runs after 60 s.
  std::optional<int> codigo() {
    if (!estado_) {
      // The descriptor becomes readable when the process ends, which gives the wait a time limit
      // that waitpid lacks.
      const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
      pollfd espera{pidfd, POLLIN, 0};
      const bool termino = poll(&espera, 1, 60000) == 1;
      close(pidfd);
      int estado = 0;
      // After a timeout estado_ stays empty, so the destructor still kills the child.
      if (!termino || waitpid(pid_, &estado, 0) != pid_) return std::nullopt;
      estado_ = estado;
    }
    // A death by signal is told apart as shells do: SIGTERM, number 15, gives 143.
    if (!WIFEXITED(*estado_)) return 128 + WTERMSIG(*estado_);
    return WEXITSTATUS(*estado_);
  }

 private:
  pid_t pid_ = -1;
  int salida_ = -1;
  // The raw wait status, kept because a child can be reaped only once; later calls to codigo()
  // answer from it.
  std::optional<int> estado_;
};

// The environment of this process with the XDG folders and HOME in `raiz` and no display.
std::vector<std::string> entorno_aislado(const std::filesystem::path& raiz) {
  std::vector<std::string> entorno;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view variable(*e);
    const auto nombre = variable.substr(0, variable.find('='));
    // Dropped here instead of just appended below, since a repeated variable could be read from
    // its old copy. PATH and the rest stay for the tools the test runs.
    if (nombre.starts_with("XDG_") || nombre == "HOME" || nombre == "DISPLAY" || nombre == "WAYLAND_DISPLAY")
      continue;
    entorno.emplace_back(variable);
  }
  for (const char* carpeta : {"runtime", "datos", "config", "casa"}) {
    std::filesystem::create_directories(raiz / carpeta);
    // XDG_RUNTIME_DIR is expected to be accessible to its owner only.
    std::filesystem::permissions(raiz / carpeta, std::filesystem::perms::owner_all);
  }
  entorno.push_back("XDG_RUNTIME_DIR=" + (raiz / "runtime").string());
  entorno.push_back("XDG_DATA_HOME=" + (raiz / "datos").string());
  entorno.push_back("XDG_CONFIG_HOME=" + (raiz / "config").string());
  entorno.push_back("HOME=" + (raiz / "casa").string());
  return entorno;
}

TEST(ProgramaReal, UnaSegundaInstanciaEntregaSuEnlaceYLaPrimeraLoGuarda) {
  CarpetaTemporal tmp;
  const auto entorno = entorno_aislado(tmp.ruta());
  Proceso a({TALVEX_PROGRAMA}, entorno);
  ASSERT_TRUE(a.iniciado());
  const std::string primera = a.linea();
  const std::string prefijo = "Talvex Tracker escucha en ";
  ASSERT_TRUE(primera.starts_with(prefijo)) << primera;
  const std::string origen = primera.substr(prefijo.size());
  a.linea();
  const std::string entrada = a.linea();
  ASSERT_TRUE(entrada.starts_with(origen + "/entrar/")) << entrada;

  // The second start hands its link over and ends without serving anything.
  Proceso b({TALVEX_PROGRAMA, "talvex-tracker://filtro/abc"}, entorno);
  ASSERT_TRUE(b.iniciado());
  EXPECT_EQ(b.codigo(), 0);
  EXPECT_EQ(b.resto(), "");

  httplib::Client cliente(origen);
  // The client does not follow redirects by default, so the answer seen here is the one that
  // carries the cookie.
  const auto entrado = cliente.Get(entrada.substr(origen.size()));
  ASSERT_TRUE(entrado);
  const std::string cookie = entrado->get_header_value("Set-Cookie");
  // The bridge answers 403 unless Host, Origin and Cookie each come once with its own values. Host
  // goes without the scheme, and the cookie without its attributes, which begin at the first
  // semicolon.
  const httplib::Headers cabeceras = {{"Host", origen.substr(std::string_view("http://").size())},
                                      {"Origin", origen},
                                      {"Cookie", cookie.substr(0, cookie.find(';'))}};
  const auto tomar = [&] {
    const auto r = cliente.Post("/ipc/tomar_filtro_enlace", cabeceras, "{}", "application/json");
    return r ? std::to_string(r->status) + " " + r->body : "sin respuesta";
  };
  // The link reaches the first instance's main loop right after the hand-over.
  std::string tomado = tomar();
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (tomado == "200 null" && std::chrono::steady_clock::now() < limite) {
    // With no descriptors, poll is just a 10 ms pause.
    poll(nullptr, 0, 10);
    tomado = tomar();
  }
  EXPECT_EQ(tomado, R"(200 "abc")");
  // Taking the link also removes it, so a second request finds nothing.
  EXPECT_EQ(tomar(), "200 null");

  // The first start made itself the opener of the scheme's links.
  const auto entrada_escritorio = tmp.ruta() / "datos" / "applications" / "talvex-tracker.desktop";
  std::ifstream archivo(entrada_escritorio);
  const std::string texto((std::istreambuf_iterator<char>(archivo)), std::istreambuf_iterator<char>());
  // The line breaks on both sides make this match the entire Exec line.
  EXPECT_THAT(texto, ::testing::HasSubstr("\nExec=" + std::string(TALVEX_PROGRAMA) + " %u\n"));
  Proceso consulta({"xdg-mime", "query", "default", "x-scheme-handler/talvex-tracker"}, entorno);
  EXPECT_EQ(consulta.resto(), "talvex-tracker.desktop\n");
  EXPECT_EQ(consulta.codigo(), 0);
  Proceso validacion({"desktop-file-validate", entrada_escritorio.string()}, entorno);
  EXPECT_EQ(validacion.resto(), "");
  EXPECT_EQ(validacion.codigo(), 0);

  a.senal(SIGTERM);
  // Zero shows that the signal led to an orderly end; an unhandled SIGTERM would give 143.
  EXPECT_EQ(a.codigo(), 0);
}

}  // namespace
}  // namespace talvex::app
