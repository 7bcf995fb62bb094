// The watched-folder commands and the folder status list.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "app/backend/comandos.h"
#include "core/texto.h"
#include "engine/bd/estado.h"
#include "engine/importacion/carpetas_vigiladas.h"

namespace talvex::app {
namespace {

constexpr std::size_t kLargoMaximoCarpeta = 1024;

// Whether the text names an existing folder (links followed). A text with a NUL byte names nothing:
// the system would only see the part before it.
bool es_carpeta(const std::string& ruta) {
  if (ruta.find('\0') != std::string::npos) return false;
  // The overload with an error code answers false when the path cannot be examined, where the
  // other one would throw.
  std::error_code error;
  return std::filesystem::is_directory(std::filesystem::path(ruta), error);
}

// Characters, not bytes: the arguments come from JSON, so they are valid UTF-8.
std::size_t caracteres(std::string_view texto) {
  std::size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "añ", three bytes long,
  // counts as 2.
  for (const char c : texto) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// Only A to Z are folded: "C:\Manos" equals "c:\manos", but "Ñ" and "ñ" stay different. Folding
// never changes a length, so texts of unequal size can be rejected at once.
bool iguales_sin_mayusculas_ascii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

Fallo carpeta_no_valida() { return fallo_motor(ErrorFiltro{TipoErrorFiltro::CarpetaNoValida, {}}); }

}  // namespace

// The database stays locked until the answer is built, so the list and the counts are read with no
// other user of that lock in between. A folder that no longer exists is still listed, with
// `existe` false.
Respuesta carpetas_vigiladas(Aplicacion& app, const MensajeComando& mensaje) {
  auto estado = estado_comando<Estado>(app, mensaje, "estado");
  if (!estado.ok()) return std::move(estado).fallo();
  auto bd = (*estado)->conexion_bd.bloquear();
  if (!bd) return Fallo{std::string(kBaseNoDisponible)};
  auto carpetas = listar_carpetas_vigiladas((*bd)->conexion);
  if (!carpetas.ok()) return std::move(carpetas).fallo();
  auto cuentas = contar_importados((*bd)->conexion, *carpetas);
  if (!cuentas.ok()) return std::move(cuentas).fallo();

  auto respuesta = nlohmann::ordered_json::array();
  // The counts are matched to the folders by position, so both lists must keep the same order.
  for (std::size_t i = 0; i < carpetas->size(); ++i) {
    nlohmann::ordered_json entrada;
    entrada["ruta"] = (*carpetas)[i];
    entrada["existe"] = es_carpeta((*carpetas)[i]);
    entrada["importados"] = (*cuentas)[i];
    respuesta.push_back(std::move(entrada));
  }
  return respuesta;
}

Respuesta vigilar_carpeta(Aplicacion& app, const MensajeComando& mensaje) {
  auto ruta = argumento<std::string>(mensaje, "ruta");
  if (!ruta.ok()) return std::move(ruta).fallo();
  auto estado = estado_comando<Estado>(app, mensaje, "estado");
  if (!estado.ok()) return std::move(estado).fallo();
  // Checked before the database is locked, so a slow disk does not hold up its other users. A
  // missing folder gets its own message; the later refusals share one error.
  if (!es_carpeta(*ruta)) return Fallo{"la carpeta no existe"};
  {
    // Held from the read of the list to the insert, so the limit and the duplicate test hold against
    // everyone else using the database.
    auto bd = (*estado)->conexion_bd.bloquear();
    if (!bd) return Fallo{std::string(kBaseNoDisponible)};
    // Trimming serves only to detect a blank path; the path is stored exactly as given.
    if (recortar(*ruta).empty() || caracteres(*ruta) > kLargoMaximoCarpeta) return carpeta_no_valida();
    auto carpetas = listar_carpetas_vigiladas((*bd)->conexion);
    if (!carpetas.ok()) return std::move(carpetas).fallo();
    // The new folder is not in the list yet, so a list already at the maximum has no room for it.
    if (carpetas->size() >= kMaximoCarpetasVigiladas) return carpeta_no_valida();
    for (const auto& carpeta : *carpetas) {
      // The comparison is of text only: two spellings of one folder, such as with and without a
      // final separator, count as different.
      if (iguales_sin_mayusculas_ascii(carpeta, *ruta)) return carpeta_no_valida();
    }
    auto insercion = (*bd)->conexion.preparar(
        "INSERT INTO carpetas_vigiladas (ruta, anadida) VALUES (?, epoch_ms(now()))");
    if (!insercion.ok()) return std::move(insercion).fallo();
    insercion->vincular(1, *ruta);
    if (auto r = insercion->ejecutar_sin_filas(); !r.ok()) return std::move(r).fallo();
  }
  // The block above has ended, so the database is unlocked before the watcher is woken and the new
  // row is already in place.
  despertar_vigilancia(app.estados().obtener<Vigilancia>().get());
  return nlohmann::ordered_json(nullptr);
}

// The path must match the stored text exactly, case included, unlike the duplicate test made when
// adding. Removing a path that is not in the table succeeds too, and the folder need not exist, so
// one deleted from disk can still be taken off the list.
Respuesta dejar_de_vigilar(Aplicacion& app, const MensajeComando& mensaje) {
  auto ruta = argumento<std::string>(mensaje, "ruta");
  if (!ruta.ok()) return std::move(ruta).fallo();
  auto estado = estado_comando<Estado>(app, mensaje, "estado");
  if (!estado.ok()) return std::move(estado).fallo();
  auto bd = (*estado)->conexion_bd.bloquear();
  if (!bd) return Fallo{std::string(kBaseNoDisponible)};
  auto borrado = (*bd)->conexion.preparar("DELETE FROM carpetas_vigiladas WHERE ruta = ?");
  if (!borrado.ok()) return std::move(borrado).fallo();
  borrado->vincular(1, *ruta);
  if (auto r = borrado->ejecutar_sin_filas(); !r.ok()) return std::move(r).fallo();
  return nlohmann::ordered_json(nullptr);
}

// Answers as soon as the wake-up is given; it carries no result of the check, which
// `ultima_importacion_auto` serves to ask for.
Respuesta revisar_carpetas(Aplicacion& app, const MensajeComando&) {
  despertar_vigilancia(app.estados().obtener<Vigilancia>().get());
  return nlohmann::ordered_json(nullptr);
}

Respuesta ultima_importacion_auto(Aplicacion& app, const MensajeComando& mensaje) {
  auto vigilancia = estado_comando<Vigilancia>(app, mensaje, "vigilancia");
  if (!vigilancia.ok()) return std::move(vigilancia).fallo();
  // The value is copied under the lock and turned into JSON after its release, so the lock is held
  // only for the copy.
  std::optional<UltimaImportacion> copia;
  {
    auto ultima = (*vigilancia)->ultima_auto.bloquear();
    if (!ultima) return Fallo{"no disponible"};
    copia = **ultima;
  }
  return json_ultima_importacion(copia);
}

// Null is the answer both when LOCALAPPDATA is not set and when the folder does not exist, so a
// path in the answer named a folder at the time of the check.
Respuesta carpeta_procesados_pt4(Aplicacion&, const MensajeComando&) {
  const char* base = std::getenv("LOCALAPPDATA");
  if (base == nullptr) return nlohmann::ordered_json(nullptr);
  const std::filesystem::path carpeta = std::filesystem::path(base) / "PokerTracker 4" / "Processed";
  if (!es_carpeta(carpeta.string())) return nlohmann::ordered_json(nullptr);
  return nlohmann::ordered_json(carpeta.string());
}

}  // namespace talvex::app
