#pragma once

// Test helpers: an in-memory database with the schema and the built-in marker types, and rows of the
// import tables written with only the columns a test cares about.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/bd/bd.h"
#include "engine/bd/consulta.h"
#include "pruebas/base_memoria.h"

namespace talvex {

inline Conexion base_anotaciones() {
  Conexion con = prueba::base_en_memoria();
  auto tipos = con.ejecutar(
      "INSERT INTO tipos_marcador VALUES ('reg', NULL, '#4f8fe8', true, 0), ('lag', NULL, '#a46be0', true, "
      "1),"
      " ('nit', NULL, '#9aa3ad', true, 2), ('fish', NULL, '#3fb37f', false, 3),"
      " ('whale', NULL, '#2bb5c9', false, 4), ('maniaco', NULL, '#e8574f', false, 5)");
  EXPECT_TRUE(tipos.ok()) << tipos.error();
  return con;
}

// `n` rows of `tabla`: each listed column takes its SQL expression, which may use `i` (0 to n-1); every
// other column the zero of its type (false, '', 0).
inline void insertar_filas(Conexion& con, const std::string& tabla, std::int64_t n,
                           const std::vector<std::pair<std::string, std::string>>& valores) {
  auto columnas = consultar(con,
                            "SELECT column_name, data_type FROM duckdb_columns() WHERE table_name = ? "
                            "ORDER BY column_index",
                            {tabla});
  ASSERT_TRUE(columnas.ok()) << columnas.error();
  std::string lista;
  for (std::uint64_t f = 0; f < columnas->filas(); ++f) {
    const std::string nombre = columnas->texto(0, f).value_or("");
    const std::string tipo = columnas->texto(1, f).value_or("");
    std::string valor = tipo == "BOOLEAN" ? "false" : tipo == "VARCHAR" ? "''" : "0";
    for (const auto& [columna, expresion] : valores) {
      if (columna == nombre) valor = expresion;
    }
    lista += (lista.empty() ? "" : ", ") + valor;
  }
  auto r = con.ejecutar("INSERT INTO " + tabla + " SELECT " + lista + " FROM range(" + std::to_string(n) +
                        ") t(i)");
  ASSERT_TRUE(r.ok()) << r.error();
}

// The rows of a query as text, one line per row with its values separated by "|" (NULL as "null").
inline std::string filas_texto(Conexion& con, const std::string& sql) {
  auto r = con.consultar(sql);
  if (!r.ok()) return "error: " + r.error();
  std::string texto;
  for (std::uint64_t f = 0; f < r->filas(); ++f) {
    for (std::uint64_t c = 0; c < r->columnas(); ++c) {
      texto += (c ? "|" : "") + r->texto(c, f).value_or("null");
    }
    texto += "\n";
  }
  return texto;
}

}  // namespace talvex
