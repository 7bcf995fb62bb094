#include "core/lectores/tramos_ipoker.h"

#include <gtest/gtest.h>

#include <string>

namespace talvex {
namespace {

// A document and its games as the text they span: "sesion|otro [text] cerrado|abierto", then each game
// "{text}" or "{text..." when it has no end tag, and "corte@N" when a parse stops before its end.
std::string describir(std::string_view texto, std::size_t inicio = 0) {
  const TramoDocumento tramo = delimitar_documento(texto, inicio);
  std::string s = std::string(tramo.sesion ? "sesion" : "otro") + " [" +
                  std::string(texto.substr(tramo.inicio, tramo.fin - tramo.inicio)) + "] " +
                  (tramo.cerrado ? "cerrado" : "abierto");
  for (const TramoJuego& juego : tramo.juegos) {
    s += " {" + std::string(texto.substr(juego.inicio, juego.fin - juego.inicio)) + (juego.cerrado ? "}" : "...");
  }
  if (tramo.corte != tramo.fin) s += " corte@" + std::to_string(tramo.corte);
  return s;
}

// Sessions and games are found by their markup, never inside a comment, CDATA section, instruction, quoted
// value or document type declaration; a session or game left without its end ends where the next begins.
TEST(DelimitarDocumento, SesionesYJuegosPorSuMarcado) {
  const std::string nulos(2, '\0');
  struct Caso {
    std::string texto;
    std::string tramo;
  };
  const Caso casos[] = {
      {"<session><game a=\">\" b='/>'><x/></game><!--<game>--><![CDATA[<game>]]><?p <game?>"
       "<game/></session>junk",
       "sesion [<session><game a=\">\" b='/>'><x/></game><!--<game>--><![CDATA[<game>]]><?p <game?>"
       "<game/></session>] cerrado {<game a=\">\" b='/>'><x/></game>} {<game/>}"},
      {"<?xml version=\"1.0\"?>\n<ip:session><ip:game><x></ip:session>",
       "sesion [<?xml version=\"1.0\"?>\n<ip:session><ip:game><x></ip:session>] cerrado {<ip:game><x>..."},
      {"<session><game><r><game></game><g", "sesion [<session><game><r><game></game><g] abierto {<game><r>... "
                                            "{<game></game>} corte@18"},
      {"<session><game></game><game><session><game/>",
       "sesion [<session><game></game><game>] abierto {<game></game>} {<game>..."},
      {"<session><game n=\"1<game></game></session>",
       "sesion [<session><game n=\"1<game></game></session>] cerrado {<game n=\"1... {<game></game>} corte@19"},
      {"<?xml version=\"1.0\"?><!DOCTYPE s [<!ENTITY e \"<session>\"><!-- ] -->]><session></session>",
       "sesion [<?xml version=\"1.0\"?><!DOCTYPE s [<!ENTITY e \"<session>\"><!-- ] -->]><session></session>] "
       "cerrado"},
      {"<?p?><session/><session/>", "sesion [<?p?><session/>] cerrado"},
      {"basura<x/><?xml-stylesheet?><session/>", "otro [basura<x/><?xml-stylesheet?>] abierto"},
      {"<?xml version=\"1.0\"?>" + nulos + "<?xml version=\"1.0\"?><session/>",
       "otro [<?xml version=\"1.0\"?>" + nulos + "] abierto"},
      {"<?xml vers<session/>", "otro [<?xml vers] abierto"},
      {"<?xml version=\"1.0\"?>\n", "otro [<?xml version=\"1.0\"?>\n] abierto"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(describir(c.texto), c.tramo);
  }
}

TEST(SaltarEntreDocumentos, PasaBlancosMarcasDeOrdenComentariosEInstrucciones) {
  EXPECT_EQ(saltar_entre_documentos(" \n\xEF\xBB\xBF<!-- x --><?p?>\t<session/>", 0), 21u);
  EXPECT_EQ(saltar_entre_documentos("  <?xml version=\"1.0\"?>", 0), 2u);
  EXPECT_EQ(saltar_entre_documentos("  <!-- sin fin", 0), 2u);
  EXPECT_EQ(saltar_entre_documentos(std::string("\n\0<a/>", 5), 0), 1u);
  EXPECT_EQ(saltar_entre_documentos("<a/>  ", 4), 6u);
}

}  // namespace
}  // namespace talvex
