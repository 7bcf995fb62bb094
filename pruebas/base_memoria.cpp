#include "pruebas/base_memoria.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

#include <gtest/gtest.h>

#include "engine/bd/esquema.h"

namespace talvex::prueba {

Conexion base_vacia() {
  auto con = abrir_en_memoria();
  if (!con.ok()) throw std::runtime_error(con.error());
  // The tests run side by side, each a process of its own: DuckDB's workers (one per core of the machine,
  // whatever cores the run was given) would only compete with the other tests, and under the sanitizers each
  // thread costs as much as the small queries of a test.
  auto hilos = con->ejecutar("SET threads = 1");
  EXPECT_TRUE(hilos.ok()) << hilos.error();
  return std::move(*con);
}

Conexion base_en_memoria() {
  Conexion con = base_vacia();
  auto esquema = preparar_esquema(con);
  EXPECT_TRUE(esquema.ok()) << esquema.error();
  return con;
}

std::vector<std::string> filas(Conexion& con, const std::string& sql) {
  auto r = con.consultar(sql);
  EXPECT_TRUE(r.ok()) << sql << ": " << r.error();
  std::vector<std::string> salida;
  for (std::uint64_t f = 0; r && f < r->filas(); ++f) {
    std::string linea;
    for (std::uint64_t c = 0; c < r->columnas(); ++c) {
      if (c) linea += '|';
      linea += r->texto(c, f).value_or("NULL");
    }
    salida.push_back(std::move(linea));
  }
  return salida;
}

std::vector<std::string> campos(const std::string& fila) {
  std::vector<std::string> c;
  std::size_t desde = 0;
  for (std::size_t barra; (barra = fila.find('|', desde)) != std::string::npos; desde = barra + 1)
    c.push_back(fila.substr(desde, barra - desde));
  c.push_back(fila.substr(desde));
  return c;
}

}  // namespace talvex::prueba
