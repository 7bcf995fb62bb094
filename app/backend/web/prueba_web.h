#pragma once

// The fixture of the web account's tests: the fake web service as the base address, a credential store
// in memory, a recording browser and a data folder of the test's own.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/backend/web/falsa/adaptadores_prueba.h"
#include "app/backend/web/falsa/web_falsa.h"
#include "pruebas/carpeta_temporal.h"

namespace talvex::app::web {

class PruebaWeb : public ::testing::Test {
 protected:
  explicit PruebaWeb(bool https = false) : web_(https) {
    aislar_red();
    setenv("TALVEX_TRACKER_WEB", web_.base().c_str(), 1);
  }
  ~PruebaWeb() override { unsetenv("TALVEX_TRACKER_WEB"); }

  const ServiciosWeb& servicios() const { return *prueba_.servicios; }
  CredencialesMemoria& credenciales() { return *prueba_.credenciales; }
  NavegadorGrabador& navegador() { return *prueba_.navegador; }
  const std::filesystem::path& carpeta() const { return carpeta_.ruta(); }

  static std::string token_prueba() { return std::string(43, 'T'); }
  void con_sesion() { credenciales().secreto = token_prueba(); }

  // "cuenta.json" of the fake's user and a photo cache beside it.
  void con_cuenta() {
    carpeta_.escribir("cuenta.json",
                      nlohmann::ordered_json{{"usuario", web_.usuario()}, {"comprobado", 1}}.dump());
  }
  void con_foto(const std::string& url, const std::string& datos = "data:image/png;base64,AAAA") {
    carpeta_.escribir("cuenta-foto.json", nlohmann::ordered_json{{"url", url}, {"datos", datos}}.dump());
  }
  bool existe(const std::filesystem::path& relativa) const {
    return std::filesystem::exists(carpeta() / relativa);
  }
  std::string leer(const std::filesystem::path& relativa) const {
    std::ifstream archivo(carpeta() / relativa, std::ios::binary);
    std::ostringstream texto;
    texto << archivo.rdbuf();
    return texto.str();
  }

  ServicioWebFalso web_;
  ServiciosPrueba prueba_;
  CarpetaTemporal carpeta_;
};

}  // namespace talvex::app::web
