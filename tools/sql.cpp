// talvex-dev sql --db ARCHIVO "SQL": runs SQL on a database file and prints the rows of its result.
#include <cstdio>
#include <string>

#include "engine/bd/bd.h"
#include "tools/verbos.h"

namespace talvex::dev {

int sql(std::span<const std::string_view> args) {
  if (args.size() != 3 || args[0] != "--db") {
    std::fprintf(stderr, "uso: talvex-dev sql --db ARCHIVO \"SQL\"\n");
    return 2;
  }
  auto con = abrir_base_datos(std::string(args[1]));
  if (!con) {
    std::fprintf(stderr, "%s\n", con.error().c_str());
    return 1;
  }
  auto r = con->consultar(std::string(args[2]));
  if (!r) {
    std::fprintf(stderr, "%s\n", r.error().c_str());
    return 1;
  }
  // One line per row, values separated by "|"; the column names first.
  std::string linea;
  for (std::uint64_t c = 0; c < r->columnas(); ++c) {
    if (c) linea += '|';
    linea += r->nombre_columna(c);
  }
  std::printf("%s\n", linea.c_str());
  for (std::uint64_t f = 0; f < r->filas(); ++f) {
    linea.clear();
    for (std::uint64_t c = 0; c < r->columnas(); ++c) {
      if (c) linea += '|';
      linea += r->texto(c, f).value_or("NULL");
    }
    std::printf("%s\n", linea.c_str());
  }
  return 0;
}

}  // namespace talvex::dev
