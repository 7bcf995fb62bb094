#include "engine/bd/compactacion.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "engine/bd/abrir_base.h"
#include "pruebas/base_memoria.h"
#include "pruebas/carpeta_temporal.h"

namespace talvex {
namespace {

// The rows a compaction must keep: the user's notes and tags, and the meta rows, in full.
std::vector<std::string> filas_guardadas(Conexion& con) {
  std::vector<std::string> todas;
  for (const char* sql : {"SELECT * FROM notas ORDER BY ALL", "SELECT * FROM etiquetas ORDER BY ALL",
                          "SELECT * FROM meta ORDER BY ALL"}) {
    for (std::string& f : prueba::filas(con, sql)) todas.push_back(std::move(f));
  }
  return todas;
}

// A database as `ejecuciones` separate runs leave it: each run adds a note and a tag and closes, and every
// close stores those rows as row groups of their own.
std::filesystem::path base_con_filas(const CarpetaTemporal& carpeta, int ejecuciones) {
  const auto ruta = carpeta.ruta() / "tracker.duckdb";
  EXPECT_TRUE(abrir_base(ruta).ok());
  for (int i = 0; i < ejecuciones; ++i) {
    auto con = abrir_base_datos(ruta);
    EXPECT_TRUE(con.ok());
    auto nota = con->preparar("INSERT INTO notas (jugador, texto, creada, cambiada) VALUES (?, ?, ?, ?)");
    EXPECT_TRUE(nota.ok());
    EXPECT_TRUE(nota->vincular(1, "Ana")
                    .vincular(2, "nota " + std::to_string(i))
                    .vincular(3, std::int64_t{i})
                    .vincular(4, std::int64_t{i})
                    .ejecutar_sin_filas()
                    .ok());
    auto etiqueta = con->preparar("INSERT INTO etiquetas (nombre, color) VALUES (?, ?)");
    EXPECT_TRUE(etiqueta.ok());
    EXPECT_TRUE(
        etiqueta->vincular(1, "e" + std::to_string(i)).vincular(2, "#ffffff").ejecutar_sin_filas().ok());
  }
  return ruta;
}

std::uint64_t tamano(const std::filesystem::path& ruta) { return std::filesystem::file_size(ruta); }

TEST(Compactacion, MereceCompactarConMasDeCuatroMiBYUnCuartoDelArchivo) {
  constexpr std::uint64_t MiB = 1 << 20;
  struct Caso {
    std::uint64_t archivo, sobrante;
    bool merece;
  } casos[] = {
      {10 * MiB, 3 * MiB, false},    // under 4 MiB
      {10 * MiB, 5 * MiB, true},     //
      {100 * MiB, 20 * MiB, false},  // under a quarter
      {100 * MiB, 26 * MiB, true},   //
      {0, 0, false},                 // a new file
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.archivo) + " " + std::to_string(c.sobrante));
    EXPECT_EQ(merece_compactar({c.archivo, c.sobrante}), c.merece);
  }
}

TEST(Compactacion, UnaBaseHinchadaSeCompactaAlAbrirseConLasMismasFilas) {
  CarpetaTemporal carpeta;
  const auto ruta = base_con_filas(carpeta, 12);
  std::vector<std::string> antes;
  {
    auto con = abrir_base_datos(ruta);
    ASSERT_TRUE(con.ok());
    antes = filas_guardadas(*con);
    auto espacio = medir_espacio(*con);
    ASSERT_TRUE(espacio.ok());
    EXPECT_TRUE(merece_compactar(*espacio)) << espacio->sobrante << " de " << espacio->archivo;
  }
  const std::uint64_t hinchada = tamano(ruta);

  auto abierta = abrir_base(ruta);
  ASSERT_TRUE(abierta.ok()) << abierta.error();
  Conexion& con = abierta->conexion;
  EXPECT_EQ(filas_guardadas(con), antes);
  EXPECT_LT(tamano(ruta) * 2, hinchada);
  auto espacio = medir_espacio(con);
  ASSERT_TRUE(espacio.ok());
  EXPECT_FALSE(merece_compactar(*espacio));
  // The sequences go on where they were: a new note takes a number no note has.
  EXPECT_TRUE(
      con.ejecutar("INSERT INTO notas (jugador, texto, creada, cambiada) VALUES ('Beto', 'x', 0, 0)").ok());
  EXPECT_EQ(prueba::filas(con, "SELECT count(DISTINCT id) FROM notas"), std::vector<std::string>{"13"});
  EXPECT_FALSE(std::filesystem::exists(ruta_copia(ruta)));
}

// The process is killed at each point of a compaction: the file opens afterwards with every row (and is
// compacted again if it is still worth it).
TEST(Compactacion, UnCorteEnCualquierPuntoDejaLaBaseConTodasSusFilas) {
  const EtapaCompactacion etapas[] = {EtapaCompactacion::copia_creada, EtapaCompactacion::copia_llena,
                                      EtapaCompactacion::copia_cerrada, EtapaCompactacion::original_cerrada,
                                      EtapaCompactacion::sustituida};
  for (const EtapaCompactacion etapa : etapas) {
    SCOPED_TRACE(static_cast<int>(etapa));
    CarpetaTemporal carpeta;
    const auto ruta = base_con_filas(carpeta, 2);
    std::vector<std::string> antes;
    {
      auto con = abrir_base_datos(ruta);
      ASSERT_TRUE(con.ok());
      antes = filas_guardadas(*con);
    }
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
      auto con = abrir_base_datos(ruta);
      if (con.ok()) {
        (void)compactar(
            std::move(*con), ruta, [&] { return abrir_base_datos(ruta); },
            [etapa](EtapaCompactacion e) {
              if (e == etapa) std::raise(SIGKILL);
            });
      }
      _exit(3);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFSIGNALED(estado)) << estado;
    EXPECT_EQ(WTERMSIG(estado), SIGKILL);

    auto abierta = abrir_base(ruta);
    ASSERT_TRUE(abierta.ok()) << abierta.error();
    EXPECT_EQ(filas_guardadas(abierta->conexion), antes);
    EXPECT_FALSE(std::filesystem::exists(ruta_copia(ruta)));
  }
}

}  // namespace
}  // namespace talvex
