#pragma once

// Test support: the report fixture, a few crafted histories imported by the import routine into a fresh
// database. The hero "Heroe" plays 13 hands: one at each of the nine positions of nine-player cash tables
// (opening the button once and taking the blinds, winning a showdown from the cut-off), the button of a
// ten-player table and of a nine-player tournament, the big blind of a heads-up table with exactly 8 big
// blinds (at the same second as the ten-player hand), and a hand where the button seat is empty and no
// cards are dealt to anybody known.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/lectores/listado.h"
#include "engine/analisis/calculo_filas.h"
#include "engine/bd/esquema.h"
#include "engine/bd/estado.h"
#include "engine/importacion/importacion.h"
#include "pruebas/base_memoria.h"

namespace talvex::prueba {

inline constexpr const char* kHeroe = "Heroe";
// The compiled filter of the hero's hands, as the filter compiler writes it.
inline constexpr const char* kDesdeHeroe =
    "FROM hand_players p JOIN hands h USING (hand_key) WHERE p.jugador = ?";

// Imports the fixture into `estado`, whose database has the schema. `carpeta` is the fixture's folder
// seen from the calling test's folder.
inline void importar_informes(Estado& estado, const std::filesystem::path& carpeta = "testdata/informe") {
  auto listado = listar_historiales(carpeta);
  ASSERT_TRUE(listado.ok());
  std::vector<ArchivoImportar> archivos;
  for (const auto& h : *listado) archivos.push_back({h.ruta, std::nullopt});
  EmisorProgreso emisor([](const Progreso&) {});
  auto resumen = importar_archivos(estado, std::move(archivos), emisor, calcular_filas_mano);
  ASSERT_TRUE(resumen.ok()) << resumen.error();
  EXPECT_EQ(resumen->nuevas, 13u);
  EXPECT_EQ(resumen->errores, 0u);
}

// An in-memory database with the schema and the fixture imported, in the UTC time zone.
inline std::unique_ptr<Estado> estado_informes(const std::filesystem::path& carpeta = "testdata/informe") {
  Conexion con = base_en_memoria();
  EXPECT_TRUE(con.ejecutar("SET TimeZone = 'UTC'").ok());
  auto estado = std::make_unique<Estado>("/datos", std::move(con), false);
  importar_informes(*estado, carpeta);
  return estado;
}

}  // namespace talvex::prueba
