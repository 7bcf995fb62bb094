/*
 * Prepares the application at start: the data folder, the database with its schema and first
 * marker types, the shared states, the background threads and the handling of links. The order
 * matters, since threads and links look up states that must be registered before them. The first
 * step that reports a failure ends the preparation and its failure is returned.
 */
#include "app/backend/preparar.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "app/backend/bucle_vigilancia.h"
#include "app/backend/enlaces.h"
#include "app/backend/estado_vivo.h"
#include "engine/bd/bd.h"
#include "engine/bd/esquema.h"
#include "engine/bd/estado.h"
#include "engine/importacion/canal_despertar.h"

namespace talvex::app {
namespace {

struct TipoMarcadorInicial {
  const char* codigo;
  const char* color;
  bool regular;
};

constexpr TipoMarcadorInicial kMarcadoresIniciales[] = {
    {"reg", "#4f8fe8", true},   {"lag", "#a46be0", true},    {"nit", "#9aa3ad", true},
    {"fish", "#3fb37f", false}, {"whale", "#2bb5c9", false}, {"maniaco", "#e8574f", false},
};

// Once per database: types the user later deleted or changed are never brought back.
Resultado<void> sembrar_marcadores(Conexion& con) {
  auto hecho = con.consultar("SELECT count(*) > 0 FROM meta WHERE clave = 'marcadores_iniciales'");
  if (!hecho.ok()) return std::move(hecho).fallo();
  if (hecho->filas() > 0 && hecho->booleano(0, 0)) return {};
  // A type that already has one of these codes is left as it is.
  auto insercion =
      con.preparar("INSERT INTO tipos_marcador VALUES (?, NULL, ?, ?, ?) ON CONFLICT DO NOTHING");
  if (!insercion.ok()) return std::move(insercion).fallo();
  std::int64_t orden = 0;
  for (const auto& tipo : kMarcadoresIniciales) {
    // One prepared statement serves all the rows, so the values of the previous row are cleared
    // before binding the next.
    insercion->limpiar();
    insercion->vincular(1, tipo.codigo)
        .vincular(2, tipo.color)
        .vincular(3, tipo.regular)
        .vincular(4, orden++);
    if (auto r = insercion->ejecutar_sin_filas(); !r.ok()) return r;
  }
  // Written last: if an insertion fails the mark is missing, and the next start tries again.
  return con.ejecutar("INSERT OR REPLACE INTO meta VALUES ('marcadores_iniciales', '1')");
}

}  // namespace

Resultado<void> preparar_app(Aplicacion& app) {
  auto carpeta = app.rutas().carpeta_datos();
  if (!carpeta.ok()) return std::move(carpeta).fallo();
  std::error_code error;
  std::filesystem::create_directories(*carpeta, error);
  if (error)
    return Fallo{"no se pudo crear la carpeta de datos " + carpeta->string() + ": " + error.message()};

  auto conexion = abrir_base_datos(*carpeta / "tracker.duckdb");
  if (!conexion.ok()) return std::move(conexion).fallo();
  auto reiniciada = preparar_esquema(*conexion);
  if (!reiniciada.ok()) return std::move(reiniciada).fallo();
  if (auto r = sembrar_marcadores(*conexion); !r.ok()) return r;
  // Last use of the connection here; the next step moves it into Estado, and from then on it is
  // reached through that state's lock.
  if (auto r = fijar_version(*conexion); !r.ok()) return r;

  app.estados().registrar(std::make_shared<Estado>(*carpeta, std::move(*conexion), *reiniciada));
  if (auto r = app.lanzar_hilo([&app] { descargar_actualizacion(app); }); !r.ok()) return r;

  auto [emisor, receptor] = CanalDespertar::crear();
  // Registered before the thread starts, so that even the first pass finds where to keep its
  // record.
  app.estados().registrar(std::make_shared<Vigilancia>(std::move(emisor)));
  // The loop takes the receiver by reference and outlives this function, so the thread's lambda
  // shares ownership of it.
  auto receptor_compartido = std::make_shared<CanalDespertar::Receptor>(std::move(receptor));
  if (auto r = app.lanzar_hilo([&app, receptor_compartido] { bucle_vigilancia(app, *receptor_compartido); });
      !r.ok()) {
    return r;
  }

  app.estados().registrar(std::make_shared<EstadoVivo>());

  // The links of this start, then the later ones; only now that every state exists.
  for (const auto& enlace : app.enlaces().iniciales()) abrir_enlace(app, enlace);
  // The listener keeps a reference to the application, which must outlive any call to it.
  app.enlaces().escuchar([&app](const std::vector<std::string>& enlaces) {
    for (const auto& enlace : enlaces) abrir_enlace(app, enlace);
  });
  return {};
}

}  // namespace talvex::app
