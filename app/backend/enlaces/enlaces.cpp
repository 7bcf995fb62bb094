/*
 * Routes the links of the program's scheme to a page or to a window task. A delivery arrives as
 * JSON text and is parsed whole; then each link goes by its host, ignoring case: "filtro" stores a
 * code in a slot shared by the whole process, "mano" decodes a key and starts a task. The slot
 * keeps its code until it is taken, so a page may ask long after the link came. A code can also go
 * out, to the notes program through GIO.
 */
#include "app/backend/enlaces/enlaces.h"

#include <gio/gio.h>

#include <algorithm>
#include <mutex>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/backend/ventanas/ventanas_mano.h"
#include "core/texto.h"

namespace talvex::app {
namespace {

constexpr std::size_t kMaximoCodigo = 6000;

// The code of the latest filter link that no page has taken yet.
struct {
  std::mutex mutex;
  std::optional<std::string> codigo;
} FILTRO_ENLACE;

// Unminimized, then focused; the window may be gone or refuse, which changes nothing for a link.
void traer_principal(Aplicacion& app) {
  const std::string& principal = app.configuracion().ventana_principal;
  if (!app.ventanas().existe(principal)) return;
  (void)app.ventanas().desminimizar(principal);
  (void)app.ventanas().enfocar(principal);
}

// Only the ends are trimmed: "//a/b/" becomes "a/b", and the inner slash is left for the callers
// to refuse.
std::string_view sin_barras(std::string_view ruta) {
  while (ruta.starts_with('/')) ruta.remove_prefix(1);
  while (ruta.ends_with('/')) ruta.remove_suffix(1);
  return ruta;
}

void abrir_filtro(Aplicacion& app, std::string_view codigo) {
  if (!codigo_valido(codigo)) return;
  {
    // Stored before the event goes out, and with the lock released by then, so a page that reacts
    // at once finds the code.
    std::lock_guard cerrojo(FILTRO_ENLACE.mutex);
    FILTRO_ENLACE.codigo = std::string(codigo);
  }
  if (!app.ventanas().existe(app.configuracion().ventana_principal)) return;
  traer_principal(app);
  app.eventos().emitir("enlace-filtro", nullptr);
}

void abrir_mano(Aplicacion& app, std::string_view ruta) {
  // Tested on the undecoded text, so a "%2F" passes here and is judged by etiqueta_valida once
  // decoded.
  if (ruta.empty() || ruta.find('/') != std::string_view::npos) return;
  auto clave = decodificar_porcentaje(ruta);
  if (!clave || !etiqueta_valida(*clave)) return;
  // The task owns the key, since `ruta` only views the caller's URL; `app` goes by reference and
  // must outlive the task.
  app.tareas().lanzar([&app, clave = std::move(*clave)] { tarea_enlace_mano(app, clave); });
}

}  // namespace

bool codigo_valido(std::string_view codigo) {
  return !codigo.empty() && codigo.size() <= kMaximoCodigo &&
         std::ranges::all_of(codigo, [](unsigned char c) {
           return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_';
         });
}

std::optional<std::string> decodificar_porcentaje(std::string_view texto) {
  auto decodificado = decodificar_bytes(texto);
  // ASCII only, which is also valid UTF-8.
  if (!decodificado || std::ranges::any_of(*decodificado, [](unsigned char c) { return c >= 0x80; }))
    return std::nullopt;
  return decodificado;
}

void abrir_enlace(Aplicacion& app, const Url& url) {
  if (url.esquema != app.configuracion().esquema_enlaces || !url.host) return;
  const std::string_view ruta = sin_barras(url.ruta);
  if (iguales_sin_mayusculas_ascii(*url.host, "filtro")) {
    abrir_filtro(app, ruta);
  } else if (iguales_sin_mayusculas_ascii(*url.host, "mano")) {
    abrir_mano(app, ruta);
  }
}

void recibir_enlaces(Aplicacion& app, std::string_view carga) {
  // With exceptions turned off, malformed text gives a discarded value, which is not an array and
  // ends at the next test.
  const auto lista = nlohmann::json::parse(carga, nullptr, false);
  if (!lista.is_array()) return;
  std::vector<Url> urls;
  for (const auto& elemento : lista) {
    if (!elemento.is_string()) return;
    auto url = analizar_url(elemento.get_ref<const std::string&>());
    if (!url) return;
    urls.push_back(std::move(*url));
  }
  for (const auto& url : urls) abrir_enlace(app, url);
}

void tarea_enlace_mano(Aplicacion& app, const std::string& clave_mano) {
  (void)mostrar_mano(app, "replayer", clave_mano, std::nullopt);
}

void atender_segunda_instancia(Aplicacion& app, std::vector<std::string> argumentos, std::filesystem::path) {
  // Element 0 is the program itself, so a size of 2 means one real argument.
  if (argumentos.size() == 2) {
    const auto url = analizar_url(argumentos[1]);
    if (url && url->esquema == app.configuracion().esquema_enlaces) app.enlaces().recibir({argumentos[1]});
  }
  traer_principal(app);
}

std::optional<std::string> sacar_filtro_enlace() {
  std::lock_guard cerrojo(FILTRO_ENLACE.mutex);
  // Read and emptied under one lock, so two callers cannot both get the same code.
  return std::exchange(FILTRO_ENLACE.codigo, std::nullopt);
}

Resultado<bool> entregar_a_note(std::string_view codigo) {
  if (!codigo_valido(codigo)) return Fallo{"contenido no valido"};
  // Registered means the system knows a default program for the scheme.
  GAppInfo* programa = g_app_info_get_default_for_uri_scheme("talvex-note");
  if (programa == nullptr) return false;
  g_object_unref(programa);
  // The bytes codigo_valido allows need no escaping in a query, so the code is appended as it is.
  const std::string enlace = "talvex-note://nueva?bloque=" + std::string(codigo);
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(enlace.c_str(), nullptr, &error)) {
    // The text is copied before g_clear_error frees it.
    std::string texto = error != nullptr ? error->message : "no se pudo abrir el enlace";
    g_clear_error(&error);
    return Fallo{std::move(texto)};
  }
  return true;
}

}  // namespace talvex::app
