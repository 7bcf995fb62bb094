#pragma once

// Test support of the import tests: the files of fixture folders as the folder import hands them over,
// and a crafted iPoker hand under any number.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/lectores/listado.h"
#include "engine/importacion/importacion.h"

namespace talvex::prueba {

// The files of the folders in listing order, each with the record it is stored under.
inline std::vector<ArchivoImportar> archivos_de(std::initializer_list<std::filesystem::path> carpetas) {
  std::vector<ArchivoImportar> archivos;
  for (const auto& carpeta : carpetas) {
    auto listados = listar_historiales(carpeta);
    EXPECT_TRUE(listados.ok()) << carpeta;
    for (const auto& a : *listados) {
      archivos.push_back({a.ruta, ArchivoImportar::Registro{static_cast<std::int64_t>(a.metadatos.tamano),
                                                            a.metadatos.modificado}});
    }
  }
  return archivos;
}

// An iPoker text hand with the given number: three seats, a raise called, a bet on the flop wins.
inline std::string mano_ipoker(int numero) {
  return "GAME #" + std::to_string(numero) +
         " Hold'em NL €0.01/€0.02 2024/01/01 10:00:00/GMT\n"
         "Table Roma, 3\n"
         "Table Info: Size: 6, Blinds: €0.01/€0.02, Ante: €0.00\n"
         "Seat 1: Ana (€1.00 in chips) DEALER\n"
         "Seat 3: Beto (€0.50 in chips)\n"
         "Seat 5: Ciro (€2.00 in chips)\n"
         "Beto: Post SB €0.01\n"
         "Ciro: Post BB €0.02\n"
         "*** HOLE CARDS ***\n"
         "Ana: Raise €0.06\n"
         "Beto: Fold\n"
         "Ciro: Call €0.04\n"
         "*** FLOP *** [D7 C4 CJ]\n"
         "Ciro: Check\n"
         "Ana: Bet €0.10\n"
         "Ciro: Fold\n"
         "*** SUMMARY ***\n"
         "Total pot €0.13 Rake €0.01\n"
         "Ana: wins €0.12\n\n";
}

}  // namespace talvex::prueba
