#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

  // The bytes of a file; a relative path is taken inside the folder.
  std::string leer(const std::filesystem::path& nombre) const {
    std::ifstream f(ruta_ / nombre, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }

  // The names of what the folder holds, sorted.
  std::vector<std::string> nombres() const {
    std::vector<std::string> lista;
    for (const auto& e : std::filesystem::directory_iterator(ruta_))
      lista.push_back(e.path().filename().string());
    std::sort(lista.begin(), lista.end());
    return lista;
  }

 private:
  std::filesystem::path ruta_;
};

}  // namespace talvex
