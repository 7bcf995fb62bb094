/*
 * Keeps window geometries by group in memory, filled once from the JSON file and from then on
 * changed only through guardar. The public methods of Geometrias take the lock and go through
 * cargado, so whichever is called first does the load. Reading is all or nothing: one bad entry
 * discards the whole file. Nothing here writes to disk; serializar only returns the text.
 */
#include "app/backend/aplicacion/geometria.h"

#include <fstream>
#include <iterator>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/backend/aplicacion/aplicacion.h"
#include "app/backend/aplicacion/rutas.h"

namespace talvex::app {
namespace {

// The parser stores non-negative integers as unsigned, and is_number_integer holds for those too,
// so the unsigned case goes first: 18446744073709551615 read as a signed 64-bit value would become
// -1 and pass the range check. A float such as 10.0 is refused.
std::optional<std::int32_t> entero_32(const nlohmann::json& v) {
  if (v.is_number_unsigned()) {
    const auto n = v.get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
    return static_cast<std::int32_t>(n);
  }
  if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    if (!std::in_range<std::int32_t>(n)) return std::nullopt;
    return static_cast<std::int32_t>(n);
  }
  return std::nullopt;
}

std::optional<double> real(const nlohmann::json& v) {
  if (!v.is_number()) return std::nullopt;
  return v.get<double>();
}

std::optional<std::string> leer_archivo(const std::filesystem::path& ruta) {
  std::ifstream archivo(ruta, std::ios::binary);
  if (!archivo) return std::nullopt;
  std::string texto((std::istreambuf_iterator<char>(archivo)), std::istreambuf_iterator<char>());
  if (archivo.bad()) return std::nullopt;
  return texto;
}

}  // namespace

std::optional<MapaGeometrias> leer_geometrias(std::string_view bytes) {
  // The plain parser: a repeated group keeps its last member, as the file's rules ask.
  const auto raiz = nlohmann::json::parse(bytes, nullptr, false);
  if (raiz.is_discarded() || !raiz.is_object()) return std::nullopt;
  MapaGeometrias mapa;
  for (const auto& [grupo, valor] : raiz.items()) {
    if (!valor.is_object()) return std::nullopt;
    const auto x = valor.find("x"), y = valor.find("y"), ancho = valor.find("ancho"),
               alto = valor.find("alto");
    if (x == valor.end() || y == valor.end() || ancho == valor.end() || alto == valor.end())
      return std::nullopt;
    const auto gx = entero_32(*x), gy = entero_32(*y);
    const auto ga = real(*ancho), gh = real(*alto);
    if (!gx || !gy || !ga || !gh) return std::nullopt;
    mapa[grupo] = Geometria{*gx, *gy, *ga, *gh};
  }
  return mapa;
}

Resultado<std::filesystem::path> ruta_ventanas(const ResolutorRutas& rutas) {
  auto carpeta = rutas.carpeta_datos();
  if (!carpeta.ok()) return std::move(carpeta).fallo();
  return *carpeta / "ventanas.json";
}

// Takes no lock itself: the caller must hold mutex_ for the load and for as long as it uses the
// returned reference.
MapaGeometrias& Geometrias::cargado(const ResolutorRutas& rutas) {
  if (!mapa_) {
    std::optional<MapaGeometrias> leido;
    if (auto ruta = ruta_ventanas(rutas); ruta.ok()) {
      if (auto texto = leer_archivo(*ruta)) leido = leer_geometrias(*texto);
    }
    // A missing, unreadable or invalid file leaves an empty map, which also counts as loaded, so
    // the file is not tried again.
    mapa_ = leido ? std::move(*leido) : MapaGeometrias{};
  }
  return *mapa_;
}

std::optional<Geometria> Geometrias::buscar(const ResolutorRutas& rutas, std::string_view grupo) {
  std::lock_guard cerrojo(mutex_);
  const auto& mapa = cargado(rutas);
  const auto it = mapa.find(grupo);
  if (it == mapa.end()) return std::nullopt;
  return it->second;
}

void Geometrias::guardar(const ResolutorRutas& rutas, std::string_view grupo, const Geometria& geometria) {
  std::lock_guard cerrojo(mutex_);
  // The load comes before the insert, so the groups in the file stay in the map and a later
  // serializar still holds them beside the new one.
  cargado(rutas).insert_or_assign(std::string(grupo), geometria);
}

std::string Geometrias::serializar(const ResolutorRutas& rutas) {
  nlohmann::ordered_json raiz = nlohmann::ordered_json::object();
  {
    std::lock_guard cerrojo(mutex_);
    for (const auto& [grupo, g] : cargado(rutas)) {
      raiz[grupo] = {{"x", g.x}, {"y", g.y}, {"ancho", g.ancho}, {"alto", g.alto}};
    }
  }
  // raiz holds its own copies, so the text is built without the lock.
  return raiz.dump();
}

void guardar_geometria(Aplicacion& app, std::string_view grupo, std::int32_t x, std::int32_t y, double ancho,
                       double alto) {
  app.geometrias().guardar(app.rutas(), grupo, Geometria{x, y, ancho, alto});
}

}  // namespace talvex::app
