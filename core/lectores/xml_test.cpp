#include "core/lectores/xml.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talvex::xml {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

std::vector<std::string> nombres_hijos(Nodo nodo) {
  std::vector<std::string> nombres;
  for (Nodo hijo : nodo.hijos()) {
    switch (hijo.tipo()) {
      case TipoNodo::elemento:
        nombres.emplace_back("<" + std::string(hijo.nombre()) + ">");
        break;
      case TipoNodo::texto:
        nombres.emplace_back(hijo.texto());
        break;
      case TipoNodo::otro:
        nombres.emplace_back("otro");
        break;
    }
  }
  return nombres;
}

TEST(LeerXml, DaElArbolConNombresLocalesAtributosSinPrefijoYTextoResuelto) {
  const std::string texto =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<s:session xmlns:s=\"urn:x\" xmlns:o=\"urn:o\" code=\"7\" o:code=\"8\">\n"
      "  <general>\n"
      "    <tablename>A &amp; B &#233;<![CDATA[<crudo>]]></tablename>\n"
      "    <nickname><!-- nadie --></nickname>\n"
      "  </general>\n"
      "  <s:game gamecode=\"1\"/><?pi x?>\r\n"
      "  <game gamecode=\"2\" extra='a&lt;b'/>\n"
      "</s:session>";
  auto doc = leer_xml(texto);
  ASSERT_TRUE(doc.ok()) << doc.error();
  Nodo raiz = doc->raiz();
  EXPECT_EQ(raiz.nombre(), "session");
  EXPECT_EQ(raiz.atributo("code"), "7");
  EXPECT_EQ(raiz.atributo("o:code"), std::nullopt);
  EXPECT_EQ(raiz.linea(), 2u);
  EXPECT_EQ(raiz.desplazamiento(), texto.find("<s:session"));
  EXPECT_THAT(nombres_hijos(raiz), ElementsAre("<general>", "<game>", "otro", "<game>"));

  Nodo general = *raiz.hijos().begin();
  EXPECT_THAT(nombres_hijos(general), ElementsAre("<tablename>", "<nickname>"));
  auto it = general.hijos().begin();
  EXPECT_THAT(nombres_hijos(*it), ElementsAre("A & B \xC3\xA9<crudo>"));
  EXPECT_THAT(nombres_hijos(*++it), ElementsAre("otro"));

  std::vector<Nodo> juegos;
  for (Nodo n : raiz.hijos()) {
    if (n.nombre() == "game") juegos.push_back(n);
  }
  ASSERT_EQ(juegos.size(), 2u);
  EXPECT_EQ(juegos[0].atributo("gamecode"), "1");
  EXPECT_EQ(juegos[0].linea(), 7u);
  EXPECT_EQ(juegos[1].atributo("extra"), "a<b");
  EXPECT_EQ(juegos[1].linea(), 8u);  // a CR alone or before LF adds no line
  EXPECT_EQ(juegos[1].desplazamiento(), texto.find("<game gamecode=\"2\""));
}

// The faults users meet most, worded exactly; positions are line:column, both from 1.
// Documents one after another: each read from where the one before ended, with the offsets and lines of
// the whole text; a text that ends inside the root gives what it has, the elements left open not closed.
TEST(LeerDocumentoEn, UnoTrasOtroOCortado) {
  const std::string texto = "<a>\n<b/></a>\n<?xml version=\"1.0\"?>\n<c>\n<d>x</d><e>";
  auto primero = xml::leer_documento_en(texto, {});
  EXPECT_EQ(primero.roto, std::nullopt);
  EXPECT_EQ(primero.fin.desplazamiento, 12u);
  EXPECT_EQ(primero.fin.linea, 2u);
  EXPECT_EQ(primero.fin.columna, 8u);
  EXPECT_TRUE(primero.documento.raiz().cerrado());

  auto segundo = xml::leer_documento_en(texto, {13, 3});
  EXPECT_TRUE(segundo.cortado);
  EXPECT_EQ(segundo.roto, "the root node was opened but never closed");
  EXPECT_EQ(segundo.fin.desplazamiento, texto.size());
  xml::Nodo c = segundo.documento.raiz();
  EXPECT_EQ(c.nombre(), "c");
  EXPECT_EQ(c.linea(), 4u);
  EXPECT_FALSE(c.cerrado());
  std::vector<std::string> hijos;
  for (xml::Nodo h : c.hijos()) hijos.push_back(std::string(h.nombre()) + (h.cerrado() ? " cerrado" : " abierto"));
  EXPECT_THAT(hijos, ElementsAre("d cerrado", "e abierto"));

  // A fault is placed in the whole text, with what was read before it; a text that only ends early is no
  // fault of it.
  auto roto = xml::leer_documento_en("<a/>\n<b><c/>\n<d></c>", {5, 2});
  EXPECT_EQ(roto.roto, "expected 'd' tag, not 'c' at 3:6");
  EXPECT_EQ(roto.fin.desplazamiento, 18u);
  EXPECT_EQ(roto.fin.linea, 3u);
  EXPECT_FALSE(roto.cortado);
  EXPECT_FALSE(roto.limite);
  ASSERT_TRUE(roto.documento.tiene_raiz());
  EXPECT_FALSE(roto.documento.raiz().cerrado());
  hijos.clear();
  for (xml::Nodo h : roto.documento.raiz().hijos()) {
    hijos.push_back(std::string(h.nombre()) + (h.cerrado() ? " cerrado" : " abierto"));
  }
  EXPECT_THAT(hijos, ElementsAre("c cerrado", "d abierto"));
  // The column a document starts at counts on its first line.
  EXPECT_EQ(xml::leer_documento_en("<a/><b></c>", {4, 1, 4}).roto, "expected 'b' tag, not 'c' at 1:10");
  auto sin_raiz = xml::leer_documento_en("<a/>\n junk", {5, 2});
  EXPECT_EQ(sin_raiz.roto, "unknown token at 2:2");
  EXPECT_FALSE(sin_raiz.cortado);
  EXPECT_FALSE(sin_raiz.documento.tiene_raiz());
  EXPECT_EQ(sin_raiz.fin.desplazamiento, 6u);
  EXPECT_EQ(sin_raiz.fin.linea, 2u);
  // NUL bytes where a document should start are no document, and no encoding of one.
  auto nulos = xml::leer_documento_en(std::string("<a/>\n\0\0<b/>", 11), {5, 2});
  EXPECT_EQ(nulos.roto, "unknown token at 2:1");
  EXPECT_FALSE(nulos.cortado);
  // Read only as far as the text given: a document cut there, even before its root.
  auto hasta = xml::leer_documento_en(std::string_view("<a><b/></a>").substr(0, 5), {});
  EXPECT_TRUE(hasta.cortado);
  EXPECT_THAT(nombres_hijos(hasta.documento.raiz()), ElementsAre());
  EXPECT_TRUE(xml::leer_documento_en("<?xml version=\"1.0\"?>\n", {}).cortado);
  // A document type declaration or a limit ends the document where it is met, with what was read before.
  auto doctype = xml::leer_documento_en("<a/>\n<!DOCTYPE b><b/>", {5, 2});
  EXPECT_EQ(doctype.roto, "XML with DTD detected");
  EXPECT_TRUE(doctype.limite);
  EXPECT_EQ(doctype.fin.linea, 2u);
  std::string profundo = "<s><a/>\n";
  for (std::size_t i = 0; i < LimitesXml{}.profundidad; ++i) profundo += "<a>";
  auto limite = xml::leer_documento_en(profundo, {});
  EXPECT_EQ(limite.roto, "nodes limit reached");
  EXPECT_TRUE(limite.limite);
  EXPECT_EQ(limite.fin.linea, 2u);
  EXPECT_EQ(nombres_hijos(limite.documento.raiz()).front(), "<a>");
  EXPECT_FALSE(xml::leer_xml("<a><b>").ok());
}

// Places asked for in any order get their line and their column in characters, as expat counts them.
TEST(ContadorPosiciones, LineasYColumnasEnCualquierOrden) {
  const std::string texto = "ab\n\xC3\xA9x\n\nyz";
  ContadorPosiciones posiciones(texto);
  struct Caso {
    std::size_t desplazamiento, linea, columna;
  };
  const Caso casos[] = {{5, 2, 1}, {2, 1, 2}, {9, 4, 1}, {3, 2, 0}, {10, 4, 2}, {0, 1, 0}, {7, 3, 0}};
  for (const Caso& c : casos) {
    const PosicionTexto p = posiciones.en(c.desplazamiento);
    EXPECT_EQ(p.desplazamiento, c.desplazamiento);
    EXPECT_EQ(p.linea, c.linea) << c.desplazamiento;
    EXPECT_EQ(p.columna, c.columna) << c.desplazamiento;
  }
  // Counting from a place given with its line and column.
  EXPECT_EQ(ContadorPosiciones(texto, {3, 2, 0}).en(9).linea, 4u);
}

TEST(LeerXml, DescribeLasFaltasComunes) {
  struct Caso {
    std::string texto;
    std::string descripcion;
  };
  const Caso casos[] = {
      {"<?xml version=\"1.0\"?>\n<!DOCTYPE session>\n<session/>", "XML with DTD detected"},
      {"<session>\n  <game>\n  </game>\n", "the root node was opened but never closed"},
      {"<session>\n  <game></general>\n</session>", "expected 'game' tag, not 'general' at 2:11"},
      {"<p:session xmlns:p=\"u\"></p:sesion>", "expected 'p:session' tag, not 'p:sesion' at 1:26"},
      {"<session>\n<name>A &eacute; B</name></session>", "unknown entity reference 'eacute' at 2:9"},
      {"<session><player seat=\"1\" name=\"a\" seat=\"2\"/></session>",
       "attribute 'seat' at 1:36 is already defined"},
  };
  for (const auto& c : casos) {
    auto doc = leer_xml(c.texto);
    ASSERT_FALSE(doc.ok()) << c.texto;
    EXPECT_EQ(doc.error(), c.descripcion) << c.texto;
  }
}

TEST(LeerXml, RechazaSinRomperseLaEntradaHostil) {
  const std::string bomba =
      "<!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;\">"
      "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">]><session>&lol3;</session>";
  EXPECT_EQ(leer_xml(bomba).error(), "XML with DTD detected");

  std::string profundo;
  for (std::size_t i = 0; i <= LimitesXml{}.profundidad; ++i) profundo += "<a>";
  EXPECT_EQ(leer_xml(profundo).error(), "nodes limit reached");
  std::string justo;
  for (std::size_t i = 0; i < LimitesXml{}.profundidad; ++i) justo = "<a>" + justo + "</a>";
  EXPECT_TRUE(leer_xml(justo).ok());

  EXPECT_TRUE(leer_xml("<s><a/><a/>x</s>", {.nodos = 4}).ok());
  EXPECT_EQ(leer_xml("<s><a/><a/><a/>x</s>", {.nodos = 4}).error(), "nodes limit reached");
  EXPECT_EQ(leer_xml("<s a='1' b='2'/>", {.nodos = 1}).error(), "nodes limit reached");

  // Truncated inside a tag, Latin-1 bytes in a document read as UTF-8, UTF-16, nothing at all.
  EXPECT_EQ(leer_xml("<session><game gamecode=\"1").error(), "unexpected end of stream");
  EXPECT_THAT(leer_xml("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<session>caf\xE9</session>").error(),
              StartsWith("unknown token at 2:"));
  EXPECT_EQ(leer_xml(std::string("\xFF\xFE<\0s\0/\0>\0", 10)).error(), "unknown token at 1:1");
  EXPECT_EQ(leer_xml(std::string("<\0s\0/\0>\0", 8)).error(), "unknown token at 1:1");
  EXPECT_EQ(leer_xml("").error(), "the document does not have a root node");
}

}  // namespace
}  // namespace talvex::xml
