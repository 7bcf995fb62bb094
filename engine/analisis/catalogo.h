/*
 * Fixes the catalogue of statistics as one compile-time table, where an entry's position is also
 * the position of its record in a row. Code that holds a key goes through buscar_estadistica to
 * the entry, and from there uses `indice` or `contador` to reach the numbers of a given Fila. The
 * texts are views of string literals, so entries can be copied and kept freely. Changing the order
 * of the table changes the meaning of every list laid out by it.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace talvex {

// Declared but not defined here, which keeps this header free of fila.h. A caller of
// Estadistica::contador needs the full type, because the record is returned by value.
class ContadorEstadistica;
struct Fila;

// Must match the number of entries written in ESTADISTICAS. Too many do not compile, but if there
// are too few the array quietly fills up with blank entries of index 0 and empty key.
inline constexpr std::size_t kNumEstadisticas = 63;

// One catalogued statistic. `columna` equals `clave` except where the key starts with a digit, which a
// column name cannot; it is also the stem of the bp_, vh_ and da_ columns.
struct Estadistica {
  // The entry's own position in ESTADISTICAS, written by hand. It subscripts Fila::contadores
  // directly, so an entry inserted in the middle means renumbering all that follow; one added at
  // the end leaves the others where they are.
  std::size_t indice;
  // Unique, and matched byte for byte with case: "3bet" is found, "3Bet" is not.
  std::string_view clave;
  // Text for people, which the lookup never compares. It need not mirror the key: f5bet is
  // labelled "4-Bet Fold".
  std::string_view etiqueta;
  // Spelled out in the table because a string_view cannot own a text joined at run time.
  std::string_view clave_op;  // "op_" + clave: the opportunity column
  // Unique as well. The leading digit becomes a word, as in 3bet_ip, whose column is tres_bet_ip.
  std::string_view columna;

  // A copy of this statistic's record in the row.
  ContadorEstadistica contador(const Fila& fila) const;
};

// The fixed order of every per-statistic list: `Fila` counters, `hand_players` columns, the pairs
// [hechos, oportunidades] of reports and HUD answers.
inline constexpr std::array<Estadistica, kNumEstadisticas> ESTADISTICAS{{
    {0, "vpip", "VPIP", "op_vpip", "vpip"},
    {1, "pfr", "PFR", "op_pfr", "pfr"},
    {2, "rfi", "RFI", "op_rfi", "rfi"},
    {3, "limp", "Limp", "op_limp", "limp"},
    {4, "robo", "Steal", "op_robo", "robo"},
    {5, "fbb_robo", "Fold BB to steal", "op_fbb_robo", "fbb_robo"},
    {6, "fsb_robo", "Fold SB to steal", "op_fsb_robo", "fsb_robo"},
    {7, "3bet", "3-Bet", "op_3bet", "tres_bet"},
    {8, "squeeze", "Squeeze", "op_squeeze", "squeeze"},
    {9, "f3bet", "Fold to 3-Bet", "op_f3bet", "f3bet"},
    {10, "4bet", "4-Bet", "op_4bet", "cuatro_bet"},
    {11, "f4bet", "Fold to 4-Bet", "op_f4bet", "f4bet"},
    {12, "cbet_f", "C-Bet flop", "op_cbet_f", "cbet_f"},
    {13, "cbet_t", "C-Bet turn", "op_cbet_t", "cbet_t"},
    {14, "cbet_r", "C-Bet river", "op_cbet_r", "cbet_r"},
    {15, "fcbet_f", "Fold to C-Bet flop", "op_fcbet_f", "fcbet_f"},
    {16, "fcbet_t", "Fold to C-Bet turn", "op_fcbet_t", "fcbet_t"},
    {17, "fcbet_r", "Fold to C-Bet river", "op_fcbet_r", "fcbet_r"},
    {18, "rcbet_f", "Raise C-Bet flop", "op_rcbet_f", "rcbet_f"},
    {19, "donk_f", "Donk flop", "op_donk_f", "donk_f"},
    {20, "xr_f", "Check-raise flop", "op_xr_f", "xr_f"},
    {21, "wtsd", "WTSD", "op_wtsd", "wtsd"},
    {22, "wsd", "W$SD", "op_wsd", "wsd"},
    {23, "wwsf", "WWSF", "op_wwsf", "wwsf"},
    {24, "call_open", "Call Open Raise", "op_call_open", "call_open"},
    {25, "c3bet", "Call 3-Bet", "op_c3bet", "c3bet"},
    {26, "c4bet", "Call 4-Bet", "op_c4bet", "c4bet"},
    {27, "5bet", "5-Bet", "op_5bet", "cinco_bet"},
    {28, "f5bet", "4-Bet Fold", "op_f5bet", "f5bet"},
    {29, "limp_fold", "Limp Fold", "op_limp_fold", "limp_fold"},
    {30, "c_robo", "Call vs Steal", "op_c_robo", "c_robo"},
    {31, "3bet_robo", "3-Bet vs Steal", "op_3bet_robo", "tres_bet_robo"},
    {32, "3bet_ip", "3-Bet In Position", "op_3bet_ip", "tres_bet_ip"},
    {33, "3bet_oop", "3-Bet Out of Position", "op_3bet_oop", "tres_bet_oop"},
    {34, "donk_t", "Donk turn", "op_donk_t", "donk_t"},
    {35, "donk_r", "Donk river", "op_donk_r", "donk_r"},
    {36, "fmcb_f", "Missed C-Bet Fold flop", "op_fmcb_f", "fmcb_f"},
    {37, "bmcb_f", "Bet vs Missed C-Bet flop", "op_bmcb_f", "bmcb_f"},
    {38, "bet_f", "Bet flop", "op_bet_f", "bet_f"},
    {39, "bet_t", "Bet turn", "op_bet_t", "bet_t"},
    {40, "bet_r", "Bet river", "op_bet_r", "bet_r"},
    {41, "check_f", "Check flop", "op_check_f", "check_f"},
    {42, "check_t", "Check turn", "op_check_t", "check_t"},
    {43, "check_r", "Check river", "op_check_r", "check_r"},
    {44, "ccbet_f", "Call C-Bet flop", "op_ccbet_f", "ccbet_f"},
    {45, "ccbet_t", "Call C-Bet turn", "op_ccbet_t", "ccbet_t"},
    {46, "ccbet_r", "Call C-Bet river", "op_ccbet_r", "ccbet_r"},
    {47, "iso", "Raise Limpers", "op_iso", "iso"},
    {48, "squeeze2", "Squeeze 2 Players", "op_squeeze2", "squeeze2"},
    {49, "cold4bet", "Cold 4-Bet", "op_cold4bet", "cold4bet"},
    {50, "f3bet_ip", "Fold to 3-Bet In Position", "op_f3bet_ip", "f3bet_ip"},
    {51, "f3bet_oop", "Fold to 3-Bet Out of Position", "op_f3bet_oop", "f3bet_oop"},
    {52, "c3bet_ip", "Call 3-Bet In Position", "op_c3bet_ip", "c3bet_ip"},
    {53, "c3bet_oop", "Call 3-Bet Out of Position", "op_c3bet_oop", "c3bet_oop"},
    {54, "4bet3", "4-Bet vs 3-Bet", "op_4bet3", "cuatro_bet3"},
    {55, "4bet3_ip", "4-Bet vs 3-Bet In Position", "op_4bet3_ip", "cuatro_bet3_ip"},
    {56, "4bet3_oop", "4-Bet vs 3-Bet Out of Position", "op_4bet3_oop", "cuatro_bet3_oop"},
    {57, "c5bet", "Call 5-Bet", "op_c5bet", "c5bet"},
    {58, "cbet_f_ip", "C-Bet flop In Position", "op_cbet_f_ip", "cbet_f_ip"},
    {59, "cbet_f_oop", "C-Bet flop Out of Position", "op_cbet_f_oop", "cbet_f_oop"},
    {60, "fmcb_t", "Missed C-Bet Fold turn", "op_fmcb_t", "fmcb_t"},
    {61, "pfr_libre", "PFR (no all-in ahead)", "op_pfr_libre", "pfr_libre"},
    {62, "bmcb_t", "Bet vs Missed C-Bet turn", "op_bmcb_t", "bmcb_t"},
}};

// The entry whose key equals `clave` byte for byte, or null.
const Estadistica* buscar_estadistica(std::string_view clave);

}  // namespace talvex
