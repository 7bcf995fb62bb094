/*
 * Moves documents between the page and files picked in native dialogs. An import asks for a path,
 * reads the file under its kind's limit, checks the text and answers it; an export settles its
 * text first, then asks where to save it and writes it atomically. Both wait in en_bloqueo, where
 * a shared promise brings the dialog's answer back from the blocking pool.
 */
#include "app/backend/comandos/archivos.h"

#include <exception>
#include <future>
#include <memory>
#include <utility>

#include "app/backend/documentos/documentos.h"
#include "core/archivo.h"
#include "core/texto.h"
#include "engine/consultas/manos_marcadas.h"

namespace talvex::app {
namespace {

// A dialog blocks its thread until the user answers: it runs on the blocking pool while the command's
// task waits for it.
EleccionArchivo en_bloqueo(Aplicacion& app, std::function<EleccionArchivo(Dialogos&)> dialogo) {
  // A promise can't be copied, so the closure shares it; the shared pointer also keeps it alive on
  // the pool's side.
  auto promesa = std::make_shared<std::promise<EleccionArchivo>>();
  auto futura = promesa->get_future();
  const bool lanzado = app.bloqueantes().lanzar([&app, promesa, dialogo = std::move(dialogo)] {
    try {
      promesa->set_value(dialogo(app.dialogos()));
    } catch (const std::exception& e) {
      // An exception must still set the promise: this frame holds it too, so an unset one would
      // leave get() waiting for ever.
      promesa->set_value(Fallo{std::string("el dialogo fallo: ") + e.what(), TipoFallo::Interno});
    }
  });
  // A refused job will never set the promise, so waiting on the future here would hang.
  if (!lanzado)
    return Fallo{"el dialogo no se pudo mostrar: la aplicacion se esta cerrando", TipoFallo::NoDisponible};
  return futura.get();
}

Fallo no_se_puede_guardar(const std::string& descripcion) {
  return Fallo{"no se puede guardar el archivo: " + descripcion};
}

Respuesta importar(Aplicacion& app, const TipoDocumento& tipo) {
  auto ruta = pedir_ruta_apertura(app, filtro_documento(tipo));
  // The answer has two levels: a failed result is an error of the dialog, while a good one without
  // a path is a cancellation.
  if (!ruta.ok()) return std::move(ruta).fallo();
  if (!*ruta) return Json(nullptr);
  auto leido = leer_archivo_regular(**ruta, tipo.limite);
  if (leido.error) {
    if (leido.error->motivo == MotivoArchivo::demasiado_grande)
      return Fallo{std::string(tipo.demasiado_grande)};
    return Fallo{"no se puede leer el archivo: " + leido.error->descripcion};
  }
  if (!es_utf8(leido.texto)) return Fallo{"no se puede leer el archivo: el contenido no es UTF-8 valido"};
  // The check only vets the text. The page gets it as one JSON string, not as a reparsed document,
  // so spacing and key order survive.
  if (auto error = comprobar_documento(leido.texto, tipo.formato)) return Fallo{std::move(*error)};
  return Json(std::move(leido.texto));
}

// Writes `contenido` whole in place of the file the user picks; false when cancelled.
Respuesta guardar_eligiendo(Aplicacion& app, const FiltroDialogo& filtro, std::string nombre,
                            std::string_view contenido) {
  auto ruta = pedir_ruta_guardado(app, filtro, std::move(nombre));
  if (!ruta.ok()) return std::move(ruta).fallo();
  if (!*ruta) return Json(false);
  if (auto error = escribir_atomico(**ruta, contenido)) return no_se_puede_guardar(*error);
  return Json(true);
}

Respuesta exportar(Aplicacion& app, const TipoDocumento& tipo, std::string_view contenido,
                   std::string nombre) {
  // The same check as on import, so a text that the import would refuse for its content is not
  // written.
  if (auto error = comprobar_documento(contenido, tipo.formato)) return Fallo{std::move(*error)};
  return guardar_eligiendo(app, filtro_documento(tipo), std::move(nombre), contenido);
}

// An empty name falls back to the kind's default: for a summary, "Semana 12" gives "Semana
// 12.talvex-resumen.json" and "" gives "resumen.talvex-resumen.json".
std::string nombre_de_archivo(const TipoDocumento& tipo, std::string_view nombre) {
  return nombre_sugerido(nombre, tipo.nombre_defecto) + std::string(tipo.sufijo);
}

std::string nombre_fijo(const TipoDocumento& tipo) {
  return std::string(tipo.nombre_defecto) + std::string(tipo.sufijo);
}

}  // namespace

EleccionArchivo pedir_ruta_apertura(Aplicacion& app, const FiltroDialogo& filtro) {
  return en_bloqueo(app, [filtro](Dialogos& d) { return d.elegir_abrir(filtro); });
}

EleccionArchivo pedir_ruta_guardado(Aplicacion& app, const FiltroDialogo& filtro,
                                    std::string nombre_sugerido) {
  return en_bloqueo(app, [filtro, nombre = std::move(nombre_sugerido)](Dialogos& d) {
    return d.elegir_guardar(filtro, nombre);
  });
}

Respuesta importar_hud(Aplicacion& app, const MensajeComando&) { return importar(app, kDocumentoHud); }
Respuesta importar_resumen(Aplicacion& app, const MensajeComando&) {
  return importar(app, kDocumentoResumen);
}
Respuesta importar_alias(Aplicacion& app, const MensajeComando&) { return importar(app, kDocumentoAlias); }
Respuesta importar_filtros(Aplicacion& app, const MensajeComando&) {
  return importar(app, kDocumentoFiltros);
}

Respuesta exportar_hud(Aplicacion& app, const MensajeComando&, const ArgumentosExportarNombrado& args) {
  return exportar(app, kDocumentoHud, args.contenido, nombre_de_archivo(kDocumentoHud, args.nombre));
}

Respuesta exportar_resumen(Aplicacion& app, const MensajeComando&, const ArgumentosExportarNombrado& args) {
  return exportar(app, kDocumentoResumen, args.contenido, nombre_de_archivo(kDocumentoResumen, args.nombre));
}

Respuesta exportar_alias(Aplicacion& app, const MensajeComando&, const ArgumentosExportar& args) {
  return exportar(app, kDocumentoAlias, args.contenido, nombre_fijo(kDocumentoAlias));
}

Respuesta exportar_filtros(Aplicacion& app, const MensajeComando&, const ArgumentosExportar& args) {
  return exportar(app, kDocumentoFiltros, args.contenido, nombre_fijo(kDocumentoFiltros));
}

Respuesta exportar_marcadas(Aplicacion& app, const MensajeComando& mensaje,
                            const ArgumentosExportarMarcadas& args) {
  // The filter is converted before the database is touched, so a bad one is refused even when the
  // connection is unusable.
  auto filtro = convertir_filtro(args.filtro);
  if (!filtro.ok()) return std::move(filtro).fallo();
  // The CSV is finished as a string of its own, so nothing read from `bd` is needed once the
  // lambda returns.
  auto texto = consultar_con_base<std::string>(
      app, mensaje, [&](ConexionBd& bd) { return csv_manos_marcadas(bd.conexion, *filtro); });
  if (!texto.ok()) return std::move(texto).fallo();
  return guardar_eligiendo(app, FiltroDialogo{"CSV", {"csv"}}, "manos-marcadas.csv", *texto);
}

}  // namespace talvex::app
