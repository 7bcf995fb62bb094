#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <thread>

#include "app/backend/aplicacion/plugins.h"

namespace talvex::app {

// The largest hand-over a running instance reads: the working folder and the arguments.
inline constexpr std::size_t kMaximoMensajeInstancia = 1024 * 1024;

// The instance that runs holds the lock of "instancia.lock" in its own folder (mode 0700) and listens on
// "instancia.sock" beside it; a later start finds the lock taken, sends its working folder and arguments
// over the socket and ends. Only peers of this user are heard.
class InstanciaUnicaSocket final : public InstanciaUnica {
 public:
  explicit InstanciaUnicaSocket(std::filesystem::path carpeta);
  InstanciaUnicaSocket(const InstanciaUnicaSocket&) = delete;
  InstanciaUnicaSocket& operator=(const InstanciaUnicaSocket&) = delete;
  // Stops listening and lets the next start take over.
  ~InstanciaUnicaSocket() override;

  Resultado<bool> reclamar(std::span<const std::string> argumentos, Atender atender) override;

  const std::filesystem::path& enchufe() const { return enchufe_; }

 private:
  Resultado<void> escuchar(Atender atender);
  void atender_conexiones(Atender atender);
  // Nothing when nobody listens yet (or any more); the instance's refusal otherwise.
  std::optional<Resultado<void>> entregar(const std::string& mensaje);

  std::filesystem::path carpeta_;
  std::filesystem::path enchufe_;
  int cerrojo_ = -1;
  int oyente_ = -1;
  int parada_ = -1;
  std::thread hilo_;
};

// $XDG_RUNTIME_DIR/<identifier>; nothing when XDG_RUNTIME_DIR is unset, empty or relative.
std::optional<std::filesystem::path> carpeta_instancia(std::string_view identificador);

}  // namespace talvex::app
