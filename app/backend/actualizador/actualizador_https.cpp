/*
 * Checks for, downloads and installs program updates over https on Linux. The check reads a JSON
 * manifest and answers a release when its version is newer than the running one; the download
 * streams the package into a temporary file and returns its bytes once the minisign signature
 * verifies; the install verifies again, unpacks into a sibling folder and exchanges that with the
 * program folder. Check and download send their requests through obtener, which heeds the flag set
 * by abandonar. A key that could not be read is kept as a failed result, and all three operations
 * answer it before doing anything else.
 */
#include "app/backend/actualizador/actualizador_https.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/backend/actualizador/desempaquetar_tar.h"
#include "app/backend/actualizador/version_semantica.h"

namespace talvex::app {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPlataforma = "linux-x86_64";
constexpr std::size_t kLimiteManifiesto = 1024 * 1024;
// Enforced piece by piece in DescargaTemporal::escribir, not by the client's body limit. The
// product is computed as int, where 536,870,912 fits; a limit of 2 GiB would need a wider first
// factor. The error text in descargar repeats the figure.
constexpr std::uint64_t kLimitePaquete = 512 * 1024 * 1024;

bool es_https(std::string_view url) { return url.starts_with("https://"); }

// The text of a manifest field, or nothing when it is missing or not a string.
std::optional<std::string> texto(const nlohmann::json& objeto, std::string_view clave) {
  const auto it = objeto.find(clave);
  if (it == objeto.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

Resultado<Lanzamiento> leer_manifiesto(std::string_view cuerpo) {
  // With exceptions turned off, broken JSON gives a discarded value, which is not an object; the
  // check below therefore covers both a bad parse and valid JSON of another kind, such as a list.
  const auto manifiesto = nlohmann::json::parse(cuerpo, nullptr, false);
  const auto no_valido = [](const std::string& por_que) {
    return Fallo{"invalid update manifest: " + por_que};
  };
  if (!manifiesto.is_object()) return no_valido("not a JSON object");
  Lanzamiento lanzamiento;
  auto version = texto(manifiesto, "version");
  if (!version) return no_valido("no version");
  lanzamiento.version = std::move(*version);
  const auto paquetes = manifiesto.find("paquetes");
  if (paquetes == manifiesto.end() || !paquetes->is_object()) return no_valido("no paquetes");
  // Packages for other platforms may stand in the manifest and are not looked at.
  const auto paquete = paquetes->find(kPlataforma);
  if (paquete == paquetes->end() || !paquete->is_object())
    return no_valido("no package for " + std::string(kPlataforma));
  auto url = texto(*paquete, "url");
  auto firma = texto(*paquete, "firma");
  if (!url || !firma) return no_valido("the package needs url and firma");
  if (!es_https(*url)) return no_valido("the package address is not https");
  lanzamiento.url = std::move(*url);
  lanzamiento.firma = std::move(*firma);
  return lanzamiento;
}

std::string error_sistema(int numero) { return std::strerror(numero); }

// The file a package is downloaded into, beside the program folder; removed with this object.
class DescargaTemporal {
 public:
  explicit DescargaTemporal(const fs::path& plantilla) : ruta_(plantilla.string()) {
    // mkostemp replaces the X's inside ruta_ itself, so from here on ruta_ is the real name that
    // the destructor unlinks. O_CLOEXEC keeps the descriptor out of a program started by exec.
    fd_ = ::mkostemp(ruta_.data(), O_CLOEXEC);
    if (fd_ < 0) error_ = errno;
  }
  // A copy would close the same descriptor and unlink the same file a second time.
  DescargaTemporal(const DescargaTemporal&) = delete;
  DescargaTemporal& operator=(const DescargaTemporal&) = delete;
  ~DescargaTemporal() {
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(ruta_.c_str());
  }

  int error() const { return error_; }
  Fallo fallo() const {
    return Fallo{"cannot write the update package beside the program: " + error_sistema(error_)};
  }
  bool demasiado_grande() const { return demasiado_grande_; }

  // Refuses the piece that would take the file past the limit.
  bool escribir(std::string_view trozo) {
    // Written as a subtraction that cannot wrap, since escritos_ never passes the limit. With
    // 536,870,900 bytes written 12 remain, so a piece of 13 is refused whole.
    if (trozo.size() > kLimitePaquete - escritos_) {
      demasiado_grande_ = true;
      return false;
    }
    // write may take fewer bytes than it was given; the rest goes in the next round.
    while (!trozo.empty()) {
      const ssize_t n = ::write(fd_, trozo.data(), trozo.size());
      // A signal arrived before a byte was written: the same piece is tried again.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error_ = errno;
        return false;
      }
      trozo.remove_prefix(static_cast<std::size_t>(n));
      escritos_ += static_cast<std::uint64_t>(n);
    }
    return true;
  }

  // The bytes, once their signature verifies over the file mapped as it lies on the disk.
  Resultado<std::string> verificado(const ClaveMinisign& clave, std::string_view firma) const {
    // mmap refuses a length of zero, so an empty package is verified directly as empty data.
    if (escritos_ == 0) {
      if (auto r = verificar_minisign(clave, firma, {}); !r.ok()) return std::move(r).fallo();
      return std::string();
    }
    void* mapa = ::mmap(nullptr, escritos_, PROT_READ, MAP_PRIVATE, fd_, 0);
    if (mapa == MAP_FAILED) return Fallo{"cannot read the update package: " + error_sistema(errno)};
    const std::string_view datos(static_cast<const char*>(mapa), escritos_);
    auto verificado = verificar_minisign(clave, firma, datos);
    // Copied while the mapping still exists, because datos points into it, and only when the
    // signature verified.
    std::string paquete = verificado.ok() ? std::string(datos) : std::string();
    ::munmap(mapa, escritos_);
    if (!verificado.ok()) return std::move(verificado).fallo();
    return paquete;
  }

 private:
  std::string ruta_;
  int fd_ = -1;
  // The errno of a failed creation or write; 0 means neither failed, which is what descargar
  // tests.
  int error_ = 0;
  std::uint64_t escritos_ = 0;
  bool demasiado_grande_ = false;
};

}  // namespace

// The key is read from ajustes_, as the parameter has already been moved from; this needs ajustes_
// declared before clave_.
ActualizadorHttps::ActualizadorHttps(AjustesActualizador ajustes)
    : ajustes_(std::move(ajustes)), clave_(leer_clave_minisign(ajustes_.pubkey)) {}

Resultado<std::string> ActualizadorHttps::obtener(const std::string& url, std::size_t limite,
                                                  std::function<bool(std::string_view)> recibir) {
  web::PeticionHttp peticion;
  peticion.url = url;
  peticion.limite_cuerpo = limite;
  peticion.solo_https = true;
  peticion.archivo_ca = ajustes_.archivo_ca;
  peticion.limite_total = std::nullopt;
  // Lets the client ask during a transfer whether abandonar was called; the flag is atomic because
  // that call may come from another thread.
  peticion.cancelada = [this] { return abandonado_.load(); };
  peticion.recibir = std::move(recibir);
  if (abandonado_) return Fallo{"the program is closing"};
  auto respuesta = cliente_.enviar(peticion);
  if (!respuesta.ok()) return std::move(respuesta).fallo();
  if (respuesta->estado < 200 || respuesta->estado > 299)
    return Fallo{"Download request failed with status: " + std::to_string(respuesta->estado)};
  return std::move(respuesta->cuerpo);
}

Resultado<std::optional<Lanzamiento>> ActualizadorHttps::comprobar() {
  if (!clave_.ok()) return Fallo{clave_.error()};
  // Settings are checked before the request, so a bad version or endpoint fails without touching
  // the network.
  const auto actual = VersionSemantica::leer(ajustes_.version_actual);
  if (!actual) return Fallo{"the running version is not a semantic version: " + ajustes_.version_actual};
  if (!es_https(ajustes_.endpoint)) return Fallo{"the update endpoint is not an https address"};
  auto cuerpo = obtener(ajustes_.endpoint, kLimiteManifiesto);
  if (!cuerpo.ok()) return std::move(cuerpo).fallo();
  auto lanzamiento = leer_manifiesto(*cuerpo);
  if (!lanzamiento.ok()) return std::move(lanzamiento).fallo();
  const auto publicada = VersionSemantica::leer(lanzamiento->version);
  if (!publicada) return Fallo{"invalid update manifest: the version is not a semantic version"};
  // Being up to date is a success without a release. A program at 2.0.0 that finds 1.1.2 published
  // stops here too, so the check never offers a downgrade.
  if (*publicada <= *actual) return std::optional<Lanzamiento>{};
  return std::optional(std::move(*lanzamiento));
}

Resultado<std::string> ActualizadorHttps::descargar(const Lanzamiento& lanzamiento) {
  if (!clave_.ok()) return Fallo{clave_.error()};
  // The release comes from the caller, so its address is checked here again and not only in the
  // manifest.
  if (!es_https(lanzamiento.url)) return Fallo{"the package address is not https"};
  if (abandonado_) return Fallo{"the program is closing"};
  // Until its signature verifies, the package is only bytes from the network: they go to a file on the
  // program's disk, never to memory (nor to a temporary folder that may live in memory), up to the limit.
  const fs::path carpeta = ajustes_.carpeta_programa.lexically_normal();
  // For /opt/talvex the file is /opt/.talvex.descarga- plus six characters chosen by mkostemp. The
  // system's temporary folder serves only when no program folder is set.
  DescargaTemporal temporal(carpeta.empty() ? fs::temp_directory_path() / ".talvex-tracker.descarga-XXXXXX"
                                            : carpeta.parent_path() /
                                                  ("." + carpeta.filename().string() + ".descarga-XXXXXX"));
  if (temporal.error() != 0) return temporal.fallo();

  // The client's own limit is opened fully because escribir does the counting and stops the
  // transfer by answering false.
  auto descargado = obtener(lanzamiento.url, std::numeric_limits<std::size_t>::max(),
                            [&temporal](std::string_view trozo) { return temporal.escribir(trozo); });
  // The order matters: a piece refused by escribir can also make the transfer fail, and that
  // message would hide the cause. So the disk error comes first, then the size, and last the
  // transfer's own failure, passed on whole so that its kind still tells a lack of network.
  if (temporal.error() != 0) return temporal.fallo();
  if (!descargado.ok()) {
    if (temporal.demasiado_grande()) return Fallo{"the update package is larger than 512 MiB"};
    return std::move(descargado).fallo();
  }
  return temporal.verificado(*clave_, lanzamiento.firma);
}

Resultado<void> ActualizadorHttps::instalar(const Lanzamiento& lanzamiento, std::string_view paquete) {
  if (!clave_.ok()) return Fallo{clave_.error()};
  // Verified again because these bytes come from the caller and may have changed since the
  // download.
  if (auto verificado = verificar_minisign(*clave_, lanzamiento.firma, paquete); !verificado.ok())
    return std::move(verificado).fallo();

  const fs::path carpeta = ajustes_.carpeta_programa.lexically_normal();
  const fs::path padre = carpeta.parent_path();
  const std::string nombre = carpeta.filename().string();
  if (nombre.empty() || ::access(carpeta.c_str(), W_OK) != 0) {
    return Fallo{"cannot install the update: the program folder " + carpeta.string() +
                 " is not writable: " + error_sistema(errno)};
  }
  // Beside the program folder, hence normally on the same file system, which the exchange by
  // renameat2 requires.
  std::string plantilla = (padre / ("." + nombre + ".nueva-XXXXXX")).string();
  if (::mkdtemp(plantilla.data()) == nullptr) {
    return Fallo{"cannot install the update: the folder " + padre.string() +
                 " is not writable: " + error_sistema(errno)};
  }
  const fs::path nueva = plantilla;
  // Errors while removing are ignored, so the result of the install itself is what the caller
  // gets.
  const auto descartar = [&] {
    std::error_code ignorado;
    fs::remove_all(nueva, ignorado);
  };
  if (auto desempaquetado = desempaquetar_tar(paquete, nueva); !desempaquetado.ok()) {
    descartar();
    return desempaquetado;
  }
  std::error_code error;
  // symlink_status does not follow links: a link bearing the program's name is refused like a
  // missing file.
  if (!fs::is_regular_file(fs::symlink_status(nueva / ajustes_.ejecutable, error))) {
    descartar();
    return Fallo{"the update package does not hold the program " + ajustes_.ejecutable};
  }
  // One step: the program folder is always either the old version or the new one, never a mix.
  if (::renameat2(AT_FDCWD, nueva.c_str(), AT_FDCWD, carpeta.c_str(), RENAME_EXCHANGE) != 0) {
    // Saved first, since removing the folder can overwrite errno.
    const int numero = errno;
    descartar();
    return Fallo{"cannot install the update: " + error_sistema(numero)};
  }
  descartar();  // now the old version
  return {};
}

AjustesActualizador ajustes_del_programa(std::string endpoint, std::string pubkey, std::string version) {
  AjustesActualizador ajustes;
  ajustes.endpoint = std::move(endpoint);
  ajustes.pubkey = std::move(pubkey);
  ajustes.version_actual = std::move(version);
  std::error_code error;
  // When the link cannot be read, folder and file name stay empty: downloads then use the
  // temporary folder and instalar refuses.
  const fs::path programa = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    ajustes.carpeta_programa = programa.parent_path();
    ajustes.ejecutable = programa.filename().string();
  }
  return ajustes;
}

}  // namespace talvex::app
