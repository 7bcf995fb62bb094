/*
 * Runs the hand readers over sample files and checks, for each entry they refuse, the message, the
 * hand's id and the class of the refusal. Some readers take a whole text and others one block, so
 * small adapters bring them to one signature, and a table of cases can hold a plain function
 * pointer for each. A single loop then walks the table, keeps the errors of each result and
 * compares them in order with the expected ones.
 */
#include "core/lectores/rechazo.h"

#include "core/lectores/ipoker.h"
#include "core/lectores/ipoker_xml.h"
#include "core/lectores/pokerstars.h"
#include "core/lectores/winamax.h"
#include "core/texto.h"
#include "pruebas/textos_mano.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace talvex {
namespace {

using Leidas = std::vector<std::variant<Mano, ErrorLectura>>;

// Reader and header test are template arguments, not parameters, so each instantiation is a
// stateless function whose address fits `CasoRechazo::leer`.
template <std::variant<Mano, ErrorLectura> (*leer)(const Bloque&), bool (*es_cabecera)(std::string_view)>
Leidas leer_en_bloques(std::string_view texto) {
  Leidas leidas;
  for (const Bloque& bloque : partir_bloques(texto, es_cabecera)) leidas.push_back(leer(bloque));
  return leidas;
}

// Keeps just the hands of the session's result, so that a session can stand in the same table as
// the other readers.
Leidas leer_sesion_en_prueba(std::string_view texto) { return leer_sesion_ipoker_xml(texto).manos; }

struct RechazoEsperado {
  std::string id_mano;
  Rechazo rechazo;
};

struct CasoRechazo {
  const char* archivo;
  Leidas (*leer)(std::string_view texto);
  std::string mensaje;
  std::vector<RechazoEsperado> rechazadas;  // in the file's order; the hands read are left out
};

// Each reader tells a hand of another game and a game nobody played from a fault of the file where it
// refuses them; the words alone cannot, as a table with one seat is refused with a game nobody played's.
TEST(RechazoLectores, CadaLectorDiceLaClaseDeLoQueRehusa) {
  constexpr auto kPokerStars = leer_mano_pokerstars;
  constexpr auto kWinamax = leer_en_bloques<leer_mano_winamax, es_cabecera_winamax>;
  constexpr auto kIpoker = leer_en_bloques<leer_mano_ipoker, es_cabecera_ipoker>;
  const std::string kOtroJuego = "solo se lee Hold'em No Limit";
  const std::string kNadie = "menos de dos jugadores";
  // The cases of hands 300000000001 and 300000000002 expect the same kNadie text but NoJugada for
  // one and Invalida for the other, so a class worked out from the message would fail one of them.
  const CasoRechazo casos[] = {
      {"testdata/lote/historiales/otros-juegos/pokerstars-omaha.txt",
       kPokerStars,
       kOtroJuego,
       {{"200000000001", Rechazo::OtroJuego},
        {"200000000002", Rechazo::OtroJuego},
        {"200000000003", Rechazo::OtroJuego}}},
      {"testdata/rechazos/pokerstars_nadie_juega.txt",
       kPokerStars,
       kNadie,
       {{"300000000001", Rechazo::NoJugada}}},
      {"testdata/rechazos/pokerstars_un_asiento.txt",
       kPokerStars,
       kNadie,
       {{"300000000002", Rechazo::Invalida}}},
      {"testdata/lote/historiales/otros-juegos/winamax-omaha.txt",
       kWinamax,
       kOtroJuego,
       {{"7000-1-1400000000", Rechazo::OtroJuego}}},
      {"testdata/rechazos/winamax_nadie_juega.txt",
       kWinamax,
       kNadie,
       {{"7000-2-1400000000", Rechazo::NoJugada}}},
      {"testdata/lote/historiales/otros-juegos/ipoker-omaha.txt",
       kIpoker,
       kOtroJuego,
       {{"6001", Rechazo::OtroJuego}}},
      {"testdata/rechazos/ipoker_nadie_juega.txt", kIpoker, kNadie, {{"6101", Rechazo::NoJugada}}},
      {"testdata/lote/historiales/otros-juegos/sesion-omaha.xml",
       leer_sesion_en_prueba,
       kOtroJuego,
       {{"2001", Rechazo::OtroJuego}, {"2002", Rechazo::OtroJuego}}},
      {"testdata/lote/historiales/nadie-juega/sesion.xml",
       leer_sesion_en_prueba,
       kNadie,
       {{"4001", Rechazo::NoJugada}}},
  };
  for (const CasoRechazo& caso : casos) {
    SCOPED_TRACE(caso.archivo);
    const Leidas leidas = caso.leer(prueba::leer_archivo(caso.archivo));
    std::vector<const ErrorLectura*> errores;
    for (const auto& leida : leidas) {
      // A hand that was read gives a null pointer here and is passed over. The pointers kept look
      // into `leidas`, which must stay alive and unchanged until the comparisons end.
      if (const auto* error = std::get_if<ErrorLectura>(&leida)) errores.push_back(error);
    }
    // The loop below indexes both lists with the same `i`, so a difference in size has to end the
    // test here, before either is read past its end.
    ASSERT_EQ(errores.size(), caso.rechazadas.size());
    for (std::size_t i = 0; i < errores.size(); ++i) {
      SCOPED_TRACE(caso.rechazadas[i].id_mano);
      EXPECT_EQ(errores[i]->mensaje, caso.mensaje);
      EXPECT_EQ(errores[i]->id_mano, caso.rechazadas[i].id_mano);
      EXPECT_EQ(errores[i]->rechazo, caso.rechazadas[i].rechazo);
    }
  }
}

}  // namespace
}  // namespace talvex
