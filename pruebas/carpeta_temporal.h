#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace talvex {

// A folder of its own for one test, removed with everything in it when the test ends.
class CarpetaTemporal {
 public:
  CarpetaTemporal() {
    std::string plantilla = (std::filesystem::temp_directory_path() / "talvex-XXXXXX").string();
    if (mkdtemp(plantilla.data()) == nullptr) throw std::runtime_error("mkdtemp");
    ruta_ = plantilla;
  }
  ~CarpetaTemporal() {
    std::error_code ignorado;
    std::filesystem::remove_all(ruta_, ignorado);
  }
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

  const std::filesystem::path& ruta() const { return ruta_; }

  // Writes `contenido` to the relative path `nombre`, creating the folders on the way.
  std::filesystem::path escribir(const std::filesystem::path& nombre, std::string_view contenido) const {
    const auto destino = ruta_ / nombre;
    std::filesystem::create_directories(destino.parent_path());
    std::ofstream(destino, std::ios::binary)
        .write(contenido.data(), static_cast<std::streamsize>(contenido.size()));
    return destino;
  }

 private:
  std::filesystem::path ruta_;
};

}  // namespace talvex
