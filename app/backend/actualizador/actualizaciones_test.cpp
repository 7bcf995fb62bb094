/*
 * Runs the update attempt and its loop against a scripted updater, so no network is involved, and
 * checks what they leave behind: the line on the standard error, the event, the held update and
 * the calls that reached the updater. The fixture builds an application around that updater,
 * registers a Pendiente it can also reach itself, and gathers events through a subscription. A
 * test scripts the answers, runs an attempt through linea_de_intento and then asks the
 * application's commands what is held. One AvisosActualizaciones serves the attempts made that
 * way, so their order within a test matters.
 */
#include "app/backend/actualizador/actualizaciones.h"

#include <atomic>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/backend/actualizador/pendiente.h"
#include "pruebas/aplicacion.h"

namespace talvex::app {
namespace {

// An updater that answers as the test scripts it and counts what it was asked.
class ActualizadorGuionado final : public Actualizador {
 public:
  Resultado<std::optional<Lanzamiento>> comprobar() override {
    // Counted before the hook runs: the hook gets 1 for the first check, and the scripted answer
    // is read after it returns.
    const int n = ++comprobaciones;
    if (al_comprobar) al_comprobar(n);
    return comprobacion;
  }
  Resultado<std::string> descargar(const Lanzamiento& lanzamiento) override {
    ++descargas;
    // Kept so that a test can tell that the release found by the check is the one handed on to the
    // download.
    descargado = lanzamiento.url;
    return descarga;
  }
  Resultado<void> instalar(const Lanzamiento& lanzamiento, std::string_view paquete) override {
    ++instalaciones;
    // Recorded before the scripted answer goes back, so a failing install leaves its trace too.
    // Version and bytes share one string: "9.9.9 bytes del paquete" shows both in one comparison.
    instalado = lanzamiento.version + " " + std::string(paquete);
    return instalacion;
  }

  // Without a script the check succeeds and finds no release, as for a program that is up to date.
  Resultado<std::optional<Lanzamiento>> comprobacion = std::optional<Lanzamiento>{};
  Resultado<std::string> descarga = std::string("bytes del paquete");
  Resultado<void> instalacion;
  std::function<void(int)> al_comprobar;  // with the number of this check
  // Atomic because update threads count here while the test's own thread reads it; in the loop
  // test no release is found, so the plain counters below stay untouched.
  std::atomic<int> comprobaciones{0};
  int descargas = 0;
  int instalaciones = 0;
  std::string descargado;
  std::string instalado;
};

// The scripted updater neither fetches the address nor verifies the signature.
const Lanzamiento kNueva{"9.9.9", "https://127.0.0.1/paquete.tar", "firma"};

class Actualizaciones : public ::testing::Test {
 protected:
  // Building app_ calls plugins(), which also sets actualizador_. The subscription waits for the
  // body, when mutex_ and eventos_ exist.
  Actualizaciones() : app_(construir_configuracion(), plugins()) {
    app_.estados().registrar(pendiente_);
    oyente_ = app_.eventos().suscribir([this](const Evento& e) {
      std::lock_guard cerrojo(mutex_);
      eventos_.push_back(e.nombre + " " + texto_json(e.carga));
    });
  }
  // The listener writes to mutex_ and eventos_, which are declared after app_ and so destroyed
  // before it; it has to be gone by then.
  ~Actualizaciones() override { app_.eventos().desuscribir(oyente_); }

  Plugins plugins() {
    auto actualizador = std::make_unique<ActualizadorGuionado>();
    // Taken before ownership moves into the Plugins; the tests go on scripting and reading the
    // updater through it.
    actualizador_ = actualizador.get();
    Plugins p;
    p.actualizador = std::move(actualizador);
    return p;
  }
  // Answers a copy made under the lock, so the caller can compare it while events may still
  // arrive.
  std::vector<std::string> eventos() {
    std::lock_guard cerrojo(mutex_);
    return eventos_;
  }
  // Throws while the guard is held, so the guard is released by unwinding; from then on locking
  // this state fails and callers answer "estado bloqueado".
  void envenenar() {
    try {
      auto guardia = pendiente_->actualizacion.bloquear();
      throw std::runtime_error("a medias");
    } catch (const std::runtime_error&) {
    }
  }
  // The line an attempt leaves on the standard error, empty when none.
  std::string linea_de_intento() {
    ::testing::internal::CaptureStderr();
    // Goes through intentar_actualizacion rather than descargar_actualizacion, so the wording of
    // the line and the muting of repeats are exercised as well.
    intentar_actualizacion(app_, avisos_);
    return ::testing::internal::GetCapturedStderr();
  }

  // Must stay declared before app_: plugins() assigns it while app_ is being built, and an
  // initializer that ran later would set it back to nullptr.
  ActualizadorGuionado* actualizador_ = nullptr;
  AvisosActualizaciones avisos_;
  std::shared_ptr<Pendiente> pendiente_ = std::make_shared<Pendiente>();
  Aplicacion app_;
  std::mutex mutex_;
  std::vector<std::string> eventos_;
  std::uint64_t oyente_ = 0;
};

TEST_F(Actualizaciones, SinVersionNuevaNadaCambiaNiSeEscribe) {
  EXPECT_EQ(linea_de_intento(), "");
  EXPECT_EQ(actualizador_->comprobaciones, 1);
  EXPECT_EQ(actualizador_->descargas, 0);
  EXPECT_TRUE(eventos().empty());
  EXPECT_EQ(texto_respuesta(llamar(app_, "estado_actualizacion")), "null");
}

TEST_F(Actualizaciones, UnaDescargaSeGuardaSeAnunciaUnaVezYLuegoNoSePreguntaMas) {
  actualizador_->comprobacion = std::optional(kNueva);
  EXPECT_EQ(linea_de_intento(), "");
  EXPECT_EQ(actualizador_->descargado, kNueva.url);
  EXPECT_EQ(eventos(), std::vector<std::string>{R"(actualizacion-lista {"version":"9.9.9"})"});
  EXPECT_EQ(texto_respuesta(llamar(app_, "estado_actualizacion")), R"("9.9.9")");

  // The second attempt finds Pendiente filled and returns before the check, so both counters stay
  // at 1 and no second event is emitted.
  EXPECT_EQ(linea_de_intento(), "");
  EXPECT_EQ(actualizador_->comprobaciones, 1);
  EXPECT_EQ(actualizador_->descargas, 1);
  EXPECT_EQ(eventos().size(), 1u);
}

TEST_F(Actualizaciones, UnFalloEsUnaLineaYNoGuardaNada) {
  struct Caso {
    const char* nombre;
    bool falla_comprobar;
  };
  for (const Caso caso : {Caso{"comprobar", true}, Caso{"descargar", false}}) {
    SCOPED_TRACE(caso.nombre);
    if (caso.falla_comprobar) {
      actualizador_->comprobacion = Fallo{"invalid update manifest: no version"};
    } else {
      // The case before left a failure in the check; it must succeed again for the attempt to
      // reach the download.
      actualizador_->comprobacion = std::optional(kNueva);
      actualizador_->descarga = Fallo{"Download request failed with status: 404"};
    }
    EXPECT_EQ(linea_de_intento(), std::string("actualizaciones: ") +
                                      (caso.falla_comprobar ? "invalid update manifest: no version"
                                                            : "Download request failed with status: 404") +
                                      "\n");
    EXPECT_TRUE(eventos().empty());
    EXPECT_EQ(texto_respuesta(llamar(app_, "estado_actualizacion")), "null");
  }
}

// Without network the line is the program's own sentence, not the transfer library's text, and a program
// left offline does not repeat it every six hours.
TEST_F(Actualizaciones, SinConexionUnaFraseUnaSolaVez) {
  const Fallo sin_red{"Could not resolve host: www.talvex.com", TipoFallo::SinConexion};
  const std::string comprobar = std::string(kSinConexionComprobar) + "\n";
  const std::string descargar = std::string(kSinConexionDescargar) + "\n";
  struct Paso {
    const char* nombre;
    Resultado<std::optional<Lanzamiento>> comprobacion;
    Resultado<std::string> descarga;
    std::string linea;
  };
  // The steps share avisos_, so each expected line depends on the steps before it. The second
  // repeats the first sentence and is mute; the third is offline too but has another sentence, so
  // it is written. The 503 is another kind of failure: it is written with its prefix and clears
  // the memory, which is why the fifth step may say the first sentence again.
  const Paso pasos[] = {
      {"sin red al comprobar", sin_red, std::string(), comprobar},
      {"otra vez sin red", sin_red, std::string(), ""},
      {"sin red al descargar", std::optional(kNueva), sin_red, descargar},
      {"el servicio responde con un fallo", Fallo{"Download request failed with status: 503"}, std::string(),
       "actualizaciones: Download request failed with status: 503\n"},
      {"sin red de nuevo", sin_red, std::string(), comprobar},
      {"al dia", std::optional<Lanzamiento>{}, std::string(), ""},
      {"sin red al descargar tras estar al dia", std::optional(kNueva), sin_red, descargar},
  };
  for (const auto& paso : pasos) {
    SCOPED_TRACE(paso.nombre);
    actualizador_->comprobacion = paso.comprobacion;
    actualizador_->descarga = paso.descarga;
    EXPECT_EQ(linea_de_intento(), paso.linea);
  }
  EXPECT_TRUE(eventos().empty());
  EXPECT_EQ(texto_respuesta(llamar(app_, "estado_actualizacion")), "null");
}

TEST_F(Actualizaciones, PendienteEnvenenadoNoPreguntaNada) {
  envenenar();
  EXPECT_EQ(linea_de_intento(), "actualizaciones: estado bloqueado\n");
  // The lock is tried before the updater is asked, so the attempt ends without a check.
  EXPECT_EQ(actualizador_->comprobaciones, 0);
  EXPECT_EQ(texto_respuesta(llamar(app_, "instalar_actualizacion")), "error: estado bloqueado");
}

TEST_F(Actualizaciones, InstalarSinNadaDescargadoNiTrasUnFallo) {
  EXPECT_EQ(texto_respuesta(llamar(app_, "instalar_actualizacion")),
            "error: no hay ninguna actualizacion descargada");
  EXPECT_EQ(actualizador_->instalaciones, 0);

  actualizador_->comprobacion = std::optional(kNueva);
  // Scripted to fail at the install alone: the check and the download still succeed, so an update
  // is held when the command runs.
  actualizador_->instalacion = Fallo{"the update signature does not match its content"};
  ASSERT_EQ(linea_de_intento(), "");
  EXPECT_EQ(texto_respuesta(llamar(app_, "instalar_actualizacion")),
            "error: the update signature does not match its content");
  EXPECT_EQ(actualizador_->instalado, "9.9.9 bytes del paquete");
  // The failed update is gone, not put back.
  EXPECT_EQ(texto_respuesta(llamar(app_, "estado_actualizacion")), "null");
  EXPECT_EQ(texto_respuesta(llamar(app_, "instalar_actualizacion")),
            "error: no hay ninguna actualizacion descargada");
  // Still 1: the second command found nothing held and did not reach the updater.
  EXPECT_EQ(actualizador_->instalaciones, 1);
}

TEST_F(Actualizaciones, UnaInstalacionCorrectaReiniciaElPrograma) {
  actualizador_->comprobacion = std::optional(kNueva);
  ASSERT_EQ(linea_de_intento(), "");
  // This application was built without a way to restart: the install went through, the restart cannot.
  EXPECT_EQ(texto_respuesta(llamar(app_, "instalar_actualizacion")),
            "error: no se puede reiniciar el programa");
  // Tells the two failures apart: the updater was called, so the error above comes from the
  // restart.
  EXPECT_EQ(actualizador_->instalaciones, 1);
  EXPECT_EQ(texto_respuesta(llamar(app_, "estado_actualizacion")), "null");
}

TEST_F(Actualizaciones, ElBucleRepiteTrasLaPausaYCerrarLoTerminaEnLaEspera) {
  std::promise<void> tres;
  // Set before the thread starts. The promise may be fulfilled just once, and the atomic counter
  // hands out the number 3 a single time even with two loops running.
  actualizador_->al_comprobar = [&](int n) {
    if (n == 3) tres.set_value();
  };
  ASSERT_TRUE(app_.lanzar_hilo([this] { bucle_actualizaciones(app_, std::chrono::milliseconds(1)); }).ok());
  tres.get_future().wait();
  // Now with the real six hours: closing must not wait for them.
  ASSERT_TRUE(iniciar_actualizaciones(app_).ok());
  app_.cerrar();
  // A lower bound, because the short loop may check again before the closing and the second thread
  // can add a check of its own.
  EXPECT_GE(actualizador_->comprobaciones, 3);
}

}  // namespace
}  // namespace talvex::app
