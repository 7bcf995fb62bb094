/*
 * Carries out what a page asks of the shell, as calls to the application's dialogs and windows.
 * One table ties each operation's name to its permission; the bridge finds the operation by name,
 * checks that permission against the calling window and only then posts ejecutar_nativo to the
 * main loop. Nothing here checks permissions again, so a new caller must do so first.
 */
#include "app/backend/puente/nativo.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace talvex::app {
namespace {

struct Operacion {
  std::string_view nombre;
  OperacionNativa operacion;
  Permiso permiso;
};

// The alert and confirm boxes share the message box's permission. A new operation needs a row
// here: without one its name is unknown, and permiso_de would fall back to dialogo_mensaje.
constexpr std::array<Operacion, 7> kOperaciones = {{
    {"dialogo_abrir", OperacionNativa::dialogo_abrir, Permiso::dialogo_abrir},
    {"dialogo_mensaje", OperacionNativa::dialogo_mensaje, Permiso::dialogo_mensaje},
    {"dialogo_avisar", OperacionNativa::dialogo_avisar, Permiso::dialogo_mensaje},
    {"dialogo_confirmar", OperacionNativa::dialogo_confirmar, Permiso::dialogo_mensaje},
    {"ventana_cerrar", OperacionNativa::ventana_cerrar, Permiso::ventana_cerrar},
    {"ventana_destruir", OperacionNativa::ventana_destruir, Permiso::ventana_destruir},
    {"ventana_titulo", OperacionNativa::ventana_titulo, Permiso::ventana_titulo},
}};

// A missing key and a value of another type both give an empty string, so odd arguments from a
// page do not throw.
std::string texto_o_vacio(const nlohmann::ordered_json& objeto, std::string_view clave) {
  const auto it = objeto.find(clave);
  return it != objeto.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Respuesta abrir(Aplicacion& app, const nlohmann::ordered_json& argumentos) {
  const auto it = argumentos.find("opciones");
  const nlohmann::ordered_json opciones =
      it != argumentos.end() && it->is_object() ? *it : nlohmann::ordered_json::object();
  const auto carpeta = opciones.find("directory");
  // The type is checked first because get<bool> throws on anything else; "directory": "true", a
  // string, opens the file dialog.
  const bool de_carpeta = carpeta != opciones.end() && carpeta->is_boolean() && carpeta->get<bool>();
  std::optional<std::filesystem::path> ruta;
  if (de_carpeta) {
    ruta = app.dialogos().elegir_carpeta(texto_o_vacio(opciones, "title"));
  } else {
    // The pages name no file type: every file is offered.
    auto elegida = app.dialogos().elegir_abrir(FiltroDialogo{});
    if (!elegida.ok()) return std::move(elegida).fallo();
    ruta = std::move(*elegida);
  }
  // A dialog closed without a choice is a normal answer, null, and not a failure.
  if (!ruta) return nlohmann::ordered_json(nullptr);
  return nlohmann::ordered_json(ruta->string());
}

Respuesta mensaje(Aplicacion& app, const nlohmann::ordered_json& argumentos) {
  std::vector<std::string> botones;
  if (const auto it = argumentos.find("botones"); it != argumentos.end() && it->is_array()) {
    for (const auto& boton : *it) {
      if (boton.is_string()) botones.push_back(boton.get<std::string>());
    }
  }
  // At least one button must exist, or size() - 1 below would wrap around.
  if (botones.empty()) botones.push_back("Ok");
  const auto elegido =
      app.dialogos().elegir_boton(texto_o_vacio(argumentos, "mensaje"), texto_o_vacio(argumentos, "titulo"),
                                  texto_o_vacio(argumentos, "tipo"), botones);
  // No choice or an index out of range counts as the last button: with "Yes" and "No", closing the
  // box answers "No".
  const std::size_t indice = elegido && *elegido < botones.size() ? *elegido : botones.size() - 1;
  return nlohmann::ordered_json(botones[indice]);
}

}  // namespace

std::optional<OperacionNativa> operacion_nativa(std::string_view nombre) {
  for (const auto& o : kOperaciones) {
    if (o.nombre == nombre) return o.operacion;
  }
  return std::nullopt;
}

Permiso permiso_de(OperacionNativa operacion) {
  for (const auto& o : kOperaciones) {
    if (o.operacion == operacion) return o.permiso;
  }
  return Permiso::dialogo_mensaje;
}

Respuesta ejecutar_nativo(Aplicacion& app, OperacionNativa operacion, std::string_view ventana,
                          const nlohmann::ordered_json& argumentos) {
  // Starts out as a success, which is what dialogo_avisar leaves in place. Operations with an
  // answer of their own return from the switch; the others share the ending below.
  Resultado<void> hecho;
  switch (operacion) {
    case OperacionNativa::dialogo_abrir:
      return abrir(app, argumentos);
    case OperacionNativa::dialogo_mensaje:
      return mensaje(app, argumentos);
    case OperacionNativa::dialogo_avisar:
      app.dialogos().avisar(texto_o_vacio(argumentos, "mensaje"));
      break;
    case OperacionNativa::dialogo_confirmar:
      return nlohmann::ordered_json(app.dialogos().confirmar(texto_o_vacio(argumentos, "mensaje")));
    case OperacionNativa::ventana_cerrar:
      hecho = app.ventanas().cerrar(ventana);
      break;
    case OperacionNativa::ventana_destruir:
      hecho = app.ventanas().destruir(ventana);
      break;
    case OperacionNativa::ventana_titulo:
      hecho = app.ventanas().fijar_titulo(ventana, texto_o_vacio(argumentos, "titulo"));
      break;
  }
  if (!hecho.ok()) return std::move(hecho).fallo();
  return nlohmann::ordered_json(nullptr);
}

}  // namespace talvex::app
