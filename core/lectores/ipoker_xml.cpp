#include "core/lectores/ipoker_xml.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "core/calendario.h"
#include "core/lectores/ipoker_juego.h"
#include "core/lectores/resumenes.h"
#include "core/nombre_jugador.h"
#include "core/texto.h"

namespace talvex {
namespace {

constexpr std::string_view kMarcaOrden = "\xEF\xBB\xBF";  // U+FEFF

// No-Limit Hold'em as English, Spanish and Russian clients name it.
constexpr std::array<std::string_view, 3> kHoldemNl = {"Holdem NL", "Holdem SL", "Holdem \xD0\x91\xD0\x9B"};

ErrorLectura error_de_archivo(std::string mensaje) { return ErrorLectura{std::move(mensaje), std::nullopt, 0}; }

std::string copia(std::optional<std::string_view> texto) { return std::string(texto.value_or("")); }

// A value the clients write as "N/A" where the session has none.
bool escrito(std::optional<std::string_view> texto) { return texto && !texto->empty() && *texto != "N/A"; }

// The blinds after the game's name: "$0.05/$0.10", "€2/€4", "1,000/2,000"; none when they are not there
// (a tournament) or do not read.
void leer_ciegas_de_sesion(std::string_view resto, DatosSesion& datos) {
  auto partes = partir_en_primero(resto, "/");
  if (!partes) return;
  const std::string_view antes = recortar(partes->first);
  const std::string_view despues = recortar(partes->second);
  const auto sb = leer_importe(antes.substr(antes.find_last_of(" \t") + 1));
  const auto bb = leer_importe(despues.substr(0, despues.find_first_of(" \t")));
  if (sb && bb && *bb > 0) {
    datos.sb = sb;
    datos.bb = bb;
  }
}

// 'YYYYMMDDHHMMSS' of an instant.
std::string digitos_de_fecha(std::int64_t segundos) {
  const std::int64_t anio = anio_de(segundos);
  unsigned mes = 1;
  while (mes < 12 && segundos_de_fecha(anio, mes + 1, 1).value_or(segundos + 1) <= segundos) ++mes;
  const std::int64_t resto = segundos - segundos_de_fecha(anio, mes, 1).value_or(0);
  char texto[64];
  std::snprintf(texto, sizeof texto, "%04lld%02u%02lld%02lld%02lld%02lld", static_cast<long long>(anio), mes,
                static_cast<long long>(resto / 86400 + 1), static_cast<long long>(resto % 86400 / 3600),
                static_cast<long long>(resto % 3600 / 60), static_cast<long long>(resto % 60));
  return texto;
}

// A tournament session without a tournament number stands for its tournament by its start and its table:
// never the same for two tournaments, the same every time the file is read again.
std::string identidad_sin_codigo(std::int64_t inicio, const DatosSesion& datos) {
  return digitos_de_fecha(inicio) + "-" + datos.numero_mesa.value_or(datos.mesa);
}

}  // namespace

std::optional<std::int64_t> leer_fecha_ipoker(std::string_view texto) {
  if (auto fecha = leer_fecha(texto)) return fecha;
  return leer_fecha_dia_primero(texto);
}

DatosSesion leer_datos_sesion(std::optional<xml::Nodo> general) {
  DatosSesion datos;
  if (!general) return datos;
  // "Mesa 12, 7" is table "Mesa 12" number "7"; anything else after the last ", " stays in the name.
  std::string_view nombre_mesa = texto_hijo(*general, "tablename").value_or("");
  auto partes = partir_en_ultimo(nombre_mesa, ", ");
  if (partes && solo_digitos_ascii(partes->second)) {
    datos.mesa = partes->first;
    datos.numero_mesa = std::string(partes->second);
  } else {
    datos.mesa = nombre_mesa;
  }
  auto codigo = texto_hijo(*general, "tournamentcode");
  if (codigo && !codigo->empty()) datos.id_torneo = std::string(*codigo);
  datos.sin_codigo = !datos.id_torneo && escrito(texto_hijo(*general, "tournamentname"));
  datos.torneo = datos.id_torneo.has_value() || datos.sin_codigo;
  if (datos.sin_codigo) {
    if (auto inicio = leer_fecha_ipoker(texto_hijo(*general, "startdate").value_or(""))) {
      datos.id_torneo = identidad_sin_codigo(*inicio, datos);
    }
  }
  if (auto nick = texto_hijo(*general, "nickname")) datos.nick = std::string(*nick);
  if (datos.torneo) {
    if (auto buyin = texto_hijo(*general, "buyin")) datos.buyin = leer_buyin(*buyin);
  }
  if (auto tamano = texto_hijo(*general, "tablesize")) datos.max_jugadores = leer_u8(*tamano);
  if (auto aparte = texto_hijo(*general, "uncalled_bet_enabled")) {
    if (iguales_sin_mayusculas_ascii(*aparte, "true")) datos.devuelto_aparte = true;
    if (iguales_sin_mayusculas_ascii(*aparte, "false")) datos.devuelto_aparte = false;
  }
  if (auto tamano = texto_hijo(*general, "maxplayers")) datos.mesa_de_la_sesion = leer_u8(*tamano);
  const std::string_view juego = texto_hijo(*general, "gametype").value_or("");
  for (std::string_view nombre : kHoldemNl) {
    if (auto resto = tras(juego, nombre)) {
      datos.holdem_nl = true;
      leer_ciegas_de_sesion(*resto, datos);
    }
  }
  return datos;
}

namespace {

// The seats a game fills: its players with a name (an empty name is an empty seat).
std::size_t asientos_ocupados(xml::Nodo juego) {
  auto general = hijo(juego, "general");
  auto jugadores = general ? hijo(*general, "players") : std::nullopt;
  if (!jugadores) return 0;
  std::size_t ocupados = 0;
  for (xml::Nodo jugador : jugadores->hijos()) {
    ocupados += jugador.es_elemento() && jugador.nombre() == "player" && jugador.atributo("name").value_or("") != "";
  }
  return ocupados;
}

std::optional<std::int64_t> inicio_de_juego(xml::Nodo juego) {
  auto general = hijo(juego, "general");
  auto fecha = general ? texto_hijo(*general, "startdate") : std::nullopt;
  return fecha ? leer_fecha_ipoker(*fecha) : std::nullopt;
}

std::vector<xml::Nodo> juegos_de(xml::Nodo sesion) {
  std::vector<xml::Nodo> juegos;
  for (xml::Nodo juego : sesion.hijos()) {
    if (juego.es_elemento() && juego.nombre() == "game") juegos.push_back(juego);
  }
  return juegos;
}

// A buy-in of two parts (buy-in and fee) or three (buy-in, fee and bounty) as buy-in and fee.
std::optional<std::pair<std::int64_t, std::int64_t>> leer_buyin_y_fee(std::string_view texto) {
  std::vector<std::int64_t> partes;
  while (true) {
    auto fin = texto.find('+');
    auto importe = leer_importe_torneo(texto.substr(0, fin));
    if (!importe) return std::nullopt;
    partes.push_back(*importe);
    if (fin == std::string_view::npos) break;
    texto.remove_prefix(fin + 1);
  }
  if (partes.size() == 2) return std::pair{partes[0], partes[1]};
  const auto buyin = partes.size() == 3 ? sumar_importes_torneo(partes[0], partes[2]) : std::nullopt;
  if (!buyin) return std::nullopt;
  return std::pair{*buyin, partes[1]};
}

// Whether the owner's tournament ended at this table: in the last hand he played here he lost his chips,
// or everyone else did. A multi-table tournament is several table sessions, only the last of which ends so.
bool termino_en_esta_mesa(const std::vector<std::variant<Mano, ErrorLectura>>& manos, std::size_t desde,
                          const std::string& nick) {
  for (std::size_t k = manos.size(); k > desde; --k) {
    const auto* mano = std::get_if<Mano>(&manos[k - 1]);
    if (!mano) continue;
    const auto propio = std::find_if(mano->jugadores.begin(), mano->jugadores.end(),
                                     [&](const JugadorMano& j) { return j.nombre == nick; });
    if (propio == mano->jugadores.end()) continue;
    const auto queda = [&](std::size_t i) {
      return mano->jugadores[i].stack - mano->aportado[i] + mano->devuelto[i] + mano->ganado[i];
    };
    const auto yo = static_cast<std::size_t>(propio - mano->jugadores.begin());
    bool demas_sin_fichas = true;
    for (std::size_t i = 0; i < mano->jugadores.size(); ++i) demas_sin_fichas = demas_sin_fichas && (i == yo || queda(i) <= 0);
    return queda(yo) <= 0 || demas_sin_fichas;
  }
  return false;
}

// The owner's result of a tournament session; none, and nothing reported, when a piece is missing.
std::optional<ResumenTorneo> leer_resumen(xml::Nodo sesion, std::optional<xml::Nodo> general,
                                          const DatosSesion& datos) {
  if (!general || !datos.id_torneo || !datos.nick || !nombre_jugador_valido(*datos.nick)) return std::nullopt;

  auto buyin = texto_hijo(*general, "buyin");
  auto buyin_y_fee = buyin ? leer_buyin_y_fee(*buyin) : std::nullopt;
  if (!buyin_y_fee) return std::nullopt;

  auto puesto = texto_hijo(*general, "place");
  if (!puesto) return std::nullopt;
  auto numero_puesto = leer_conteo_torneo(*puesto);
  if (!numero_puesto || *numero_puesto == 0) return std::nullopt;

  auto ganancia = texto_hijo(*general, "win");
  if (!ganancia) return std::nullopt;
  auto premio = leer_importe_torneo(*ganancia);
  if (!premio) return std::nullopt;

  ResumenTorneo resumen;
  if (auto inicio = texto_hijo(*general, "startdate")) resumen.inicio_utc = leer_fecha_ipoker(*inicio);
  for (xml::Nodo juego : juegos_de(sesion)) {
    auto inicio = inicio_de_juego(juego);
    if (inicio && (!resumen.fin_utc || *inicio > *resumen.fin_utc)) resumen.fin_utc = inicio;
  }
  if (!resumen.fin_utc) resumen.fin_utc = resumen.inicio_utc;
  resumen.sala = "iPoker";
  resumen.juego = "Holdem";
  resumen.id_torneo = *datos.id_torneo;
  resumen.tipo_mesa = copia(texto_hijo(*general, "tournamentname"));
  resumen.jugadores.push_back({*datos.nick, *premio, *numero_puesto});
  resumen.buyin = buyin_y_fee->first;
  resumen.fee = buyin_y_fee->second;
  if (auto bote = texto_hijo(*general, "rewarddrawn")) resumen.bote = leer_importe_torneo(*bote).value_or(0);
  // A session names the seats of its table, not the tournament's field, which it never gives: the field is
  // left unknown rather than a table's seats being taken for it (a place of 152 "of 6", a chip worth a sixth
  // of the prize pool).
  resumen.num_jugadores = 0;
  return resumen;
}

// One <session>'s hands and summary, added to `resultado`.
void leer_una_sesion(xml::Nodo sesion, bool cortada, SesionIpoker& resultado) {
  auto general = hijo(sesion, "general");
  DatosSesion datos = leer_datos_sesion(general);
  const std::vector<xml::Nodo> juegos = juegos_de(sesion);
  std::size_t mas_sentados = 0;
  std::optional<std::int64_t> primer_inicio;
  for (xml::Nodo juego : juegos) {
    mas_sentados = std::max(mas_sentados, asientos_ocupados(juego));
    auto inicio = inicio_de_juego(juego);
    if (inicio && (!primer_inicio || *inicio < *primer_inicio)) primer_inicio = inicio;
  }
  if (!datos.mesa_de_la_sesion && mas_sentados > 0 && mas_sentados <= 255) {
    datos.mesa_de_la_sesion = static_cast<std::uint8_t>(mas_sentados);
  }
  if (datos.sin_codigo && !datos.id_torneo && primer_inicio) {
    datos.id_torneo = identidad_sin_codigo(*primer_inicio, datos);
  }

  const std::size_t primera = resultado.manos.size();
  for (xml::Nodo juego : juegos) {
    // The game its client is still writing is read once the file is complete.
    if (juego.cerrado()) {
      resultado.manos.push_back(leer_juego_ipoker_xml(juego, datos));
    } else {
      ++resultado.sin_terminar;
    }
  }
  if (cortada) return;
  auto resumen = leer_resumen(sesion, general, datos);
  if (resumen && datos.sin_codigo && !termino_en_esta_mesa(resultado.manos, primera, *datos.nick)) return;
  if (resumen) resultado.resumenes.push_back(std::move(*resumen));
}

bool es_blanco_xml(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

SesionIpoker leer_sesion_ipoker_xml(std::string_view texto) {
  SesionIpoker resultado;
  if (texto.size() > kTamanoMaximoSesionXml) {
    resultado.manos.emplace_back(error_de_archivo("archivo XML demasiado grande"));
    return resultado;
  }
  while (texto.starts_with(kMarcaOrden)) texto.remove_prefix(kMarcaOrden.size());
  xml::PosicionTexto desde;
  while (true) {
    auto leido = xml::leer_documento_en(texto, desde);
    if (!leido) {
      resultado.manos.emplace_back(error_de_archivo("XML no valido: " + leido.error()));
      break;
    }
    xml::Nodo sesion = leido->documento.raiz();
    if (sesion.nombre() != "session") {
      resultado.manos.emplace_back(error_de_archivo("no es una sesion de iPoker"));
      break;
    }
    leer_una_sesion(sesion, leido->cortado, resultado);
    // Clients append a session to the file of another, each with its own declaration and byte-order mark.
    desde = leido->fin;
    while (desde.desplazamiento < texto.size() && es_blanco_xml(texto[desde.desplazamiento])) {
      desde.linea += texto[desde.desplazamiento++] == '\n';
    }
    while (texto.substr(desde.desplazamiento).starts_with(kMarcaOrden)) desde.desplazamiento += kMarcaOrden.size();
    if (desde.desplazamiento >= texto.size()) break;
  }
  return resultado;
}

std::optional<xml::Nodo> hijo(xml::Nodo elemento, std::string_view nombre) {
  for (xml::Nodo h : elemento.hijos()) {
    if (h.es_elemento() && h.nombre() == nombre) return h;
  }
  return std::nullopt;
}

std::optional<std::string_view> texto_hijo(xml::Nodo elemento, std::string_view nombre) {
  auto encontrado = hijo(elemento, nombre);
  if (!encontrado) return std::nullopt;
  auto hijos = encontrado->hijos();
  if (hijos.begin() == hijos.end() || !(*hijos.begin()).es_texto()) return std::string_view{};
  return recortar((*hijos.begin()).texto());
}

Resultado<std::string_view> atributo(xml::Nodo elemento, std::string_view nombre) {
  if (auto valor = elemento.atributo(nombre)) return *valor;
  return Fallo{"falta «" + std::string(nombre) + "» en <" + std::string(elemento.nombre()) + ">"};
}

Resultado<std::int64_t> importe_de(std::string_view texto, std::string_view etiqueta) {
  if (auto importe = leer_importe(texto)) return *importe;
  return Fallo{std::string(etiqueta) + " no valido: «" + std::string(texto) + "»"};
}

std::uint64_t linea_de(xml::Nodo elemento) { return elemento.linea(); }

}  // namespace talvex
