/*
 * Turns the text of a tournament summary, PokerTracker 4's or Winamax's, into a tournament record
 * or an error tied to a line. Both readers cut the text into trimmed lines and walk them once,
 * telling each line by its prefix or key and filling the record as they go. Checks that need two
 * lines, such as a place against the number of entrants, wait until the walk ends, because the
 * lines may come in either order. A fault ends the reading at once, except in a PokerTracker 4
 * finisher's line, which costs that one player. Amounts and counts pass through the same bounded
 * helpers in both formats.
 */
#include "core/lectores/resumenes.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/aritmetica.h"
#include "core/nombre_jugador.h"
#include "core/resultado.h"

namespace talvex {
namespace {

// The lines of a summary, numbered from 1 (blank ones count) and trimmed at both ends.
std::vector<std::string_view> lineas_recortadas(std::string_view texto) {
  // The byte order mark goes first: left in place it would stick to the first line, and neither
  // title would match.
  quitar_prefijo(texto, kMarcaOrden);
  std::vector<std::string_view> lineas;
  // An empty text gives no lines, not one blank line, so callers must test for that before they
  // look at the first.
  if (texto.empty()) return lineas;
  while (true) {
    const auto fin = texto.find('\n');
    std::string_view linea = texto.substr(0, fin);
    // The "\r" is cut here when it belongs to a "\r\n" line end; the last line, with no "\n" after
    // it, goes to recortar as it is.
    if (fin != std::string_view::npos && linea.ends_with('\r')) linea.remove_suffix(1);
    lineas.push_back(recortar(linea));
    // A text that ends in "\n" gives one more, blank line: "a\n" yields "a" and "".
    if (fin == std::string_view::npos) return lineas;
    texto.remove_prefix(fin + 1);
  }
}

// An error at a line of a summary; once the tournament's number is known, the error names it.
ErrorLectura error_de_torneo(std::string_view id_torneo, std::string mensaje, std::size_t indice) {
  ErrorLectura error{std::move(mensaje), std::nullopt, indice + 1};
  // An empty id means that the number has not been read yet; the field then stays unset instead of
  // holding an empty string.
  if (!id_torneo.empty()) error.id_torneo = std::string(id_torneo);
  return error;
}

// Takes ASCII digits and stops at the first other character: "12th place" gives "12", "last place"
// an empty view.
std::string_view digitos_iniciales(std::string_view texto) {
  std::size_t n = 0;
  while (n < texto.size() && texto[n] >= '0' && texto[n] <= '9') ++n;
  return texto.substr(0, n);
}

// ---- PokerTracker 4 ----

constexpr std::string_view kTituloPt4 = "PokerTracker 4 Tournament Summary";

// The id is the one the record holds at this moment, so a bad line above "Tournament #: " gives an
// error that names no tournament.
ErrorLectura error_pt4(const ResumenTorneo& resumen, std::string_view mensaje, std::size_t indice) {
  return error_de_torneo(resumen.id_torneo, std::string(mensaje), indice);
}

// The pieces of a text between the commas that no digit follows: a comma before a digit separates
// thousands.
std::vector<std::string_view> piezas_entre_comas(std::string_view texto) {
  std::vector<std::string_view> piezas;
  std::size_t inicio = 0;
  for (std::size_t coma = texto.find(','); coma != std::string_view::npos; coma = texto.find(',', coma + 1)) {
    // In "$1,250.50, Rebuys: 2" the first comma stands before a digit and is kept, the second
    // before a space and cuts: "$1,250.50" and " Rebuys: 2".
    if (coma + 1 < texto.size() && es_digito_ascii(texto[coma + 1])) continue;
    piezas.push_back(texto.substr(inicio, coma - inicio));
    inicio = coma + 1;
  }
  // The rest is added even when empty, so the result has at least one piece and premio_pt4 can
  // take the front one unchecked.
  piezas.push_back(texto.substr(inicio));
  return piezas;
}

// The prize of a "Place: " line, the first piece of what follows ", Won: "; every later piece is blank
// or a further "Key: value" field, which is not read.
std::optional<std::string_view> premio_pt4(std::string_view texto) {
  const auto piezas = piezas_entre_comas(texto);
  for (std::size_t k = 1; k < piezas.size(); ++k) {
    const std::string_view campo = recortar(piezas[k]);
    // This refuses "$5, 000": its second piece, "000", is neither blank nor a field, and taking
    // the prize as $5 would store a wrong amount.
    if (!campo.empty() && !partir_en_primero(campo, ": ")) return std::nullopt;
  }
  return piezas.front();
}

// "Place: " place ", Player: " name ", Won: " prize, then perhaps fields that are not read. A bad place
// or line is "puesto no valido", a bad prize "premio no valido". PokerTracker 4 writes place 0 for a
// player whose place it does not know: no finisher; one who won something at it is "premio sin puesto",
// since a finish is stored with its place.
Resultado<std::optional<JugadorTorneo>> leer_puesto_pt4(std::string_view resto) {
  const auto puesto_y_resto = partir_en_primero(resto, ", Player: ");
  if (!puesto_y_resto) return Fallo{"puesto no valido"};
  // The split is at the last ", Won: " because a name may hold that text: "Bob, Won: Fred, Won:
  // $5,000" gives the name "Bob, Won: Fred".
  const auto nombre_y_premio = partir_en_ultimo(puesto_y_resto->second, ", Won: ");
  if (!nombre_y_premio) return Fallo{"puesto no valido"};
  const auto puesto = leer_conteo_torneo(recortar(puesto_y_resto->first));
  if (!puesto) return Fallo{"puesto no valido"};
  const auto premio_texto = premio_pt4(nombre_y_premio->second);
  const auto premio = premio_texto ? leer_importe_torneo(*premio_texto) : std::nullopt;
  // The prize is checked before place 0 is looked at, so an unreadable prize is reported even for
  // a player whose place is unknown.
  if (!premio) return Fallo{"premio no valido"};
  if (*puesto == 0) {
    if (*premio != 0) return Fallo{"premio sin puesto"};
    // The empty optional is a success without a finisher, which the caller must tell from a Fallo:
    // the line is in order and leaves no error.
    return std::optional<JugadorTorneo>{};
  }
  if (caracteres(nombre_y_premio->first) > kMaxCaracteresJugador) return Fallo{"jugador no valido"};
  return std::optional{JugadorTorneo{std::string(nombre_y_premio->first), *premio, *puesto}};
}

// A finisher's line that cannot be taken is left out of the summary, which the rest of its lines still
// give; the error of that line says so.
ErrorLectura jugador_omitido(std::string_view motivo, std::size_t indice) {
  // The tournament is left unset even if already known, since its number may stand further down;
  // leer_resumen_pt4 fills it in for all of these at the end.
  return ErrorLectura{std::string(motivo) + " (jugador omitido)", std::nullopt, indice + 1};
}

// ---- Winamax ----

constexpr std::string_view kTituloWinamax = "Winamax Poker - Tournament summary : ";

// The error of a line, quoting it; the summary's tournament is known once a title line was read.
ErrorLectura error_en_linea(const std::optional<ResumenTorneo>& resumen, std::string_view mensaje,
                            std::string_view linea, std::size_t indice) {
  return error_de_torneo(resumen ? resumen->id_torneo : std::string_view{},
                         citado(std::string(mensaje) + ": ", linea), indice);
}

// The run of digits between the title's first "(" and the next ")".
std::optional<std::string_view> numero_de_titulo(std::string_view titulo) {
  const auto abre = titulo.find('(');
  if (abre == std::string_view::npos) return std::nullopt;
  const auto cierra = titulo.find(')', abre + 1);
  if (cierra == std::string_view::npos) return std::nullopt;
  const auto numero = titulo.substr(abre + 1, cierra - abre - 1);
  // The digits must fill the parentheses: "(4a2)" has a run of 1 in 3 characters and gives no
  // value. "()" needs its own test, as 0 equals 0.
  if (numero.empty() || digitos_iniciales(numero).size() != numero.size()) return std::nullopt;
  return numero;
}

// "1h 5min 30s" in seconds; no value for another unit or a total beyond 64 bits.
std::optional<std::int64_t> leer_duracion(std::string_view texto) {
  std::int64_t total = 0;
  std::size_t pos = 0;
  while (pos < texto.size()) {
    // espacio_en gives 0 where there is no space and otherwise the bytes to step over, so a space
    // of several bytes is skipped whole.
    if (const auto espacio = espacio_en(texto, pos)) {
      pos += espacio;
      continue;
    }
    std::size_t fin = pos;
    while (fin < texto.size() && espacio_en(texto, fin) == 0) ++fin;
    const std::string_view pieza = texto.substr(pos, fin - pos);
    pos = fin;
    const auto digitos = digitos_iniciales(pieza);
    const auto cantidad = leer_natural(digitos);
    // A unit alone, such as "h", has no digits. A leading "+" is refused here too, though
    // leer_conteo_torneo takes one, because the digit run starts at the first character.
    if (digitos.empty() || !cantidad) return std::nullopt;
    const auto unidad = pieza.substr(digitos.size());
    std::int64_t factor;
    if (unidad == "h") {
      factor = 3600;
    } else if (unidad == "min") {
      factor = 60;
    } else if (unidad == "s") {
      factor = 1;
    } else {
      return std::nullopt;
    }
    std::int64_t segundos = *cantidad;
    // Both helpers change their first argument and return false on overflow. "1h 5min 30s" adds
    // 3600, 300 and 30 to reach 3930.
    if (!multiplicar_en(segundos, factor) || !sumar_en(total, segundos)) return std::nullopt;
  }
  return total;
}

// "0.45€ + 0.05€" or with three pieces, the first two being the buy-in: (buy-in, fee). A seat taken with
// a ticket ("Ticket uniquement") cost no money.
std::optional<std::pair<std::int64_t, std::int64_t>> leer_buyin_winamax(std::string_view texto) {
  // The whole text must be the ticket phrase; "Ticket uniquement + 1€" goes on to the amounts and
  // fails at its first piece.
  if (iguales_sin_mayusculas_ascii(recortar(texto), "Ticket uniquement")) return std::pair{0, 0};
  std::vector<std::int64_t> piezas;
  std::size_t inicio = 0;
  while (true) {
    const auto mas = texto.find('+', inicio);
    const auto importe =
        leer_importe_torneo(texto.substr(inicio, mas == std::string_view::npos ? mas : mas - inicio));
    if (!importe) return std::nullopt;
    piezas.push_back(*importe);
    if (mas == std::string_view::npos) break;
    inicio = mas + 1;
  }
  // Amounts are in hundredths: "0.45€ + 0.05€" gives (45, 5) and "1 + 2 + 0.50" gives (300, 50).
  // One piece, or more than three, gives no value.
  if (piezas.size() == 2) return std::pair{piezas[0], piezas[1]};
  if (piezas.size() == 3) {
    const auto buyin = sumar_importes_torneo(piezas[0], piezas[1]);
    if (!buyin) return std::nullopt;
    return std::pair{*buyin, piezas[2]};
  }
  return std::nullopt;
}

}  // namespace

// The result is in hundredths, and the bound itself is accepted.
std::optional<std::int64_t> leer_importe_torneo(std::string_view texto) {
  const auto importe = leer_importe(texto);
  if (!importe || *importe > kMaximoImporteTorneo) return std::nullopt;
  return importe;
}

// sumar gives no value when 64 bits overflow; the range test then applies the narrower bound, so
// running totals stay as limited as single amounts.
std::optional<std::int64_t> sumar_importes_torneo(std::int64_t a, std::int64_t b) {
  const auto suma = sumar(a, b);
  if (!suma || *suma < 0 || *suma > kMaximoImporteTorneo) return std::nullopt;
  return suma;
}

// The bound is tested on the wide value before the cast, which would turn 4294967296 into 0. Zero
// is accepted, and each caller decides what it means.
std::optional<std::uint32_t> leer_conteo_torneo(std::string_view texto) {
  const auto valor = leer_natural(texto);
  if (!valor || *valor > kMaximoConteoTorneo) return std::nullopt;
  return static_cast<std::uint32_t>(*valor);
}

std::variant<ResumenPt4, ErrorLectura> leer_resumen_pt4(std::string_view texto) {
  const auto lineas = lineas_recortadas(texto);
  // The title must be the whole first line once trimmed; a blank line above it or more text after
  // it is refused.
  if (lineas.empty() || lineas[0] != kTituloPt4) {
    return ErrorLectura{"no es un resumen de torneo de PT4", std::nullopt, 1};
  }
  ResumenPt4 leido;
  ResumenTorneo& resumen = leido.resumen;
  // Runs parallel to `resumen.jugadores`: entry j is the line index of finisher j, so both lists
  // must grow together.
  std::vector<std::size_t> lineas_puesto;  // of each finisher
  std::size_t linea_fin = 0;
  for (std::size_t i = 1; i < lineas.size(); ++i) {
    const std::string_view linea = lineas[i];
    if (linea.empty()) continue;
    // Finishers are taken before the general split, which would also accept these lines, under the
    // key "Place", and then pass over them in silence.
    if (const auto resto = tras(linea, "Place: ")) {
      auto jugador = leer_puesto_pt4(*resto);
      if (!jugador) {
        leido.omitidos.push_back(jugador_omitido(jugador.error(), i));
      } else if (*jugador) {
        resumen.jugadores.push_back(std::move(**jugador));
        lineas_puesto.push_back(i);
      }
      continue;
    }
    // A line without ": " ends the reading, while a well-formed line with a key not listed below,
    // such as "Currency", is passed over.
    const auto clave_valor = partir_en_primero(linea, ": ");
    if (!clave_valor) return error_pt4(resumen, "linea no reconocida", i);
    const auto [clave, valor] = *clave_valor;
    if (clave == "Tournament #") {
      resumen.id_torneo = valor;
    } else if (clave == "Site") {
      resumen.sala = valor;
    } else if (clave == "Game") {
      resumen.juego = valor;
    } else if (clave == "Table Type") {
      resumen.tipo_mesa = valor;
    } else if (clave == "Tourney Type") {
      resumen.tipo_torneo = valor;
    } else if (clave == "Started") {
      // An unreadable date is no error; it empties the field, even one that an earlier line had
      // filled.
      resumen.inicio_utc = leer_fecha(valor);
    } else if (clave == "Finished") {
      resumen.fin_utc = leer_fecha(valor);
      linea_fin = i;
    } else if (clave == "Buyin" || clave == "Fee" || clave == "Prize Pool" || clave == "Initial Stack") {
      const auto importe = leer_importe_torneo(valor);
      if (!importe) return error_pt4(resumen, "importe no valido", i);
      // "Initial Stack" is the branch left over, so a key added to the condition above needs its
      // own branch here. It is read as an amount too: "1,500" is stored as 150000.
      auto& campo = clave == "Buyin"        ? resumen.buyin
                    : clave == "Fee"        ? resumen.fee
                    : clave == "Prize Pool" ? resumen.bote
                                            : resumen.fichas_iniciales;
      campo = *importe;
    } else if (clave == "Players") {
      const auto jugadores = leer_conteo_torneo(valor);
      // In the record 0 stands for a count not given, which turns off the check of places below,
      // so a written 0 cannot be let in.
      if (!jugadores || *jugadores == 0) return error_pt4(resumen, "jugadores no valido", i);
      resumen.num_jugadores = *jugadores;
    }
  }
  if (resumen.id_torneo.empty()) return ErrorLectura{"falta el numero de torneo", std::nullopt, 1};
  // An end equal to the start is accepted. The error goes to the "Finished" line, wherever
  // "Started" stands.
  if (resumen.inicio_utc && resumen.fin_utc && *resumen.fin_utc < *resumen.inicio_utc) {
    return error_pt4(resumen, "fecha no valida", linea_fin);
  }
  // The count may come after the places, so places are held against it once everything is read.
  if (resumen.num_jugadores > 0) {
    // The kept finishers go to a new list because erasing from the old one would shift its indices
    // away from those of `lineas_puesto`.
    std::vector<JugadorTorneo> en_el_campo;
    for (std::size_t j = 0; j < resumen.jugadores.size(); ++j) {
      if (resumen.jugadores[j].puesto > resumen.num_jugadores) {
        leido.omitidos.push_back(jugador_omitido("puesto no valido", lineas_puesto[j]));
      } else {
        en_el_campo.push_back(std::move(resumen.jugadores[j]));
      }
    }
    resumen.jugadores = std::move(en_el_campo);
  }
  // Places beyond the count are found after the walk and so stand behind omissions of later lines;
  // sorting restores the order of the file.
  std::ranges::stable_sort(leido.omitidos, {}, &ErrorLectura::linea);
  for (ErrorLectura& omitido : leido.omitidos) omitido.id_torneo = resumen.id_torneo;
  return leido;
}

ResultadoResumen leer_resumen_winamax(std::string_view texto) {
  const auto lineas = lineas_recortadas(texto);
  // Empty until the first title line, which is how the loop knows whether it is inside a summary.
  std::optional<ResumenTorneo> resumen;
  std::string nombre;
  std::optional<std::int64_t> inicio;
  std::optional<std::int64_t> fin;  // the end given by the last "You played " line, when a start was known
  std::int64_t premio = 0;
  std::optional<std::uint32_t> puesto;
  std::size_t linea_puesto = 0;
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    const std::string_view linea = lineas[i];
    if (const auto titulo = tras(linea, kTituloWinamax)) {
      const auto numero = numero_de_titulo(*titulo);
      if (!numero) return error_en_linea(resumen, "falta el numero de torneo", linea, i);
      if (!resumen) {
        resumen.emplace();
        resumen->sala = "Winamax";
        resumen->juego = "Holdem";
        resumen->id_torneo = *numero;
        resumen->tipo_mesa = *titulo;
      } else if (resumen->id_torneo != *numero) {
        // A repeated title with the same number is accepted and changes nothing; the table type
        // stays that of the first.
        return error_en_linea(resumen, "otro torneo en el mismo resumen", linea, i);
      }
      continue;
    }
    // Blank lines are no exception: one above the title is refused, and quoted as empty.
    if (!resumen) return error_en_linea(resumen, "no es un resumen de torneo de Winamax", linea, i);
    if (const auto resto = tras(linea, "Player : ")) {
      if (caracteres(*resto) > kMaxCaracteresJugador)
        return error_en_linea(resumen, "jugador no valido", linea, i);
      nombre = *resto;
    } else if (const auto resto = tras(linea, "Buy-In : ")) {
      const auto partes = leer_buyin_winamax(*resto);
      const auto buyin = partes ? sumar_importes_torneo(resumen->buyin, partes->first) : std::nullopt;
      const auto fee = partes ? sumar_importes_torneo(resumen->fee, partes->second) : std::nullopt;
      // Several "Buy-In : " lines add up. An unreadable line and a total past the bound both leave
      // an empty optional, so one test covers them, before either total is stored.
      if (!buyin || !fee) return error_en_linea(resumen, "buy-in no valido", linea, i);
      resumen->buyin = *buyin;
      resumen->fee = *fee;
    } else if (const auto resto = tras(linea, "Registered players : ")) {
      const auto jugadores = leer_conteo_torneo(*resto);
      if (!jugadores || *jugadores == 0) return error_en_linea(resumen, "jugadores no validos", linea, i);
      resumen->num_jugadores = *jugadores;
    } else if (const auto resto = tras(linea, "Prizepool : ")) {
      const auto bote = leer_importe_torneo(*resto);
      if (!bote) return error_en_linea(resumen, "bote no valido", linea, i);
      resumen->bote = *bote;
    } else if (const auto resto = tras(linea, "Tournament started ")) {
      // The ending is required because the time is stored as UTC; a time of another zone would be
      // stored shifted.
      const auto sin_zona = sin_final(*resto, " UTC");
      const auto fecha = sin_zona ? leer_fecha(*sin_zona) : std::nullopt;
      if (!fecha) return error_en_linea(resumen, "fecha no valida", linea, i);
      inicio = inicio ? std::min(*inicio, *fecha) : *fecha;
    } else if (const auto resto = tras(linea, "You played ")) {
      const auto duracion = leer_duracion(*resto);
      if (!duracion) return error_en_linea(resumen, "duracion no valida", linea, i);
      // Cleared first, so that each duration replaces the one before, even when no start is known
      // yet and nothing takes its place.
      fin.reset();
      if (inicio) {
        fin = sumar(*inicio, *duracion);
        if (!fin) return error_en_linea(resumen, "duracion no valida", linea, i);
      }
    } else if (const auto resto = tras(linea, "You won ")) {
      const auto importe = leer_importe_torneo(*resto);
      // Prizes add up across lines: 5€ and 0.50€ make 550.
      const auto total = importe ? sumar_importes_torneo(premio, *importe) : std::nullopt;
      if (!total) return error_en_linea(resumen, "premio no valido", linea, i);
      premio = *total;
    } else if (const auto resto = tras(linea, "You finished in ")) {
      // A later line replaces the place, unlike the prizes. A text without digits gives no value
      // and is refused along with 0.
      puesto = leer_conteo_torneo(digitos_iniciales(*resto));
      if (!puesto || *puesto < 1) return error_en_linea(resumen, "puesto no valido", linea, i);
      linea_puesto = i;
    }
  }
  // Reached when there were no lines at all, since a first line that is no title has already
  // returned.
  if (!resumen) return ErrorLectura{"no es un resumen de torneo de Winamax", std::nullopt, 1};
  if (!puesto) return error_de_torneo(resumen->id_torneo, "torneo sin acabar (falta el puesto)", 0);
  if (nombre.empty() || !inicio) {
    return error_de_torneo(resumen->id_torneo, "resumen de Winamax incompleto (falta el jugador o la fecha)",
                           0);
  }
  if (resumen->num_jugadores > 0 && *puesto > resumen->num_jugadores) {
    return error_en_linea(resumen, "puesto no valido", lineas[linea_puesto], linea_puesto);
  }
  resumen->inicio_utc = inicio;
  // Without a usable duration the end is taken to be the start, so the record has both dates.
  resumen->fin_utc = fin ? fin : inicio;
  resumen->jugadores.push_back({std::move(nombre), premio, *puesto});
  // The move is written out because `*resumen` is not a local variable's name, and a plain return
  // would copy the record.
  return std::move(*resumen);
}

}  // namespace talvex
