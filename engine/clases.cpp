/*
 * Gives the fixed word for a value of each hand and board classification. The overload is picked
 * by the enum's type, and each passes its own table to the shared look-up palabra_de_tabla. Words
 * are matched to enumerators by position, so a table must keep the order of its enum, and each
 * starts with an empty word.
 */
#include "engine/clases.h"

#include "engine/palabras.h"

namespace talvex {

std::string_view palabra(Fuerza fuerza) {
  // Some words recur in other tables: "color" is also a Proyecto, "trio" a BoardPareja, "set" a
  // Valor. A word alone does not tell which classification it came from.
  static constexpr std::string_view kPalabras[] = {
      "",     "escalera_color", "poker",    "full", "color", "escalera", "set",
      "trio", "dobles",         "overpair", "top",  "media", "baja",     "nada"};
  return palabra_de_tabla(kPalabras, fuerza);
}

std::string_view palabra(Proyecto proyecto) {
  static constexpr std::string_view kPalabras[] = {"", "combo", "color", "oesd", "gutshot"};
  return palabra_de_tabla(kPalabras, proyecto);
}

std::string_view palabra(Valor valor) {
  static constexpr std::string_view kPalabras[] = {
      "",         "two_pair_plus", "set",       "overpair", "tpgk",    "tpwk",      "middle_pair",
      "low_pair", "low_pockets",   "draw_pair", "draw",     "gutshot", "overcards", "ace_high",
      "kq_kj_qj", "trash"};
  return palabra_de_tabla(kPalabras, valor);
}

std::string_view palabra(BoardPalos palos) {
  static constexpr std::string_view kPalabras[] = {"", "mono", "dos", "arco"};
  return palabra_de_tabla(kPalabras, palos);
}

std::string_view palabra(BoardPareja pareja) {
  static constexpr std::string_view kPalabras[] = {"", "pareja", "trio"};
  return palabra_de_tabla(kPalabras, pareja);
}

std::string_view palabra(BoardAlta alta) {
  static constexpr std::string_view kPalabras[] = {"", "A", "K", "Q", "J", "T", "bajo"};
  return palabra_de_tabla(kPalabras, alta);
}

std::string_view palabra(BoardConexion conexion) {
  static constexpr std::string_view kPalabras[] = {"", "conectado", "seco"};
  return palabra_de_tabla(kPalabras, conexion);
}

}  // namespace talvex
