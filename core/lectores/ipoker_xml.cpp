#include "core/lectores/ipoker_xml.h"

#include <algorithm>
#include <utility>

#include "core/lectores/ipoker_juego.h"
#include "core/lectores/resumenes.h"
#include "core/nombre_jugador.h"
#include "core/texto.h"

namespace talvex {
namespace {

constexpr std::string_view kMarcaOrden = "\xEF\xBB\xBF";  // U+FEFF

SesionIpoker error_de_archivo(std::string mensaje) {
  SesionIpoker sesion;
  sesion.manos.emplace_back(ErrorLectura{std::move(mensaje), std::nullopt, 0});
  return sesion;
}

std::string copia(std::optional<std::string_view> texto) { return std::string(texto.value_or("")); }

}  // namespace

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
  datos.torneo = datos.id_torneo.has_value();
  if (auto nick = texto_hijo(*general, "nickname")) datos.nick = std::string(*nick);
  if (datos.torneo) {
    if (auto buyin = texto_hijo(*general, "buyin")) datos.buyin = leer_buyin(*buyin);
  }
  if (auto tamano = texto_hijo(*general, "tablesize")) datos.max_jugadores = leer_u8(*tamano);
  datos.holdem_nl = texto_hijo(*general, "gametype").value_or("").starts_with("Holdem NL");
  return datos;
}

namespace {

// The owner's result of a tournament session; none, and nothing reported, when a piece is missing.
std::optional<ResumenTorneo> leer_resumen(xml::Nodo sesion, std::optional<xml::Nodo> general,
                                          const DatosSesion& datos) {
  if (!general || !datos.id_torneo || !datos.nick || !nombre_jugador_valido(*datos.nick)) return std::nullopt;

  auto buyin = texto_hijo(*general, "buyin");
  if (!buyin) return std::nullopt;
  std::vector<std::int64_t> partes;
  std::string_view resto = *buyin;
  while (true) {
    auto fin = resto.find('+');
    auto importe = leer_importe_torneo(resto.substr(0, fin));
    if (!importe) return std::nullopt;
    partes.push_back(*importe);
    if (fin == std::string_view::npos) break;
    resto.remove_prefix(fin + 1);
  }
  const auto buyin_sin_fee = partes.size() == 3 ? sumar_importes_torneo(partes[0], partes[2]) : std::nullopt;
  if (!buyin_sin_fee) return std::nullopt;

  auto puesto = texto_hijo(*general, "place");
  if (!puesto) return std::nullopt;
  auto numero_puesto = leer_conteo_torneo(*puesto);
  if (!numero_puesto || *numero_puesto == 0) return std::nullopt;

  auto ganancia = texto_hijo(*general, "win");
  if (!ganancia) return std::nullopt;
  auto premio = leer_importe_torneo(*ganancia);
  if (!premio) return std::nullopt;

  ResumenTorneo resumen;
  if (auto inicio = texto_hijo(*general, "startdate")) resumen.inicio_utc = leer_fecha(*inicio);
  for (xml::Nodo juego : sesion.hijos()) {
    if (!juego.es_elemento() || juego.nombre() != "game") continue;
    auto general_juego = hijo(juego, "general");
    if (!general_juego) continue;
    auto fecha = texto_hijo(*general_juego, "startdate");
    auto inicio = fecha ? leer_fecha(*fecha) : std::nullopt;
    if (inicio && (!resumen.fin_utc || *inicio > *resumen.fin_utc)) resumen.fin_utc = inicio;
  }
  if (!resumen.fin_utc) resumen.fin_utc = resumen.inicio_utc;
  resumen.sala = "iPoker";
  resumen.juego = "Holdem";
  resumen.id_torneo = *datos.id_torneo;
  resumen.tipo_mesa = copia(texto_hijo(*general, "tournamentname"));
  resumen.jugadores.push_back({*datos.nick, *premio, *numero_puesto});
  resumen.buyin = *buyin_sin_fee;
  resumen.fee = partes[1];
  if (auto bote = texto_hijo(*general, "rewarddrawn")) resumen.bote = leer_importe_torneo(*bote).value_or(0);
  // A session names the seats of its table, not the tournament's field, which it never gives: the field is
  // left unknown rather than a table's seats being taken for it (a place of 152 "of 6", a chip worth a sixth
  // of the prize pool).
  resumen.num_jugadores = 0;
  return resumen;
}

}  // namespace

SesionIpoker leer_sesion_ipoker_xml(std::string_view texto) {
  if (texto.size() > kTamanoMaximoSesionXml) return error_de_archivo("archivo XML demasiado grande");
  while (texto.starts_with(kMarcaOrden)) texto.remove_prefix(kMarcaOrden.size());
  auto documento = xml::leer_xml(texto);
  if (!documento) return error_de_archivo("XML no valido: " + documento.error());
  xml::Nodo sesion = documento->raiz();
  if (sesion.nombre() != "session") return error_de_archivo("no es una sesion de iPoker");

  auto general = hijo(sesion, "general");
  DatosSesion datos = leer_datos_sesion(general);
  SesionIpoker resultado;
  for (xml::Nodo juego : sesion.hijos()) {
    if (juego.es_elemento() && juego.nombre() == "game") {
      resultado.manos.push_back(leer_juego_ipoker_xml(juego, datos));
    }
  }
  resultado.resumen = leer_resumen(sesion, general, datos);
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
