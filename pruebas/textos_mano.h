#pragma once

// Helpers of the reader tests: a fixture file's bytes, and a read hand written as short texts that
// table tests can compare.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/mano.h"

namespace talvex::prueba {

inline std::string leer_archivo(const std::filesystem::path& ruta) {
  std::ifstream archivo(ruta, std::ios::binary);
  std::ostringstream texto;
  texto << archivo.rdbuf();
  return texto.str();
}

// "1 raise 300 400 flop all-in": player, type, amount, street total, street.
inline std::string texto_accion(const Accion& a) {
  std::string texto = std::to_string(a.jugador) + " " + std::string(palabra_tipo(a.tipo)) + " " +
                      std::to_string(a.importe) + " " + std::to_string(a.total_calle) + " " +
                      std::string(palabra_calle(a.calle));
  return a.all_in ? texto + " all-in" : texto;
}

inline std::vector<std::string> textos_acciones(const Mano& mano) {
  std::vector<std::string> textos;
  for (const Accion& a : mano.acciones) textos.push_back(texto_accion(a));
  return textos;
}

inline std::vector<std::string> textos_cartas(const Mano& mano) {
  std::vector<std::string> textos;
  for (const ParCartas& par : mano.cartas) textos.push_back(texto_carta(par[0]) + texto_carta(par[1]));
  return textos;
}

inline std::string texto_board(const Mano& mano) {
  std::string texto;
  for (Carta c : mano.board) texto += texto_carta(c);
  return texto;
}

}  // namespace talvex::prueba
