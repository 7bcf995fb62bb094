#pragma once

// A stand-in for the maker's web service, on 127.0.0.1 only: every route answers as scripted, and every
// request is kept in a log. Without a script a route answers its default: a user, notifications, two
// sets, the avatar, and the sign-in pair (the authorisation page and the token exchange, which checks
// the proof key against the challenge it kept).

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace talvex::app::web {

struct Guion {
  Guion() = default;
  Guion(int estado_, std::string cuerpo_, std::string tipo_ = "application/json")
      : estado(estado_), cuerpo(std::move(cuerpo_)), tipo(std::move(tipo_)) {}

  int estado = 200;
  std::string cuerpo;
  std::string tipo = "application/json";
  std::vector<std::pair<std::string, std::string>> cabeceras;
  std::chrono::milliseconds demora{0};
  bool sin_respuesta = false;  // the connection is held open until the service stops
};

struct PeticionRecibida {
  std::string metodo;
  std::string ruta;     // the API route ("/desktop/me") or the path ("/avatares/7.png")
  std::string destino;  // the request target as sent
  std::multimap<std::string, std::string> cabeceras;
  std::string cuerpo;
  nlohmann::ordered_json como_json() const;  // {metodo, ruta, cabeceras, cuerpo}
  bool tiene_cabecera(const std::string& nombre) const;
  std::string cabecera(const std::string& nombre) const;
};

class ServicioWebFalso {
 public:
  static constexpr std::int64_t kIdUsuario = 7;

  // https with a self-signed certificate made now.
  explicit ServicioWebFalso(bool https = false);
  ServicioWebFalso(const ServicioWebFalso&) = delete;
  ServicioWebFalso& operator=(const ServicioWebFalso&) = delete;
  ~ServicioWebFalso();

  // "http://127.0.0.1:PORT" or "https://127.0.0.1:PORT".
  const std::string& base() const { return base_; }
  void guion(const std::string& ruta, Guion guion);
  std::vector<PeticionRecibida> peticiones() const;
  std::size_t cuantas(const std::string& ruta) const;
  // Called for every request as it arrives, on the server's thread.
  void al_recibir(std::function<void(const PeticionRecibida&)> oyente);
  // The user of "/desktop/me" and of the sign-in, and the token the sign-in hands out.
  nlohmann::ordered_json usuario() const;
  const std::string& token() const { return token_; }
  // A reply envelope {"ok":true,"data":...}.
  static std::string sobre(const nlohmann::ordered_json& data);

  void detener();

 private:
  void atender(const httplib::Request& peticion, httplib::Response& respuesta);
  Guion por_defecto(const PeticionRecibida& peticion);
  Guion autorizar(const httplib::Request& peticion);
  Guion canjear(const PeticionRecibida& peticion);

  std::unique_ptr<httplib::Server> servidor_;
  std::string base_;
  std::string token_;
  std::thread hilo_;
  mutable std::mutex mutex_;
  std::condition_variable parado_;
  bool parando_ = false;
  std::map<std::string, Guion> guiones_;
  std::vector<PeticionRecibida> peticiones_;
  std::function<void(const PeticionRecibida&)> oyente_;
  std::map<std::string, std::string> desafios_;  // code -> challenge of the sign-ins under way
};

// Keeps the tests on this machine: no proxies, loopback named in NO_PROXY.
void aislar_red();

}  // namespace talvex::app::web
