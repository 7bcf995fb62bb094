#pragma once

// The database of the tests: a fresh in-memory DuckDB with the whole schema, and a query's rows as text.

#include <string>
#include <vector>

#include "engine/bd/bd.h"

namespace talvex::prueba {

// A fresh in-memory database with the whole schema (a failure fails the calling test).
Conexion base_en_memoria();

// A fresh in-memory database without any table, for the tests of the database layer itself.
Conexion base_vacia();

// Every row of a query, each value as text ("NULL" for NULL), columns separated by "|". A failed query
// fails the calling test and gives no rows.
std::vector<std::string> filas(Conexion& con, const std::string& sql);

// The values of one row as `filas` writes it.
std::vector<std::string> campos(const std::string& fila);

}  // namespace talvex::prueba
