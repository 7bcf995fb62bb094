#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/resultado.h"

namespace talvex::app {

// Only one instance of the program runs: a second start hands its arguments to the first one.
class InstanciaUnica {
 public:
  // Called in the running instance with a second start's arguments and working folder.
  using Atender = std::function<void(std::vector<std::string> argumentos, std::filesystem::path carpeta)>;

  virtual ~InstanciaUnica() = default;

  // True when this process is the instance that runs (later starts reach `atender`); false when its
  // arguments went to the instance already running and this process should end.
  virtual Resultado<bool> reclamar(std::span<const std::string> argumentos, Atender atender) = 0;
};

// Without a hand-over every start runs on its own.
class InstanciaSinExclusion final : public InstanciaUnica {
 public:
  Resultado<bool> reclamar(std::span<const std::string>, Atender) override { return true; }
};

// The one file type a file dialog offers: its name and its extensions, without the dot. With no
// extensions the dialog offers every file.
struct FiltroDialogo {
  std::string nombre;
  std::vector<std::string> extensiones;
};

// The file the user chose, nothing when the user cancelled, or why the dialog could not be shown or its
// answer is no path of the file system.
using EleccionArchivo = Resultado<std::optional<std::filesystem::path>>;

// The native dialogs that commands open, and the boxes behind the pages' alert and confirm. Each blocks
// its caller until the user answers.
class Dialogos {
 public:
  virtual ~Dialogos() = default;
  virtual EleccionArchivo elegir_guardar(const FiltroDialogo& filtro, std::string_view nombre_sugerido) = 0;
  virtual EleccionArchivo elegir_abrir(const FiltroDialogo& filtro) = 0;
  virtual std::optional<std::filesystem::path> elegir_carpeta(std::string_view titulo) = 0;
  // A message box with those buttons: the index of the one pressed, or nothing when it was closed.
  virtual std::optional<std::size_t> elegir_boton(std::string_view texto, std::string_view titulo,
                                                  std::string_view tipo,
                                                  std::span<const std::string> botones) = 0;
  virtual void avisar(std::string_view texto) = 0;
  virtual bool confirmar(std::string_view texto) = 0;
};

// Where nobody answers a message box or a folder choice (headless runs, tests, the developers' tool): each
// counts as closed.
class DialogosSinCajas : public Dialogos {
 public:
  std::optional<std::filesystem::path> elegir_carpeta(std::string_view) override { return std::nullopt; }
  std::optional<std::size_t> elegir_boton(std::string_view, std::string_view, std::string_view,
                                          std::span<const std::string>) override {
    return std::nullopt;
  }
  void avisar(std::string_view) override {}
  bool confirmar(std::string_view) override { return false; }
};

// With no screen nobody can answer a dialog: every choice counts as cancelled.
class DialogosSinPantalla final : public DialogosSinCajas {
 public:
  EleccionArchivo elegir_guardar(const FiltroDialogo&, std::string_view) override {
    return std::optional<std::filesystem::path>{};
  }
  EleccionArchivo elegir_abrir(const FiltroDialogo&) override { return std::optional<std::filesystem::path>{}; }
};

// A newer release that the updater's check found. The program reads only the version; the rest goes back
// to the updater untouched.
struct Lanzamiento {
  std::string version;
  std::string url;    // of the package
  std::string firma;  // base64 of the package's minisign signature file
};

// A downloaded update waiting to be installed: the release and its package, already verified.
struct Actualizacion {
  Lanzamiento lanzamiento;
  std::string paquete;
};

// Looks for a newer signed release, downloads it and installs it. Its failures are its own texts.
class Actualizador {
 public:
  virtual ~Actualizador() = default;
  // The newer release, or nothing when the program is up to date.
  virtual Resultado<std::optional<Lanzamiento>> comprobar() = 0;
  // The whole package, verified against the configured key.
  virtual Resultado<std::string> descargar(const Lanzamiento& lanzamiento) = 0;
  // Verifies the package again and puts the new version in the program's place; the program must then
  // be restarted.
  virtual Resultado<void> instalar(const Lanzamiento& lanzamiento, std::string_view paquete) = 0;
  // The program is closing: a check or a download under way ends at once, and so does any later one.
  virtual void abandonar() {}
};

// A build without an update endpoint is always up to date.
class SinActualizaciones final : public Actualizador {
 public:
  Resultado<std::optional<Lanzamiento>> comprobar() override { return std::optional<Lanzamiento>{}; }
  Resultado<std::string> descargar(const Lanzamiento&) override {
    return Fallo{"no hay ninguna actualizacion descargada"};
  }
  Resultado<void> instalar(const Lanzamiento&, std::string_view) override {
    return Fallo{"no hay ninguna actualizacion descargada"};
  }
};

// Links of the program's URL scheme: those it was started with, and those that arrive later (the
// "deep-link://new-url" event of a running instance, whose payload is a JSON array of the links).
class EnlacesProfundos {
 public:
  using Oyente = std::function<void(std::string_view carga)>;

  explicit EnlacesProfundos(std::vector<std::string> iniciales = {});

  // The arguments of a start that are links of `esquema` (case-insensitive scheme, as URLs have).
  static std::vector<std::string> de_argumentos(std::span<const std::string> argumentos,
                                                std::string_view esquema);

  const std::vector<std::string>& iniciales() const { return iniciales_; }
  void escuchar(Oyente oyente);
  // Raises new links to every listener, in order, as one payload.
  void recibir(const std::vector<std::string>& enlaces);

 private:
  std::vector<std::string> iniciales_;
  std::mutex mutex_;
  std::vector<Oyente> oyentes_;
};

}  // namespace talvex::app
