#include "app/backend/actualizador/minisign.h"

#include <gtest/gtest.h>

#include "app/backend/actualizador/prueba_actualizador.h"

namespace talvex::app {
namespace {

using namespace prueba_actualizador;

// Rewrites line `linea` (0-based) of a base64 signature file through `cambiar`.
std::string cambiar_linea(const std::string& firma, std::size_t linea,
                          const std::function<void(std::string&)>& cambiar) {
  std::string archivo = *web::decodificar_base64(firma);
  std::vector<std::string> lineas;
  std::size_t inicio = 0;
  while (inicio < archivo.size()) {
    const auto fin = archivo.find('\n', inicio);
    lineas.push_back(archivo.substr(inicio, fin - inicio));
    inicio = fin + 1;
  }
  cambiar(lineas.at(linea));
  std::string nuevo;
  for (const auto& l : lineas) nuevo += l + "\n";
  return web::base64(nuevo);
}

class Minisign : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    claves_ = new ClavesMinisign();
    otras_ = new ClavesMinisign();
  }
  static void TearDownTestSuite() {
    delete claves_;
    delete otras_;
  }
  static ClaveMinisign clave() { return *leer_clave_minisign(claves_->pubkey()); }

  static inline ClavesMinisign* claves_ = nullptr;
  static inline ClavesMinisign* otras_ = nullptr;
  const std::string datos_ = std::string("paquete\0con\xff bytes", 18);
};

TEST_F(Minisign, AmbosFormatosDeFirmaVerifican) {
  for (const bool legado : {false, true}) {
    SCOPED_TRACE(legado ? "Ed" : "ED");
    const std::string firma = claves_->firmar(datos_, legado);
    EXPECT_TRUE(verificar_minisign(clave(), firma, datos_).ok());
    // Rewriting a file unchanged keeps it valid, so the changes below are what the check refuses.
    EXPECT_TRUE(verificar_minisign(clave(), cambiar_linea(firma, 1, [](std::string&) {}), datos_).ok());
  }
}

TEST_F(Minisign, LoQueNoVerifica) {
  const std::string firma = claves_->firmar(datos_);
  std::string cambiado = datos_;
  cambiado[3] ^= 0x01;
  struct Caso {
    const char* nombre;
    ClaveMinisign clave;
    std::string firma;
    std::string datos;
    std::string error;
  };
  // The other key's id in a signature made with this key: only the signature check can refuse it.
  ClaveMinisign otra = *leer_clave_minisign(otras_->pubkey());
  const std::string id_falso = cambiar_linea(firma, 1, [&](std::string& linea) {
    std::string registro = *web::decodificar_base64(linea);
    std::copy(otra.id.begin(), otra.id.end(), registro.begin() + 2);
    linea = web::base64(registro);
  });
  const std::string comentario =
      cambiar_linea(firma, 2, [](std::string& l) { l = "trusted comment: otra cosa"; });
  const std::string algoritmo = cambiar_linea(firma, 1, [](std::string& linea) {
    std::string registro = *web::decodificar_base64(linea);
    registro[1] = 'X';
    linea = web::base64(registro);
  });
  const Caso casos[] = {
      {"otra clave", otra, firma, datos_, "the update was signed with key"},
      {"id de clave falso", otra, id_falso, datos_, "the update signature does not match its content"},
      {"un byte cambiado", clave(), firma, cambiado, "the update signature does not match its content"},
      {"un byte de menos", clave(), firma, datos_.substr(1),
       "the update signature does not match its content"},
      {"comentario de confianza cambiado", clave(), comentario, datos_,
       "the trusted comment of the update signature is not signed by the configured key"},
      {"algoritmo desconocido", clave(), algoritmo, datos_, "unsupported signature algorithm"},
      {"sin base64", clave(), "no es base64!", datos_, "the update signature is not a minisign signature"},
      {"la clave publica como firma", clave(), claves_->pubkey(), datos_,
       "the update signature is not a minisign signature"},
      {"vacia", clave(), "", datos_, "the update signature is not a minisign signature"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const auto r = verificar_minisign(caso.clave, caso.firma, caso.datos);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().substr(0, caso.error.size()), caso.error);
  }
}

TEST_F(Minisign, ClavesPublicas) {
  // The id in the file's comment is the record's id read as a little-endian number (minisign may print it
  // without leading zeros).
  const std::string pubkey = claves_->pubkey();
  const std::string archivo = *web::decodificar_base64(pubkey);
  const auto clave = leer_clave_minisign(pubkey);
  ASSERT_TRUE(clave.ok());
  const std::string prefijo = "minisign public key ";
  const auto en = archivo.find(prefijo);
  ASSERT_NE(en, std::string::npos);
  std::uint64_t id = 0;
  for (auto it = clave->id.rbegin(); it != clave->id.rend(); ++it) id = id << 8 | *it;
  EXPECT_EQ(std::stoull(archivo.substr(en + prefijo.size(), 16), nullptr, 16), id);

  for (const std::string& malo : {std::string(""), std::string("abc"), web::base64("untrusted comment: x\n"),
                                  web::base64("untrusted comment: x\nRWQ=\n"), claves_->firmar("x")}) {
    SCOPED_TRACE(malo);
    const auto r = leer_clave_minisign(malo);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "the update public key is not a minisign public key");
  }
}

}  // namespace
}  // namespace talvex::app
