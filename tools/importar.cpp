// talvex-dev importar --db ARCHIVO RUTA...: imports history files and folders into a database file the way
// the program does, printing every progress event and then the import summary.
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/lectores/listado.h"
#include "engine/analisis/calculo_filas.h"
#include "engine/bd/abrir_base.h"
#include "engine/importacion/importacion.h"
#include "tools/verbos.h"

namespace talvex::dev {
namespace {

void imprimir(const std::string& texto) {
  std::fwrite(texto.data(), 1, texto.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// The files of every argument: a folder gives its listed history files, anything else is taken as a file.
Resultado<std::vector<ArchivoImportar>> archivos_de(std::span<const std::string_view> rutas) {
  std::vector<ArchivoImportar> archivos;
  for (std::string_view texto : rutas) {
    const std::filesystem::path ruta(texto);
    std::error_code error;
    if (std::filesystem::is_directory(ruta, error)) {
      auto listados = listar_historiales(ruta);
      if (!listados) return Fallo{ruta.string() + ": " + listados.error()};
      for (const ArchivoHistorial& a : *listados) {
        archivos.push_back({a.ruta, ArchivoImportar::Registro{static_cast<std::int64_t>(a.metadatos.tamano),
                                                              a.metadatos.modificado}});
      }
      continue;
    }
    struct stat datos;
    if (stat(ruta.c_str(), &datos) == 0) {
      archivos.push_back({ruta, ArchivoImportar::Registro{datos.st_size, datos.st_mtim.tv_sec}});
    } else {
      archivos.push_back({ruta, std::nullopt});  // the import reports it as unreadable
    }
  }
  return archivos;
}

}  // namespace

int importar(std::span<const std::string_view> args) {
  if (args.size() < 3 || args[0] != "--db") {
    std::fprintf(stderr, "uso: talvex-dev importar --db ARCHIVO RUTA...\n");
    return 2;
  }
  const std::filesystem::path base(args[1]);
  auto abierta = abrir_base(base);
  if (!abierta) {
    std::fprintf(stderr, "%s\n", abierta.error().c_str());
    return 1;
  }
  auto archivos = archivos_de(args.subspan(2));
  if (!archivos) {
    std::fprintf(stderr, "%s\n", archivos.error().c_str());
    return 1;
  }

  Estado estado(base.parent_path(), std::move(abierta->conexion), abierta->reiniciada);
  EmisorProgreso emisor(
      [](const Progreso& p) { imprimir("importacion-progreso " + texto_json(json_progreso(p))); });
  auto resumen = importar_archivos(estado, std::move(*archivos), emisor, calcular_filas_mano);
  if (!resumen) {
    std::fprintf(stderr, "%s\n", resumen.error().c_str());
    return 1;
  }
  imprimir(texto_json(json_resumen(*resumen)));
  return 0;
}

}  // namespace talvex::dev
