#pragma once

// The hands a fixture file of hand histories reads into, as the reader batch reads them.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "core/lectores/lote.h"
#include "core/progreso.h"

namespace talvex::prueba {

// By hand number; an error of the file fails the test.
inline std::map<std::string, Mano> manos_del_archivo(const std::filesystem::path& ruta) {
  EmisorProgreso emisor([](const Progreso&) {});
  ResultadoLectura lectura = leer_historiales({ruta}, emisor);
  for (const ErrorArchivo& e : lectura.errores) ADD_FAILURE() << e.ruta << ": " << e.mensaje;
  std::map<std::string, Mano> manos;
  for (Mano& m : lectura.manos) manos.emplace(m.id_mano, std::move(m));
  return manos;
}

}  // namespace talvex::prueba
