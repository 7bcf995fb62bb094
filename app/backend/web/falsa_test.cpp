// The fake web service as a program: its first line is the base address, then one JSON line per request.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/backend/web/falsa/web_falsa.h"

extern char** environ;

namespace talvex::app::web {
namespace {

// Blocks until a whole line has come and drops its newline; at the end of the stream it returns
// what it has, perhaps nothing.
std::string leer_linea(FILE* entrada) {
  std::string linea;
  for (int c = std::fgetc(entrada); c != EOF && c != '\n'; c = std::fgetc(entrada))
    linea += static_cast<char>(c);
  return linea;
}

TEST(TalvexWebFalsa, PrintsItsAddressThenOneLinePerRequest) {
  aislar_red();
  int tubo[2];
  ASSERT_EQ(pipe(tubo), 0);
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  // The child's standard output becomes the pipe's write end, so what it prints can be read here.
  posix_spawn_file_actions_adddup2(&acciones, tubo[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&acciones, tubo[0]);
  std::string programa = TALVEX_WEB_FALSA;
  char* argumentos[] = {programa.data(), nullptr};
  pid_t hijo = 0;
  ASSERT_EQ(posix_spawn(&hijo, programa.c_str(), &acciones, nullptr, argumentos, environ), 0);
  posix_spawn_file_actions_destroy(&acciones);
  // With the parent's copy of the write end closed, a child that dies gives end of file instead of
  // a read that waits for ever.
  close(tubo[1]);
  FILE* salida = fdopen(tubo[0], "r");

  const std::string base = leer_linea(salida);
  ASSERT_TRUE(base.starts_with("http://127.0.0.1:")) << base;
  httplib::Client cliente(base);
  // The encoded route parameter decodes to "/api/desktop/sets", which the log must show as
  // "/desktop/sets".
  auto respuesta = cliente.Get("/backend/public/api.php?route=%2Fapi%2Fdesktop%2Fsets",
                               httplib::Headers{{"Authorization", "Bearer x"}});
  ASSERT_TRUE(respuesta);
  EXPECT_EQ(respuesta->status, 200);
  const auto linea = nlohmann::ordered_json::parse(leer_linea(salida));
  EXPECT_EQ(linea["metodo"], "GET");
  EXPECT_EQ(linea["ruta"], "/desktop/sets");
  EXPECT_EQ(linea["cabeceras"]["Authorization"], "Bearer x");
  EXPECT_EQ(linea["cuerpo"], "");

  kill(hijo, SIGTERM);
  int estado = 0;
  // A normal exit with 0 shows that the program handles SIGTERM; by default the signal itself
  // would end it and WIFEXITED would be false.
  ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
  std::fclose(salida);
}

}  // namespace
}  // namespace talvex::app::web
