#include "engine/bd/compactacion.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <system_error>
#include <vector>

namespace talvex {
namespace {

constexpr const char* kAliasCopia = "talvex_compacta";
constexpr std::uint64_t kSobranteMinimo = 4ull << 20;

std::string identificador(std::string_view nombre) {
  std::string s = "\"";
  for (char c : nombre) s += c == '"' ? std::string("\"\"") : std::string(1, c);
  return s + "\"";
}

std::filesystem::path con_sufijo(const std::filesystem::path& ruta, std::string_view sufijo) {
  std::filesystem::path p = ruta;
  p += sufijo;
  return p;
}

std::filesystem::path diario(const std::filesystem::path& ruta) { return con_sufijo(ruta, ".wal"); }

// The stored tables of the file, not the connection's temporary ones.
Resultado<std::vector<std::string>> tablas(Conexion& con) {
  auto r = con.consultar(
      "SELECT table_name FROM duckdb_tables() WHERE database_name = current_database() AND NOT temporary "
      "ORDER BY table_name");
  if (!r) return std::move(r).fallo();
  std::vector<std::string> nombres;
  for (std::uint64_t f = 0; f < r->filas(); ++f) nombres.push_back(r->texto(0, f).value_or(""));
  return nombres;
}

bool sincronizar(const std::filesystem::path& ruta, int banderas) {
  const int fd = ::open(ruta.c_str(), banderas | O_CLOEXEC);
  if (fd < 0) return false;
  const bool hecho = ::fsync(fd) == 0;
  ::close(fd);
  return hecho;
}

// Fills the copy, already attached, and checks it: every table with as many rows as the file's.
Resultado<void> llenar_copia(Conexion& con, const std::string& origen, const AvisoEtapa& aviso) {
  if (aviso) aviso(EtapaCompactacion::copia_creada);
  if (auto r = con.ejecutar("COPY FROM DATABASE " + identificador(origen) + " TO " + kAliasCopia); !r)
    return r;
  auto nombres = tablas(con);
  if (!nombres) return std::move(nombres).fallo();
  for (const std::string& tabla : *nombres) {
    const std::string t = identificador(tabla);
    auto iguales = con.consultar("SELECT (SELECT count(*) FROM " + identificador(origen) + ".main." + t +
                                 ") = (SELECT count(*) FROM " + kAliasCopia + ".main." + t + ")");
    if (!iguales) return std::move(iguales).fallo();
    if (!iguales->booleano(0, 0)) return fallo_duckdb("la copia de " + tabla + " no tiene todas sus filas");
  }
  if (aviso) aviso(EtapaCompactacion::copia_llena);
  return {};
}

// Makes the whole copy of `con`'s file beside it and closes it.
Resultado<void> hacer_copia(Conexion& con, const std::filesystem::path& copia, const AvisoEtapa& aviso) {
  auto origen = con.consultar("SELECT current_database()");
  if (!origen) return std::move(origen).fallo();
  const std::string nombre = origen->texto(0, 0).value_or("");
  // ATTACH takes no parameter: the path goes as a quoted text (valid UTF-8 without NUL, as the file's own
  // path was checked when opened).
  std::string literal = "'";
  for (char c : copia.native()) literal += c == '\'' ? std::string("''") : std::string(1, c);
  if (auto r = con.ejecutar("ATTACH " + literal + "' AS " + kAliasCopia); !r) return r;
  auto llena = llenar_copia(con, nombre, aviso);
  // Detaching checkpoints the copy: it is whole on disk, without a journal.
  auto separada = con.ejecutar(std::string("DETACH ") + kAliasCopia);
  if (!llena) return llena;
  if (!separada) return separada;
  if (aviso) aviso(EtapaCompactacion::copia_cerrada);
  return {};
}

}  // namespace

Resultado<EspacioBase> medir_espacio(Conexion& con) {
  auto bloques = con.consultar(
      "SELECT block_size, total_blocks, free_blocks FROM pragma_database_size() "
      "WHERE database_name = current_database()");
  if (!bloques) return std::move(bloques).fallo();
  if (bloques->filas() == 0) return EspacioBase{};
  const auto bloque = static_cast<std::uint64_t>(bloques->entero(0, 0));
  EspacioBase espacio{static_cast<std::uint64_t>(bloques->entero(1, 0)) * bloque,
                      static_cast<std::uint64_t>(bloques->entero(2, 0)) * bloque};
  auto nombres = tablas(con);
  if (!nombres) return std::move(nombres).fallo();
  for (const std::string& tabla : *nombres) {
    auto grupos = con.preparar(
        "SELECT (SELECT count(DISTINCT row_group_id) FROM pragma_storage_info(?)), "
        "(SELECT count(*) FROM " +
        identificador(tabla) + ")");
    if (!grupos) return std::move(grupos).fallo();
    auto cuentas = grupos->vincular(1, std::string_view(tabla)).ejecutar();
    if (!cuentas) return std::move(cuentas).fallo();
    const auto hay = static_cast<std::uint64_t>(cuentas->entero(0, 0));
    const auto filas = static_cast<std::uint64_t>(cuentas->entero(1, 0));
    const std::uint64_t llenos = (filas + kFilasGrupo - 1) / kFilasGrupo;
    if (hay > llenos) espacio.sobrante += (hay - llenos) * bloque;
  }
  espacio.sobrante = std::min(espacio.sobrante, espacio.archivo);
  return espacio;
}

bool merece_compactar(const EspacioBase& espacio) {
  return espacio.sobrante > kSobranteMinimo && espacio.sobrante * 4 > espacio.archivo;
}

std::filesystem::path ruta_copia(const std::filesystem::path& ruta) { return con_sufijo(ruta, ".compacta"); }

void quitar_copia(const std::filesystem::path& ruta) {
  std::error_code error;
  std::filesystem::remove(diario(ruta_copia(ruta)), error);
  std::filesystem::remove(ruta_copia(ruta), error);
}

Resultado<Conexion> compactar(Conexion con, const std::filesystem::path& ruta,
                              const std::function<Resultado<Conexion>()>& abrir, const AvisoEtapa& aviso) {
  const std::filesystem::path copia = ruta_copia(ruta);
  quitar_copia(ruta);
  if (auto hecha = hacer_copia(con, copia, aviso); !hecha) {
    quitar_copia(ruta);
    return con;
  }
  // Closing checkpoints what the file's journal held: the file then matches the copy, journal and all.
  { Conexion cerrada = std::move(con); }
  if (aviso) aviso(EtapaCompactacion::original_cerrada);
  std::error_code error;
  const bool sin_diarios =
      !std::filesystem::exists(diario(ruta), error) && !std::filesystem::exists(diario(copia), error);
  // The copy's bytes reach the disk before its name does, and the new name before anything is written
  // to it: a crash at any moment leaves either file whole under the file's name.
  if (sin_diarios && sincronizar(copia, O_RDONLY)) {
    std::filesystem::rename(copia, ruta, error);
    if (!error) {
      sincronizar(ruta.parent_path().empty() ? "." : ruta.parent_path(), O_RDONLY | O_DIRECTORY);
      if (aviso) aviso(EtapaCompactacion::sustituida);
    }
  }
  quitar_copia(ruta);
  return abrir();
}

}  // namespace talvex
