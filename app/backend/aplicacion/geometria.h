#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/resultado.h"

namespace talvex::app {

class Aplicacion;
class ResolutorRutas;

// The saved geometry of one group of windows: the outer corner in physical pixels, the inner size in
// logical units.
struct Geometria {
  std::int32_t x = 0;
  std::int32_t y = 0;
  double ancho = 0;
  double alto = 0;
};

using MapaGeometrias = std::map<std::string, Geometria, std::less<>>;

// GEOMETRIAS: the geometry of every group, read from "ventanas.json" on first use and then kept for the
// run. Only the load, a lookup, an insert or the serialisation holds its lock.
class Geometrias {
 public:
  std::optional<Geometria> buscar(const ResolutorRutas& rutas, std::string_view grupo);
  void guardar(const ResolutorRutas& rutas, std::string_view grupo, const Geometria& geometria);
  // Every group as the file holds them.
  std::string serializar(const ResolutorRutas& rutas);

 private:
  MapaGeometrias& cargado(const ResolutorRutas& rutas);

  std::mutex mutex_;
  std::optional<MapaGeometrias> mapa_;
};

// The content of "ventanas.json" by group, or nothing when any part of it breaks the file's rules: "x"
// and "y" JSON integers within 32 bits, "ancho" and "alto" any number, all four present; one object
// and nothing after it.
std::optional<MapaGeometrias> leer_geometrias(std::string_view bytes);

// "ventanas.json" in the application data folder.
Resultado<std::filesystem::path> ruta_ventanas(const ResolutorRutas& rutas);

// Puts one group's geometry into the cache (never the file).
void guardar_geometria(Aplicacion& app, std::string_view grupo, std::int32_t x, std::int32_t y, double ancho,
                       double alto);

}  // namespace talvex::app
