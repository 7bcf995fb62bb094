#include "app/backend/arranque/preparar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/backend/ventanas/estado_vivo.h"
#include "engine/bd/errores.h"
#include "pruebas/aplicacion.h"
#include "pruebas/carpeta_temporal.h"

namespace talvex::app {
namespace {

namespace fs = std::filesystem;

class Preparar : public ::testing::Test {
 protected:
  Preparar() { setenv("XDG_DATA_HOME", tmp_.ruta().c_str(), 1); }

  fs::path base() const { return tmp_.ruta() / "com.talvex.tracker" / "tracker.duckdb"; }

  // Runs SQL on the database file while no application has it open.
  void sql(const std::string& texto) {
    auto con = abrir_base_datos(base());
    ASSERT_TRUE(con.ok()) << con.error();
    auto r = con->ejecutar(texto);
    ASSERT_TRUE(r.ok()) << r.error();
  }

  // The marker types as "codigo color regular orden", in orden order.
  std::string marcadores(Aplicacion& app) {
    auto estado = app.estados().obtener<Estado>();
    auto bd = estado->conexion_bd.bloquear();
    auto r = (*bd)->conexion.consultar(
        "SELECT codigo || ' ' || color || ' ' || regular || ' ' || orden || coalesce(' ' || nombre, '') "
        "FROM tipos_marcador ORDER BY orden, codigo");
    std::string texto;
    for (std::uint64_t fila = 0; r.ok() && fila < r->filas(); ++fila) texto += *r->texto(0, fila) + "\n";
    return texto;
  }

  std::string meta(Aplicacion& app, const std::string& clave) {
    auto estado = app.estados().obtener<Estado>();
    auto bd = estado->conexion_bd.bloquear();
    auto r = (*bd)->conexion.consultar("SELECT valor FROM meta WHERE clave = '" + clave + "'");
    return r.ok() && r->filas() > 0 ? r->texto(0, 0).value_or("") : "";
  }

  // Imports the test histories into a new file and asks `comando` each of `pedidos`; then takes the file back
  // to an older version with `atras` (tables dropped, version stamped) and opens it again: it is at today's
  // version, keeps every hand and answers as it did.
  void comprobar_migracion(const std::string& comando, std::span<const std::string> pedidos,
                           const std::string& atras);
  void comprobar_sumas_anchas(std::int64_t neto, std::int64_t filas);

  CarpetaTemporal tmp_;
};

constexpr std::string_view kSeisMarcadores =
    "reg #4f8fe8 true 0\nlag #a46be0 true 1\nnit #9aa3ad true 2\nfish #3fb37f false 3\nwhale #2bb5c9 false "
    "4\n"
    "maniaco #e8574f false 5\n";

TEST_F(Preparar, PrimerInicioCreaLaBaseConSeisMarcadoresYSuVersion) {
  Aplicacion app(construir_configuracion(), {});
  auto preparada = preparar_app(app);
  ASSERT_TRUE(preparada.ok()) << preparada.error();
  EXPECT_TRUE(fs::is_regular_file(base()));
  EXPECT_EQ(marcadores(app), kSeisMarcadores);
  EXPECT_EQ(meta(app, "marcadores_iniciales"), "1");
  EXPECT_EQ(meta(app, "version"), std::to_string(kVersionEsquema));
  EXPECT_NE(app.estados().obtener<Vigilancia>(), nullptr);
  EXPECT_NE(app.estados().obtener<EstadoVivo>(), nullptr);
  EXPECT_EQ(app.estados().obtener<Estado>()->carpeta_datos, tmp_.ruta() / "com.talvex.tracker");
  EXPECT_EQ(texto_respuesta(llamar(app, "estado_base")),
            R"({"manos":0,"manosCash":0,"manosTorneo":0,"heroe":null,"reiniciada":false})");
}

TEST_F(Preparar, LaCarpetaDeDatosYLaBaseSonSoloDelUsuario) {
  // A folder left open by an older start is closed too.
  fs::create_directories(base().parent_path());
  fs::permissions(base().parent_path(), fs::perms::owner_all | fs::perms::group_read |
                                            fs::perms::others_read | fs::perms::group_exec |
                                            fs::perms::others_exec);
  Aplicacion app(construir_configuracion(), {});
  ASSERT_TRUE(preparar_app(app).ok());
  EXPECT_EQ(fs::status(base().parent_path()).permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(base()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Preparar, LosMarcadoresSeSiembranUnaSolaVez) {
  {
    Aplicacion app(construir_configuracion(), {});
    ASSERT_TRUE(preparar_app(app).ok());
  }
  sql("DELETE FROM tipos_marcador WHERE codigo = 'whale'");
  {
    Aplicacion app(construir_configuracion(), {});
    ASSERT_TRUE(preparar_app(app).ok());
    EXPECT_EQ(marcadores(app).find("whale"), std::string::npos);
  }
  // A type already there keeps its values; the missing ones are added and the key written.
  sql("DELETE FROM tipos_marcador; DELETE FROM meta WHERE clave = 'marcadores_iniciales';"
      "INSERT INTO tipos_marcador VALUES ('reg', 'Regular', '#000000', false, 9)");
  {
    Aplicacion app(construir_configuracion(), {});
    ASSERT_TRUE(preparar_app(app).ok());
    EXPECT_EQ(marcadores(app),
              "lag #a46be0 true 1\nnit #9aa3ad true 2\nfish #3fb37f false 3\nwhale #2bb5c9 false 4\n"
              "maniaco #e8574f false 5\nreg #000000 false 9 Regular\n");
    EXPECT_EQ(meta(app, "marcadores_iniciales"), "1");
  }
}

// A newer version, or one that is no plain number, stops start-up without dropping a hand.
TEST_F(Preparar, UnaBaseMasNuevaOConVersionIlegibleNoArrancaYConservaLasManos) {
  struct Caso {
    std::string version;
    std::string error;
  };
  const Caso casos[] = {
      {std::to_string(kVersionEsquema + 1),
       "la base de datos es de la version " + std::to_string(kVersionEsquema + 1) + " y esta app usa la " +
           std::to_string(kVersionEsquema)},
      {std::to_string(kVersionEsquema) + " ",
       "la base de datos es de la version -1 y esta app usa la " + std::to_string(kVersionEsquema)},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.version);
    fs::remove_all(base().parent_path());
    {
      Aplicacion app(construir_configuracion(), {});
      ASSERT_TRUE(preparar_app(app).ok());
      ASSERT_TRUE(llamar(app, "importar_carpeta", R"({"ruta":"../comandos/testdata/historiales"})").ok());
    }
    sql("UPDATE meta SET valor = '" + c.version + "' WHERE clave = 'version'");
    {
      Aplicacion app(construir_configuracion(), {});
      auto preparada = preparar_app(app);
      ASSERT_FALSE(preparada.ok());
      EXPECT_EQ(preparada.error(), c.error);
      EXPECT_EQ(app.estados().obtener<Estado>(), nullptr);
      EXPECT_EQ(app.estados().obtener<Vigilancia>(), nullptr);
    }
    auto con = abrir_base_datos(base());
    ASSERT_TRUE(con.ok());
    auto manos = con->consultar("SELECT count(*) FROM hands");
    ASSERT_TRUE(manos.ok());
    EXPECT_EQ(manos->entero(0, 0), 20);
  }
}

// Equal JSON but for the last bits of a fraction: sums of big blinds taken in another order (by import
// against all at once) round differently.
void expect_iguales_salvo_redondeo(const nlohmann::json& a, const nlohmann::json& b,
                                   const std::string& donde) {
  if (a.is_number_float() && b.is_number_float()) {
    EXPECT_NEAR(a.get<double>(), b.get<double>(), 1e-9 * std::max(1.0, std::abs(b.get<double>()))) << donde;
    return;
  }
  ASSERT_EQ(a.type(), b.type()) << donde;
  if (a.is_structured()) {
    ASSERT_EQ(a.size(), b.size()) << donde;
    for (auto e = b.begin(); e != b.end(); ++e) {
      const std::string clave = b.is_object() ? e.key() : std::to_string(std::distance(b.begin(), e));
      const auto& otro = b.is_object() ? a.at(e.key()) : a.at(std::distance(b.begin(), e));
      expect_iguales_salvo_redondeo(otro, *e, donde + "/" + clave);
    }
    return;
  }
  EXPECT_EQ(a, b) << donde;
}

void Preparar::comprobar_migracion(const std::string& comando, std::span<const std::string> pedidos,
                                   const std::string& atras) {
  std::vector<std::string> antes;
  {
    Aplicacion app(construir_configuracion(), {});
    ASSERT_TRUE(preparar_app(app).ok());
    ASSERT_TRUE(llamar(app, "importar_carpeta", R"({"ruta":"../comandos/testdata/historiales"})").ok());
    for (const std::string& p : pedidos) {
      antes.push_back(texto_respuesta(llamar(app, comando, p)));
      EXPECT_FALSE(antes.back().starts_with("error")) << antes.back();
    }
    EXPECT_NE(antes.at(0).find(R"("manos":)"), std::string::npos) << antes[0];
  }
  sql(atras);
  Aplicacion app(construir_configuracion(), {});
  auto preparada = preparar_app(app);
  ASSERT_TRUE(preparada.ok()) << preparada.error();
  EXPECT_EQ(meta(app, "version"), std::to_string(kVersionEsquema));
  EXPECT_EQ(texto_respuesta(llamar(app, "estado_base")),
            R"({"manos":20,"manosCash":20,"manosTorneo":0,"heroe":null,"reiniciada":false})");
  for (std::size_t i = 0; i < pedidos.size(); ++i) {
    SCOPED_TRACE(pedidos[i]);
    expect_iguales_salvo_redondeo(nlohmann::json::parse(texto_respuesta(llamar(app, comando, pedidos[i]))),
                                  nlohmann::json::parse(antes[i]), "");
  }
}

// A file of the version before the per-player summary keeps every hand, and the players list answers as it
// did once the summary is made from them.
TEST_F(Preparar, LaVersionAnteriorAlResumenConservaLasManosYLasRespuestas) {
  const auto busqueda = [](const std::string& extra) {
    return R"({"busqueda":{"texto":"","excluirHeroes":false,"manosMin":0,"torneosMin":0,"condiciones":[],)"
           R"("orden":"manos","descendente":true,"limite":500,"desplazamiento":0,)" +
           extra + "}}";
  };
  const std::string busquedas[] = {
      busqueda(R"("manosMin":1)"),
      busqueda(R"("modo":"torneo")"),
      busqueda(R"("modo":"cash","salas":["winamax"],"excluirHeroes":true)"),
      busqueda(R"("texto":"a","condiciones":[{"columna":"st:vpip","min":1}],"orden":"pos:BTN:bb100")"),
  };
  comprobar_migracion(
      "buscar_jugadores", busquedas,
      "DROP TABLE resumen_jugadores; DROP TABLE resumen_posiciones; DROP TABLE resumen_torneos; "
      "DROP TABLE resumen_heroe; UPDATE meta SET valor = '25' WHERE clave = 'version'");
}

// A file of the version without the hero seats' summary keeps every hand, and the reports read from that
// summary, made when the file is opened, answer as they did.
TEST_F(Preparar, LaVersionSinInformeEnElResumenLoRehaceYLosInformesNoCambian) {
  const std::string informes[] = {
      R"({"filtro":{"jugador":"redskruf7","modo":"cash"},"agrupacion":"posicion","codigos":["vpip","pfr","3bet"],)"
      R"("beneficios":[]})",
      R"({"filtro":{"jugador":"jimmyhoo"},"agrupacion":"total","codigos":["vpip","wtsd"]})",
  };
  comprobar_migracion("informe", informes,
                      "DROP TABLE resumen_heroe; UPDATE meta SET valor = '26' WHERE clave = 'version'");
}

// A file of the previous version whose hero, Ann, has `filas` more seats of result `neto` in hundredths
// besides her one imported hand of the largest amounts a hand may carry: it opens at today's version, and
// the reports from the summary and from the seats and the players list answer with the whole sums, however
// far past 64 bits.
void Preparar::comprobar_sumas_anchas(std::int64_t neto, std::int64_t filas) {
  {
    Aplicacion app(construir_configuracion(), {});
    ASSERT_TRUE(preparar_app(app).ok());
    ASSERT_TRUE(llamar(app, "importar_carpeta", R"({"ruta":"testdata/cota"})").ok());
  }
  const std::string n = std::to_string(filas), v = std::to_string(neto);
  sql("INSERT INTO hand_players SELECT p.* REPLACE (" + v + " AS neto, " + v +
      " AS neto_ev) FROM hand_players p, range(" + n + ") WHERE p.es_heroe; "
      "UPDATE resumen_jugadores SET manos = manos + " + n + ", heroe = heroe + " + n +
      " WHERE jugador = 'Ann'; UPDATE meta SET valor = '27' WHERE clave = 'version'");
  Aplicacion app(construir_configuracion(), {});
  auto preparada = preparar_app(app);
  ASSERT_TRUE(preparada.ok()) << preparada.error();
  EXPECT_EQ(meta(app, "version"), std::to_string(kVersionEsquema));

  const double suma = static_cast<double>(neto) * static_cast<double>(filas) + 5e11;
  // With statistics asked for, Ann's report reads the hero seats' summary; the whole report, her seats.
  for (const char* pedido : {R"({"filtro":{"jugador":"Ann"},"agrupacion":"total","codigos":["vpip"]})",
                             R"({"filtro":{"jugador":"Ann"},"agrupacion":"total"})"}) {
    SCOPED_TRACE(pedido);
    const auto total = nlohmann::json::parse(texto_respuesta(llamar(app, "informe", pedido))).at(0);
    EXPECT_EQ(total.at("manos"), filas + 1);
    EXPECT_EQ(total.at("neto").get<double>(), suma);
    // The imported hand's all-in adjusted result is its equity's share, within the bound.
    EXPECT_NEAR(total.at("netoEv").get<double>(), static_cast<double>(neto) * static_cast<double>(filas), 1e12);
  }
  const auto jugadores = nlohmann::json::parse(texto_respuesta(llamar(
      app, "buscar_jugadores",
      R"({"busqueda":{"texto":"","excluirHeroes":false,"manosMin":0,"torneosMin":0,"condiciones":[],)"
      R"("orden":"manos","descendente":true,"limite":500,"desplazamiento":0}})")));
  ASSERT_EQ(jugadores.at("filas").size(), 2u) << jugadores;
  EXPECT_EQ(jugadores.at("filas").at(0).at("jugador"), "Ann");
  EXPECT_EQ(jugadores.at("filas").at(0).at("manos"), filas + 1);
}

// Seats of the largest result the bound lets a hand carry.
TEST_F(Preparar, LaVersionAnteriorConImportesEnLaCotaSeMigraYSeInforma) {
  comprobar_sumas_anchas(1'000'000'000'000, 1000);
}

// Amounts past the bound, as older versions stored them, whose sum (1.2 * 10^19) leaves 64 bits: the file
// still opens and answers.
TEST_F(Preparar, UnaBaseConImportesFueraDeLaCotaAbreYSeInforma) {
  comprobar_sumas_anchas(4'000'000'000'000'000'000, 3);
}

TEST_F(Preparar, SinCarpetaDeDatosNoArranca) {
  const fs::path archivo = tmp_.escribir("no-es-carpeta", "x");
  setenv("XDG_DATA_HOME", archivo.c_str(), 1);
  Aplicacion app(construir_configuracion(), {});
  auto preparada = preparar_app(app);
  ASSERT_FALSE(preparada.ok());
  EXPECT_TRUE(preparada.error().starts_with("no se pudo crear la carpeta de datos")) << preparada.error();
}

}  // namespace
}  // namespace talvex::app
