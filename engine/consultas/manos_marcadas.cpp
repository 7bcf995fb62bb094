/*
 * Builds the CSV from one table of columns: the same entries in the same order give the header
 * line, the SELECT list and the way each result field is written. The compiled filter supplies the
 * rest of the query, and the rows are read one by one and appended to a single string. A failure
 * in the filter, the query or the reading returns its error in place of the text.
 */
#include "engine/consultas/manos_marcadas.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/bd/consulta.h"
#include "engine/bd/lector_filas.h"
#include "engine/filtros/compilador.h"

namespace talvex {
namespace {

// How a column is read and written.
enum class Forma : std::uint8_t {
  texto,    // through escapar_csv
  importe,  // hundredths, written as units
  ciegas,   // big blinds, two decimals
};

struct ColumnaCsv {
  std::string_view cabecera;
  std::string_view expresion;
  Forma forma;
};

// Position matters: entry i is header field i, select expression i and result column i. The
// expressions rely on the aliases h and p, which the filter's SQL has to define.
constexpr std::array<ColumnaCsv, 16> kColumnas{{
    {"fecha_utc", "strftime(to_timestamp(h.inicio_utc), '%Y-%m-%d %H:%M:%S')", Forma::texto},
    {"sala", "h.sala", Forma::texto},
    {"mano", "h.id_mano", Forma::texto},
    {"mesa", "h.mesa", Forma::texto},
    {"sb", "h.sb", Forma::importe},
    {"bb", "h.bb", Forma::importe},
    {"ante", "h.ante", Forma::importe},
    {"jugador", "p.jugador", Forma::texto},
    {"posicion", "coalesce(p.posicion, '')", Forma::texto},
    {"cartas", "coalesce(p.cartas, '')", Forma::texto},
    {"board", "h.board", Forma::texto},
    {"linea", "p.linea", Forma::texto},
    {"neto_bb", "p.neto_bb", Forma::ciegas},
    {"ev_bb", "p.neto_ev_bb", Forma::ciegas},
    {"marcas",
     "coalesce((SELECT string_agg(e.nombre, ' | ' ORDER BY e.id) FROM manos_etiquetas m JOIN etiquetas e ON "
     "e.id = m.etiqueta_id WHERE m.hand_key = p.hand_key), '')",
     Forma::texto},
    {"nota", "coalesce((SELECT nm.texto FROM notas_mano nm WHERE nm.hand_key = p.hand_key), '')",
     Forma::texto},
}};

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Hundredths as the shortest decimal that reads back as the same double: 50 is 0.5, 100 is 1.
void escribir_importe(std::string& linea, std::int64_t centesimas) {
  char texto[64];
  // The fixed format keeps exponents out: 10,000,000 hundredths is written 100000, where the
  // general form would give 1e+05. On an error the appended range is empty.
  const auto [fin, error] = std::to_chars(texto, texto + sizeof texto,
                                          static_cast<double>(centesimas) / 100.0, std::chars_format::fixed);
  linea.append(texto, error == std::errc() ? fin : texto);
}

// Two decimals; a value that is no number (a hand the analysis could not value) is an empty field.
void escribir_ciegas(std::string& linea, double ciegas) {
  if (!std::isfinite(ciegas)) return;
  char texto[512];
  // The largest double has 309 integer digits, so with sign, point and two decimals the text takes
  // at most 313 characters and is never cut.
  const int n = std::snprintf(texto, sizeof texto, "%.2f", ciegas);
  if (n > 0) linea.append(texto, static_cast<std::size_t>(n));
}

std::string cabecera() {
  std::string texto;
  for (const ColumnaCsv& c : kColumnas) {
    if (!texto.empty()) texto += ',';
    texto += c.cabecera;
  }
  return texto + '\n';
}

std::string lista_seleccion() {
  std::string texto;
  for (const ColumnaCsv& c : kColumnas) {
    if (!texto.empty()) texto += ", ";
    texto += c.expresion;
  }
  return texto;
}

}  // namespace

std::string escapar_csv(std::string_view campo) {
  std::string trabajo;
  // Every character that triggers the apostrophe is ASCII, so the first byte is the first character.
  if (!campo.empty() && std::string_view("+-=@\t\r").find(campo.front()) != std::string_view::npos) {
    // Added before the quoting test, so the apostrophe ends up inside the quotes.
    trabajo = '\'';
  }
  trabajo += campo;
  if (trabajo.find_first_of("\n\r\",;") == std::string::npos) return trabajo;
  std::string citado = "\"";
  for (const char c : trabajo) {
    if (c == '"') citado += '"';
    citado += c;
  }
  return citado + '"';
}

Resultado<std::string> csv_manos_marcadas(Conexion& con, const FiltroManos& filtro) {
  auto sql = compilar_filtro(filtro);
  if (!sql) return std::move(sql).fallo();
  const std::string consulta = "SELECT " + lista_seleccion() + " " + sql->texto +
                               " ORDER BY h.inicio_utc DESC, p.hand_key DESC LIMIT ?";
  // Bound after the filter's own values because its placeholder is the last in the text.
  const std::array<ValorSql, 1> limite{kMaxFilasMarcadas};
  auto r = ejecutar_consulta(con, consulta, sql->parametros, limite);
  if (!r) return std::move(r).fallo();

  std::string texto = std::string(kBom) + cabecera();
  LectorFilas l(*r);
  while (l.siguiente()) {
    for (std::uint64_t i = 0; i < kColumnas.size(); ++i) {
      if (i > 0) texto += ',';
      // Numbers skip escapar_csv, which would put an apostrophe before the minus sign of -0.33 and
      // turn it into text.
      switch (kColumnas[i].forma) {
        case Forma::texto:
          texto += escapar_csv(l.texto(i));
          break;
        case Forma::importe:
          escribir_importe(texto, l.entero(i));
          break;
        case Forma::ciegas:
          escribir_ciegas(texto, l.real(i));
          break;
      }
    }
    texto += '\n';
  }
  // The loop also stops on a read error, so this check keeps a cut file from being returned as a
  // whole one.
  if (auto fin = l.fin(); !fin) return std::move(fin).fallo();
  return texto;
}

}  // namespace talvex
