#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/carta.h"
#include "core/lectores/rechazo.h"
#include "core/resultado.h"

namespace talvex {

// The small parsers every reader shares. They never word an error: they give no value (or the unknown
// card) and the caller chooses the message.

// U+FEFF in UTF-8: the byte-order mark that starts most history files, and that joined files carry inside.
inline constexpr std::string_view kMarcaOrden = "\xEF\xBB\xBF";

// 'Ah', 'Td', '9c': rank then suit; the unknown card when the text is anything else.
Carta leer_carta(std::string_view texto);
// iPoker's 'S10', 'HK', 'D7': suit then rank; the unknown card when the text is anything else.
Carta leer_carta_ipoker(std::string_view texto);
// '[Ah Kd]' (surrounding white space allowed, '[]' is empty); no value when any item is not a card.
std::optional<std::vector<Carta>> leer_cartas(std::string_view texto);
// '[SA X]': like leer_cartas in iPoker's notation, where "X" is a card not shown.
std::optional<std::vector<Carta>> leer_cartas_ipoker(std::string_view texto);

// A money or chip amount in hundredths: '$1,234.56' is 123456, '€0,50' is 50, '1.500' is 150000, 'Rs. 10'
// is 1000. Currency signs, '+' and spaces are ignored. A '.' or ',' followed by one or two digits at the end
// marks the decimals (a '.' at the very end too: '5.' is 500); one followed by exactly three digits groups
// thousands, and every mark before the decimals must (one kind of mark, other than the decimal one). No
// value for a mark anywhere else ('1,5,0', '0.500', '2.3456'), letters (but a leading "Rs."), a minus or
// dash of any form ('-$3.40', '–5€', '－100€'), parentheses ('(100)€') or a value beyond 64 bits.
std::optional<std::int64_t> leer_importe(std::string_view texto);
struct ImporteRedondeado {
  std::int64_t valor;   // hundredths
  std::int64_t margen;  // half the unit of the last digit written, in hundredths
};
// An amount in thousands rounded to the digits written: '6.02k' is 602000 within 500, '1k' is 100000
// within 50000. ASCII digits with an optional fraction of up to five digits, then "k"; no value otherwise.
std::optional<ImporteRedondeado> leer_importe_en_miles(std::string_view texto);
// A tournament buy-in such as '€4.60+€0.40 EUR' (500); "free", "gratuit" and "freeroll" are 0.
std::optional<std::int64_t> leer_buyin(std::string_view texto);
// 'YYYY/MM/DD HH:MM:SS' ('-' may separate the date too) as seconds since the epoch of the wall-clock
// time written; no time zone is applied. The year is written with four digits or more.
std::optional<std::int64_t> leer_fecha(std::string_view texto);

// The day-first dates of some clients: 'DD/MM/YYYY HH:MM', with seconds too, '.' between the date's
// numbers, or 'DD-Mon-YYYY HH:MM:SS' with the English month's three letters; no value for an impossible
// date or time.
std::optional<std::int64_t> leer_fecha_dia_primero(std::string_view texto);

struct LineaNumerada {
  std::uint64_t numero;    // from 1 over the whole file, after the byte order mark
  std::string_view texto;  // without its line end
};
using Bloque = std::vector<LineaNumerada>;

// Cuts a file's text into blocks of lines separated by blank lines; a line that `empieza_bloque` accepts
// (a hand's header) starts a block even without a blank line before it, and so does such a header after
// NUL bytes or byte-order marks anywhere on its line, as at the start of a line (the part of the line before
// them stays in the block before). The lines view `texto`, which must outlive them.
std::vector<Bloque> partir_bloques(std::string_view texto,
                                   bool (*empieza_bloque)(std::string_view) = nullptr);

// A reader's rejection of one hand or summary: a hand's names the hand, a summary's the tournament,
// once the reader knows its number. The reader sets the kind where it refuses the game.
struct ErrorLectura {
  std::string mensaje;
  std::optional<std::string> id_mano;
  std::uint64_t linea = 0;  // 1-based; 0 for an error of the whole file
  std::optional<std::string> id_torneo = {};
  Rechazo rechazo = Rechazo::Invalida;
};

// The text itself when it has at most `maximo` bytes; else its first bytes up to a character's start within
// `maximo`, followed by "…". A message quotes a file's text through it, so that no file makes it long.
std::string extracto(std::string_view texto, std::size_t maximo = 120);

// A message that quotes the offending input: `prefijo` + "«" + extracto(`texto`) + "»".
std::string citado(std::string_view prefijo, std::string_view texto);

// The error of a hand whose number is known.
ErrorLectura error_mano(std::string_view id_mano, std::string_view mensaje, std::uint64_t linea,
                        Rechazo rechazo = Rechazo::Invalida);

// Tab to carriage return, space and the Unicode White_Space characters above ASCII.
bool es_espacio_unicode(char32_t c);
// Unicode white space: the byte length of the white-space character at `pos`, 0 when there is none.
std::size_t espacio_en(std::string_view texto, std::size_t pos);
// Without Unicode white space at both ends / at the end / at the start.
std::string_view recortar(std::string_view texto);
std::string_view recortar_final(std::string_view texto);
std::string_view recortar_inicio(std::string_view texto);

// Known words are consumed, never counted: the text after `prefijo` / before `final`, none when the text
// does not start / end with it.
std::optional<std::string_view> tras(std::string_view texto, std::string_view prefijo);
std::optional<std::string_view> sin_final(std::string_view texto, std::string_view final);
// The same in place: drops `prefijo` / `final` when the text has it, and tells whether it had.
bool quitar_prefijo(std::string_view& texto, std::string_view prefijo);
bool quitar_final(std::string_view& texto, std::string_view final);

using Partes = std::pair<std::string_view, std::string_view>;
// The text before and after the first / the last occurrence of `separador`; none when it is absent.
std::optional<Partes> partir_en_primero(std::string_view texto, std::string_view separador);
std::optional<Partes> partir_en_ultimo(std::string_view texto, std::string_view separador);
// A section line after its opening "*** ": "NAME ***" or "NAME *** rest" as the name and the rest (empty
// in the first form); none for anything else.
std::optional<Partes> partir_separador(std::string_view texto);
// The text between the '(' at `abre` and the ')' that must be the text's last character; none when that
// is not so or nothing follows the '('.
std::optional<std::string_view> interior_parentesis(std::string_view texto, std::size_t abre);

// A decimal number of ASCII digits with an optional leading '+': up to 255 / up to the signed 64-bit
// maximum. No value for anything else (empty, a lone sign, other characters, too large).
std::optional<std::uint8_t> leer_u8(std::string_view texto);
std::optional<std::int64_t> leer_natural(std::string_view texto);

// ASCII only: the digits '0' to '9', the letters 'A' to 'Z' and 'a' to 'z'; letter case folded for 'A' to
// 'Z' alone, every other byte unchanged.
bool es_digito_ascii(char c);
bool es_letra_ascii(char c);
// A text of one or more ASCII digits and nothing else.
bool solo_digitos_ascii(std::string_view texto);
char minuscula_ascii(char c);
bool iguales_sin_mayusculas_ascii(std::string_view a, std::string_view b);

// The length of the well-formed UTF-8 sequence that starts the (non-empty) text, or 0 when it starts
// none; then `prefijo` is the length of its longest well-formed beginning (at least 1), which counts as
// one replaced part.
std::size_t secuencia_utf8(std::string_view texto, std::size_t& prefijo);
// Well-formed UTF-8 as Unicode defines it: no overlong forms, no surrogates, nothing past U+10FFFF.
bool es_utf8(std::string_view texto);
// Unicode scalar values of a UTF-8 text: every byte that does not continue a character starts one.
std::size_t caracteres(std::string_view texto);
// The first `n` characters of a UTF-8 text (never cutting one), or the whole text when it has no more.
std::string recortar_caracteres(std::string_view texto, std::size_t n);

// The code points of a UTF-8 text; a byte that starts no valid sequence becomes U+FFFD.
std::u32string puntos_codigo(std::string_view texto);
// The UTF-8 text of code points.
std::string utf8(std::u32string_view puntos);

}  // namespace talvex
