#include "engine/bd/memoria_liberada.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/bd/abrir_base.h"
#include "engine/bd/bd.h"
#include "pruebas/carpeta_temporal.h"

namespace talvex {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

bool hilos_de_fondo(Conexion& con) {
  auto r = con.consultar("SELECT current_setting('allocator_background_threads')::BOOLEAN");
  EXPECT_TRUE(r.ok()) << r.error();
  return r.ok() && r->booleano(0, 0);
}

// Without the controls every report after a pause pays its memory again, and nothing else would say so:
// the DuckDB the program is built with must give them.
TEST(MemoriaLiberada, LosControlesDeLaBibliotecaFijanElPlazo) {
  const auto antes = plazo_memoria_liberada();
  ASSERT_TRUE(antes.has_value()) << "libduckdb no exporta duckdb_je_mallctl";
  conservar_memoria_liberada(seconds(7));
  EXPECT_EQ(plazo_memoria_liberada(), milliseconds(7000));
  devolver_memoria_liberada();
  EXPECT_EQ(plazo_memoria_liberada(), milliseconds(7000));
  conservar_memoria_liberada(*antes);
}

TEST(MemoriaLiberada, LaBaseDelProgramaConservaLaMemoriaSalvoMientrasSeEscribe) {
  CarpetaTemporal carpeta;
  auto base = abrir_base(carpeta.ruta() / "talvex.duckdb");
  ASSERT_TRUE(base.ok()) << base.error();
  Conexion& con = base->conexion;
  EXPECT_TRUE(hilos_de_fondo(con));
  const auto conservada = plazo_memoria_liberada();
  ASSERT_TRUE(conservada.has_value());
  EXPECT_GT(*conservada, seconds(1));
  {
    DevolucionInmediata escritura(con);
    EXPECT_FALSE(hilos_de_fondo(con));
    EXPECT_EQ(plazo_memoria_liberada(), seconds(1));
  }
  EXPECT_TRUE(hilos_de_fondo(con));
  EXPECT_EQ(plazo_memoria_liberada(), conservada);
}

// A database opened without the option keeps DuckDB's way after a write too.
TEST(MemoriaLiberada, SinHilosDeFondoLaEscrituraNoLosEnciende) {
  auto con = abrir_en_memoria();
  ASSERT_TRUE(con.ok()) << con.error();
  ASSERT_FALSE(hilos_de_fondo(*con));
  { DevolucionInmediata escritura(*con); }
  EXPECT_FALSE(hilos_de_fondo(*con));
}

}  // namespace
}  // namespace talvex
