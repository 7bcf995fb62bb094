#include "app/backend/hilos/senales_parada.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace talvex::app {
namespace {

// Runs `cuerpo` in a child process with the handler installed and a thread that, like the threads
// libraries start before main, has every signal open; the child's exit status is what `cuerpo` answers.
template <typename Cuerpo>
int en_hijo(Cuerpo cuerpo) {
  const pid_t pid = fork();
  if (pid == 0) {
    // A child that never ends its wait is ended by the alarm, and the test fails instead of hanging.
    alarm(30);
    if (!instalar_senales_parada()) _exit(10);
    std::thread ajeno([] {
      sigset_t ninguna;
      sigemptyset(&ninguna);
      pthread_sigmask(SIG_SETMASK, &ninguna, nullptr);
      while (true) pause();
    });
    // Ends every thread of the child, the one that never returns too.
    _exit(cuerpo(ajeno));
  }
  int estado = 0;
  waitpid(pid, &estado, 0);
  if (WIFSIGNALED(estado)) return 100 + WTERMSIG(estado);
  return WEXITSTATUS(estado);
}

TEST(SenalesParada, UnaSenalQueRecibeOtroHiloPideParar) {
  for (const int senal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(senal);
    EXPECT_EQ(en_hijo([senal](std::thread& ajeno) {
                pthread_kill(ajeno.native_handle(), senal);
                return esperar_senal_parada() ? 0 : 1;
              }),
              0);
  }
}

TEST(SenalesParada, DespertarTerminaLaEsperaSinSenal) {
  EXPECT_EQ(en_hijo([](std::thread&) {
              std::thread despierta([] { despertar_espera_parada(); });
              const bool senal = esperar_senal_parada();
              despierta.join();
              return senal ? 1 : 0;
            }),
            0);
}

}  // namespace
}  // namespace talvex::app
