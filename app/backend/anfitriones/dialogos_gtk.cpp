/*
 * Shows file choosers and message boxes on GTK's thread and hands the answer back to the calling
 * thread. Off the loop, elegir posts a task that shows the chooser, then blocks on a future that
 * the response handler fulfils; the loop stays free meanwhile. On the loop it runs the chooser
 * nested, since blocking there would stop the very loop that must answer. cancelar_abiertos
 * fulfils the futures still pending at shutdown, so that their callers can return.
 */
#include "app/backend/anfitriones/dialogos_gtk.h"

#include <gtk/gtk.h>

#include <future>
#include <utility>

namespace talvex::app {

// One chooser on screen and the caller waiting for it. It owns a reference to the dialog, and it
// is freed by whoever answers it: the response handler or cancelar_abiertos. Each fulfils the
// promise once and takes the entry out of abiertos_.
struct DialogosGtk::Espera {
  DialogosGtk* duenos;
  GtkFileChooserNative* dialogo;
  std::promise<EleccionArchivo> promesa;
};

namespace {

using Ruta = std::optional<std::filesystem::path>;

// "*.json" matches "datos.JSON" too: GTK 3 compares patterns by case.
std::string patron_sin_mayusculas(std::string_view extension) {
  // Each letter becomes a class of its two cases and other characters stay as they are: "mp3"
  // gives "*.[mM][pP]3".
  std::string patron = "*.";
  for (const char c : extension) {
    const char mayuscula = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    const char minuscula = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (mayuscula == minuscula) {
      patron += c;
    } else {
      patron += {'[', minuscula, mayuscula, ']'};
    }
  }
  return patron;
}

// The caller owns the returned reference and must release it. The suggested name counts for saving
// only.
GtkFileChooserNative* crear_selector(GtkFileChooserAction accion, const FiltroDialogo& filtro,
                                     const std::string& titulo, const std::string& nombre) {
  // No owner window and no title unless asked: the platform's defaults.
  auto* dialogo = gtk_file_chooser_native_new(titulo.empty() ? nullptr : titulo.c_str(), nullptr, accion,
                                              nullptr, nullptr);
  auto* selector = GTK_FILE_CHOOSER(dialogo);
  if (!filtro.extensiones.empty()) {
    GtkFileFilter* f = gtk_file_filter_new();
    gtk_file_filter_set_name(f, filtro.nombre.c_str());
    for (const auto& extension : filtro.extensiones) {
      gtk_file_filter_add_pattern(f, patron_sin_mayusculas(extension).c_str());
    }
    gtk_file_chooser_add_filter(selector, f);
  }
  if (accion == GTK_FILE_CHOOSER_ACTION_SAVE) {
    gtk_file_chooser_set_current_name(selector, nombre.c_str());
    gtk_file_chooser_set_do_overwrite_confirmation(selector, TRUE);
  }
  return dialogo;
}

// Three outcomes: an empty path when the user cancels, the path of a local file, or a failure that
// names the URI when the place chosen has no local path. It reads the dialog, so it must run
// before the dialog is released.
EleccionArchivo eleccion(GtkFileChooserNative* dialogo, gint respuesta) {
  if (respuesta != GTK_RESPONSE_ACCEPT) return Ruta{};
  GFile* archivo = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(dialogo));
  if (archivo == nullptr) return Ruta{};
  EleccionArchivo resultado = Ruta{};
  if (char* ruta = g_file_get_path(archivo)) {
    resultado = Ruta(std::filesystem::path(ruta));
    g_free(ruta);
  } else {
    char* uri = g_file_get_uri(archivo);
    resultado =
        Fallo{std::string("la ubicacion elegida no es un archivo local: ") + (uri != nullptr ? uri : "")};
    g_free(uri);
  }
  g_object_unref(archivo);
  return resultado;
}

}  // namespace

DialogosGtk::~DialogosGtk() = default;

EleccionArchivo DialogosGtk::elegir(int accion, const FiltroDialogo& filtro, std::string titulo,
                                    std::string nombre) {
  const auto tipo = static_cast<GtkFileChooserAction>(accion);
  // On the loop itself (the pages' own dialogs) nobody else would run it: it runs nested here.
  if (bucle_.en_este_hilo()) {
    GtkFileChooserNative* dialogo = crear_selector(tipo, filtro, titulo, nombre);
    const gint respuesta = gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialogo));
    EleccionArchivo resultado = eleccion(dialogo, respuesta);
    g_object_unref(dialogo);
    return resultado;
  }
  std::future<EleccionArchivo> futura;
  // The task may capture by reference because this call waits for its result. It returns once the
  // chooser is shown, not once it is answered.
  auto mostrado = bucle_.invocar<void>([&]() -> Resultado<void> {
    auto* espera = new Espera{this, crear_selector(tipo, filtro, titulo, nombre), {}};
    futura = espera->promesa.get_future();
    abiertos_.insert(espera);
    g_signal_connect(espera->dialogo, "response",
                     G_CALLBACK(+[](GtkNativeDialog*, gint respuesta, gpointer datos) {
                       auto* e = static_cast<Espera*>(datos);
                       // The choice is read and delivered first, as it needs the dialog; then the
                       // entry leaves the set, so that cancelar_abiertos cannot find it after it
                       // is freed.
                       e->promesa.set_value(eleccion(e->dialogo, respuesta));
                       e->duenos->abiertos_.erase(e);
                       g_object_unref(e->dialogo);
                       delete e;
                     }),
                     espera);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(espera->dialogo));
    return {};
  });
  // If the task failed, the future may have no promise behind it, so it must not be waited on.
  if (!mostrado.ok()) return std::move(mostrado).fallo();
  return futura.get();
}

void DialogosGtk::cancelar_abiertos() {
  for (Espera* e : std::exchange(abiertos_, {})) {
    // Disconnected before closing, so that the response handler cannot answer and free the same
    // entry a second time.
    g_signal_handlers_disconnect_by_data(e->dialogo, e);
    gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(e->dialogo));
    g_object_unref(e->dialogo);
    e->promesa.set_value(Ruta{});
    delete e;
  }
}

EleccionArchivo DialogosGtk::elegir_guardar(const FiltroDialogo& filtro, std::string_view nombre_sugerido) {
  return elegir(GTK_FILE_CHOOSER_ACTION_SAVE, filtro, {}, std::string(nombre_sugerido));
}

EleccionArchivo DialogosGtk::elegir_abrir(const FiltroDialogo& filtro) {
  return elegir(GTK_FILE_CHOOSER_ACTION_OPEN, filtro, {}, {});
}

std::optional<std::filesystem::path> DialogosGtk::elegir_carpeta(std::string_view titulo) {
  // A failure and a cancelled dialog look the same to the caller: no folder.
  auto elegida = elegir(GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, {}, std::string(titulo), {});
  if (!elegida.ok()) return std::nullopt;
  return std::move(*elegida);
}

std::optional<std::size_t> DialogosGtk::elegir_boton(std::string_view texto, std::string_view titulo,
                                                     std::string_view tipo,
                                                     std::span<const std::string> botones) {
  auto elegido = bucle_.invocar<std::optional<std::size_t>>([&]() -> Resultado<std::optional<std::size_t>> {
    const GtkMessageType clase = tipo == "error"     ? GTK_MESSAGE_ERROR
                                 : tipo == "warning" ? GTK_MESSAGE_WARNING
                                                     : GTK_MESSAGE_INFO;
    // The text goes through "%s" so that a percent sign in it is not taken for a format.
    GtkWidget* caja = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, clase, GTK_BUTTONS_NONE, "%s",
                                             std::string(texto).c_str());
    if (!titulo.empty()) gtk_window_set_title(GTK_WINDOW(caja), std::string(titulo).c_str());
    for (std::size_t i = 0; i < botones.size(); ++i) {
      // The response number of a button is its index, which is also what the method returns. GTK's
      // own responses, such as closing the box, are negative and so mean that no button was
      // chosen.
      gtk_dialog_add_button(GTK_DIALOG(caja), botones[i].c_str(), static_cast<gint>(i));
    }
    const gint respuesta = gtk_dialog_run(GTK_DIALOG(caja));
    gtk_widget_destroy(caja);
    if (respuesta < 0 || static_cast<std::size_t>(respuesta) >= botones.size()) {
      return std::optional<std::size_t>{};
    }
    return std::optional<std::size_t>(static_cast<std::size_t>(respuesta));
  });
  if (!elegido.ok()) return std::nullopt;
  return *elegido;
}

void DialogosGtk::avisar(std::string_view texto) {
  const std::string botones[] = {"Aceptar"};
  (void)elegir_boton(texto, {}, "info", botones);
}

bool DialogosGtk::confirmar(std::string_view texto) {
  const std::string botones[] = {"Aceptar", "Cancelar"};
  // Cancelling, closing the box and failing to show it all count as no.
  return elegir_boton(texto, {}, "info", botones) == std::optional<std::size_t>(0);
}

}  // namespace talvex::app
