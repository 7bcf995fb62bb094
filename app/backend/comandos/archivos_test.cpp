/*
 * Runs the file commands by name against a test application and compares their raw text replies. A
 * shared script supplies the dialog answers and records the requests, so a test queues a path,
 * calls the command, then checks the reply, the recorded request and what lies in a temporary
 * folder. With no path queued, the dialog counts as cancelled. The marked-hands tests reuse the
 * same fixture over a database that holds hands.
 */
#include "app/backend/comandos/archivos.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/consultas/prueba_consultas.h"
#include "pruebas/aplicacion.h"
#include "pruebas/carpeta_temporal.h"
#include "pruebas/dialogos_falsos.h"

namespace talvex::app {
namespace {

namespace fs = std::filesystem;

// The reply to a file over the limit for the HUD and alias kinds; the filters import has a wording
// of its own.
constexpr const char* kGrande = "error: el archivo es demasiado grande";

// A document of `formato` of exactly `bytes` bytes.
std::string documento(const std::string& formato, std::size_t bytes) {
  // The filler makes up the exact size: for "talvex-tracker-hud" the opening takes 37 bytes and
  // the closing 2, so 8'388'608 bytes need 8'388'569 letters. `bytes` must be at least the opening
  // plus 2, or the unsigned subtraction wraps.
  const std::string inicio = "{\"formato\":\"" + formato + "\",\"x\":\"";
  return inicio + std::string(bytes - inicio.size() - 2, 'a') + "\"}";
}

std::string argumento(const nlohmann::ordered_json& args) { return args.dump(); }

// The commands of an application whose file dialogs answer from the test's script.
class Archivos : public ::testing::Test {
 protected:
  // `guion_` is declared before `prueba_` and so is built first, which this list relies on: the
  // plugins take a copy of the pointer, and the test and the dialogs then share one script.
  explicit Archivos(Conexion conexion = AppPrueba::base_con_esquema())
      : guion_(std::make_shared<DialogosGuionizados::Guion>()),
        prueba_(std::move(conexion), false, plugins(guion_)) {}

  static Plugins plugins(std::shared_ptr<DialogosGuionizados::Guion> guion) {
    Plugins p;
    p.dialogos = std::make_unique<DialogosGuionizados>(std::move(guion));
    return p;
  }

  std::string llamar(const std::string& nombre, const std::string& args = "{}") {
    return prueba_.llamar(nombre, args);
  }

  // Picks the file in the next dialog.
  fs::path elegir(const fs::path& ruta) {
    guion_->elegir(ruta);
    return ruta;
  }

  // Keep this member ahead of `prueba_`: members are built in declaration order, whatever the
  // initializer list says.
  std::shared_ptr<DialogosGuionizados::Guion> guion_;
  AppPrueba prueba_;
  CarpetaTemporal tmp_;
};

// --- Imports -----------------------------------------------------------------------------------------

TEST_F(Archivos, ImportsAnswerTheFileExactlyAndAskForTheirFilter) {
  struct Caso {
    const char* comando;
    const char* formato;
    const char* filtro;
  };
  const Caso casos[] = {
      {"importar_hud", "talvex-tracker-hud", "HUD de Talvex Tracker"},
      {"importar_resumen", "talvex-tracker-resumen", "Resumen de Talvex Tracker"},
      {"importar_alias", "talvex-tracker-alias", "JSON"},
      {"importar_filtros", "talvex-tracker-filtros", "JSON"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.comando);
    // CRLF, a tab, a space before the comma, a key ahead of `formato` and trailing newlines:
    // parsing and printing the document again would lose them, so only the untouched text passes.
    const std::string texto =
        "{\r\n  \"b\": 1,\n\t\"formato\" : \"" + std::string(c.formato) + "\" ,\"a\":[]}\n\n";
    elegir(tmp_.escribir(std::string(c.comando) + ".json", texto));
    // The commands take no arguments and ignore a key they don't know. The file's text comes back
    // as one JSON string, hence the dump of a string here.
    EXPECT_EQ(llamar(c.comando, R"({"ignorado":1})"), nlohmann::ordered_json(texto).dump());
    const auto pedidos = guion_->tomar_pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_FALSE(pedidos[0].guardar);
    EXPECT_EQ(pedidos[0].filtro.nombre, c.filtro);
    EXPECT_EQ(pedidos[0].filtro.extensiones, std::vector<std::string>{"json"});
  }
}

TEST_F(Archivos, ACancelledImportAnswersNull) {
  // Nothing was queued for the dialog, which therefore answers as if the user had closed it.
  EXPECT_EQ(llamar("importar_hud"), "null");
  EXPECT_EQ(guion_->tomar_pedidos().size(), 1u);
}

TEST_F(Archivos, ImportSizesAreCheckedInBytesBeforeReading) {
  // Exactly 8 MiB (8 * 1024 * 1024) is still accepted, and the file below with one byte more is
  // not: the limit is inclusive.
  const std::string justo = documento("talvex-tracker-hud", 8'388'608);
  elegir(tmp_.escribir("justo.json", justo));
  // EXPECT_EQ would print both texts of 8 MiB on a failure.
  EXPECT_TRUE(llamar("importar_hud") == nlohmann::ordered_json(justo).dump());

  // A file past the limit is refused unread: unreadable bytes would otherwise be reported.
  const auto grande = tmp_.escribir("grande.json", std::string(8'388'609, '\xFF'));
  elegir(grande);
  EXPECT_EQ(llamar("importar_hud"), kGrande);

  // 2'000'000 bytes is past the 1 MiB at which aliases and filters stop, so this shows that
  // summaries have a larger limit. A good reply opens with the quote of the JSON string and then
  // the document's brace.
  elegir(tmp_.escribir("resumen.json", documento("talvex-tracker-resumen", 2'000'000)));
  EXPECT_TRUE(llamar("importar_resumen").starts_with("\"{"));

  // One byte over 1 MiB (1'048'576). Both kinds below refuse the same file, each with its own
  // text.
  const auto un_mb_mas = tmp_.escribir("un-mb-mas.json", std::string(1'048'577, '\xFF'));
  elegir(un_mb_mas);
  EXPECT_EQ(llamar("importar_alias"), kGrande);
  elegir(un_mb_mas);
  EXPECT_EQ(llamar("importar_filtros"), "error: el archivo de filtros es demasiado grande");
  elegir(tmp_.escribir("filtros.json", documento("talvex-tracker-filtros", 1'048'576)));
  EXPECT_TRUE(llamar("importar_filtros").starts_with("\"{"));
}

TEST_F(Archivos, ImportRefusesWhatIsNoDocumentOfItsKind) {
  struct Caso {
    std::string texto;
    std::string respuesta;
  };
  // An empty file, a byte order mark and a second value after the first all fail as JSON. `[]` is
  // valid JSON but no document with a `formato`. In the last case \xE9 opens a longer UTF-8
  // sequence that the quote after it can't continue, and the encoding error wins because it is
  // checked before the JSON.
  const Caso casos[] = {
      {"", "error: el archivo no es un JSON válido"},
      {"\xEF\xBB\xBF{\"formato\":\"talvex-tracker-hud\"}", "error: el archivo no es un JSON válido"},
      {"{\"formato\":\"talvex-tracker-hud\"}{}", "error: el archivo no es un JSON válido"},
      {"{\"formato\":\"talvex-tracker-resumen\"}",
       "error: el archivo no es una exportación de Talvex Tracker de este tipo"},
      {"[]", "error: el archivo no es una exportación de Talvex Tracker de este tipo"},
      // Latin-1 "é": the bytes are no UTF-8.
      {"{\"formato\":\"talvex-tracker-hud\",\"n\":\"caf\xE9\"}",
       "error: no se puede leer el archivo: el contenido no es UTF-8 valido"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    elegir(tmp_.escribir("doc.json", c.texto));
    EXPECT_EQ(llamar("importar_hud"), c.respuesta);
  }
}

// A pipe would block a reader for ever and a device would never end: both fail at once.
TEST_F(Archivos, ImportRefusesWhatIsNotARegularFileAtOnce) {
  const auto tuberia = tmp_.ruta() / "tuberia.json";
  // Mode 0600 lets the owner read the pipe, so the refusal can't come from its permissions.
  ASSERT_EQ(::mkfifo(tuberia.c_str(), 0600), 0);
  // /dev/zero reports a size of 0, so a limit on the reported size alone would let it through; the
  // folder covers the third kind of path that is no regular file.
  for (const fs::path& ruta : {tuberia, fs::path("/dev/zero"), tmp_.ruta()}) {
    SCOPED_TRACE(ruta.string());
    elegir(ruta);
    EXPECT_TRUE(llamar("importar_hud").starts_with("error: no se puede leer el archivo: "));
  }
  elegir(tmp_.ruta() / "no-esta.json");
  EXPECT_EQ(llamar("importar_hud"), "error: no se puede leer el archivo: No such file or directory");
}

TEST_F(Archivos, ADialogThatFailsIsTheAnswer) {
  // The text arrives without the "el dialogo fallo: " prefix that en_bloqueo gives to exceptions:
  // here the dialog returns its failure instead of throwing.
  guion_->fallar("la ubicacion elegida no es un archivo local: sftp://x/y");
  EXPECT_EQ(llamar("importar_alias"), "error: la ubicacion elegida no es un archivo local: sftp://x/y");
  guion_->fallar("sin portal");
  EXPECT_EQ(llamar("exportar_alias", R"({"contenido":"{\"formato\":\"talvex-tracker-alias\"}"})"),
            "error: sin portal");
}

// --- Exports -----------------------------------------------------------------------------------------

TEST_F(Archivos, ExportsProposeTheirNamesUnderTheirFilter) {
  struct Caso {
    const char* comando;
    const char* formato;
    const char* nombre;  // nullptr: the command takes none
    const char* propuesto;
    const char* filtro;
  };
  // The first name loses its colon, slash and parentheses. "Ñandú ©" keeps its accented letters
  // but loses the sign and the space left at its end. Empty names take the kind's default.
  const Caso casos[] = {
      {"exportar_hud", "talvex-tracker-hud", "Mi HUD: 6-max/NL50 (zoom)",
       "Mi HUD 6-maxNL50 zoom.talvex-hud.json", "HUD de Talvex Tracker"},
      {"exportar_hud", "talvex-tracker-hud", "", "hud.talvex-hud.json", "HUD de Talvex Tracker"},
      {"exportar_hud", "talvex-tracker-hud", "Ñandú ©", "Ñandú.talvex-hud.json", "HUD de Talvex Tracker"},
      {"exportar_resumen", "talvex-tracker-resumen", "", "resumen.talvex-resumen.json",
       "Resumen de Talvex Tracker"},
      {"exportar_resumen", "talvex-tracker-resumen", "Semana 12", "Semana 12.talvex-resumen.json",
       "Resumen de Talvex Tracker"},
      {"exportar_alias", "talvex-tracker-alias", nullptr, "alias-talvex-tracker.json", "JSON"},
      {"exportar_filtros", "talvex-tracker-filtros", nullptr, "filtros-talvex-tracker.json", "JSON"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.comando) + " " + (c.nombre ? c.nombre : ""));
    nlohmann::ordered_json args;
    args["contenido"] = "{\"formato\":\"" + std::string(c.formato) + "\"}";
    if (c.nombre != nullptr) args["nombre"] = c.nombre;
    // No path is queued, so the dialog is cancelled: the reply is false, but the request with its
    // proposed name has been recorded.
    EXPECT_EQ(llamar(c.comando, argumento(args)), "false");
    const auto pedidos = guion_->tomar_pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_TRUE(pedidos[0].guardar);
    EXPECT_EQ(pedidos[0].nombre_sugerido, c.propuesto);
    EXPECT_EQ(pedidos[0].filtro.nombre, c.filtro);
    EXPECT_EQ(pedidos[0].filtro.extensiones, std::vector<std::string>{"json"});
  }
  EXPECT_TRUE(tmp_.nombres().empty());
}

TEST_F(Archivos, ExportWritesTheTextAsIsAndTheImportTakesItBack) {
  const std::string texto = "{\r\n\t\"formato\": \"talvex-tracker-hud\",\n  \"huds\": [\"ñ\"]\n}";
  // The name "x" must leave no trace: the path chosen in the dialog decides where the text goes.
  nlohmann::ordered_json args{{"contenido", texto}, {"nombre", "x"}};
  // No extension is added to the chosen name.
  const auto destino = elegir(tmp_.ruta() / "sin-extension");
  EXPECT_EQ(llamar("exportar_hud", argumento(args)), "true");
  EXPECT_EQ(tmp_.leer(destino), texto);

  elegir(destino);
  EXPECT_EQ(llamar("importar_hud"), nlohmann::ordered_json(texto).dump());
}

TEST_F(Archivos, ExportReplacesAnOldFileByRenameAndKeepsItOnFailure) {
  // The old content is far longer than the new one, so writing over it without truncating would
  // leave a visible tail.
  const auto destino = tmp_.escribir("viejo.json", std::string(10'000, 'v'));
  struct stat antes {};
  ASSERT_EQ(::stat(destino.c_str(), &antes), 0);
  const nlohmann::ordered_json args{{"contenido", "{\"formato\":\"talvex-tracker-filtros\"}"}};
  elegir(destino);
  EXPECT_EQ(llamar("exportar_filtros", argumento(args)), "true");
  EXPECT_EQ(tmp_.leer(destino), "{\"formato\":\"talvex-tracker-filtros\"}");
  struct stat despues {};
  ASSERT_EQ(::stat(destino.c_str(), &despues), 0);
  // A new inode means that another file took the place of the old one. Both existed at once before
  // the rename, so the number can't be a reused one.
  EXPECT_NE(antes.st_ino, despues.st_ino);
  EXPECT_EQ(tmp_.nombres(), std::vector<std::string>{"viejo.json"});

  // A folder in the chosen place cannot be replaced: what it holds stays, and no temporary is left.
  tmp_.escribir("ocupado.json/dentro", "intacto");
  // The chosen path is an existing folder with a file in it, which a rename can't replace with a
  // regular file.
  elegir(tmp_.ruta() / "ocupado.json");
  EXPECT_EQ(llamar("exportar_filtros", argumento(args)),
            "error: no se puede guardar el archivo: Is a directory");
  EXPECT_EQ(tmp_.leer("ocupado.json/dentro"), "intacto");
  EXPECT_EQ(tmp_.nombres(), (std::vector<std::string>{"ocupado.json", "viejo.json"}));

  // A missing parent folder is reported as an error, not created on the way.
  elegir(tmp_.ruta() / "falta" / "x.json");
  EXPECT_EQ(llamar("exportar_filtros", argumento(args)),
            "error: no se puede guardar el archivo: No such file or directory");
}

TEST_F(Archivos, AnExportThatTheImportWouldRefuseShowsNoDialog) {
  struct Caso {
    const char* comando;
    nlohmann::ordered_json args;
    std::string respuesta;
  };
  const Caso casos[] = {
      {"exportar_hud",
       {{"contenido", "{\"formato\":\"talvex-tracker-resumen\"}"}, {"nombre", "x"}},
       "error: el archivo no es una exportación de Talvex Tracker de este tipo"},
      {"exportar_resumen",
       {{"contenido", "no json"}, {"nombre", ""}},
       "error: el archivo no es un JSON válido"},
      {"exportar_alias", {{"contenido", documento("talvex-tracker-alias", 1'048'577)}}, kGrande},
      {"exportar_filtros", {{"contenido", documento("talvex-tracker-filtros", 1'048'577)}}, kGrande},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.comando);
    // A path is queued on purpose: if the dialog did show, the export would go on and leave a
    // file, instead of passing for a cancellation.
    elegir(tmp_.ruta() / "no-debe.json");
    EXPECT_EQ(llamar(c.comando, argumento(c.args)), c.respuesta);
    EXPECT_TRUE(guion_->tomar_pedidos().empty());
    // The queued path was not used and would otherwise stay in the script for the next round.
    guion_->respuestas.clear();
  }
  EXPECT_TRUE(tmp_.nombres().empty());

  // The arguments are checked first of all: `nombre` is required by the HUD and summary exports.
  EXPECT_TRUE(llamar("exportar_hud", R"({"contenido":"{\"formato\":\"talvex-tracker-hud\"}"})")
                  .starts_with("error: "));
  EXPECT_TRUE(llamar("exportar_alias", R"({"contenido":1})").starts_with("error: "));
  EXPECT_TRUE(guion_->tomar_pedidos().empty());
}

// --- Marked hands --------------------------------------------------------------------------------------

class ArchivosMarcadas : public Archivos {
 protected:
  // Replaces the base fixture's default database with one for queries, which the row count below
  // depends on.
  ArchivosMarcadas() : Archivos(prueba::base_consultas()) {}
};

TEST_F(ArchivosMarcadas, WritesTheCsvOfTheFilterWhereTheUserChose) {
  // The file exists beforehand, so the final list of names also tells that the replacement left
  // nothing beside it.
  const auto destino = elegir(tmp_.escribir("manos.csv", "viejo"));
  EXPECT_EQ(llamar("exportar_marcadas", R"({"filtro":{"jugador":"Heroe"}})"), "true");
  const auto pedidos = guion_->tomar_pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_TRUE(pedidos[0].guardar);
  EXPECT_EQ(pedidos[0].nombre_sugerido, "manos-marcadas.csv");
  EXPECT_EQ(pedidos[0].filtro.nombre, "CSV");
  EXPECT_EQ(pedidos[0].filtro.extensiones, std::vector<std::string>{"csv"});

  const std::string csv = tmp_.leer(destino);
  // The literal is split after \xBF because a hex escape takes in all the hex digits that follow,
  // and the `f` of "fecha" is one.
  ASSERT_TRUE(
      csv.starts_with("\xEF\xBB\xBF"
                      "fecha_utc,sala,mano,mesa,"));
  // Counting 16 newlines also requires one after the last row; without it there would be 15.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 15);  // the header and the hero's 15 hands
  EXPECT_EQ(csv.find('\r'), std::string::npos);
  EXPECT_EQ(tmp_.nombres(), std::vector<std::string>{"manos.csv"});
}

TEST_F(ArchivosMarcadas, NoRowsStillShowTheDialogAndWriteTheHeader) {
  const auto destino = elegir(tmp_.ruta() / "vacio.csv");
  // A player without hands is no error: the user still chooses a file and gets the header alone.
  EXPECT_EQ(llamar("exportar_marcadas", R"({"filtro":{"jugador":"nadie"}})"), "true");
  EXPECT_EQ(
      tmp_.leer(destino),
      "\xEF\xBB\xBF"
      "fecha_utc,sala,mano,mesa,sb,bb,ante,jugador,posicion,cartas,board,linea,neto_bb,ev_bb,marcas,nota\n");
}

TEST_F(ArchivosMarcadas, RefusalsComeBeforeTheLockAndTheDialog) {
  elegir(tmp_.ruta() / "no-debe.csv");
  EXPECT_EQ(llamar("exportar_marcadas", R"({"filtro":{"jugador":""}})"), "error: jugador no valido");
  EXPECT_TRUE(llamar("exportar_marcadas", "{}").starts_with("error: "));
  // With the connection unusable, the bad filter still gives its own error, which proves that it
  // is converted first. Only the valid filter gets as far as the database error, and that one also
  // comes before the dialog.
  prueba_.envenenar_conexion();
  EXPECT_EQ(llamar("exportar_marcadas", R"({"filtro":{"jugador":""}})"), "error: jugador no valido");
  EXPECT_EQ(llamar("exportar_marcadas", R"({"filtro":{"jugador":"Heroe"}})"),
            "error: la base de datos no esta disponible");
  EXPECT_TRUE(guion_->tomar_pedidos().empty());
  EXPECT_TRUE(tmp_.nombres().empty());
}

TEST_F(ArchivosMarcadas, ACancelledExportWritesNothing) {
  EXPECT_EQ(llamar("exportar_marcadas", R"({"filtro":{"jugador":"Heroe"}})"), "false");
  EXPECT_EQ(guion_->tomar_pedidos().size(), 1u);
  EXPECT_TRUE(tmp_.nombres().empty());
}

}  // namespace
}  // namespace talvex::app
