// The whole road of an update against a loopback https service: talvex-dev actualizar as the program's
// attempt, and ActualizadorHttps in the test for what one process must show.
#include "app/backend/actualizador/actualizador_https.h"

#include <sys/types.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/backend/actualizador/actualizaciones.h"
#include "app/backend/actualizador/desempaquetar_tar.h"
#include "app/backend/actualizador/pendiente.h"
#include "app/backend/actualizador/prueba_actualizador.h"
#include "pruebas/aplicacion.h"

namespace talvex::app {
namespace {

using namespace prueba_actualizador;

// A script that prints its version, so the output of a restarted program shows which one ran.
const std::string kPrograma = "#!/bin/sh\necho 9.9.9\n";

// Keys and certificates are made once and shared by the suite; the service and the temporary
// folder belong to one test, so request counts do not carry over to the next.
class ActualizacionHttps : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    claves_ = new ClavesMinisign();
    // A second signer, whose signatures the configured key must refuse.
    otras_ = new ClavesMinisign();
    certificados_ = new Certificados();
  }
  static void TearDownTestSuite() {
    delete claves_;
    delete otras_;
    delete certificados_;
  }

  ActualizacionHttps() : servicio_(*certificados_) {}

  // talvex-dev actualizar against the service, with the test's key unless one is given.
  Ejecucion actualizar(std::vector<std::string> extra = {}, std::string endpoint = "") {
    std::vector<std::string> orden = {
        TALVEX_DEV,   "actualizar",
        "--endpoint", endpoint.empty() ? servicio_.url("/latest.json") : endpoint,
        "--clave",    claves_->pubkey(),
        "--ca",       certificados_->ca().string()};
    // Added after the fixed options, so a test can pass more of them, such as --version-actual or
    // --instalar.
    orden.insert(orden.end(), extra.begin(), extra.end());
    return ejecutar(orden, tmp_.ruta());
  }

  // The program folder and file name stay empty, which sends downloads to the system's temporary
  // folder; tests that install, or that count what lies beside the folder, set both.
  AjustesActualizador ajustes() const {
    AjustesActualizador a;
    a.endpoint = servicio_.url("/latest.json");
    a.pubkey = claves_->pubkey();
    a.version_actual = "1.1.2";
    a.archivo_ca = certificados_->ca().string();
    return a;
  }

  // Built anew at each call, and must give the same bytes each time: the tests sign the result of
  // one call and serve the result of another. It holds the file talvex-tracker, without which an
  // install is refused.
  static std::string paquete() {
    return tar(
        {archivo("talvex-tracker", kPrograma, 0755), carpeta("lib"), archivo("lib/datos.txt", "nuevos")});
  }

  static inline ClavesMinisign* claves_ = nullptr;
  static inline ClavesMinisign* otras_ = nullptr;
  static inline Certificados* certificados_ = nullptr;
  ServicioActualizaciones servicio_;
  CarpetaTemporal tmp_;
};

TEST_F(ActualizacionHttps, MismaVersionNiLineaNiEvento) {
  servicio_.publicar("1.1.2", "/paquete.tar", claves_->firmar(paquete()));
  servicio_.responder("/paquete.tar", {200, paquete()});
  // The release published is 1.1.2: equal to the running version in the first case, older than it
  // in the second.
  for (const std::vector<std::string>& extra :
       {std::vector<std::string>{}, std::vector<std::string>{"--version-actual", "2.0.0"}}) {
    SCOPED_TRACE(extra.empty() ? "1.1.2" : "2.0.0");
    const auto e = actualizar(extra);
    EXPECT_EQ(e.codigo, 0);
    EXPECT_EQ(e.error, "");
    EXPECT_EQ(e.salida, "null\n");
  }
  EXPECT_EQ(servicio_.peticiones("/latest.json"), 2);
  // The decision rests on the manifest alone, so the package is not requested although it is there
  // to be served.
  EXPECT_EQ(servicio_.peticiones("/paquete.tar"), 0);
}

TEST_F(ActualizacionHttps, VersionNuevaUnEventoYQuedaGuardada) {
  // minisign has two signature forms: "Ed" signs the content itself, "ED" signs a hash of it. Both
  // have to verify with the same key.
  for (const bool legado : {false, true}) {
    SCOPED_TRACE(legado ? "Ed" : "ED");
    servicio_.publicar("9.9.9", "/paquete.tar", claves_->firmar(paquete(), legado));
    servicio_.responder("/paquete.tar", {200, paquete()});
    const auto e = actualizar();
    EXPECT_EQ(e.codigo, 0);
    EXPECT_EQ(e.error, "evento actualizacion-lista {\"version\":\"9.9.9\"}\n");
    EXPECT_EQ(e.salida, "\"9.9.9\"\n");
  }
  // Each run is a new process that holds nothing from the one before, so both download.
  EXPECT_EQ(servicio_.peticiones("/paquete.tar"), 2);
}

TEST_F(ActualizacionHttps, ConUnaActualizacionGuardadaNoSeHaceNingunaPeticion) {
  servicio_.publicar("9.9.9", "/paquete.tar", claves_->firmar(paquete()));
  servicio_.responder("/paquete.tar", {200, paquete()});
  Plugins plugins;
  // Runs inside the test's process because the held update lives in the application's memory: the
  // second attempt has to meet the same Pendiente.
  plugins.actualizador = std::make_unique<ActualizadorHttps>(ajustes());
  Aplicacion app(construir_configuracion(), std::move(plugins));
  app.estados().registrar(std::make_shared<Pendiente>());
  ASSERT_TRUE(descargar_actualizacion(app).ok());
  ASSERT_TRUE(descargar_actualizacion(app).ok());
  // Still one request of each kind: the second attempt returned on seeing the held update, before
  // the manifest was asked for.
  EXPECT_EQ(servicio_.peticiones("/latest.json"), 1);
  EXPECT_EQ(servicio_.peticiones("/paquete.tar"), 1);
  EXPECT_EQ(texto_respuesta(llamar(app, "estado_actualizacion")), R"("9.9.9")");
}

TEST_F(ActualizacionHttps, PaqueteNoEncontrado) {
  // The manifest and signature are in order, but nothing is served at this path, so the attempt
  // fails at the download with the status from obtener.
  servicio_.publicar("9.9.9", "/no-esta.tar", claves_->firmar(paquete()));
  const auto e = actualizar();
  EXPECT_EQ(e.codigo, 1);
  EXPECT_EQ(e.error, "actualizaciones: Download request failed with status: 404\n");
  EXPECT_EQ(e.salida, "null\n");
}

TEST_F(ActualizacionHttps, UnaFirmaQueNoVerificaEsUnaLineaYNadaGuardado) {
  std::string cambiado = paquete();
  // Flips one bit and keeps the size. In a ustar archive the first header takes bytes 0 to 511 and
  // this program's 21 bytes follow up to 532, so byte 600 lies in the padding: the unpacked files
  // would be the same, yet the signature covers it.
  cambiado[600] ^= 0x20;
  // The other key's id written into a signature of this key.
  const std::string firma = claves_->firmar(paquete());
  // The manifest carries the whole signature file in base64, so a first decoding gives its text
  // lines.
  std::string archivo_firma = *web::decodificar_base64(firma);
  // The first line is a comment; the signature record is the second, from inicio up to fin, and is
  // base64 in its turn.
  const auto inicio = archivo_firma.find('\n') + 1;
  const auto fin = archivo_firma.find('\n', inicio);
  std::string registro = *web::decodificar_base64(archivo_firma.substr(inicio, fin - inicio));
  const auto otra = *leer_clave_minisign(otras_->pubkey());
  // The record starts with two bytes for the algorithm and goes on with the key id, hence the
  // offset of 2. The signature bytes after the id stay those of the configured key.
  std::copy(otra.id.begin(), otra.id.end(), registro.begin() + 2);
  archivo_firma.replace(inicio, fin - inicio, web::base64(registro));
  struct Caso {
    const char* nombre;
    std::string firma;
    std::string cuerpo;
  };
  const Caso casos[] = {
      {"otra clave", otras_->firmar(paquete()), paquete()},
      {"id de clave falso", web::base64(archivo_firma), paquete()},
      {"un byte cambiado", firma, cambiado},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    servicio_.publicar("9.9.9", "/paquete.tar", caso.firma);
    servicio_.responder("/paquete.tar", {200, caso.cuerpo});
    const auto e = actualizar();
    EXPECT_EQ(e.codigo, 1);
    // Just the prefix is compared, as the rest of the text depends on which check refused the
    // package; the count of line feeds below shows that a single line was written.
    EXPECT_EQ(e.error.rfind("actualizaciones: ", 0), 0u) << e.error;
    EXPECT_EQ(std::count(e.error.begin(), e.error.end(), '\n'), 1) << e.error;
    EXPECT_EQ(e.salida, "null\n");
  }
}

// A download that fails leaves nothing beside the program folder, where the package is written while it
// arrives; one past 512 MiB is cut there.
TEST_F(ActualizacionHttps, UnaDescargaQueFallaNoDejaNada) {
  CarpetaTemporal padre;
  const fs::path programa = padre.ruta() / "talvex";
  fs::create_directory(programa);
  AjustesActualizador a = ajustes();
  // With a program folder set, the temporary file is created in padre, where the test can count
  // it.
  a.carpeta_programa = programa;
  a.ejecutable = "talvex-tracker";
  // 600 MiB is past the limit of 512 MiB, so escribir refuses a piece before the body ends.
  servicio_.responder("/grande.tar", {200, "", 600ull * 1024 * 1024});
  servicio_.responder("/paquete.tar", {200, paquete()});
  struct Caso {
    const char* nombre;
    std::string ruta;
    std::string firma;
    std::string error;
  };
  // The signature in the first case covers only "x", which does not matter: the size stops the
  // download before verification. An empty error means that failing is enough and the text is not
  // compared.
  const Caso casos[] = {
      {"600 MiB", "/grande.tar", claves_->firmar("x"), "the update package is larger than 512 MiB"},
      {"no encontrado", "/no-esta.tar", claves_->firmar(paquete()),
       "Download request failed with status: 404"},
      {"firma de otra clave", "/paquete.tar", otras_->firmar(paquete()), ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const auto r = ActualizadorHttps(a).descargar({"9.9.9", servicio_.url(caso.ruta), caso.firma});
    ASSERT_FALSE(r.ok());
    if (!caso.error.empty()) {
      EXPECT_EQ(r.error(), caso.error);
    }
    // The one entry is the program folder itself; a download file left behind would be a second.
    EXPECT_EQ(std::distance(fs::directory_iterator(padre.ruta()), fs::directory_iterator()), 1);
  }
  const auto bueno =
      ActualizadorHttps(a).descargar({"9.9.9", servicio_.url("/paquete.tar"), claves_->firmar(paquete())});
  ASSERT_TRUE(bueno.ok()) << bueno.error();
  EXPECT_EQ(*bueno, paquete());
  // Success removes the file as well: the package now lives only in the result.
  EXPECT_EQ(std::distance(fs::directory_iterator(padre.ruta()), fs::directory_iterator()), 1);
}

// No service listens on port 1 of this machine: the attempt says so in one sentence of its own.
TEST_F(ActualizacionHttps, SinConexionUnaFraseDelPrograma) {
  const auto e = actualizar({}, "https://127.0.0.1:1/latest.json");
  EXPECT_EQ(e.codigo, 1);
  // The sentence stands without the "actualizaciones: " prefix, which is kept for failures of
  // other kinds.
  EXPECT_EQ(e.error, std::string(kSinConexionComprobar) + "\n");
  EXPECT_EQ(e.salida, "null\n");
}

TEST_F(ActualizacionHttps, SoloHttpsYSoloLaAutoridadDada) {
  servicio_.publicar("9.9.9", "/paquete.tar", claves_->firmar(paquete()));
  // Nothing listens on that port, so an attempt to connect would have given the sentence for no
  // network; the error expected below shows that the scheme was refused first.
  const auto http = actualizar({}, "http://127.0.0.1:1/latest.json");
  EXPECT_EQ(http.codigo, 1);
  EXPECT_EQ(http.error, "actualizaciones: the update endpoint is not an https address\n");

  // A service whose certificate another authority signed.
  Certificados otros;
  // actualizar still passes the authority of certificados_, which did not sign this service's
  // certificate.
  ServicioActualizaciones extrano(otros);
  extrano.publicar("9.9.9", "/paquete.tar", claves_->firmar(paquete()));
  const auto e = actualizar({}, extrano.url("/latest.json"));
  EXPECT_EQ(e.codigo, 1);
  EXPECT_EQ(e.error.rfind("actualizaciones: ", 0), 0u);
  // The TLS handshake fails before an HTTP request is sent, so the service counts none.
  EXPECT_EQ(extrano.peticiones("/latest.json"), 0);

  // A package address that is not https is refused before anything is fetched.
  nlohmann::json manifiesto = {
      {"version", "9.9.9"},
      {"paquetes",
       {{"linux-x86_64", {{"url", "http://127.0.0.1:1/p.tar"}, {"firma", claves_->firmar("x")}}}}}};
  // Takes the place of the manifest published at the start of the test, which had an https package
  // address.
  servicio_.responder("/latest.json", {200, manifiesto.dump()});
  const auto paquete_http = actualizar();
  EXPECT_EQ(paquete_http.error,
            "actualizaciones: invalid update manifest: the package address is not https\n");
}

TEST_F(ActualizacionHttps, ManifiestosNoValidos) {
  // Each body fails at a different check. "v2" gets through leer_manifiesto, which only asks for a
  // string, and is refused in comprobar when it is read as a semantic version; the others are
  // refused while the manifest is read.
  const std::pair<const char*, std::string> casos[] = {
      {"no es JSON", "<html>"},
      {"sin version", R"({"paquetes":{}})"},
      {"version no semantica",
       R"({"version":"v2","paquetes":{"linux-x86_64":{"url":"https://a/b","firma":"x"}}})"},
      {"sin la plataforma",
       R"({"version":"9.9.9","paquetes":{"windows-x86_64":{"url":"https://a/b","firma":"x"}}})"},
      {"sin firma", R"({"version":"9.9.9","paquetes":{"linux-x86_64":{"url":"https://a/b"}}})"},
  };
  for (const auto& [nombre, cuerpo] : casos) {
    SCOPED_TRACE(nombre);
    servicio_.responder("/latest.json", {200, cuerpo});
    const auto e = actualizar();
    EXPECT_EQ(e.codigo, 1);
    EXPECT_EQ(e.error.rfind("actualizaciones: invalid update manifest: ", 0), 0u) << e.error;
  }
}

TEST_F(ActualizacionHttps, LaInstalacionCambiaLaCarpetaYReiniciaLaVersionNueva) {
  CarpetaTemporal padre;
  const fs::path programa = padre.ruta() / "talvex";
  fs::create_directory(programa);
  // The old version holds viejo.txt, which the new package lacks: its absence afterwards shows
  // that the folder was replaced and not merged.
  ASSERT_TRUE(desempaquetar_tar(tar({archivo("talvex-tracker", "#!/bin/sh\necho 1.1.2\n", 0755),
                                     archivo("viejo.txt", "de la 1.1.2")}),
                                programa)
                  .ok());
  servicio_.publicar("9.9.9", "/paquete.tar", claves_->firmar(paquete()));
  servicio_.responder("/paquete.tar", {200, paquete()});

  // The expected output has two parts: the held version as JSON, in quotes, and then the plain
  // 9.9.9 that the new script prints once it is started.
  const auto e = actualizar({"--instalar", programa.string()});
  EXPECT_EQ(e.codigo, 0) << e.error;
  // The restarted program is the new one.
  EXPECT_EQ(e.salida, "\"9.9.9\"\n9.9.9\n");
  EXPECT_EQ(leer(programa / "talvex-tracker"), kPrograma);
  EXPECT_EQ(leer(programa / "lib/datos.txt"), "nuevos");
  EXPECT_FALSE(fs::exists(programa / "viejo.txt"));
  // Nothing else is left beside the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(padre.ruta()), fs::directory_iterator()), 1);
}

TEST_F(ActualizacionHttps, UnaInstalacionQueFallaDejaElProgramaComoEstaba) {
  CarpetaTemporal padre;
  const fs::path programa = padre.ruta() / "talvex";
  fs::create_directory(programa);
  std::ofstream(programa / "talvex-tracker") << "viejo";
  AjustesActualizador a = ajustes();
  a.carpeta_programa = programa;
  a.ejecutable = "talvex-tracker";
  ActualizadorHttps actualizador(a);

  // Properly signed like the next one, so verification passes and the refusal has to come from
  // unpacking or from the look for the program file.
  const std::string sale = tar({archivo("talvex-tracker", kPrograma, 0755), archivo("../fuera", "x")});
  const std::string sin_programa = tar({archivo("otro", kPrograma, 0755)});
  std::string cambiado = paquete();
  cambiado[600] ^= 0x20;
  // `firmado` is what the signature is made over and `instalado` what is handed to instalar; they
  // differ only in the last case, which must fail before a folder is created.
  struct Caso {
    const char* nombre;
    std::string firmado;
    std::string instalado;
    std::string error;
  };
  const Caso casos[] = {
      {"un miembro sale de la carpeta", sale, sale,
       "the update package holds a path outside its folder: ../fuera"},
      {"sin el programa", sin_programa, sin_programa,
       "the update package does not hold the program talvex-tracker"},
      {"cambiado despues de la descarga", paquete(), cambiado,
       "the update signature does not match its content"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // The address is not fetched: instalar works on the bytes it is given.
    const Lanzamiento lanzamiento{"9.9.9", servicio_.url("/paquete.tar"), claves_->firmar(caso.firmado)};
    const auto r = actualizador.instalar(lanzamiento, caso.instalado);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), caso.error);
    EXPECT_EQ(leer(programa / "talvex-tracker"), "viejo");
    // A single entry again: the folder unpacked beside the program was removed after the failure.
    EXPECT_EQ(std::distance(fs::directory_iterator(padre.ruta()), fs::directory_iterator()), 1);
  }
}

// Root writes into read-only folders: under root the test gives the folders to nobody and becomes nobody,
// real and effective, for the one call, keeping root as the saved user to come back.
class ComoNadie {
 public:
  // Without root there is nothing to change, as the folder permissions already bind the user
  // running the test.
  explicit ComoNadie(const std::vector<fs::path>& carpetas) : root_(::geteuid() == 0) {
    if (!root_) return;
    // The folders change owner while the process is still root; afterwards it could no longer give
    // them away.
    for (const auto& carpeta : carpetas) {
      EXPECT_EQ(::chown(carpeta.c_str(), kNadie, kNadie), 0);
    }
    // The real user has to change too, because access(), which instalar calls, judges by the real
    // id and not the effective one.
    EXPECT_EQ(::setresuid(kNadie, kNadie, 0), 0);
  }
  ~ComoNadie() {
    if (root_) {
      // Possible because root was kept as the saved user. It has to happen before the test goes on
      // to restore permissions and remove folders.
      EXPECT_EQ(::setresuid(0, 0, 0), 0);
    }
  }
  ComoNadie(const ComoNadie&) = delete;
  ComoNadie& operator=(const ComoNadie&) = delete;

 private:
  static constexpr uid_t kNadie = 65534;
  bool root_;
};

TEST_F(ActualizacionHttps, UnaCarpetaDelProgramaDeSoloLecturaFallaClaramente) {
  CarpetaTemporal padre;
  const fs::path programa = padre.ruta() / "talvex";
  fs::create_directory(programa);
  // Only the parent becomes read-only. The program folder stays writable, so the access check
  // passes and it is mkdtemp in the parent that fails, which is why the message names the parent.
  fs::permissions(padre.ruta(), fs::perms::owner_read | fs::perms::owner_exec);
  AjustesActualizador a = ajustes();
  a.carpeta_programa = programa;
  a.ejecutable = "talvex-tracker";
  const Lanzamiento lanzamiento{"9.9.9", "", claves_->firmar(paquete())};
  // Called on the spot so that nadie lives just for the install: its destructor brings root back
  // before the next statement.
  const auto r = [&] {
    ComoNadie nadie({padre.ruta(), programa});
    return ActualizadorHttps(a).instalar(lanzamiento, paquete());
  }();
  // Restored before the first ASSERT, which would leave the test at once and keep the folder
  // read-only when padre comes to be removed.
  fs::permissions(padre.ruta(), fs::perms::owner_all);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "cannot install the update: the folder " + padre.ruta().string() +
                           " is not writable: Permission denied");
}

}  // namespace
}  // namespace talvex::app
