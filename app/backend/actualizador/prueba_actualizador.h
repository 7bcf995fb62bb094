#pragma once

// Test support for the updater: programs run without a shell, minisign keys and signatures, an
// authority and a server certificate made by openssl, a ustar writer and a loopback https service that
// counts the requests of each path.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/backend/web/codificacion.h"
#include "pruebas/carpeta_temporal.h"

extern char** environ;

namespace talvex::app::prueba_actualizador {

namespace fs = std::filesystem;

inline std::string leer(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

struct Ejecucion {
  int codigo = -1;
  std::string salida;
  std::string error;
};

// Runs a program found on PATH with those arguments, its outputs in files of `carpeta`.
inline Ejecucion ejecutar(const std::vector<std::string>& argumentos, const fs::path& carpeta) {
  const fs::path salida = carpeta / "salida.txt";
  const fs::path error = carpeta / "error.txt";
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_addopen(&acciones, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&acciones, 1, salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&acciones, 2, error.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv;
  for (const auto& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int r = posix_spawnp(&pid, argv[0], &acciones, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acciones);
  if (r != 0) throw std::runtime_error("no se pudo ejecutar " + argumentos[0]);
  int estado = 0;
  waitpid(pid, &estado, 0);
  return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, leer(salida), leer(error)};
}

inline void exigir(const Ejecucion& e, const std::string& que) {
  if (e.codigo != 0) throw std::runtime_error(que + " fallo: " + e.error);
}

// A minisign key pair without a password, made by minisign itself.
class ClavesMinisign {
 public:
  ClavesMinisign() {
    exigir(ejecutar({"minisign", "-G", "-W", "-p", (dir_.ruta() / "clave.pub").string(), "-s",
                     (dir_.ruta() / "clave.key").string()},
                    dir_.ruta()),
           "minisign -G");
  }
  // The key as the `pubkey` setting holds it: base64 of the public-key file.
  std::string pubkey() const { return web::base64(leer(dir_.ruta() / "clave.pub")); }
  // The base64 of the signature file of `datos`; legacy signs the bytes ("Ed"), else their digest ("ED").
  std::string firmar(std::string_view datos, bool legado = false) const {
    const fs::path archivo = dir_.escribir("datos", datos);
    std::vector<std::string> orden = {"minisign", "-S",
                                      "-s",       (dir_.ruta() / "clave.key").string(),
                                      "-m",       archivo.string(),
                                      "-t",       "talvex-tracker 9.9.9"};
    if (legado) orden.push_back("-l");
    exigir(ejecutar(orden, dir_.ruta()), "minisign -S");
    return web::base64(leer(archivo.string() + ".minisig"));
  }

 private:
  CarpetaTemporal dir_;
};

// An authority and a certificate for 127.0.0.1 that it signed.
class Certificados {
 public:
  Certificados() {
    const auto r = [&](const char* nombre) { return (dir_.ruta() / nombre).string(); };
    dir_.escribir("ext.cnf", "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n");
    exigir(ejecutar({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                     "-nodes", "-keyout", r("ca.key"), "-out", r("ca.pem"), "-days", "2", "-subj",
                     "/CN=Talvex Prueba CA"},
                    dir_.ruta()),
           "openssl req (CA)");
    exigir(ejecutar({"openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                     "-keyout", r("servidor.key"), "-out", r("servidor.csr"), "-subj", "/CN=127.0.0.1"},
                    dir_.ruta()),
           "openssl req (servidor)");
    exigir(ejecutar({"openssl", "x509", "-req", "-in", r("servidor.csr"), "-CA", r("ca.pem"), "-CAkey",
                     r("ca.key"), "-CAcreateserial", "-out", r("servidor.pem"), "-days", "2", "-extfile",
                     r("ext.cnf")},
                    dir_.ruta()),
           "openssl x509");
  }
  fs::path ca() const { return dir_.ruta() / "ca.pem"; }
  fs::path certificado() const { return dir_.ruta() / "servidor.pem"; }
  fs::path clave() const { return dir_.ruta() / "servidor.key"; }

 private:
  CarpetaTemporal dir_;
};

// The update service on 127.0.0.1: each path answers what the test set, and counts its requests.
class ServicioActualizaciones {
 public:
  struct Respuesta {
    int estado = 200;
    std::string cuerpo;
    std::uint64_t ceros = 0;  // when not 0, the body is that many zero bytes, streamed
  };

  explicit ServicioActualizaciones(const Certificados& certificados)
      : servidor_(certificados.certificado().c_str(), certificados.clave().c_str()) {
    servidor_.Get(R"(/.*)", [this](const httplib::Request& peticion, httplib::Response& respuesta) {
      std::lock_guard cerrojo(mutex_);
      ++cuentas_[peticion.path];
      const auto it = rutas_.find(peticion.path);
      if (it == rutas_.end()) {
        respuesta.status = 404;
        return;
      }
      respuesta.status = it->second.estado;
      if (it->second.ceros == 0) {
        respuesta.set_content(it->second.cuerpo, "application/octet-stream");
        return;
      }
      respuesta.set_content_provider(it->second.ceros, "application/octet-stream",
                                     [](std::size_t, std::size_t largo, httplib::DataSink& sumidero) {
                                       static const std::string kBloque(64 * 1024, '\0');
                                       return sumidero.write(kBloque.data(), std::min(largo, kBloque.size()));
                                     });
    });
    puerto_ = servidor_.bind_to_any_port("127.0.0.1");
    if (puerto_ <= 0) throw std::runtime_error("no se pudo abrir el servicio");
    // Bound already: connections wait in the backlog until the loop accepts them.
    hilo_ = std::thread([this] { servidor_.listen_after_bind(); });
    // A stop before the loop runs would be lost, and the join would wait for ever.
    while (!servidor_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ServicioActualizaciones() {
    servidor_.stop();
    hilo_.join();
  }

  std::string url(const std::string& ruta) const {
    return "https://127.0.0.1:" + std::to_string(puerto_) + ruta;
  }
  void responder(const std::string& ruta, Respuesta respuesta) {
    std::lock_guard cerrojo(mutex_);
    rutas_[ruta] = std::move(respuesta);
  }
  int peticiones(const std::string& ruta) {
    std::lock_guard cerrojo(mutex_);
    return cuentas_[ruta];
  }
  // A manifest of `version` whose package is at `ruta` with that signature.
  void publicar(const std::string& version, const std::string& ruta, const std::string& firma) {
    nlohmann::json manifiesto = {{"version", version},
                                 {"paquetes", {{"linux-x86_64", {{"url", url(ruta)}, {"firma", firma}}}}}};
    responder("/latest.json", {200, manifiesto.dump()});
  }

 private:
  httplib::SSLServer servidor_;
  int puerto_ = 0;
  std::thread hilo_;
  std::mutex mutex_;
  std::map<std::string, Respuesta> rutas_;
  std::map<std::string, int> cuentas_;
};

// One member of a ustar archive.
struct Miembro {
  std::string nombre;
  char tipo = '0';  // '0' file, '5' folder, '2' symbolic link, '1' hard link...
  std::string contenido;
  std::string enlace;
  unsigned modo = 0644;
};

inline Miembro archivo(std::string nombre, std::string contenido, unsigned modo = 0644) {
  return Miembro{std::move(nombre), '0', std::move(contenido), "", modo};
}
inline Miembro carpeta(std::string nombre) { return Miembro{std::move(nombre), '5', "", "", 0755}; }
inline Miembro enlace(std::string nombre, std::string objetivo, char tipo = '2') {
  return Miembro{std::move(nombre), tipo, "", std::move(objetivo), 0777};
}

inline std::string tar(const std::vector<Miembro>& miembros) {
  std::string archivo;
  for (const auto& m : miembros) {
    std::string cabecera(512, '\0');
    const auto poner = [&](std::size_t inicio, std::size_t ancho, const std::string& texto) {
      cabecera.replace(inicio, std::min(ancho, texto.size()), texto.substr(0, ancho));
    };
    const auto octal = [](std::uint64_t valor, int ancho) {
      char texto[32];
      std::snprintf(texto, sizeof texto, "%0*llo", ancho - 1, static_cast<unsigned long long>(valor));
      return std::string(texto);
    };
    if (m.nombre.size() > 100) throw std::invalid_argument("nombre demasiado largo para la prueba");
    poner(0, 100, m.nombre);
    poner(100, 8, octal(m.modo, 8));
    poner(108, 8, octal(0, 8));
    poner(116, 8, octal(0, 8));
    poner(124, 12, octal(m.tipo == '0' ? m.contenido.size() : 0, 12));
    poner(136, 12, octal(0, 12));
    cabecera[156] = m.tipo;
    poner(157, 100, m.enlace);
    poner(257, 6, std::string("ustar\0", 6));
    poner(263, 2, "00");
    poner(148, 8, "        ");
    unsigned suma = 0;
    for (unsigned char c : cabecera) suma += c;
    poner(148, 8, octal(suma, 7) + '\0');
    archivo += cabecera;
    if (m.tipo == '0') {
      archivo += m.contenido;
      archivo.append((512 - m.contenido.size() % 512) % 512, '\0');
    }
  }
  archivo.append(1024, '\0');
  return archivo;
}

}  // namespace talvex::app::prueba_actualizador
