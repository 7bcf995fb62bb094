#include "engine/bd/abrir_base.h"

#include <chrono>
#include <cstdint>
#include <utility>

#include "engine/bd/compactacion.h"
#include "engine/bd/errores.h"
#include "engine/bd/esquema.h"
#include "engine/bd/memoria_liberada.h"

namespace talvex {
namespace {

constexpr std::chrono::seconds kConservarMemoriaLiberada{30};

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
  auto insercion =
      con.preparar("INSERT INTO tipos_marcador VALUES (?, NULL, ?, ?, ?) ON CONFLICT DO NOTHING");
  if (!insercion.ok()) return std::move(insercion).fallo();
  std::int64_t orden = 0;
  for (const auto& tipo : kMarcadoresIniciales) {
    insercion->limpiar();
    insercion->vincular(1, tipo.codigo)
        .vincular(2, tipo.color)
        .vincular(3, tipo.regular)
        .vincular(4, orden++);
    if (auto r = insercion->ejecutar_sin_filas(); !r.ok()) return r;
  }
  return con.ejecutar("INSERT OR REPLACE INTO meta VALUES ('marcadores_iniciales', '1')");
}

// Whether the file's stored version is one this build opens: a file it refuses is left untouched.
bool version_admitida(Conexion& con) {
  auto r = con.consultar("SELECT valor FROM meta WHERE clave = 'version'");
  if (!r || r->filas() == 0) return false;
  const auto version = leer_version(r->texto(0, 0).value_or(""));
  return version && *version <= kVersionEsquema;
}

// Opens the file; what the checkpoints of earlier runs left in it is given back first, before anything reads
// it. A file that cannot be measured is opened as it is.
Resultado<Conexion> abrir_compactada(const std::filesystem::path& ruta) {
  const auto abrir = [&ruta] { return abrir_base_datos(ruta, {{"allocator_background_threads", "true"}}); };
  // A copy a compaction left half made goes; the file itself is whole.
  quitar_copia(ruta);
  auto conexion = abrir();
  if (!conexion.ok()) return conexion;
  if (!version_admitida(*conexion)) return conexion;
  auto espacio = medir_espacio(*conexion);
  if (!espacio.ok() || !merece_compactar(*espacio)) return conexion;
  return compactar(std::move(*conexion), ruta, abrir);
}

}  // namespace

Resultado<ConexionBd> abrir_base(const std::filesystem::path& ruta) {
  // A player's clicks come seconds apart: what one report freed is kept for the next rather than given back
  // and faulted in again.
  auto conexion = abrir_compactada(ruta);
  if (!conexion.ok()) return std::move(conexion).fallo();
  conservar_memoria_liberada(kConservarMemoriaLiberada);
  auto reiniciada = preparar_esquema(*conexion);
  if (!reiniciada.ok()) return std::move(reiniciada).fallo();
  if (auto r = sembrar_marcadores(*conexion); !r.ok()) return std::move(r).fallo();
  if (auto r = fijar_version(*conexion); !r.ok()) return std::move(r).fallo();
  return ConexionBd{std::move(*conexion), *reiniciada};
}

}  // namespace talvex
