#pragma once

namespace talvex::app {

// SIGINT and SIGTERM as a request to stop, which one thread waits for. Blocking them in our threads is
// not enough: libraries start threads of their own before main (WebKit's JavaScript engine does) with
// every signal open, the kernel may hand a stop signal to one of them, and its default action ends the
// process without closing anything. The handler runs in whichever thread takes the signal and only
// writes to a pipe.

// Installs the handler of both signals; false when the pipe or the handler cannot be set up.
bool instalar_senales_parada();

// Whether the handler is installed: only then does a stop signal reach esperar_senal_parada.
bool senales_parada_instaladas();

// Blocks until a stop signal arrives (true) or despertar_espera_parada is called (false).
bool esperar_senal_parada();

// Ends a wait of esperar_senal_parada that no signal will end.
void despertar_espera_parada();

}  // namespace talvex::app
