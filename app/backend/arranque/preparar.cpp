#include "app/backend/arranque/preparar.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "app/backend/actualizador/actualizaciones.h"
#include "app/backend/enlaces/enlaces.h"
#include "app/backend/importacion/bucle_vigilancia.h"
#include "app/backend/ventanas/estado_vivo.h"
#include "engine/bd/abrir_base.h"
#include "engine/bd/estado.h"
#include "engine/importacion/canal_despertar.h"

namespace talvex::app {

Resultado<void> preparar_app(Aplicacion& app) {
  auto carpeta = app.rutas().carpeta_datos();
  if (!carpeta.ok()) return std::move(carpeta).fallo();
  std::error_code error;
  std::filesystem::create_directories(*carpeta, error);
  if (error)
    return Fallo{"no se pudo crear la carpeta de datos " + carpeta->string() + ": " + error.message()};
  // The hands and notes are the user's alone: the folder (and with it the database's journal) and the
  // database file are closed to other users, also when an older start made them open.
  namespace fs = std::filesystem;
  fs::permissions(*carpeta, fs::perms::owner_all, fs::perm_options::replace, error);

  const fs::path archivo = *carpeta / "tracker.duckdb";
  auto base = abrir_base(archivo);
  if (!base.ok()) return std::move(base).fallo();
  fs::permissions(archivo, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, error);
  app.estados().registrar(std::make_shared<Estado>(*carpeta, std::move(base->conexion), base->reiniciada));
  if (auto r = iniciar_actualizaciones(app); !r.ok()) return r;

  auto [emisor, receptor] = CanalDespertar::crear();
  app.estados().registrar(std::make_shared<Vigilancia>(std::move(emisor)));
  auto receptor_compartido = std::make_shared<CanalDespertar::Receptor>(std::move(receptor));
  if (auto r = app.lanzar_hilo([&app, receptor_compartido] { bucle_vigilancia(app, *receptor_compartido); });
      !r.ok()) {
    return r;
  }

  app.estados().registrar(std::make_shared<EstadoVivo>());

  // The links of this start, then the later ones; only now that every state exists.
  for (const auto& enlace : app.enlaces().iniciales()) {
    if (const auto url = analizar_url(enlace)) abrir_enlace(app, *url);
  }
  app.enlaces().escuchar([&app](std::string_view carga) { recibir_enlaces(app, carga); });
  return {};
}

}  // namespace talvex::app
