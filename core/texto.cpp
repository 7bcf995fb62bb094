/*
 * Turns the raw text of histories into values: it trims, splits and decodes UTF-8, and reads
 * cards, amounts, buy-ins and dates. `partir_bloques` cuts a whole text into blocks of numbered
 * lines, while the other readers take a single piece of text and give no value, or the unknown
 * card, when it does not fit their form. The trimming and splitting functions return views into
 * the caller's text, which must outlive them. Amounts end as hundredths, and the day-first date
 * reader rewrites its text for `leer_fecha`, so both date forms share one set of checks.
 */
#include "core/texto.h"

#include <algorithm>
#include <tuple>

#include "core/aritmetica.h"
#include "core/calendario.h"

namespace talvex {
namespace {

// Byte length of the white-space character that ends at `fin` (exclusive), 0 when there is none.
std::size_t espacio_antes(std::string_view texto, std::size_t fin) {
  // Tries one, two and three bytes back and accepts only a character that ends exactly at `fin`.
  // In ' à' the space three bytes back answers 1, not 3, so the letter is not trimmed.
  for (std::size_t largo = 1; largo <= 3 && largo <= fin; ++largo) {
    if (espacio_en(texto, fin - largo) == largo) return largo;
  }
  return 0;
}

std::optional<std::uint64_t> leer_digitos(std::string_view texto, std::uint64_t maximo) {
  if (!texto.empty() && texto.front() == '+') texto.remove_prefix(1);
  if (texto.empty()) return std::nullopt;
  std::uint64_t valor = 0;
  for (char c : texto) {
    if (!es_digito_ascii(c)) return std::nullopt;
    valor = valor * 10 + static_cast<std::uint64_t>(c - '0');
    if (valor > maximo) return std::nullopt;
  }
  return valor;
}

// Splits on runs of white space, dropping empty items.
std::vector<std::string_view> partir_en_espacios(std::string_view texto) {
  std::vector<std::string_view> items;
  std::size_t inicio = 0;
  std::size_t pos = 0;
  while (pos < texto.size()) {
    const std::size_t largo = espacio_en(texto, pos);
    if (largo == 0) {
      // Moving by one byte is enough: inside a longer character `espacio_en` meets a continuation
      // byte and answers 0.
      ++pos;
      continue;
    }
    if (pos > inicio) items.push_back(texto.substr(inicio, pos - inicio));
    pos += largo;
    inicio = pos;
  }
  if (pos > inicio) items.push_back(texto.substr(inicio, pos - inicio));
  return items;
}

// The items between '[' and ']', each read by `leer`; no value when the frame or an item is wrong.
template <class Lector>
std::optional<std::vector<Carta>> leer_grupo(std::string_view texto, Lector leer) {
  texto = recortar(texto);
  // The size test keeps front() and back() off empty text. '[]' passes and gives an empty list,
  // which is not the same as no value.
  if (texto.size() < 2 || texto.front() != '[' || texto.back() != ']') return std::nullopt;
  std::vector<Carta> cartas;
  for (std::string_view item : partir_en_espacios(texto.substr(1, texto.size() - 2))) {
    std::optional<Carta> carta = leer(item);
    if (!carta) return std::nullopt;
    cartas.push_back(*carta);
  }
  return cartas;
}

// Splits on any of the characters of `separadores`, keeping empty parts.
std::vector<std::string_view> partir_en(std::string_view texto, std::string_view separadores) {
  std::vector<std::string_view> partes;
  std::size_t inicio = 0;
  // Goes one past the last character so that the final part is pushed as well: 'a//b' split on '/'
  // gives 'a', '' and 'b', and empty text gives one empty part.
  for (std::size_t pos = 0; pos <= texto.size(); ++pos) {
    if (pos == texto.size() || separadores.find(texto[pos]) != std::string_view::npos) {
      partes.push_back(texto.substr(inicio, pos - inicio));
      inicio = pos + 1;
    }
  }
  return partes;
}

// The code point that starts at `pos` and its length in bytes; U+FFFD of one byte where no character
// starts.
std::pair<char32_t, std::size_t> punto_en(std::string_view texto, std::size_t pos) {
  const auto b0 = static_cast<unsigned char>(texto[pos]);
  std::size_t largo = 1;
  char32_t punto = b0;
  char32_t minimo = 0;
  // The first byte fixes the length, the bits it contributes and the least value that length may
  // encode; C0, C1 and F5 to FF fall through to the last branch because they start no character.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    largo = 2, punto = b0 & 0x1F, minimo = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    largo = 3, punto = b0 & 0x0F, minimo = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    largo = 4, punto = b0 & 0x07, minimo = 0x10000;
  } else if (b0 >= 0x80) {
    largo = 0;
  }
  for (std::size_t i = 1; i < largo; ++i) {
    // A position past the end reads as 0, which is not a continuation byte, so a character cut
    // short by the end of the text is rejected without reading outside it.
    const auto b = pos + i < texto.size() ? static_cast<unsigned char>(texto[pos + i]) : 0;
    if ((b & 0xC0) != 0x80) {
      largo = 0;
      break;
    }
    // Each further byte adds six bits. For E2 82 AC the value goes from 2 to 130 to 8364, which is
    // U+20AC.
    punto = (punto << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if (largo == 0 || punto < minimo || (punto >= 0xD800 && punto <= 0xDFFF) || punto > 0x10FFFF) {
    // The length is 1 and not 0 so that the callers' loops advance, and the next byte gets its own
    // chance to start a character: E2 82 41 yields two replacement characters and then 'A'.
    return {U'\uFFFD', 1};
  }
  return {punto, largo};
}

// What writes an amount as negative: a minus or dash in any of its forms, or accounting's parentheses.
// No amount a reader takes can be negative, and dropping the sign would store the opposite value.
bool es_signo_negativo(char32_t c) {
  return c == U'-' || c == U'(' || c == U')' || (c >= 0x2010 && c <= 0x2015) || c == 0x2212 || c == 0x207B ||
         c == 0x208B || c == 0xFE58 || c == 0xFE63 || c == 0xFF0D || c == 0xFF08 || c == 0xFF09 ||
         c == 0xFE59 || c == 0xFE5A;
}

// 0 means no such rank. '1' and '0' end there too, because ten is 'T' here; `leer_carta_ipoker`
// handles '10' before calling this.
int valor_de(char c) {
  if (c >= '2' && c <= '9') return c - '0';
  switch (c) {
    case 'T':
      return 10;
    case 'J':
      return 11;
    case 'Q':
      return 12;
    case 'K':
      return 13;
    case 'A':
      return 14;
    default:
      return 0;
  }
}

// The digits of an amount and its marks, as the clients of every language write them: the last '.' or ','
// followed by one or two digits (or, a '.', by none) at the end marks the decimals; every other mark is
// followed by exactly three digits and groups thousands, all of one kind, other than the decimal mark,
// after a first group of one to three digits that does not start with 0. The whole digits and the
// decimals; none for marks anywhere else ('1,5,0', '1,50.00,1', '1.234,567.5') or no digits at all.
std::optional<std::pair<std::string, std::string_view>> partes_de_importe(std::string_view cifras) {
  const std::size_t ultima = cifras.find_last_of(".,");
  std::string_view fraccion;
  std::string_view entero = cifras;
  if (ultima != std::string_view::npos) {
    // The digits after the last mark decide its role. '1,234.56' has two, so '56' is the fraction
    // and '1,234' goes on to the grouping check; '1,234' has three, so all of it is checked as
    // groups; '1234,' has none after a comma and is refused.
    const std::size_t tras_marca = cifras.size() - ultima - 1;
    if (tras_marca <= 2 && (tras_marca > 0 || cifras[ultima] == '.')) {
      fraccion = cifras.substr(ultima + 1);
      entero = cifras.substr(0, ultima);
      // The decimal mark cannot group thousands as well: '1.234.56' is refused.
      if (entero.find(cifras[ultima]) != std::string_view::npos) return std::nullopt;
    } else if (tras_marca != 3) {
      return std::nullopt;
    }
  }
  std::string digitos;
  const std::size_t primera = entero.find_first_of(".,");
  if (primera != std::string_view::npos) {
    // This also refuses '0.123', whose three final digits made its mark a grouping one, rather
    // than reading it as 123.
    if (primera == 0 || primera > 3 || entero.front() == '0') return std::nullopt;
    // Each pass consumes one mark and its three digits: for '1,234,567' the rest is ',234,567',
    // then ',567', then empty. The size test comes first because `remove_prefix(4)` needs four
    // characters.
    for (std::string_view resto = entero.substr(primera); !resto.empty(); resto.remove_prefix(4)) {
      if (resto.size() < 4 || resto[0] != entero[primera] || !solo_digitos_ascii(resto.substr(1, 3))) {
        return std::nullopt;
      }
    }
  }
  for (char c : entero) {
    if (es_digito_ascii(c)) digitos.push_back(c);
  }
  // One side may be missing: '.5' has only a fraction and '5.' only whole digits, while '.' alone
  // has neither.
  if (digitos.empty() && fraccion.empty()) return std::nullopt;
  // The fraction is a view into the text behind `cifras`, so the caller must keep that text alive
  // while using the result.
  return std::pair{std::move(digitos), fraccion};
}

}  // namespace

bool es_espacio_unicode(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

std::size_t espacio_en(std::string_view texto, std::size_t pos) {
  if (pos >= texto.size()) return 0;
  const auto b0 = static_cast<unsigned char>(texto[pos]);
  if (b0 < 0x80) return es_espacio_unicode(b0) ? 1 : 0;
  // This checks the bounds for `bits`, which has no check of its own and is used only after the
  // same positions have passed here.
  auto continuacion = [&](std::size_t i) {
    return pos + i < texto.size() && (static_cast<unsigned char>(texto[pos + i]) & 0xC0) == 0x80;
  };
  auto bits = [&](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(texto[pos + i]) & 0x3F);
  };
  // Every Unicode white-space character outside ASCII takes two or three bytes.
  if ((b0 & 0xE0) == 0xC0 && continuacion(1)) {
    // The no-break space C2 A0 gives (2 << 6) | 32 = 160, which is U+00A0, so the answer is 2.
    return es_espacio_unicode((static_cast<char32_t>(b0 & 0x1F) << 6) | bits(1)) ? 2 : 0;
  }
  if ((b0 & 0xF0) == 0xE0 && continuacion(1) && continuacion(2)) {
    return es_espacio_unicode((static_cast<char32_t>(b0 & 0x0F) << 12) | (bits(1) << 6) | bits(2)) ? 3 : 0;
  }
  return 0;
}

std::string_view recortar_inicio(std::string_view texto) {
  while (std::size_t largo = espacio_en(texto, 0)) texto.remove_prefix(largo);
  return texto;
}

std::string_view recortar_final(std::string_view texto) {
  while (std::size_t largo = espacio_antes(texto, texto.size())) texto.remove_suffix(largo);
  return texto;
}

std::string_view recortar(std::string_view texto) { return recortar_final(recortar_inicio(texto)); }

// `texto` is a copy of the caller's view, which therefore stays whole; `quitar_prefijo` takes a
// reference and shortens the caller's own view.
std::optional<std::string_view> tras(std::string_view texto, std::string_view prefijo) {
  if (!quitar_prefijo(texto, prefijo)) return std::nullopt;
  return texto;
}

std::optional<std::string_view> sin_final(std::string_view texto, std::string_view final) {
  if (!quitar_final(texto, final)) return std::nullopt;
  return texto;
}

bool quitar_prefijo(std::string_view& texto, std::string_view prefijo) {
  if (!texto.starts_with(prefijo)) return false;
  texto.remove_prefix(prefijo.size());
  return true;
}

bool quitar_final(std::string_view& texto, std::string_view final) {
  if (!texto.ends_with(final)) return false;
  texto.remove_suffix(final.size());
  return true;
}

std::optional<Partes> partir_en_primero(std::string_view texto, std::string_view separador) {
  const std::size_t pos = texto.find(separador);
  if (pos == std::string_view::npos) return std::nullopt;
  return Partes{texto.substr(0, pos), texto.substr(pos + separador.size())};
}

// With ' - ' as separator, 'a - b - c' gives 'a - b' and 'c' here, but 'a' and 'b - c' in
// `partir_en_primero`.
std::optional<Partes> partir_en_ultimo(std::string_view texto, std::string_view separador) {
  const std::size_t pos = texto.rfind(separador);
  if (pos == std::string_view::npos) return std::nullopt;
  return Partes{texto.substr(0, pos), texto.substr(pos + separador.size())};
}

std::optional<Partes> partir_separador(std::string_view texto) {
  if (auto partes = partir_en_primero(texto, " *** ")) return partes;
  // A separator that closes the line has no space after its asterisks, so the first search misses
  // it; the name then comes back with an empty rest.
  if (auto nombre = sin_final(texto, " ***")) return Partes{*nombre, {}};
  return std::nullopt;
}

std::optional<std::string_view> interior_parentesis(std::string_view texto, std::size_t abre) {
  if (abre + 1 >= texto.size() || texto[abre] != '(' || texto.back() != ')') return std::nullopt;
  // The closing parenthesis is the last character of the text, so inner pairs stay in the result:
  // 'a (b (c))' with `abre` 2 gives 'b (c)'.
  return texto.substr(abre + 1, texto.size() - abre - 2);
}

std::optional<std::uint8_t> leer_u8(std::string_view texto) {
  auto valor = leer_digitos(texto, 255);
  if (!valor) return std::nullopt;
  return static_cast<std::uint8_t>(*valor);
}

std::optional<std::int64_t> leer_natural(std::string_view texto) {
  auto valor = leer_digitos(texto, static_cast<std::uint64_t>(INT64_MAX));
  if (!valor) return std::nullopt;
  return static_cast<std::int64_t>(*valor);
}

Carta leer_carta(std::string_view texto) {
  if (texto.size() != 2) return kCartaDesconocida;
  const int valor = valor_de(texto[0]);
  // The position in the string is the suit number, 0 to 3. `leer_carta_ipoker` lists the suits in
  // the same order, and the two must stay aligned for both forms to give equal cards: 'Th' and
  // 'H10' are both suit 2, value 10.
  const std::size_t palo = std::string_view("cdhs").find(texto[1]);
  if (valor == 0 || palo == std::string_view::npos) return kCartaDesconocida;
  return {static_cast<std::uint8_t>(palo), static_cast<std::uint8_t>(valor)};
}

Carta leer_carta_ipoker(std::string_view texto) {
  if (texto.size() < 2) return kCartaDesconocida;
  const std::size_t palo = std::string_view("CDHS").find(texto[0]);
  const std::string_view resto = texto.substr(1);
  // Ten is the only rank of two characters here; 'HT' is accepted as well, through `valor_de`.
  const int valor = resto == "10" ? 10 : resto.size() == 1 ? valor_de(resto[0]) : 0;
  if (valor == 0 || palo == std::string_view::npos) return kCartaDesconocida;
  return {static_cast<std::uint8_t>(palo), static_cast<std::uint8_t>(valor)};
}

std::optional<std::vector<Carta>> leer_cartas(std::string_view texto) {
  return leer_grupo(texto, [](std::string_view item) -> std::optional<Carta> {
    const Carta carta = leer_carta(item);
    // One unreadable card refuses the whole list, so a caller never gets a shorter list that looks
    // complete.
    if (!carta.conocida()) return std::nullopt;
    return carta;
  });
}

std::optional<std::vector<Carta>> leer_cartas_ipoker(std::string_view texto) {
  return leer_grupo(texto, [](std::string_view item) -> std::optional<Carta> {
    // A lone 'X' is kept as an unknown card, so the list keeps its length; it must be tested
    // first, since any other item that reads as unknown refuses the group.
    if (item == "X") return kCartaDesconocida;
    const Carta carta = leer_carta_ipoker(item);
    if (!carta.conocida()) return std::nullopt;
    return carta;
  });
}

std::optional<std::int64_t> leer_importe(std::string_view texto) {
  std::string cifras;
  texto = recortar(texto);
  // Rupees are written with a word ('Rs. 10'), the only letters an amount may start with.
  quitar_prefijo(texto, "Rs.");
  // Goes by code point because many of the signs to refuse lie outside ASCII. Spaces and currency
  // symbols are passed over, so '1 234,50 €' leaves '1234,50', while an ASCII letter anywhere
  // refuses the amount.
  for (std::size_t pos = 0; pos < texto.size();) {
    const auto [c, largo] = punto_en(texto, pos);
    pos += largo;
    if (es_signo_negativo(c) || (c < 0x80 && es_letra_ascii(static_cast<char>(c)))) return std::nullopt;
    if ((c >= U'0' && c <= U'9') || c == U'.' || c == U',') cifras.push_back(static_cast<char>(c));
  }
  auto partes = partes_de_importe(cifras);
  if (!partes) return std::nullopt;
  std::int64_t valor = 0;
  for (char c : partes->first) {
    if (!multiplicar_en(valor, 10) || !sumar_en(valor, c - '0')) return std::nullopt;
  }
  const std::string_view fraccion = partes->second;
  std::int64_t centimos = 0;
  // A single decimal counts tenths, so '1,5' gives 50 here and 150 in all, the same as '1,50'.
  if (fraccion.size() >= 1) centimos += (fraccion[0] - '0') * 10;
  if (fraccion.size() == 2) centimos += fraccion[1] - '0';
  if (!multiplicar_en(valor, 100) || !sumar_en(valor, centimos)) return std::nullopt;
  return valor;
}

std::optional<ImporteRedondeado> leer_importe_en_miles(std::string_view texto) {
  const auto cifras = sin_final(recortar(texto), "k");
  if (!cifras) return std::nullopt;
  std::string_view entero = *cifras;
  std::string_view fraccion;
  if (auto partes = partir_en_primero(*cifras, ".")) {
    std::tie(entero, fraccion) = *partes;
    // Empty text does not count as digits, so '1.k' is refused, while '1k' never gets to this
    // test.
    if (!solo_digitos_ascii(fraccion)) return std::nullopt;
  }
  // A thousand is 100000 hundredths: a sixth decimal would be a fraction of a hundredth.
  if (fraccion.size() > 5 || !solo_digitos_ascii(entero)) return std::nullopt;
  auto valor = leer_natural(entero);
  std::int64_t unidad = 100000;
  if (!valor || !multiplicar_en(*valor, unidad)) return std::nullopt;
  // Each decimal is worth a tenth of the one before. '1.25k' starts at 100000, adds 2 * 10000 and
  // 5 * 1000, and ends at 125000 with `unidad` at 1000.
  for (char c : fraccion) {
    unidad /= 10;
    if (!sumar_en(*valor, (c - '0') * unidad)) return std::nullopt;
  }
  // The second value is half the worth of the last digit written: 500 for '1.25k', 50000 for '1k',
  // and 0 with five decimals, where that digit is already one hundredth.
  return ImporteRedondeado{*valor, unidad / 2};
}

std::optional<std::int64_t> leer_buyin(std::string_view texto) {
  texto = recortar(texto);
  if (iguales_sin_mayusculas_ascii(texto, "free") || iguales_sin_mayusculas_ascii(texto, "gratuit") ||
      iguales_sin_mayusculas_ascii(texto, "freeroll")) {
    return 0;
  }
  const std::size_t espacio = texto.rfind(' ');
  // A final word of three capitals is taken as a currency code and removed, because `leer_importe`
  // refuses letters.
  if (espacio != std::string_view::npos && texto.size() - espacio - 1 == 3 &&
      std::all_of(texto.begin() + static_cast<std::ptrdiff_t>(espacio) + 1, texto.end(),
                  [](char c) { return c >= 'A' && c <= 'Z'; })) {
    texto = texto.substr(0, espacio);
  }
  std::int64_t suma = 0;
  // '9,20 + 0,80' sums 920 and 80 to 1000. An empty part, as in '5+', has no digits and makes the
  // whole buy-in unreadable.
  for (std::string_view parte : partir_en(texto, "+")) {
    auto importe = leer_importe(parte);
    if (!importe || !sumar_en(suma, *importe)) return std::nullopt;
  }
  return suma;
}

std::optional<std::int64_t> leer_fecha(std::string_view texto) {
  auto partes = partir_en_primero(recortar(texto), " ");
  if (!partes) return std::nullopt;
  // Either mark separates the date, and empty parts are kept, so a doubled mark gives more than
  // three parts and is refused below.
  const std::vector<std::string_view> fecha = partir_en(partes->first, "/-");
  // Trimming allows several spaces between date and time. Text after the seconds stays in the last
  // part and is refused when that part is read as a number.
  const std::vector<std::string_view> hora = partir_en(recortar(partes->second), ":");
  if (fecha.size() != 3 || hora.size() != 3) return std::nullopt;
  // A year of two digits ('03/04/13') is no year of ours: neither year 3 nor 13, nor a century guessed.
  if (fecha[0].size() - fecha[0].starts_with('+') < 4) return std::nullopt;

  const auto anio = leer_natural(fecha[0]);
  const auto mes = leer_natural(fecha[1]);
  const auto dia = leer_natural(fecha[2]);
  const auto h = leer_natural(hora[0]);
  const auto m = leer_natural(hora[1]);
  const auto s = leer_natural(hora[2]);
  if (!anio || !mes || !dia || !h || !m || !s) return std::nullopt;
  // The month is tested first, so `dias_del_mes` is called only with 1 to 12.
  if (*mes < 1 || *mes > 12 || *dia < 1 || *dia > dias_del_mes(*anio, static_cast<unsigned>(*mes)) ||
      *h > 23 || *m > 59 || *s > 59) {
    return std::nullopt;
  }
  auto medianoche = segundos_de_fecha(*anio, static_cast<unsigned>(*mes), static_cast<unsigned>(*dia));
  // `medianoche` becomes the full time here: 01:02:03 adds 3600 + 120 + 3 = 3723 seconds.
  if (!medianoche || !sumar_en(*medianoche, *h * 3600 + *m * 60 + *s)) return std::nullopt;
  return medianoche;
}

namespace {

// Where a line holds a hand's header after NUL bytes or byte-order marks (two files joined with cat, the
// padding a crash left): the start of that run and of the header.
struct CabeceraTrasRelleno {
  std::size_t relleno;
  std::size_t cabecera;
};

// The explicit length is needed because the text begins with a NUL, where a view made from the
// bare literal would end. 0xEF also starts ordinary characters, so finding it only gives a
// candidate.
constexpr std::string_view kInicioRelleno("\0\xEF", 2);

// The text up to the next NUL byte or byte-order mark: a header never holds one, so the header test reads
// no further and a line of many short runs costs time in its length, not in its square.
std::string_view hasta_relleno(std::string_view texto) {
  for (std::size_t i = texto.find_first_of(kInicioRelleno); i != std::string_view::npos;
       i = texto.find_first_of(kInicioRelleno, i + 1)) {
    if (texto[i] == '\0' || texto.substr(i).starts_with(kMarcaOrden)) return texto.substr(0, i);
  }
  return texto;
}

std::optional<CabeceraTrasRelleno> cabecera_tras_relleno(std::string_view linea,
                                                         bool (*es_cabecera)(std::string_view)) {
  for (std::size_t i = linea.find_first_of(kInicioRelleno); i != std::string_view::npos;
       i = linea.find_first_of(kInicioRelleno, i + 1)) {
    std::string_view resto = linea.substr(i);
    while (quitar_prefijo(resto, std::string_view("\0", 1)) || quitar_prefijo(resto, kMarcaOrden)) {
    }
    const std::size_t cabecera = linea.size() - resto.size();
    // `cabecera` exceeds `i` only if some filler was removed; an ordinary character that begins
    // with 0xEF leaves them equal.
    if (cabecera > i && es_cabecera(hasta_relleno(resto))) return CabeceraTrasRelleno{i, cabecera};
    // Skips the run just examined, since restarting at each of its bytes would walk a long run
    // again and again. The loop adds the 1 taken off here.
    if (cabecera > i) i = cabecera - 1;
  }
  return std::nullopt;
}

}  // namespace

std::vector<Bloque> partir_bloques(std::string_view texto, bool (*empieza_bloque)(std::string_view)) {
  if (texto.starts_with(kMarcaOrden)) texto.remove_prefix(kMarcaOrden.size());
  std::vector<Bloque> bloques;
  Bloque actual;
  // Empty blocks are not stored, so this can be called for repeated blank lines, before a header
  // and at the end without extra checks.
  const auto cerrar = [&] {
    if (!actual.empty()) bloques.push_back(std::move(actual));
    actual.clear();
  };
  std::uint64_t numero = 0;
  const auto anadir = [&](std::string_view linea) {
    if (recortar(linea).empty()) return cerrar();
    if (empieza_bloque && empieza_bloque(linea)) cerrar();
    actual.push_back({numero, linea});
  };
  std::size_t inicio = 0;
  // The test includes the end itself: text that ends in a newline gives one more empty line, which
  // only closes the block, and `fin + 1` then ends the loop.
  while (inicio <= texto.size()) {
    std::size_t fin = texto.find('\n', inicio);
    if (fin == std::string_view::npos) fin = texto.size();
    std::string_view linea = texto.substr(inicio, fin - inicio);
    while (linea.ends_with('\r')) linea.remove_suffix(1);
    // Counts lines of the text, not calls to `anadir`, so the pieces of a line cut at filler share
    // its number.
    ++numero;
    // A header after such a run starts a hand as at the start of a line; what comes before it ends the
    // line before.
    while (empieza_bloque) {
      const auto corte = cabecera_tras_relleno(linea, empieza_bloque);
      if (!corte) break;
      if (corte->relleno > 0) anadir(linea.substr(0, corte->relleno));
      cerrar();
      linea.remove_prefix(corte->cabecera);
    }
    anadir(linea);
    inicio = fin + 1;
  }
  cerrar();
  return bloques;
}

std::string extracto(std::string_view texto, std::size_t maximo) {
  // `maximo` limits the bytes kept, not the characters, and the ellipsis comes on top: 'año' with
  // 2 gives 'a…', because byte 2 falls inside the 'ñ'.
  if (texto.size() <= maximo) return std::string(texto);
  std::size_t corte = maximo;
  // Never inside a UTF-8 character: back to the start of the one the cut falls in.
  while (corte > 0 && (static_cast<unsigned char>(texto[corte]) & 0xC0) == 0x80) --corte;
  return std::string(texto.substr(0, corte)) + "\u2026";
}

std::string citado(std::string_view prefijo, std::string_view texto) {
  return std::string(prefijo) + "\u00ab" + extracto(texto) + "\u00bb";
}

ErrorLectura error_mano(std::string_view id_mano, std::string_view mensaje, std::uint64_t linea,
                        Rechazo rechazo) {
  return {std::string(mensaje), std::string(id_mano), linea, std::nullopt, rechazo};
}

bool es_digito_ascii(char c) { return c >= '0' && c <= '9'; }

// Unlike `std::isalpha`, this accepts negative `char` values and does not depend on the locale, so
// bytes of UTF-8 characters are simply not letters.
bool es_letra_ascii(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool solo_digitos_ascii(std::string_view texto) {
  return !texto.empty() && std::ranges::all_of(texto, es_digito_ascii);
}

char minuscula_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool iguales_sin_mayusculas_ascii(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return minuscula_ascii(x) == minuscula_ascii(y);
         });
}

// Returns the length of the character at the start of `texto`, which must not be empty, or 0 when
// it is malformed or cut short. `prefijo` is then the number of bytes that were acceptable before
// the break, at least 1.
std::size_t secuencia_utf8(std::string_view texto, std::size_t& prefijo) {
  const auto c = static_cast<unsigned char>(texto[0]);
  prefijo = 1;
  if (c < 0x80) return 1;
  std::size_t largo = 0;
  // The allowed range of the second byte: narrower after E0, ED, F0 and F4.
  unsigned char bajo = 0x80, alto = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    largo = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    largo = 3;
    // A lower second byte after E0, or below 90 after F0, would be an overlong form; above 9F
    // after ED it would be a surrogate, and above 8F after F4 it would pass U+10FFFF.
    if (c == 0xE0) bajo = 0xA0;
    if (c == 0xED) alto = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    largo = 4;
    if (c == 0xF0) bajo = 0x90;
    if (c == 0xF4) alto = 0x8F;
  }
  if (largo == 0) return 0;
  for (std::size_t k = 1; k < largo; ++k) {
    if (k >= texto.size()) return 0;
    const auto d = static_cast<unsigned char>(texto[k]);
    if (d < bajo || d > alto) return 0;
    // The narrowed range applies to the second byte alone, so the full one is restored for the
    // rest. E2 82 41 fails at its third byte and leaves `prefijo` at 2.
    bajo = 0x80;
    alto = 0xBF;
    prefijo = k + 1;
  }
  return largo;
}

bool es_utf8(std::string_view texto) {
  std::size_t pos = 0;
  while (pos < texto.size()) {
    if (static_cast<unsigned char>(texto[pos]) < 0x80) {
      ++pos;
      continue;
    }
    std::size_t prefijo = 0;
    const std::size_t largo = secuencia_utf8(texto.substr(pos), prefijo);
    if (largo == 0) return false;
    pos += largo;
  }
  return true;
}

std::size_t caracteres(std::string_view texto) {
  std::size_t n = 0;
  // Counts the bytes that are not continuation bytes, one per character in valid UTF-8: 'año' has
  // four bytes and counts 3.
  for (const char c : texto) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

std::u32string puntos_codigo(std::string_view texto) {
  std::u32string puntos;
  // Each code point consumes at least one byte, so this capacity is enough.
  puntos.reserve(texto.size());
  for (std::size_t pos = 0; pos < texto.size();) {
    const auto [punto, largo] = punto_en(texto, pos);
    puntos.push_back(punto);
    pos += largo;
  }
  return puntos;
}

std::string utf8(std::u32string_view puntos) {
  std::string texto;
  texto.reserve(puntos.size());
  for (const char32_t c : puntos) {
    if (c < 0x80) {
      texto += static_cast<char>(c);
    } else if (c < 0x800) {
      texto += static_cast<char>(0xC0 | (c >> 6));
      texto += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // The reverse of `punto_en`: U+20AC splits into 2, 2 and 0x2C, written as E2 82 AC.
      texto += static_cast<char>(0xE0 | (c >> 12));
      texto += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      texto += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      texto += static_cast<char>(0xF0 | (c >> 18));
      texto += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      texto += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      texto += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return texto;
}

std::string recortar_caracteres(std::string_view texto, std::size_t n) {
  std::size_t cuenta = 0;
  // `cuenta` rises at each character start, and the cut falls where character `n`, counted from 0,
  // begins. For 'año' and 2 the starts are bytes 0, 1 and 3, so the first three bytes are
  // returned; text with no more than `n` characters comes back whole.
  for (std::size_t i = 0; i < texto.size(); ++i) {
    // A character starts at every byte that is not a continuation byte.
    if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80 && cuenta++ == n) {
      return std::string(texto.substr(0, i));
    }
  }
  return std::string(texto);
}

std::optional<std::int64_t> leer_fecha_dia_primero(std::string_view texto) {
  static constexpr std::string_view kMeses[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  auto partes = partir_en_primero(recortar(texto), " ");
  if (!partes) return std::nullopt;
  std::vector<std::string_view> fecha = partir_en(partes->first, "/.-");
  // The lengths settle the order: at most two characters for the day in front and exactly four for
  // the year at the end, so a year-first date is refused.
  if (fecha.size() != 3 || fecha[0].size() > 2 || fecha[2].size() != 4) return std::nullopt;
  std::string mes(fecha[1]);
  // An English month abbreviation becomes its number, in any case. Other text is left as it is: a
  // number is already right, and `leer_fecha` refuses an unknown word.
  for (std::size_t m = 0; m < std::size(kMeses); ++m) {
    if (iguales_sin_mayusculas_ascii(fecha[1], kMeses[m])) mes = std::to_string(m + 1);
  }
  std::string hora(recortar(partes->second));
  // `leer_fecha` requires seconds, so a time with a single colon gets zero seconds.
  if (std::count(hora.begin(), hora.end(), ':') == 1) hora += ":00";
  // '5-Mar-2024 18:30' is passed on as '2024/3/5 18:30:00', and the range checks are made there.
  return leer_fecha(std::string(fecha[2]) + "/" + mes + "/" + std::string(fecha[0]) + " " + hora);
}

}  // namespace talvex
