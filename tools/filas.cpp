// talvex-dev filas: reads history files and prints, per hand and seat, what the statistics row holds.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/carta.h"
#include "core/lectores/lote.h"
#include "core/mano.h"
#include "core/progreso.h"
#include "engine/analisis/calculo_filas.h"
#include "engine/analisis/catalogo.h"
#include "engine/analisis/clases.h"
#include "engine/analisis/lineas.h"
#include "engine/analisis/posiciones.h"
#include "tools/verbos.h"

namespace talvex::dev {
namespace {

// An empty word becomes "-", so every field of the line keeps a visible value.
std::string o_guion(std::string_view palabra) { return palabra.empty() ? "-" : std::string(palabra); }

std::string numero(double valor) {
  char texto[32];
  // Four significant digits, not four decimals: 12.3456 gives "12.35" and 123456 gives
  // "1.235e+05".
  std::snprintf(texto, sizeof texto, "%.4g", valor);
  return texto;
}

// `i` is the player's index in the hand and `f` the row at that same index, so rows must follow
// the order of `mano.jugadores`.
std::string texto_fila(const Mano& mano, std::size_t i, const Fila& f) {
  std::string t = "  asiento " + std::to_string(mano.jugadores[i].asiento) + " " + mano.jugadores[i].nombre;
  t += " posicion=" + o_guion(palabra(f.posicion));
  t += " mano=" + (f.mano169 ? std::string(f.mano169->texto()) : "-");
  t += " linea=" + o_guion(f.linea);
  // Streets keep their place between the slashes even when empty, as in "raise/call/-/-" for
  // preflop, flop, turn and river.
  t += " resp=" + o_guion(palabra(f.resp_preflop)) + "/" + o_guion(palabra(f.resp_flop)) + "/" +
       o_guion(palabra(f.resp_turn)) + "/" + o_guion(palabra(f.resp_river));
  t += " frente=" + o_guion(palabra(f.frente_preflop)) + "/" + o_guion(palabra(f.frente_flop)) + "/" +
       o_guion(palabra(f.frente_turn)) + "/" + o_guion(palabra(f.frente_river));
  // Three places here, not four: the first is the flop.
  t += " fuerza=" + o_guion(palabra(f.fuerza_flop)) + "/" + o_guion(palabra(f.fuerza_turn)) + "/" +
       o_guion(palabra(f.fuerza_river));
  t += " neto=" + std::to_string(f.neto) + " neto_bb=" + numero(f.neto_bb);
  t += " neto_ev=" + std::to_string(f.neto_ev) + " neto_ev_bb=" + numero(f.neto_ev_bb);
  t += " equity=" + (f.equity_allin ? numero(*f.equity_allin) : "-");
  for (const Estadistica& e : ESTADISTICAS) {
    const ContadorEstadistica c = e.contador(f);
    // A statistic without an opportunity is left out, so a missing key differs from "=0/1", which
    // means the chance came and was not taken.
    if (!c.op()) continue;
    t += " " + std::string(e.clave) + "=" + (c.hecho() ? "1" : "0") + "/1";
  }
  return t;
}

}  // namespace

// Returns 2 without arguments, 1 if a file or a hand failed, and 0 otherwise.
int filas(std::span<const std::string_view> args) {
  if (args.empty()) {
    std::fprintf(stderr, "uso: talvex-dev filas ARCHIVO...\n");
    return 2;
  }
  std::vector<std::filesystem::path> rutas(args.begin(), args.end());
  // Progress reports are dropped, so only errors and rows are printed.
  EmisorProgreso emisor([](const Progreso&) {});
  const ResultadoLectura lectura = leer_historiales(std::move(rutas), emisor);
  bool fallos = false;
  for (const ErrorArchivo& e : lectura.errores) {
    // File errors go to standard output, ahead of the hands, and do not stop the hands that were
    // read from being printed.
    std::printf("error %s: %s\n", e.ruta.c_str(), e.mensaje.c_str());
    fallos = true;
  }
  for (const Mano& mano : lectura.manos) {
    // Without board cards the header simply ends in "board".
    std::string cabecera = clave_mano(mano) + " board";
    for (const Carta& c : mano.board) cabecera += " " + texto_carta(c);
    std::printf("%s\n", cabecera.c_str());
    const auto filas = calcular_filas_mano(mano);
    if (!filas) {
      std::printf("  error: %s\n", filas.error().c_str());
      fallos = true;
      // A failed hand keeps its header with the error indented below, and the remaining hands are
      // still processed.
      continue;
    }
    for (std::size_t i = 0; i < filas->size(); ++i)
      std::printf("%s\n", texto_fila(mano, i, (*filas)[i]).c_str());
  }
  return fallos ? 1 : 0;
}

}  // namespace talvex::dev
