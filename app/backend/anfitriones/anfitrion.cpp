/*
 * Serves the application through the bridge and blocks until a stop signal. ejecutar installs
 * windows that work with bridge addresses, starts the bridge, prints the entry address and runs
 * the main loop, while a second thread turns the signal into the end of that loop. What follows
 * the loop is an ordered shutdown.
 */
#include "app/backend/anfitriones/anfitrion.h"

#include <cstdio>
#include <memory>
#include <thread>
#include <utility>

#include "app/backend/aplicacion/sin_pantalla.h"
#include "app/backend/comandos/despachador.h"
#include "app/backend/hilos/senales_parada.h"
#include "app/backend/puente/puente.h"

namespace talvex::app {

Resultado<void> AnfitrionSinPantalla::ejecutar() {
  Puente puente(app_, [this](MensajeComando mensaje) { return despachar_comando(app_, std::move(mensaje)); });
  app_.usar_ventanas(
      std::make_unique<VentanasSinPantalla>(app_.eventos(), app_.configuracion().ventana_principal,
                                            [&puente](std::string_view etiqueta, std::string_view pagina) {
                                              return puente.direccion_entrada(etiqueta, pagina);
                                            }));
  if (auto iniciado = puente.iniciar(); !iniciado.ok()) return iniciado;

  const std::string direccion = puente.direccion_entrada(app_.configuracion().ventana_principal);
  std::printf(
      "%s escucha en %s\n"
      "Abre esta direccion en el navegador (vale una sola vez):\n%s\n"
      "Ctrl+C para terminar.\n",
      app_.configuracion().nombre_producto.c_str(), puente.origen().c_str(), direccion.c_str());
  // Output to a pipe or a file is buffered, so without the flush the address could stay unseen
  // while the loop runs.
  std::fflush(stdout);

  std::thread senales([this] {
    esperar_senal_parada();
    app_.principal().detener();
  });
  app_.principal().ejecutar();
  senales.join();
  app_.avisar_cierre();
  puente.detener();
  // The windows reach the bridge: no task may outlive it.
  app_.cerrar();
  return {};
}

}  // namespace talvex::app
