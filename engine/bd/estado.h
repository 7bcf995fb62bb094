#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/bd/bd.h"
#include "engine/bd/cache_respuestas.h"
#include "engine/bd/interrupcion.h"
#include "engine/bd/mutex_envenenable.h"
#include "engine/importacion/canal_despertar.h"
#include "engine/importacion/informe_importacion.h"
#include "engine/importacion/resumen_importacion.h"

namespace talvex {

// What every user of a poisoned connection lock answers.
inline constexpr std::string_view kBaseNoDisponible = "la base de datos no esta disponible";
inline Fallo base_no_disponible() { return Fallo{std::string(kBaseNoDisponible), TipoFallo::NoDisponible}; }

// The one database connection of the process and whether this start rebuilt the import tables.
struct ConexionBd {
  Conexion conexion;
  bool reiniciada = false;
};

// The whole reports of the last folder import and of the last automatic pass that imported a batch, for the
// pages that show them; kept in memory only.
struct InformesImportacion {
  std::optional<InformeImportacion> carpeta;
  std::optional<InformeImportacion> automatica;
};

// The application state, one per process. Lock order: `importando` first, then `conexion_bd`; no holder
// of `conexion_bd` ever waits for `importando`.
struct Estado {
  Estado(std::filesystem::path carpeta, Conexion conexion, bool reiniciada)
      : carpeta_datos(std::move(carpeta)),
        interrupcion(conexion.interrupcion()),
        conexion_bd(ConexionBd{std::move(conexion), reiniciada}) {}

  std::filesystem::path carpeta_datos;
  // Reached without the connection's lock: it stops what the lock's holder runs for a request.
  std::shared_ptr<Interrupcion> interrupcion;
  MutexEnvenenable<ConexionBd> conexion_bd;        // held for the whole database work of a command
  CacheRespuestas respuestas;                      // of reports read from the connection
  MutexEnvenenable<> importando;                   // one import, manual or automatic, at a time
  MutexEnvenenable<InformesImportacion> informes;  // held alone, only to copy a report in or out
  std::atomic<bool> entrada_cancelada{false};
  // Every cancellation counts here too: a sign-in that sees the count move stops even when a newer
  // sign-in cleared the flag first.
  std::atomic<std::uint64_t> entradas_canceladas{0};
};

// The state of the automatic import. `ultima_auto` is never held together with `conexion_bd`.
struct Vigilancia {
  explicit Vigilancia(CanalDespertar::Emisor emisor) : despertar(std::move(emisor)) {}

  MutexEnvenenable<std::optional<UltimaImportacion>> ultima_auto;
  MutexEnvenenable<CanalDespertar::Emisor> despertar;
};

// Wakes the automatic-import thread: one message on the channel. Nothing happens without the state
// (not registered) or with its lock poisoned; a receiver that is gone is ignored.
void despertar_vigilancia(Vigilancia* vigilancia);

}  // namespace talvex
