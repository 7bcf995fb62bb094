// Real windows under a display (Xvfb in the tests): GTK, WebKit, the bridge and xdotool.

#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/backend/anfitriones/gtk.h"
#include "app/backend/aplicacion/aplicacion.h"
#include "app/backend/arranque/preparar.h"
#include "pruebas/aplicacion.h"
#include "pruebas/carpeta_temporal.h"

extern char** environ;

namespace talvex::app {
namespace {

namespace fs = std::filesystem;

// What a command prints; a tool that is missing fails the test.
std::string salida(const std::string& orden) {
  std::string texto;
  FILE* tubo = popen(orden.c_str(), "r");
  if (tubo == nullptr) return texto;
  char bloque[4096];
  while (std::size_t n = std::fread(bloque, 1, sizeof bloque, tubo)) texto.append(bloque, n);
  const int estado = pclose(tubo);
  if (WIFEXITED(estado) && WEXITSTATUS(estado) == 127) ADD_FAILURE() << "missing tool: " << orden;
  return texto;
}

// Checks `condicion` again and again (no fixed sleep) until it holds or 60 s pass.
bool esperar(const std::function<bool()>& condicion) {
  const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!condicion()) {
    if (std::chrono::steady_clock::now() > fin) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The X window of this process whose title matches, once it is mapped (another program may share the
// display).
std::string ventana_x(const std::string& titulo) {
  std::string id;
  esperar([&] {
    id = salida("xdotool search --all --onlyvisible --pid " + std::to_string(getpid()) + " --name '" +
                titulo + "' 2>/dev/null | head -n 1");
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    return !id.empty();
  });
  return id;
}

std::string leer(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// This process and its children (WebKit's processes), by pid.
std::vector<std::string> procesos_propios() {
  std::vector<std::string> pids{std::to_string(getpid())};
  for (std::size_t i = 0; i < pids.size(); ++i) {
    for (const auto& entrada : fs::directory_iterator("/proc")) {
      const std::string nombre = entrada.path().filename().string();
      if (nombre.find_first_not_of("0123456789") != std::string::npos) continue;
      const std::string stat = leer(entrada.path() / "stat");
      const auto cierre = stat.rfind(')');
      if (cierre == std::string::npos) continue;
      std::istringstream resto(stat.substr(cierre + 2));
      std::string estado, padre;
      resto >> estado >> padre;
      if (padre == pids[i]) pids.push_back(entrada.path().filename().string());
    }
  }
  return pids;
}

std::string llamar_texto(Aplicacion& app, const std::string& nombre, const std::string& args) {
  return texto_respuesta(llamar(app, nombre, args));
}

// Closes the main window when a run ends, however it ends, so that GTK's loop returns.
struct CerrarAlFinal {
  VentanasGtk& v;
  ~CerrarAlFinal() { (void)v.cerrar("main"); }
};

// Everything one run of the windows is asked, from a thread of its own while GTK runs the main loop.
void recorrido(Aplicacion& app, VentanasGtk& ventanas, const fs::path& datos) {
  const CerrarAlFinal cerrar_al_final{ventanas};

  const std::string principal = ventana_x("^Talvex Tracker$");
  ASSERT_FALSE(principal.empty());
  EXPECT_NE(salida("xdotool getwindowgeometry " + principal).find("Geometry: 1320x840"), std::string::npos);

  // The page came up through the bridge and round-trips a command.
  ASSERT_TRUE(esperar([&] {
    auto listo = ventanas.ejecutar_js("main", "return document.querySelector('#app main') !== null");
    return listo.ok() && *listo == "true";
  }));
  auto estado =
      ventanas.ejecutar_js("main",
                           "const m = await import(document.querySelector('script[type=module]').src);"
                           "return await m.invocar('estado_hud_vivo');");
  ASSERT_TRUE(estado.ok()) << estado.error();
  EXPECT_EQ(nlohmann::json::parse(*estado),
            nlohmann::json::parse(R"({"bloqueado":true,"activo":false,"mesas":0,"disponible":true})"));

  // The secret stays in the process: an HttpOnly cookie, an entry address spent, nothing in argv or environ.
  EXPECT_EQ(ventanas.ejecutar_js("main", "return document.cookie").valor(), R"("")");
  auto entrada = ventanas.direccion_inicial("main");
  ASSERT_TRUE(entrada.ok());
  const std::regex direccion(R"(http://127\.0\.0\.1:(\d+)(/entrar/[0-9a-f]{64}))");
  std::smatch partes;
  ASSERT_TRUE(std::regex_match(*entrada, partes, direccion)) << *entrada;
  httplib::Client cliente("127.0.0.1", std::stoi(partes[1]));
  auto gastada = cliente.Get(partes[2].str().c_str());
  ASSERT_TRUE(gastada);
  EXPECT_EQ(gastada->status, 403);
  const std::regex secreto("[0-9a-f]{64}");
  for (const auto& pid : procesos_propios()) {
    for (const char* archivo : {"cmdline", "environ"}) {
      EXPECT_FALSE(std::regex_search(leer(fs::path("/proc") / pid / archivo), secreto))
          << pid << " " << archivo;
    }
  }
  // Another origin is refused: the view stays on the bridge.
  auto fuera = ventanas.ejecutar_js("main", "location.href = 'http://127.0.0.2:9/'; return location.origin");
  ASSERT_TRUE(fuera.ok());
  EXPECT_EQ(*fuera, "\"http://127.0.0.1:" + partes[1].str() + "\"");

  // A notes window keeps the geometry it was given by hand.
  const std::string etiqueta = "notas-416e61";
  ASSERT_EQ(llamar_texto(app, "abrir_notas_jugador", R"({"jugador":"Ana"})"), "null");
  const std::string notas = ventana_x("^Notas del jugador");
  ASSERT_FALSE(notas.empty());
  salida("xdotool windowmove " + notas + " 300 200");
  salida("xdotool windowsize " + notas + " 700 650");
  const std::string esperado = R"({"notas":{"x":300,"y":200,"ancho":700.0,"alto":650.0}})";
  EXPECT_TRUE(esperar([&] { return app.geometrias().serializar(app.rutas()) == esperado; }))
      << app.geometrias().serializar(app.rutas());
  ASSERT_TRUE(ventanas.cerrar(etiqueta).ok());
  EXPECT_TRUE(esperar([&] { return leer(datos / "ventanas.json") == esperado; }))
      << leer(datos / "ventanas.json");

  ASSERT_EQ(llamar_texto(app, "abrir_notas_jugador", R"({"jugador":"Ana"})"), "null");
  const std::string otra = ventana_x("^Notas del jugador");
  ASSERT_FALSE(otra.empty());
  EXPECT_TRUE(esperar([&] {
    return salida("xdotool getwindowgeometry " + otra).find("Position: 300,200") != std::string::npos;
  })) << salida("xdotool getwindowgeometry " + otra);

  // A picture of the screen is kept; the main window shows the dark background.
  const char* artefactos = std::getenv("TALVEX_ARTEFACTOS");
  const fs::path imagen = fs::path(artefactos != nullptr ? artefactos : datos.string()) / "ventanas.png";
  fs::create_directories(imagen.parent_path());
  salida("import -window root '" + imagen.string() + "'");
  EXPECT_EQ(salida("convert '" + imagen.string() + "' -format '%[hex:p{1310,830}]' info:"), "212121");
}

// Runs `recorrido` from a thread of its own while GTK runs the main loop of an application on a fresh data
// folder, under the locale LANG names. The default is a common one of Debian installs and containers, which
// names no language: the pages must still start.
void con_ventanas(void (*recorrido)(Aplicacion&, VentanasGtk&, const fs::path&),
                  const char* locale = "C.UTF-8") {
  CarpetaTemporal tmp;
  setenv("XDG_DATA_HOME", tmp.ruta().c_str(), 1);
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE"}) unsetenv(variable);
  setenv("LANG", locale, 1);
  ASSERT_TRUE(abrir_pantalla()) << "no display: run under xvfb-run";
  Aplicacion app(construir_configuracion(), {});
  ASSERT_TRUE(preparar_app(app).ok());
  AnfitrionGtk anfitrion(app);
  std::thread pruebas;
  auto r = anfitrion.ejecutar([&](VentanasGtk& ventanas) {
    pruebas = std::thread([&app, &ventanas, recorrido, datos = tmp.ruta() / "com.talvex.tracker"] {
      recorrido(app, ventanas, datos);
    });
  });
  if (pruebas.joinable()) pruebas.join();
  ASSERT_TRUE(r.ok()) << r.error();
}

TEST(VentanasReales, PrincipalNotasYGeometriaEnUnaPantalla) { con_ventanas(recorrido); }

// Polls `cuerpo` in the window's page until it returns true.
bool esperar_en_pagina(VentanasGtk& ventanas, const std::string& etiqueta, const std::string& cuerpo) {
  return esperar([&] {
    auto hecho = ventanas.ejecutar_js(etiqueta, cuerpo);
    return hecho.ok() && *hecho == "true";
  });
}

// A text the page shows, in JavaScript.
std::string muestra(const std::string& texto) {
  return "return document.body.innerText.includes(" + nlohmann::json(texto).dump() + ")";
}

// The main window draws its first view in the language the locale gives the pages.
void dibujada(Aplicacion&, VentanasGtk& ventanas, const fs::path& datos) {
  const CerrarAlFinal cerrar_al_final{ventanas};
  const std::string principal = ventana_x("^Talvex Tracker$");
  ASSERT_FALSE(principal.empty());
  ASSERT_TRUE(esperar_en_pagina(ventanas, "main", "return document.querySelector('#app main') !== null"));
  const std::string idioma = std::string(std::getenv("LANG")).starts_with("en_") ? "en" : "es";
  EXPECT_EQ(ventanas.ejecutar_js("main", "return document.documentElement.lang").valor(),
            "\"" + idioma + "\"");
  EXPECT_TRUE(esperar_en_pagina(ventanas, "main",
                                muestra(idioma == "es" ? "0 manos en la base" : "0 hands in the database")));

  // And the screen shows it: a window that stayed blank is all one colour.
  const char* artefactos = std::getenv("TALVEX_ARTEFACTOS");
  const fs::path imagen = fs::path(artefactos != nullptr ? artefactos : datos.string()) /
                          ("principal-" + std::string(std::getenv("LANG")) + ".png");
  fs::create_directories(imagen.parent_path());
  EXPECT_TRUE(esperar([&] {
    salida("import -window " + principal + " '" + imagen.string() + "'");
    return std::atoi(salida("convert '" + imagen.string() + "' -format %k info:").c_str()) > 1;
  }));
}

class LocaleDelSistema : public ::testing::TestWithParam<const char*> {};

TEST_P(LocaleDelSistema, LaPrincipalSeDibuja) { con_ventanas(dibujada, GetParam()); }

INSTANTIATE_TEST_SUITE_P(VentanasReales, LocaleDelSistema, ::testing::Values("C", "C.UTF-8", "en_US.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string nombre = info.param;
                           std::replace_if(
                               nombre.begin(), nombre.end(), [](char c) { return !std::isalnum(c); }, '_');
                           return nombre;
                         });

// A language chosen in the main window reaches an open notes window at once: the choice goes to the settings
// store, which tells every window of the change.
void idioma_compartido(Aplicacion& app, VentanasGtk& ventanas, const fs::path&) {
  const CerrarAlFinal cerrar_al_final{ventanas};
  ASSERT_FALSE(ventana_x("^Talvex Tracker$").empty());
  ASSERT_EQ(llamar_texto(app, "abrir_notas_jugador", R"({"jugador":"Ana"})"), "null");
  ASSERT_TRUE(esperar_en_pagina(ventanas, "notas-416e61", muestra("Aún no hay notas de este jugador.")));
  ASSERT_TRUE(esperar_en_pagina(ventanas, "main", "return document.querySelector('#app main') !== null"));
  llamar_texto(app, "almacen_guardar",
               R"({"clave":"talvex-tracker.idioma.v1","texto":"en","origen":"principal"})");
  EXPECT_TRUE(esperar_en_pagina(ventanas, "notas-416e61", muestra("No notes on this player yet.")));
}

TEST(VentanasReales, OtraVentanaSigueElIdiomaElegido) { con_ventanas(idioma_compartido); }

// The histories of this test's imports.
fs::path historiales(const char* carpeta) { return fs::current_path() / "testdata" / carpeta; }

// Ten windows of every kind open at once: each loads and shows its data, and each hears the import that
// follows through its own event stream.
void muchas(Aplicacion& app, VentanasGtk& ventanas, const fs::path&) {
  const CerrarAlFinal cerrar_al_final{ventanas};
  ASSERT_FALSE(ventana_x("^Talvex Tracker$").empty());
  const auto importar = [&](const char* carpeta) {
    return llamar_texto(app, "importar_carpeta", nlohmann::json{{"ruta", historiales(carpeta)}}.dump());
  };
  ASSERT_NE(importar("primeras").find(R"("nuevas":2)"), std::string::npos);

  struct Ventana {
    std::string comando;
    std::string argumentos;
    std::string etiqueta;
    std::vector<std::string> textos;
  };
  const auto de_mano = [](const std::string& tipo, const std::string& numero,
                          std::vector<std::string> textos) {
    return Ventana{"abrir_ventana_mano",
                   R"({"tipo":")" + tipo + R"(","handKey":"pokerstars:)" + numero + R"(","sujeto":"Heroe"})",
                   tipo + "-pokerstars-" + numero, std::move(textos)};
  };
  const Ventana otras[] = {
      {"abrir_opciones_hud", "{}", "opciones-hud", {"Opciones del HUD"}},
      {"abrir_editor_hud", R"({"id":"principal"})", "editor-hud", {"Editor de HUD"}},
      {"abrir_notas_jugador",
       R"({"jugador":"Heroe"})",
       "notas-4865726f65",
       {"Aún no hay notas de este jugador."}},
      {"abrir_notas_jugador",
       R"({"jugador":"Villano"})",
       "notas-56696c6c616e6f",
       {"Aún no hay notas de este jugador."}},
      de_mano("detalle", "260000000001", {"Prueba", "Villano"}),
      de_mano("replayer", "260000000001", {"Replayer", "Villano"}),
      de_mano("nota", "260000000001", {"Nota de la mano"}),
      de_mano("detalle", "260000000002", {"Prueba", "Heroe"}),
      de_mano("replayer", "260000000002", {"Replayer", "Heroe"}),
  };
  // All open at once, then each is looked at.
  std::vector<std::string> etiquetas{"main"};
  for (const auto& v : otras) {
    ASSERT_EQ(llamar_texto(app, v.comando, v.argumentos), "null") << v.etiqueta;
    etiquetas.push_back(v.etiqueta);
  }
  ASSERT_EQ(etiquetas.size(), 10u);
  for (const auto& v : otras) {
    for (const auto& texto : v.textos) {
      ASSERT_TRUE(esperar_en_pagina(ventanas, v.etiqueta, muestra(texto))) << v.etiqueta << ": " << texto;
    }
  }

  const std::string oir =
      "const m = await import(document.querySelector('script[type=module]').src);"
      "window.fases = [];"
      "await m.escuchar('importacion-progreso', (e) => window.fases.push(e.payload.fase));"
      "return true;";
  for (const auto& etiqueta : etiquetas) {
    ASSERT_EQ(ventanas.ejecutar_js(etiqueta, oir).valor(), "true") << etiqueta;
  }
  ASSERT_NE(importar("segundas").find(R"("nuevas":2)"), std::string::npos);
  for (const auto& etiqueta : etiquetas) {
    EXPECT_TRUE(esperar_en_pagina(ventanas, etiqueta, "return window.fases.includes('guardado')"))
        << etiqueta;
  }
}

TEST(VentanasReales, DiezVentanasCarganYOyenLaImportacion) { con_ventanas(muchas); }

// The visible X windows of this process.
std::vector<std::string> ventanas_propias() {
  std::istringstream lista(
      salida("xdotool search --onlyvisible --pid " + std::to_string(getpid()) + " 2>/dev/null"));
  std::vector<std::string> ids;
  for (std::string id; std::getline(lista, id);) ids.push_back(id);
  return ids;
}

// The window that appeared beside `antes`.
std::string ventana_nueva(const std::vector<std::string>& antes) {
  std::string nueva;
  esperar([&] {
    for (const auto& id : ventanas_propias()) {
      if (std::find(antes.begin(), antes.end(), id) == antes.end()) nueva = id;
    }
    return !nueva.empty();
  });
  return nueva;
}

// The form controls of the page in view, each its kind, its name and its box in the page's pixels (its
// window's): selects, text, number and date boxes, unticked check boxes and radio buttons (a ticked one is
// the brand colour in either theme).
constexpr const char* kControlesALaVista = R"(
  const controles = document.querySelectorAll(
    'select, textarea, input:not([type=hidden]):not([type=color]):not(:checked)');
  return [...controles].map((c) => {
    const r = c.getBoundingClientRect();
    return { tipo: c.localName === 'input' ? c.type : c.localName,
             nombre: c.getAttribute('aria-label') ?? c.closest('label')?.textContent.trim() ?? '',
             x: Math.round(r.left), y: Math.round(r.top), ancho: Math.round(r.width), alto: Math.round(r.height) };
  }).filter((c) => c.ancho > 6 && c.alto > 6 && c.x >= 0 && c.y >= 0 &&
                   c.x + c.ancho <= innerWidth && c.y + c.alto <= innerHeight);
)";

// The mean lightness (0 black, 1 white) of a box of a picture, its edge left out.
double claridad(const fs::path& imagen, int x, int y, int ancho, int alto) {
  const std::string caja = std::to_string(ancho - 4) + "x" + std::to_string(alto - 4) + "+" +
                           std::to_string(x + 2) + "+" + std::to_string(y + 2);
  return std::atof(salida("convert '" + imagen.string() + "' -crop " + caja +
                          " +repage -colorspace Gray -format '%[fx:mean]' info:")
                       .c_str());
}

// A view of the main window, reached by `abrir` in its page and drawn once `lista` holds.
struct VistaConControles {
  const char* nombre;
  const char* abrir;
  const char* lista;
};

// Clicks the first element of `selector` whose text is `texto`, once the page shows it.
#define TALVEX_PULSAR(selector, texto)                                                                      \
  "for (;;) {"                                                                                              \
  "  const e = [...document.querySelectorAll('" selector "')].find((e) => e.textContent.trim() === '" texto \
  "');"                                                                                                     \
  "  if (e) { e.click(); break; }"                                                                          \
  "  await new Promise((r) => requestAnimationFrame(r));"                                                   \
  "}"

// The statistics with the filter bar open and the date filter "entre", which shows its two date boxes; the
// players' search; the settings' look.
constexpr VistaConControles kVistasConControles[] = {
    {"estadisticas",
     "const s = document.querySelector('select[aria-label=\"Fecha\"]');"
     "s.value = 'entre'; s.dispatchEvent(new Event('change'));",
     "return document.querySelectorAll('input[type=date]').length === 2 && "
     "document.querySelector('.barra-informe select') !== null"},
    {"jugadores", TALVEX_PULSAR("nav button", "Jugadores"),
     "return document.querySelector('input[type=number]') !== null && "
     "document.querySelector('input[type=checkbox]') !== null"},
    {"aspecto", TALVEX_PULSAR("nav button", "Configuración") TALVEX_PULSAR("[role=tab]", "Aspecto"),
     "return document.querySelector('input[type=radio]') !== null"},
};

#undef TALVEX_PULSAR

// In the page's theme, dark or light, every form control of the main window reads as the page does: its box,
// drawn by WebKitGTK, is dark on the dark theme and light on the light one, and so is a select's open list,
// drawn by GTK.
void controles_del_tema(Aplicacion& app, VentanasGtk& ventanas, const fs::path& datos,
                        const std::string& tema) {
  const CerrarAlFinal cerrar_al_final{ventanas};
  const std::string principal = ventana_x("^Talvex Tracker$");
  ASSERT_FALSE(principal.empty());
  ASSERT_NE(llamar_texto(app, "importar_carpeta", nlohmann::json{{"ruta", historiales("primeras")}}.dump())
                .find(R"("nuevas":2)"),
            std::string::npos);
  for (const auto& [clave, valor] :
       {std::pair{"talvex-tracker.tema.v1", "\"" + tema + "\""},
        std::pair{"talvex-tracker.barra-filtros-visible.v1", std::string("true")}}) {
    ASSERT_EQ(llamar_texto(app, "almacen_guardar",
                           nlohmann::json{{"clave", clave}, {"texto", valor}, {"origen", "prueba"}}.dump()),
              "null");
  }
  // The page reads its preferences as it loads.
  ASSERT_TRUE(esperar_en_pagina(ventanas, "main", "return document.querySelector('#app main') !== null"));
  ASSERT_EQ(ventanas.ejecutar_js("main", "setTimeout(() => location.reload()); return true").valor(), "true");
  ASSERT_TRUE(esperar_en_pagina(ventanas, "main",
                                "return document.documentElement.dataset.tema === '" + tema + "' && " +
                                    muestra("2 manos en la base").substr(7) +
                                    " && document.querySelector('select[aria-label=\"Fecha\"]') !== null"));

  const char* artefactos = std::getenv("TALVEX_ARTEFACTOS");
  const fs::path carpeta = artefactos != nullptr ? fs::path(artefactos) : datos;
  fs::create_directories(carpeta);
  const bool oscuro = tema == "oscuro";

  // The open list of the subject's select: a GTK window of its own, over the page.
  auto centro =
      ventanas.ejecutar_js("main",
                           "const r = document.querySelector('select').getBoundingClientRect();"
                           "return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)]");
  ASSERT_TRUE(centro.ok()) << centro.error();
  const auto sujeto = nlohmann::json::parse(*centro);
  const auto propias = ventanas_propias();
  salida("xdotool mousemove --window " + principal + " " + sujeto[0].dump() + " " + sujeto[1].dump() +
         " click 1");
  const std::string lista = ventana_nueva(propias);
  ASSERT_FALSE(lista.empty());
  const fs::path abierta = carpeta / ("lista-" + tema + ".png");
  salida("import -window " + lista + " '" + abierta.string() + "'");
  int ancho = 0, alto = 0;
  std::istringstream(salida("identify -format '%w %h' '" + abierta.string() + "'")) >> ancho >> alto;
  const double luz = claridad(abierta, 0, 0, ancho, alto);
  EXPECT_TRUE(oscuro ? luz < 0.45 : luz > 0.55) << "open list lightness " << luz;
  salida("xdotool key --clearmodifiers Escape");
  EXPECT_TRUE(esperar([&] { return ventanas_propias() == propias; }));

  // The window shows a view a moment after its page has it: a picture is the view's once it differs from the
  // last view's, two in a row agree and the controls stayed where the page says they are meanwhile.
  const auto firma = [](const fs::path& imagen) {
    return salida("identify -format '%#' '" + imagen.string() + "'");
  };
  const fs::path primera = carpeta / ("controles-" + tema + ".png");
  salida("import -window " + principal + " '" + primera.string() + "'");
  std::string vista_anterior = firma(primera);
  std::set<std::string> tipos;
  for (const auto& vista : kVistasConControles) {
    SCOPED_TRACE(vista.nombre);
    ASSERT_TRUE(ventanas.ejecutar_js("main", std::string(vista.abrir) + "return true").ok());
    ASSERT_TRUE(esperar_en_pagina(ventanas, "main", vista.lista));
    const fs::path imagen = carpeta / ("controles-" + tema + "-" + vista.nombre + ".png");
    const auto a_la_vista = [&] {
      auto lista = ventanas.ejecutar_js("main", kControlesALaVista);
      return lista.ok() ? nlohmann::json::parse(*lista) : nlohmann::json();
    };
    nlohmann::json controles;
    std::string anterior;
    ASSERT_TRUE(esperar([&] {
      controles = a_la_vista();
      salida("import -window " + principal + " '" + imagen.string() + "'");
      const std::string actual = firma(imagen);
      return actual != vista_anterior && std::exchange(anterior, actual) == actual && controles.is_array() &&
             a_la_vista() == controles;
    })) << vista_anterior;
    vista_anterior = anterior;
    for (const auto& c : controles) {
      tipos.insert(c["tipo"].get<std::string>());
      const double luz = claridad(imagen, c["x"], c["y"], c["ancho"], c["alto"]);
      EXPECT_TRUE(oscuro ? luz < 0.45 : luz > 0.55)
          << c["tipo"].get<std::string>() << " " << c["nombre"].get<std::string>() << " lightness " << luz;
    }
  }
  EXPECT_EQ(tipos, (std::set<std::string>{"checkbox", "date", "number", "radio", "search", "select"}));
}

class TemaDeLosControles : public ::testing::TestWithParam<const char*> {};

TEST_P(TemaDeLosControles, SeLeenEnElTemaDeLaPagina) {
  static std::string tema;
  tema = GetParam();
  con_ventanas([](Aplicacion& app, VentanasGtk& ventanas, const fs::path& datos) {
    controles_del_tema(app, ventanas, datos, tema);
  });
}

INSTANTIATE_TEST_SUITE_P(VentanasReales, TemaDeLosControles, ::testing::Values("oscuro", "claro"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

// A save dialog on GTK's loop: the command waits for the user, writes where the user typed, and a dialog
// left open when the program closes counts as cancelled.
void dialogos(Aplicacion& app, VentanasGtk& ventanas, const fs::path& carpeta) {
  const CerrarAlFinal cerrar_al_final{ventanas};
  ASSERT_FALSE(ventana_x("^Talvex Tracker$").empty());
  const std::string contenido = R"({"contenido":"{\"formato\":\"talvex-tracker-alias\"}"})";

  auto antes = ventanas_propias();
  auto escrito =
      std::async(std::launch::async, [&] { return llamar_texto(app, "exportar_alias", contenido); });
  const std::string dialogo = ventana_nueva(antes);
  ASSERT_FALSE(dialogo.empty());
  EXPECT_EQ(escrito.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
  const fs::path destino = carpeta / "elegido.json";
  salida("xdotool windowfocus --sync " + dialogo + " key --clearmodifiers ctrl+a type --delay 20 '" +
         destino.string() + "'");
  salida("xdotool key --clearmodifiers Return");
  ASSERT_EQ(escrito.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  EXPECT_EQ(escrito.get(), "true");
  EXPECT_EQ(leer(destino), R"({"formato":"talvex-tracker-alias"})");

  antes = ventanas_propias();
  auto cancelado =
      std::async(std::launch::async, [&] { return llamar_texto(app, "exportar_alias", contenido); });
  ASSERT_FALSE(ventana_nueva(antes).empty());
  (void)ventanas.cerrar("main");
  ASSERT_EQ(cancelado.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  EXPECT_EQ(cancelado.get(), "false");
}

TEST(VentanasReales, UnDialogoDeGuardarEsperaAlUsuarioYSeCancelaAlCerrar) { con_ventanas(dialogos); }

// The pages' alert and confirm are native boxes: alert returns before its box is closed; confirm yields true
// for OK and false for a box closed otherwise.
void cajas(Aplicacion&, VentanasGtk& ventanas, const fs::path&) {
  const CerrarAlFinal cerrar_al_final{ventanas};
  ASSERT_FALSE(ventana_x("^Talvex Tracker$").empty());
  ASSERT_TRUE(esperar([&] {
    auto listo = ventanas.ejecutar_js("main", "return document.querySelector('#app main') !== null");
    return listo.ok() && *listo == "true";
  }));

  auto antes = ventanas_propias();
  EXPECT_EQ(ventanas.ejecutar_js("main", "window.alert('Aviso de prueba'); return 'vuelto'").valor(),
            R"("vuelto")");
  const std::string aviso = ventana_nueva(antes);
  ASSERT_FALSE(aviso.empty());
  salida("xdotool windowfocus --sync " + aviso + " key --clearmodifiers Return");
  EXPECT_TRUE(esperar([&] { return ventanas_propias().size() == antes.size(); }));

  for (const auto& [tecla, esperado] : {std::pair{"Return", "true"}, std::pair{"Escape", "false"}}) {
    SCOPED_TRACE(tecla);
    antes = ventanas_propias();
    auto respuesta = std::async(std::launch::async, [&] {
      return ventanas.ejecutar_js("main", "return await window.confirm('¿Seguro?')");
    });
    const std::string caja = ventana_nueva(antes);
    ASSERT_FALSE(caja.empty());
    EXPECT_EQ(respuesta.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    salida(std::string("xdotool windowfocus --sync ") + caja + " key --clearmodifiers " + tecla);
    ASSERT_EQ(respuesta.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_EQ(respuesta.get().valor(), esperado);
  }
}

TEST(VentanasReales, AlertYConfirmSonCajasNativas) { con_ventanas(cajas); }

// Without a display the program runs headless and prints the address of its pages.
TEST(VentanasReales, SinPantallaComoAntes) {
  const char* programa = std::getenv("TALVEX_TRACKER");
  ASSERT_NE(programa, nullptr);
  CarpetaTemporal tmp;
  int tubo[2];
  ASSERT_EQ(pipe(tubo), 0);
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_adddup2(&acciones, tubo[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&acciones, tubo[0]);
  std::vector<std::string> entorno{"XDG_DATA_HOME=" + tmp.ruta().string(), "PATH=/usr/bin:/bin"};
  std::vector<char*> punteros;
  for (auto& e : entorno) punteros.push_back(e.data());
  punteros.push_back(nullptr);
  char* argumentos[] = {const_cast<char*>(programa), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, programa, &acciones, nullptr, argumentos, punteros.data()), 0);
  posix_spawn_file_actions_destroy(&acciones);
  close(tubo[1]);
  std::string texto;
  char bloque[512];
  ssize_t n = 0;
  while (texto.find("/entrar/") == std::string::npos && (n = read(tubo[0], bloque, sizeof bloque)) > 0) {
    texto.append(bloque, static_cast<std::size_t>(n));
  }
  kill(pid, SIGTERM);
  int estado = 0;
  waitpid(pid, &estado, 0);
  close(tubo[0]);
  EXPECT_NE(texto.find("Talvex Tracker escucha en http://127.0.0.1:"), std::string::npos) << texto;
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
}

}  // namespace
}  // namespace talvex::app
