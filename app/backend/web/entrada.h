#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "app/backend/web/cuenta.h"
#include "app/backend/web/respuesta_web.h"
#include "app/backend/web/servicios.h"

namespace talvex::app::web {

// The sign-in's cancel flag and, beside it, the count of cancellations: a sign-in ends when the flag is
// set or when the count moved since it started, so that a cancellation also reaches a sign-in whose
// flag a newer sign-in cleared before it looked.
struct Cancelacion {
  const std::atomic<bool>& bandera;
  const std::atomic<std::uint64_t>& cuenta;
  std::uint64_t al_empezar;
  // The program closing ends the sign-in too: its thread would otherwise hold the close for the whole wait.
  std::function<bool()> cerrando = [] { return false; };

  bool pedida() const { return bandera.load() || cuenta.load() != al_empezar || cerrando(); }
};

// The `data` of the token exchange.
struct Canje {
  std::string token;
  Usuario user;
};

Resultado<Canje> leer_datos_canje(const Json& data);
// The exchange's reply sorted as consultar_api sorts, but a 401 clears nothing.
ResultadoWeb<Canje> leer_canje(const Resultado<RespuestaHttp>& recibida);

// Told once, on the sign-in's thread, that no browser opened the authorisation address: the opener could
// not start, or it ended in failure (nothing handles web addresses, no display). The wait goes on, so that
// the user may open the address by hand; the second text is the opener's failure.
using SinNavegador = std::function<void(const std::string& direccion, const std::string& motivo)>;

// The browser sign-in: opens the service's authorisation page, waits up to 300 seconds on a loopback
// listener for the browser to bring back the code, exchanges it with the proof key for the session
// token, stores the token and the account. Answers {"dentro", user} or one error text.
Resultado<EstadoCuentaDto> entrar_con_navegador(const ServiciosWeb& servicios,
                                                const std::filesystem::path& carpeta,
                                                const Cancelacion& cancelacion,
                                                const SinNavegador& sin_navegador = {});

// The page the browser is shown at the end: connected or not, with the reason of a failed sign-in when
// there is one.
std::string pagina_entrada(bool conectado, std::string_view motivo = {});

}  // namespace talvex::app::web
