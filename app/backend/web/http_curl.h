#pragma once

#include "app/backend/web/http.h"

namespace talvex::app::web {

// libcurl, one handle per request: 15 seconds for the whole exchange unless the request says otherwise, no
// signals, peer and host checked against the system's certificates (or the request's), redirects never
// followed, http and https only.
class ClienteCurl final : public ClienteHttp {
 public:
  Resultado<RespuestaHttp> enviar(const PeticionHttp& peticion) override;
};

}  // namespace talvex::app::web
