#pragma once

// Test support: the report fixture (13 hands of "Heroe" at cash and tournament tables) and two hands of
// this folder, imported into a fresh in-memory database: a tournament hand with antes where the hero and
// "Ana" go all in preflop before a full board, and a heads-up cash hand where the hero holds aces on an
// ace-high flop and bets 200, is raised to 400 and raises to 600.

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

inline constexpr const char* kManoAllIn = "pokerstars:400000001";
inline constexpr const char* kManoSubidas = "pokerstars:400000002";

// The repository's root seen from the test's folder (tests run in their source folder).
inline std::filesystem::path raiz_repositorio() {
  auto carpeta = std::filesystem::current_path();
  while (!std::filesystem::exists(carpeta / "engine/consultas/testdata") && carpeta.has_relative_path())
    carpeta = carpeta.parent_path();
  return carpeta;
}

inline std::unique_ptr<Estado> estado_consultas() {
  const std::filesystem::path raiz = raiz_repositorio();
  auto estado = std::make_unique<Estado>("/datos", base_en_memoria(), false);
  std::vector<ArchivoImportar> archivos;
  for (const char* carpeta : {"engine/informes/testdata/informe", "engine/consultas/testdata/manos"}) {
    auto listado = listar_historiales(raiz / carpeta);
    EXPECT_TRUE(listado.ok());
    for (const auto& h : *listado) archivos.push_back({h.ruta, std::nullopt});
  }
  EmisorProgreso emisor([](const Progreso&) {});
  auto resumen = importar_archivos(*estado, std::move(archivos), emisor, calcular_filas_mano);
  EXPECT_TRUE(resumen.ok()) << resumen.error();
  EXPECT_EQ(resumen->nuevas, 15u);
  EXPECT_EQ(resumen->errores, 0u);
  return estado;
}

// The same database as a connection of its own, for an application under test.
inline Conexion base_consultas() {
  auto estado = estado_consultas();
  auto bd = estado->conexion_bd.bloquear();
  return std::move((*bd)->conexion);
}

// Runs SQL that must succeed.
inline void ejecutar(Conexion& con, const std::string& sql) {
  auto r = con.ejecutar(sql);
  ASSERT_TRUE(r.ok()) << sql << ": " << r.error();
}

}  // namespace talvex::prueba
