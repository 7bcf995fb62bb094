/*
 * Follows one window of the screenless host from its building to its end, with an address maker
 * and listeners that write down what they receive. The steps build on each other: the window must
 * be built before it can be sized, listened to or sent events, and closing its last stream removes
 * it.
 */
#include "app/backend/aplicacion/sin_pantalla.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace talvex::app {
namespace {

using ::testing::ElementsAre;

TEST(VentanasSinPantalla, UnaVentanaViveHastaQueSuFlujoSeCierra) {
  EmisorEventos eventos;
  std::vector<std::string> entradas;
  VentanasSinPantalla ventanas(eventos, "main", [&](std::string_view etiqueta, std::string_view pagina) {
    entradas.push_back(std::string(etiqueta) + " " + std::string(pagina));
    return std::string("http://127.0.0.1:1/entrar/x");
  });
  EXPECT_TRUE(ventanas.existe("main"));
  OpcionesVentana principal;
  principal.etiqueta = "main";
  // The main label is refused although nothing was built under it.
  EXPECT_FALSE(ventanas.construir(principal).ok());

  OpcionesVentana notas;
  notas.etiqueta = "notas-41";
  notas.pagina = "index.html?ventana=notas";
  notas.titulo = "Notas";
  notas.ancho = 640;
  notas.alto = 600;
  // construir() does not read this field, so the address is still handed out.
  notas.visible = false;
  ASSERT_TRUE(ventanas.construir(notas).ok());
  EXPECT_THAT(entradas, ElementsAre("notas-41 index.html?ventana=notas"));
  EXPECT_FALSE(ventanas.construir(notas).ok());
  std::vector<EventoVentana> oidos;
  ASSERT_TRUE(ventanas.escuchar("notas-41", [&](EventoVentana e) { oidos.push_back(e); }).ok());
  EXPECT_EQ(ventanas.tamano_interior("notas-41")->ancho, 640u);
  ASSERT_TRUE(ventanas.fijar_tamano("notas-41", 700, 650).ok());
  EXPECT_EQ(ventanas.tamano_interior("notas-41")->alto, 650u);
  ASSERT_TRUE(ventanas.monitores().ok());
  EXPECT_EQ(ventanas.monitores()->at(0).ancho, 1920);

  std::vector<std::string> recibidos;
  const auto id =
      eventos.suscribir([&](const Evento& e) { recibidos.push_back(e.destino + " " + e.nombre); });
  ASSERT_TRUE(ventanas.emitir("notas-41", "notas-anadir-mano", "ps:1").ok());
  // No window has this label, so the call fails before any event is emitted, and only one is
  // recorded below.
  EXPECT_FALSE(ventanas.emitir("notas-42", "notas-anadir-mano", "ps:1").ok());
  eventos.desuscribir(id);
  EXPECT_THAT(recibidos, ElementsAre("notas-41 notas-anadir-mano"));

  // A page reloads: its second stream opens before the first ends.
  ventanas.flujo_abierto("notas-41");
  ventanas.flujo_abierto("notas-41");
  // Two streams are counted, so this close leaves 1 and the window stays.
  ventanas.flujo_cerrado("notas-41");
  EXPECT_TRUE(ventanas.existe("notas-41"));
  // The count reaches 0 here: the window goes, and its listener hears one destruida.
  ventanas.flujo_cerrado("notas-41");
  EXPECT_FALSE(ventanas.existe("notas-41"));
  EXPECT_THAT(oidos, ElementsAre(EventoVentana::destruida));

  // The main window stays whatever its streams do.
  ventanas.flujo_abierto("main");
  ventanas.flujo_cerrado("main");
  EXPECT_TRUE(ventanas.existe("main"));
}

}  // namespace
}  // namespace talvex::app
