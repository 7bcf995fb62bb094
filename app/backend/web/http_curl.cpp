/*
 * Carries out one HTTP exchange with libcurl and blocks until it ends. `enviar` builds the header
 * list, sets the options on a new handle and runs the transfer; meanwhile curl calls `escribir`
 * with body bytes and `progreso` to ask about cancellation. Both reach their state through raw
 * pointers to the request or to locals of `enviar`, which outlive the transfer. The outcome then
 * becomes a failure or an answer.
 */
#include "app/backend/web/http_curl.h"

#include <curl/curl.h>

#include <functional>
#include <memory>
#include <mutex>

namespace talvex::app::web {
namespace {

// Without a limit for the whole exchange, a transfer slower than 1 KiB a second for a minute has stalled:
// a trickle cannot hold a download open for ever.
constexpr long kBytesAtasco = 1024;
constexpr long kSegundosAtasco = 60;

struct Destino {
  std::string* cuerpo;
  const std::function<bool(std::string_view)>* recibir;
  std::size_t limite;
  std::size_t recibidos = 0;
  bool excedido = false;
};

// Returning anything but `largo` makes curl end the transfer. `recibidos` never exceeds `limite`,
// so the subtraction cannot wrap, where a sum could overflow under the default limit. With a limit
// of 10 and 8 received, a piece of 3 is refused whole, since 3 > 2.
std::size_t escribir(char* datos, std::size_t tamano, std::size_t cuantos, void* usuario) {
  auto* destino = static_cast<Destino*>(usuario);
  const std::size_t largo = tamano * cuantos;
  if (largo > destino->limite - destino->recibidos) {
    destino->excedido = true;
    return 0;  // curl ends the transfer with a write error
  }
  destino->recibidos += largo;
  if (*destino->recibir) return (*destino->recibir)(std::string_view(datos, largo)) ? largo : 0;
  destino->cuerpo->append(datos, largo);
  return largo;
}

int progreso(void* usuario, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* cancelada = static_cast<const std::function<bool()>*>(usuario);
  return (*cancelada)() ? 1 : 0;  // non-zero aborts the transfer
}

// The transfer found no network: no name resolution, no connection, no answer in time.
bool sin_conexion(CURLcode codigo) {
  switch (codigo) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
      return true;
    default:
      return false;
  }
}

struct LiberarCurl {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct LiberarLista {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

Resultado<RespuestaHttp> ClienteCurl::enviar(const PeticionHttp& peticion) {
  static std::once_flag iniciado;
  // The global set-up must be complete before a handle is made; threads that arrive together wait
  // here for the first.
  std::call_once(iniciado, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  std::unique_ptr<CURL, LiberarCurl> curl(curl_easy_init());
  if (!curl) return Fallo{"no se pudo preparar la peticion"};
  CURL* c = curl.get();

  std::unique_ptr<curl_slist, LiberarLista> cabeceras;
  const auto anadir = [&](const std::string& linea) {
    // Appending returns the list's head, or null with the old list untouched. The owner must
    // release before it takes the head again: with the same pointer, reset alone would free the
    // list just extended.
    curl_slist* lista = curl_slist_append(cabeceras.get(), linea.c_str());
    if (lista == nullptr) return false;
    (void)cabeceras.release();  // the same list, grown
    cabeceras.reset(lista);
    return true;
  };
  bool tipo_propio = false;
  bool acepta_propio = false;
  for (const auto& [nombre, valor] : peticion.cabeceras) {
    if (!anadir(nombre + ": " + valor)) return Fallo{"no se pudo preparar la peticion"};
    tipo_propio = tipo_propio || nombre == "Content-Type";
    acepta_propio = acepta_propio || nombre == "Accept";
  }
  // Only the headers asked for: without these lines curl would add "Accept: */*", and announce a form
  // for a POST body.
  if ((!acepta_propio && !anadir("Accept:")) ||
      (peticion.cuerpo && !tipo_propio && !anadir("Content-Type:"))) {
    return Fallo{"no se pudo preparar la peticion"};
  }

  RespuestaHttp respuesta;
  Destino destino{&respuesta.cuerpo, &peticion.recibir, peticion.limite_cuerpo};
  char error[CURL_ERROR_SIZE] = {};

  curl_easy_setopt(c, CURLOPT_URL, peticion.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, peticion.solo_https ? "https" : "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps curl from using signals for its timeouts, which is unsafe with several threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  if (peticion.limite_total) {
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(peticion.limite_total->count()));
  } else {
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, kBytesAtasco);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, kSegundosAtasco);
  }
  if (!peticion.archivo_ca.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, peticion.archivo_ca.c_str());
  if (peticion.cancelada) {
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progreso);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &peticion.cancelada);
    // Progress reports are off by default; without this line `progreso` would not be called.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  }
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, escribir);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &destino);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabeceras.get());
  if (peticion.metodo == "POST") {
    static const std::string kVacio;
    const std::string& cuerpo = peticion.cuerpo ? *peticion.cuerpo : kVacio;  // lives beyond the transfer
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // The explicit size lets a body contain null bytes. curl does not copy the data, and the
    // pointer is non-null even for an empty body, so curl sends zero bytes instead of turning to
    // its read callback.
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(cuerpo.size()));
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, cuerpo.data());
  } else if (peticion.metodo != "GET") {
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, peticion.metodo.c_str());
  }

  const CURLcode codigo = curl_easy_perform(c);
  // Looked at before the code, because curl reports an exceeded limit only as a write error.
  if (destino.excedido) return Fallo{"la respuesta supera el limite de tamano"};
  if (codigo != CURLE_OK) {
    // The buffer has the more specific text but may be empty, hence the fallback. A cancelled
    // transfer counts as EntradaNoValida, a timeout as SinConexion.
    return Fallo{error[0] != '\0' ? error : curl_easy_strerror(codigo),
                 sin_conexion(codigo) ? TipoFallo::SinConexion : TipoFallo::EntradaNoValida};
  }

  long estado = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &estado);
  respuesta.estado = static_cast<std::uint16_t>(estado);
  // The string belongs to the handle, so it is copied before that is freed; null means no such
  // header.
  char* tipo = nullptr;
  if (curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &tipo) == CURLE_OK && tipo != nullptr) {
    respuesta.tipo_contenido = tipo;
  }
  return respuesta;
}

}  // namespace talvex::app::web
