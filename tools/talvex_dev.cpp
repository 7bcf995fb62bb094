// talvex-dev: the developers' tool. One executable, one verb per task.
#include <cstdio>
#include <string_view>
#include <vector>

#include "tools/verbos.h"

namespace talvex::dev {
namespace {

// Looks up the first command-line argument in a constant table and passes the rest to the matching
// function, whose return value becomes the exit code. The usage text is printed from the same
// table, so one new entry makes a verb both callable and listed.
struct EntradaVerbo {
  std::string_view nombre;
  std::string_view uso;
  Verbo verbo;
};

// Declared ahead because the table points to it, while its body reads the table through
// imprimir_uso.
int ayuda(std::span<const std::string_view>);

constexpr EntradaVerbo kVerbos[] = {
    {"ayuda", "ayuda", ayuda},
    {"cmd", "cmd [--elegir RUTA] COMANDO ['JSON']", cmd},
    {"actualizar",
     "actualizar --endpoint URL --clave PUBKEY --ca PEM [--version-actual V] [--instalar CARPETA]",
     actualizar},
    {"evaluar-todo", "evaluar-todo 5|7", evaluar_todo},
    {"filtro", "filtro [--condiciones|--sql] 'JSON'", filtro},
    {"generar", "generar --manos N [--semilla S] CARPETA", generar},
    {"importar", "importar --db ARCHIVO RUTA...", importar},
    {"leer", "leer [--progreso] ARCHIVO|CARPETA...", leer},
    {"filas", "filas ARCHIVO...", filas},
    {"sql", "sql --db ARCHIVO \"SQL\"", sql},
};

void imprimir_uso(std::FILE* salida) {
  std::fprintf(salida, "uso: talvex-dev VERBO [ARGUMENTOS]\n");
  for (const auto& v : kVerbos)
    std::fprintf(salida, "  %.*s\n", static_cast<int>(v.uso.size()), v.uso.data());
}

int ayuda(std::span<const std::string_view>) {
  imprimir_uso(stdout);
  return 0;
}

}  // namespace
}  // namespace talvex::dev

int main(int argc, char** argv) {
  using namespace talvex::dev;
  if (argc >= 2) {
    // With argc == 2 both iterators are equal, so the verb gets an empty list.
    std::vector<std::string_view> args(argv + 2, argv + argc);
    for (const auto& v : kVerbos) {
      if (v.nombre == argv[1]) return v.verbo(args);
    }
  }
  // Reached with no verb or an unknown one; unlike ayuda, it writes to stderr and exits with 2.
  imprimir_uso(stderr);
  return 2;
}
