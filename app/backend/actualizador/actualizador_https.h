#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "app/backend/actualizador/minisign.h"
#include "app/backend/aplicacion/plugins.h"
#include "app/backend/web/http_curl.h"

namespace talvex::app {

struct AjustesActualizador {
  std::string endpoint;        // the manifest's https address
  std::string pubkey;          // base64 of the minisign public-key file that signs every package
  std::string version_actual;  // the running program's semantic version
  std::string archivo_ca;      // authorities in place of the system's (tests); empty: the system's
  std::filesystem::path carpeta_programa;  // the folder that an install replaces
  std::string ejecutable;                  // the program's file name, which a package must hold
};

// Updates over https. The manifest at the endpoint is
//   {"version": "X.Y.Z", "paquetes": {"linux-x86_64": {"url": "https://...", "firma": "<base64 .minisig>"}}}
// and a package is a ustar archive of the whole program folder. Nothing is kept, unpacked or run before
// the package's signature and its trusted comment verify against the configured key.
class ActualizadorHttps final : public Actualizador {
 public:
  explicit ActualizadorHttps(AjustesActualizador ajustes);

  Resultado<std::optional<Lanzamiento>> comprobar() override;
  Resultado<std::string> descargar(const Lanzamiento& lanzamiento) override;
  // Unpacks beside the program folder, then swaps the two folders in one step and removes the old one.
  Resultado<void> instalar(const Lanzamiento& lanzamiento, std::string_view paquete) override;
  void abandonar() override { abandonado_ = true; }

 private:
  // The body of a 2xx answer from an https address, up to `limite` bytes; with `recibir`, the body is
  // handed there piece by piece instead and the text answered is empty.
  Resultado<std::string> obtener(const std::string& url, std::size_t limite,
                                 std::function<bool(std::string_view)> recibir = {});

  AjustesActualizador ajustes_;
  Resultado<ClaveMinisign> clave_;
  web::ClienteCurl cliente_;
  std::atomic<bool> abandonado_{false};
};

// The settings of the running program: the configuration's endpoint, key and version, the folder and
// name of this executable.
AjustesActualizador ajustes_del_programa(std::string endpoint, std::string pubkey, std::string version);

}  // namespace talvex::app
