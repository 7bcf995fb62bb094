/*
 * Runs the desktop host: GTK windows that each hold a WebKit view of a page served by the bridge.
 * AnfitrionGtk::ejecutar starts the bridge, builds the main window and lends GTK's loop to the
 * application's own task queue, then undoes it all in order when the loop ends. Window operations
 * may come from other threads, so they go through the main loop, and most of them through
 * en_ventana, which finds the window by its label. A window's record lives from construir to its
 * "destroy" signal, whose handler removes it from the shared map, tells the listeners and frees
 * it. The mutex guards that map; the windows themselves are touched on GTK's thread.
 */
#include "app/backend/anfitriones/gtk.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <cstdio>
#include <future>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "app/backend/anfitriones/dialogos_gtk.h"
#include "app/backend/aplicacion/aplicacion.h"
#include "app/backend/comandos/despachador.h"
#include "app/backend/hilos/senales_parada.h"
#include "app/backend/puente/puente.h"

namespace talvex::app {

// The record of one window, allocated by construir and freed by the handler of its "destroy"
// signal. GTK callbacks receive it as a bare pointer, so nothing may keep it past that signal.
struct VentanasGtk::Ventana {
  VentanasGtk* duenas;
  std::string etiqueta;
  GtkWindow* ventana;
  WebKitWebView* vista;
  std::string direccion_inicial;
  std::vector<Oyente> oyentes;
  // The last geometry GTK reported, to tell a move from a resize.
  int x = INT_MIN, y = INT_MIN, ancho = -1, alto = -1;
};

namespace {

// The windows' and the web views' background: the pages' dark theme, so that nothing flashes white.
constexpr GdkRGBA kFondo{33 / 255.0, 33 / 255.0, 33 / 255.0, 1.0};
constexpr const char* kEstiloFondo = "window.talvex { background-color: #212121; }";

Fallo fallo_gtk(std::string texto) { return Fallo{std::move(texto), TipoFallo::Interno}; }

// Turns physical pixels into GTK's logical ones: 300 at scale 2 gives 150. A scale below 1 counts
// as 1, which also rules out a division by zero, and the division drops any remainder.
int logico(std::int64_t fisico, int escala) { return static_cast<int>(fisico / (escala < 1 ? 1 : escala)); }

// Listeners run in the order they were added. One added during the round hears the next event, not
// this one.
void avisar(VentanasGtk::Ventana* v, EventoVentana evento) {
  const auto oyentes = v->oyentes;  // a listener may add another
  for (const auto& oyente : oyentes) oyente(evento);
}

// GTK sends one signal for moves and resizes, so the new geometry is compared with the stored one;
// from (10, 10) to (30, 10) at the same size only the move is told. The starting values match no
// real geometry, so the first event tells both. The record is updated before the listeners run,
// and FALSE lets GTK go on with its own handling.
gboolean al_configurar(GtkWidget*, GdkEventConfigure* e, gpointer datos) {
  auto* v = static_cast<VentanasGtk::Ventana*>(datos);
  const bool movida = e->x != v->x || e->y != v->y;
  const bool redimensionada = e->width != v->ancho || e->height != v->alto;
  v->x = e->x;
  v->y = e->y;
  v->ancho = e->width;
  v->alto = e->height;
  if (redimensionada) avisar(v, EventoVentana::redimensionada);
  if (movida) avisar(v, EventoVentana::movida);
  return FALSE;
}

// Only the bridge's own pages: every other navigation, and every new window, is refused.
gboolean al_decidir(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType tipo,
                    gpointer datos) {
  const std::string& origen = *static_cast<const std::string*>(datos);
  if (tipo == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  // Other decisions, such as those about a response, are left to WebKit's default. TRUE in the
  // other branches means that the decision was made here.
  if (tipo != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  auto* accion =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(accion));
  // The slash closes the port number: without it an origin ending in ":80" would also match an
  // address on port 8000.
  if (uri != nullptr && std::string_view(uri).starts_with(origen + "/")) {
    webkit_policy_decision_use(decision);
  } else {
    webkit_policy_decision_ignore(decision);
  }
  return TRUE;
}

// What WebKit draws with GTK for a page (a select's open list, a date picker) and the native dialogs take the
// page's theme, which the page announces as its theme colour, its background: dark on a dark one.
void fijar_tema_oscuro(bool oscuro) {
  g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", oscuro ? TRUE : FALSE,
               nullptr);
}

void al_cambiar_color_tema(GObject* vista, GParamSpec*, gpointer) {
  GdkRGBA color{};
  if (webkit_web_view_get_theme_color(WEBKIT_WEB_VIEW(vista), &color)) {
    // A weighted brightness from 0 to 1, in which green counts most. The background #212121 gives
    // about 0.13 and is dark; white gives 1 and is light. If the page announces no colour, the
    // theme stays as it was.
    fijar_tema_oscuro(0.299 * color.red + 0.587 * color.green + 0.114 * color.blue < 0.5);
  }
}

gboolean drenar(gpointer datos) {
  static_cast<BuclePrincipal*>(datos)->drenar();
  // The source runs once; each request for a drain adds its own.
  return G_SOURCE_REMOVE;
}

}  // namespace

bool locale_sin_idioma(std::string_view nombre) {
  // Drops the encoding and the modifier before comparing: "C.UTF-8" becomes "C" and names no
  // language, while "es_ES.UTF-8" becomes "es_ES" and does. A name with neither is kept whole.
  nombre = nombre.substr(0, nombre.find_first_of(".@"));
  return nombre.empty() || nombre == "C" || nombre == "POSIX";
}

bool abrir_pantalla() {
  // The list is in order of preference, X11 first and then whatever else GDK supports. GDK reads
  // it when it opens the display, so it must be set before GTK is initialised.
  gdk_set_allowed_backends("x11,*");
  // The checking form returns false when there is no display, where plain gtk_init would end the
  // program.
  return gtk_init_check(nullptr, nullptr);
}

VentanasGtk::VentanasGtk(Aplicacion& app, Puente& puente)
    : app_(app), puente_(puente), origen_(puente.origen()), contexto_(webkit_web_context_new_ephemeral()) {
  // A C or POSIX locale names no language, and WebKit would then hand the pages "C" as the browser's
  // language, which Intl refuses (the charts' library throws on loading and the window stays blank). The
  // pages get their own default language instead.
  if (const char* const* nombres = g_get_language_names();
      nombres[0] == nullptr || locale_sin_idioma(nombres[0])) {
    const char* const idiomas[] = {"es", nullptr};
    webkit_web_context_set_preferred_languages(static_cast<WebKitWebContext*>(contexto_), idiomas);
  }
  auto* estilo = gtk_css_provider_new();
  gtk_css_provider_load_from_data(estilo, kEstiloFondo, -1, nullptr);
  // The style applies to the whole screen, and its selector limits it to windows of the class that
  // construir adds. The screen keeps its own reference to the provider, so the one held here can
  // be released.
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(estilo),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(estilo);
  // The pages' default theme, until a page names its own.
  fijar_tema_oscuro(true);
}

VentanasGtk::~VentanasGtk() { g_object_unref(contexto_); }

template <class T, class F>
Resultado<T> VentanasGtk::en_ventana(std::string_view etiqueta, F&& f) {
  // The label and the callable are moved into the task, since the caller's string_view need not
  // outlive the wait in a queue. The lookup is done inside the task, on the thread where windows
  // are destroyed, so the window found cannot vanish before f uses it.
  return app_.principal().invocar<T>(
      [this, etiqueta = std::string(etiqueta), f = std::forward<F>(f)]() mutable -> Resultado<T> {
        Ventana* v = nullptr;
        {
          // The lock covers the lookup alone. f may destroy the window, and the "destroy" handler
          // takes this same mutex in olvidar.
          std::lock_guard cerrojo(mutex_);
          const auto it = ventanas_.find(etiqueta);
          if (it != ventanas_.end()) v = it->second;
        }
        if (v == nullptr) return ventana_inexistente(etiqueta);
        return f(*v);
      });
}

void VentanasGtk::olvidar(const std::string& etiqueta) {
  std::lock_guard cerrojo(mutex_);
  ventanas_.erase(etiqueta);
}

Resultado<void> VentanasGtk::construir(const OpcionesVentana& o) {
  return app_.principal().invocar<void>([this, o]() -> Resultado<void> {
    // Checked inside the task, so that two requests for the same label are seen one after the
    // other and the second fails.
    if (existe(o.etiqueta)) return fallo_gtk("a window with label `" + o.etiqueta + "` already exists");
    std::string entrada = puente_.direccion_entrada(o.etiqueta, o.pagina);
    // The address is obtained before anything is allocated, so this failure leaves no window or
    // record to undo.
    if (entrada.empty()) return fallo_gtk("no se pudo preparar la entrada de la ventana");
    auto* v = new Ventana;
    v->duenas = this;
    v->etiqueta = o.etiqueta;
    v->direccion_inicial = std::move(entrada);
    v->ventana = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_style_context_add_class(gtk_widget_get_style_context(GTK_WIDGET(v->ventana)), "talvex");
    gtk_window_set_title(v->ventana, o.titulo.c_str());
    gtk_window_set_default_size(v->ventana, static_cast<int>(std::lround(o.ancho)),
                                static_cast<int>(std::lround(o.alto)));
    GdkGeometry minimo{};
    minimo.min_width = static_cast<int>(std::lround(o.ancho_minimo));
    minimo.min_height = static_cast<int>(std::lround(o.alto_minimo));
    gtk_window_set_geometry_hints(v->ventana, nullptr, &minimo, GDK_HINT_MIN_SIZE);

    v->vista = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexto_, nullptr));
    webkit_web_view_set_background_color(v->vista, &kFondo);
    gtk_container_add(GTK_CONTAINER(v->ventana), GTK_WIDGET(v->vista));

    g_signal_connect(v->ventana, "configure-event", G_CALLBACK(al_configurar), v);
    // The handler gets a pointer to origen_ itself, so this object must outlive its views.
    g_signal_connect(v->vista, "decide-policy", G_CALLBACK(al_decidir), const_cast<std::string*>(&origen_));
    g_signal_connect(v->vista, "notify::theme-color", G_CALLBACK(al_cambiar_color_tema), nullptr);
    g_signal_connect(
        v->ventana, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer datos) {
          auto* v = static_cast<Ventana*>(datos);
          // The window leaves the map first, so a listener that looks it up by label no longer
          // finds it. The record is freed last, because the listeners and the label are still read
          // until then.
          v->duenas->olvidar(v->etiqueta);
          avisar(v, EventoVentana::destruida);
          // Closing the main window ends the program.
          if (v->etiqueta == v->duenas->app_.configuracion().ventana_principal && gtk_main_level() > 0) {
            // During shutdown the windows are destroyed after gtk_main has returned; the level is
            // then 0 and there is no loop to quit.
            gtk_main_quit();
          }
          delete v;
        }),
        v);
    {
      std::lock_guard cerrojo(mutex_);
      // The window is registered before its page starts to load, so that requests coming from the
      // page can already find it.
      ventanas_.emplace(o.etiqueta, v);
    }
    webkit_web_view_load_uri(v->vista, v->direccion_inicial.c_str());
    gtk_widget_show(GTK_WIDGET(v->vista));
    // The view is shown in any case, but it cannot be seen until its window is. A window built
    // with visible set to false appears when mostrar is called.
    if (o.visible) gtk_widget_show(GTK_WIDGET(v->ventana));
    return {};
  });
}

bool VentanasGtk::existe(std::string_view etiqueta) {
  std::lock_guard cerrojo(mutex_);
  return ventanas_.contains(etiqueta);
}

Resultado<void> VentanasGtk::desminimizar(std::string_view etiqueta) {
  return en_ventana<void>(etiqueta, [](Ventana& v) -> Resultado<void> {
    gtk_window_deiconify(v.ventana);
    return {};
  });
}

Resultado<void> VentanasGtk::mostrar(std::string_view etiqueta) {
  return en_ventana<void>(etiqueta, [](Ventana& v) -> Resultado<void> {
    gtk_widget_show(GTK_WIDGET(v.ventana));
    return {};
  });
}

Resultado<void> VentanasGtk::enfocar(std::string_view etiqueta) {
  return en_ventana<void>(etiqueta, [](Ventana& v) -> Resultado<void> {
    gtk_window_present(v.ventana);
    return {};
  });
}

Resultado<void> VentanasGtk::fijar_tamano(std::string_view etiqueta, double ancho, double alto) {
  return en_ventana<void>(etiqueta, [ancho, alto](Ventana& v) -> Resultado<void> {
    gtk_window_resize(v.ventana, static_cast<int>(std::lround(ancho)), static_cast<int>(std::lround(alto)));
    return {};
  });
}

Resultado<void> VentanasGtk::fijar_posicion(std::string_view etiqueta, Posicion p) {
  // Where the platform places windows itself (Wayland) the request is dropped without a word.
  return en_ventana<void>(etiqueta, [p](Ventana& v) -> Resultado<void> {
    const int escala = gtk_widget_get_scale_factor(GTK_WIDGET(v.ventana));
    // Positions arrive in physical pixels and GTK moves windows in logical ones. posicion_exterior
    // multiplies by the same scale, so a position read there can be given back here.
    gtk_window_move(v.ventana, logico(p.x, escala), logico(p.y, escala));
    return {};
  });
}

Resultado<std::vector<Monitor>> VentanasGtk::monitores() {
  return app_.principal().invocar<std::vector<Monitor>>([]() -> Resultado<std::vector<Monitor>> {
    GdkDisplay* pantalla = gdk_display_get_default();
    if (pantalla == nullptr) return fallo_gtk("no display");
    std::vector<Monitor> lista;
    for (int i = 0; i < gdk_display_get_n_monitors(pantalla); ++i) {
      GdkMonitor* m = gdk_display_get_monitor(pantalla, i);
      GdkRectangle r{};
      gdk_monitor_get_geometry(m, &r);
      const std::int64_t escala = gdk_monitor_get_scale_factor(m);
      // GDK gives logical units, and each value is multiplied by the scale of its own monitor:
      // 1920 x 1080 at scale 2 is reported as 3840 x 2160.
      lista.push_back({r.x * escala, r.y * escala, r.width * escala, r.height * escala});
    }
    return lista;
  });
}

Resultado<bool> VentanasGtk::minimizada(std::string_view etiqueta) {
  return en_ventana<bool>(etiqueta, [](Ventana& v) -> Resultado<bool> {
    // A window that has not been realised has no GdkWindow yet, and so counts as not minimised.
    GdkWindow* g = gtk_widget_get_window(GTK_WIDGET(v.ventana));
    return g != nullptr && (gdk_window_get_state(g) & GDK_WINDOW_STATE_ICONIFIED) != 0;
  });
}

Resultado<bool> VentanasGtk::maximizada(std::string_view etiqueta) {
  return en_ventana<bool>(
      etiqueta, [](Ventana& v) -> Resultado<bool> { return gtk_window_is_maximized(v.ventana) != FALSE; });
}

Resultado<Posicion> VentanasGtk::posicion_exterior(std::string_view etiqueta) {
  return en_ventana<Posicion>(etiqueta, [](Ventana& v) -> Resultado<Posicion> {
    int x = 0, y = 0;
    gtk_window_get_position(v.ventana, &x, &y);
    const int escala = gtk_widget_get_scale_factor(GTK_WIDGET(v.ventana));
    return Posicion{x * escala, y * escala};
  });
}

// The size is that of the window's content, in physical pixels: 1320 x 840 at scale 2 gives 2640 x
// 1680. fijar_tamano takes logical pixels, so a size read here must be divided by the scale before
// it is passed there.
Resultado<Tamano> VentanasGtk::tamano_interior(std::string_view etiqueta) {
  return en_ventana<Tamano>(etiqueta, [](Ventana& v) -> Resultado<Tamano> {
    int ancho = 0, alto = 0;
    gtk_window_get_size(v.ventana, &ancho, &alto);
    const int escala = gtk_widget_get_scale_factor(GTK_WIDGET(v.ventana));
    return Tamano{static_cast<std::uint32_t>(ancho * escala), static_cast<std::uint32_t>(alto * escala)};
  });
}

Resultado<double> VentanasGtk::escala(std::string_view etiqueta) {
  return en_ventana<double>(etiqueta, [](Ventana& v) -> Resultado<double> {
    return static_cast<double>(gtk_widget_get_scale_factor(GTK_WIDGET(v.ventana)));
  });
}

Resultado<void> VentanasGtk::escuchar(std::string_view etiqueta, Oyente oyente) {
  return en_ventana<void>(etiqueta, [oyente = std::move(oyente)](Ventana& v) mutable -> Resultado<void> {
    v.oyentes.push_back(std::move(oyente));
    return {};
  });
}

// Asks for the window to close as its close button would, so the request can still be intercepted.
// destruir, in contrast, tears it down directly.
Resultado<void> VentanasGtk::cerrar(std::string_view etiqueta) {
  return en_ventana<void>(etiqueta, [](Ventana& v) -> Resultado<void> {
    gtk_window_close(v.ventana);
    return {};
  });
}

Resultado<void> VentanasGtk::destruir(std::string_view etiqueta) {
  return en_ventana<void>(etiqueta, [](Ventana& v) -> Resultado<void> {
    gtk_widget_destroy(GTK_WIDGET(v.ventana));
    return {};
  });
}

Resultado<void> VentanasGtk::fijar_titulo(std::string_view etiqueta, std::string_view titulo) {
  return en_ventana<void>(etiqueta, [titulo = std::string(titulo)](Ventana& v) -> Resultado<void> {
    gtk_window_set_title(v.ventana, titulo.c_str());
    return {};
  });
}

Resultado<void> VentanasGtk::emitir(std::string_view etiqueta, std::string nombre,
                                    nlohmann::ordered_json carga) {
  // An unknown label is answered with a failure before anything is emitted.
  if (!existe(etiqueta)) return ventana_inexistente(etiqueta);
  app_.eventos().emitir_a(std::string(etiqueta), std::move(nombre), std::move(carga));
  return {};
}

// Runs the text as the body of an async function, so it must use "return" to give a value, and a
// promise it returns is awaited. The answer comes back as JSON: the text abc arrives with its
// quotes. This call blocks until WebKit reports on GTK's loop, so it must not be made from that
// loop's thread.
Resultado<std::string> VentanasGtk::ejecutar_js(std::string_view etiqueta, std::string cuerpo) {
  auto promesa = std::make_shared<std::promise<Resultado<std::string>>>();
  auto futura = promesa->get_future();
  auto iniciado =
      en_ventana<void>(etiqueta, [promesa, cuerpo = std::move(cuerpo)](Ventana& v) -> Resultado<void> {
        // The C callback can carry a single pointer, so the shared promise travels in a heap copy
        // that the callback takes into a unique_ptr and frees on every path.
        auto* dato = new std::shared_ptr<std::promise<Resultado<std::string>>>(promesa);
        webkit_web_view_call_async_javascript_function(
            v.vista, cuerpo.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
            +[](GObject* vista, GAsyncResult* resultado, gpointer datos) {
              std::unique_ptr<std::shared_ptr<std::promise<Resultado<std::string>>>> p(
                  static_cast<std::shared_ptr<std::promise<Resultado<std::string>>>*>(datos));
              GError* error = nullptr;
              JSCValue* valor = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(vista),
                                                                                      resultado, &error);
              // A script that throws gives no value; its message becomes the failure.
              if (valor == nullptr) {
                (*p)->set_value(Fallo{error != nullptr ? error->message : "javascript"});
                if (error != nullptr) g_error_free(error);
                return;
              }
              // A value without a JSON form, such as undefined, gives null here and is returned as
              // the text "undefined".
              char* json = jsc_value_to_json(valor, 0);
              (*p)->set_value(std::string(json != nullptr ? json : "undefined"));
              g_free(json);
              g_object_unref(valor);
            },
            dato);
        return {};
      });
  // If the script was never started, no callback will fulfil the promise, and waiting on it would
  // block for ever.
  if (!iniciado.ok()) return std::move(iniciado).fallo();
  return futura.get();
}

Resultado<std::string> VentanasGtk::direccion_inicial(std::string_view etiqueta) {
  return en_ventana<std::string>(etiqueta,
                                 [](Ventana& v) -> Resultado<std::string> { return v.direccion_inicial; });
}

void VentanasGtk::destruir_todas() {
  std::vector<GtkWindow*> restantes;
  {
    std::lock_guard cerrojo(mutex_);
    // The pointers are copied out first: each destruction erases its window from this map and
    // takes the mutex, which would upset the iteration and block on the lock held here.
    for (const auto& [etiqueta, v] : ventanas_) restantes.push_back(v->ventana);
  }
  for (GtkWindow* w : restantes) gtk_widget_destroy(GTK_WIDGET(w));
}

Resultado<void> AnfitrionGtk::ejecutar(std::function<void(VentanasGtk&)> listo) {
  Puente puente(app_, [this](MensajeComando mensaje) { return despachar_comando(app_, std::move(mensaje)); });
  auto dialogos_propios = std::make_unique<DialogosGtk>(app_.principal());
  // The application takes ownership just below; the reference is kept because the shutdown has to
  // cancel the open dialogs.
  DialogosGtk& dialogos = *dialogos_propios;
  app_.usar_dialogos(std::move(dialogos_propios));
  // Nobody knows the bridge's port before an entry address is handed out, so the windows may take over
  // once it listens.
  if (auto iniciado = puente.iniciar(); !iniciado.ok()) return iniciado;
  auto propias = std::make_unique<VentanasGtk>(app_, puente);
  VentanasGtk& ventanas = *propias;
  app_.usar_ventanas(std::move(propias));

  BuclePrincipal& bucle = app_.principal();
  // From here on the application's tasks run inside GTK's loop: each call adds an idle source that
  // drains the queue. g_idle_add may be called from other threads.
  bucle.delegar([&bucle] { g_idle_add(drenar, &bucle); });

  const Configuracion& c = app_.configuracion();
  auto principal = ventanas.construir({.etiqueta = c.ventana_principal,
                                       .pagina = "index.html",
                                       .titulo = c.nombre_producto,
                                       .ancho = 1320,
                                       .alto = 840,
                                       .ancho_minimo = 980,
                                       .alto_minimo = 620,
                                       .visible = true});
  if (!principal.ok()) {
    // Without a main window there is nothing to wait for, so what was started is stopped here and
    // the failure is returned before the signal thread exists.
    bucle.detener();
    puente.detener();
    app_.cerrar();
    return principal;
  }
  std::printf("%s escucha en %s\n", c.nombre_producto.c_str(), puente.origen().c_str());
  std::fflush(stdout);

  // A stop signal quits the loop, when the caller installed their handler.
  std::thread esperando;
  // Tells the waiting thread that the loop has already ended, so that being woken for the shutdown
  // does not queue another quit.
  std::atomic<bool> terminado{false};
  if (senales_parada_instaladas()) {
    esperando = std::thread([&terminado] {
      if (esperar_senal_parada() && !terminado.load())
        g_idle_add(
            +[](gpointer) -> gboolean {
              gtk_main_quit();
              return G_SOURCE_REMOVE;
            },
            nullptr);
    });
  }

  // The hook runs with the main window built and the loop not yet running, so it must return for
  // the program to start.
  if (listo) listo(ventanas);
  gtk_main();

  // Set before the thread is woken below; in the other order it could take the wake-up for a stop
  // signal.
  terminado.store(true);
  bucle.detener();
  // Their callers wait on the blocking pool, which closing the application joins.
  dialogos.cancelar_abiertos();
  ventanas.destruir_todas();
  if (esperando.joinable()) {
    // When the loop ended because the window was closed, no signal came and the thread is still
    // waiting; without this the join would not return.
    despertar_espera_parada();
    esperando.join();
  }
  app_.avisar_cierre();
  puente.detener();
  // The windows reach the bridge: no task may outlive it.
  app_.cerrar();
  return {};
}

}  // namespace talvex::app
