// talvex-dev filtro, run as a developer runs it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace talvex {
namespace {

// If the pipe can't be opened, the text stays empty and the code 0, so a case that expects success
// then fails on its missing fragment.
struct Salida {
  std::string texto;  // standard output and error together
  int codigo = 0;
};

// The option goes in without quotes, so an empty one adds no argument. The JSON goes in single
// quotes, so a case must not contain that character.
Salida filtro(const std::string& opcion, const std::string& json) {
  std::string orden = "'" TALVEX_DEV "' filtro " + opcion + " '" + json + "' 2>&1";
  Salida salida;
  FILE* tuberia = popen(orden.c_str(), "r");
  if (tuberia == nullptr) return salida;
  char trozo[4096];
  while (const std::size_t n = std::fread(trozo, 1, sizeof trozo, tuberia)) salida.texto.append(trozo, n);
  // `pclose` returns a wait status, from which the macro takes the exit code. The loop above has
  // read to the end first, so the program isn't cut off while writing.
  salida.codigo = WEXITSTATUS(pclose(tuberia));
  return salida;
}

// Each case is one run of the program: options, JSON, expected exit code and expected text.
TEST(Filtro, ConvierteOContestaComoLaOrden) {
  struct Caso {
    std::string opcion;
    std::string json;
    int codigo;
    std::string contiene;
  };
  // The first case shows that positions ignore case and outer spaces: " Btn " and "co" give 6 and
  // 5.
  const Caso casos[] = {
      {"", R"({"jugador":"x","posiciones":[" Btn ","co"],"rapidos":["gana","ultima_sesion"],"modo":"cash"})",
       0, R"("posiciones":[6,5],)"},
      {"", R"({"jugador":"x","posiciones":[" Btn ","co"],"rapidos":["gana","ultima_sesion"],"modo":"cash"})",
       0, R"("rapidos":[0,8],)"},
      {"", R"({"jugador":"x","modo":"cash"})", 0,
       R"("modo":0,"vio_flop":null,"showdown":null,"rivales_tipo":255})"},
      {"", R"(["x"])", 0, R"("modo":2,)"},
      {"", "{}", 1, "invalid args `filtro` for command `contar_jugadores`: missing field `jugador`\n"},
      {"", "[]", 1,
       "invalid args `filtro` for command `contar_jugadores`: invalid length 0, expected struct FiltroDto "
       "with 28 "
       "elements\n"},
      {"", R"({"jugador":""})", 1, "jugador no valido\n"},
      {"--condiciones", R"({"jugador":""})", 0, R"("jugador":"",)"},
      {"", R"({"jugador":"","alias":0})", 0, R"({"alias":0,)"},
      {"", R"({"jugador":"x","modo":""})", 1, "modo no valido\n"},
      {"", R"({"jugador":"x","stackEfMin":5,"stackEfMax":5})", 1, "stack efectivo no valido\n"},
      {"--sql", R"({"jugador":"x","manos169":["AKx"]})", 1, "filtro: mano no valida: AKx\n"},
      {"--sql",
       R"({"jugador":"Hero","posiciones":["btn","co"],"modo":"cash","acciones":[{"calle":1,"rival":false,"tipos":["bet"],"hace":true,"tamanoMin":50}]})",
       0,
       R"("parametros":[["text","Hero"],["text","BTN"],["text","CO"],["text","cash"],["text","flop"],["text","bet"],["double",50.0]]})"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.opcion + " " + c.json);
    const auto s = filtro(c.opcion, c.json);
    EXPECT_EQ(s.codigo, c.codigo) << s.texto;
    // A success prints the whole filter, so a fragment is enough; a failure must match the
    // complete output, final newline included.
    if (c.codigo == 0) {
      EXPECT_NE(s.texto.find(c.contiene), std::string::npos) << s.texto;
    } else {
      EXPECT_EQ(s.texto, c.contiene);
    }
  }
}

}  // namespace
}  // namespace talvex
