#include "core/lectores/ipoker_xml.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

#include "core/lectores/ipoker_juego.h"
#include "core/lectores/ipoker_paso_mesa.h"
#include "core/lectores/resumenes.h"
#include "core/lectores/tamano_mesa.h"
#include "core/lectores/tramos_ipoker.h"
#include "core/nombre_jugador.h"
#include "core/torneo_sin_codigo.h"
#include "core/texto.h"

namespace talvex {
namespace {

// A game its client has not finished writing.
constexpr std::string_view kSinTerminar = "partida sin terminar";
// Said of a broken game of a tournament without a number that does not tell what the owner had after it.
constexpr std::string_view kPasoPorOtrasPartidas = "; su paso por la mesa se toma de las partidas que se leen";
// No-Limit Hold'em as English, Spanish and Russian clients name it.
constexpr std::array<std::string_view, 3> kHoldemNl = {"Holdem NL", "Holdem SL", "Holdem \xD0\x91\xD0\x9B"};

ErrorLectura error_de_archivo(std::string mensaje) {
  return ErrorLectura{std::move(mensaje), std::nullopt, 0};
}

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

// A tournament session without a tournament number stands for its tournament by its start, its table and
// the tournament's name.
std::string identidad_sin_codigo(std::int64_t inicio, const DatosSesion& datos) {
  return id_torneo_sin_codigo(inicio, datos.numero_mesa.value_or(datos.mesa), datos.nombre_torneo);
}

// One piece of a buy-in between its '+': money (an amount, or none when it does not read), or something
// else that costs no money: points ('Pts 11.00'), a word ('Invitational').
struct PiezaBuyin {
  std::optional<std::int64_t> importe;
  bool dinero = true;
};

// An amount without the code a client may write after it, a word of capitals and digits that begins with a
// capital: a currency ('4.60 EUR') or the entry's reference ('€0,10 N334011FCCAB81EL').
std::string_view sin_codigo_final(std::string_view texto) {
  texto = recortar(texto);
  const std::size_t espacio = texto.rfind(' ');
  if (espacio == std::string_view::npos) return texto;
  const std::string_view codigo = texto.substr(espacio + 1);
  const bool es_codigo = codigo.size() >= 3 && codigo.front() >= 'A' && codigo.front() <= 'Z' &&
                         std::all_of(codigo.begin(), codigo.end(),
                                     [](char c) { return (c >= 'A' && c <= 'Z') || es_digito_ascii(c); });
  return es_codigo ? recortar(texto.substr(0, espacio)) : texto;
}

PiezaBuyin leer_pieza_buyin(std::string_view texto) {
  texto = sin_codigo_final(texto);
  const bool dinero = std::any_of(texto.begin(), texto.end(), es_digito_ascii) &&
                      std::none_of(texto.begin(), texto.end(), es_letra_ascii);
  return {dinero ? leer_importe_torneo(texto) : std::nullopt, dinero};
}

using BuyinYFee = std::pair<std::int64_t, std::int64_t>;

// Amounts joined by '+': buy-in and fee, or buy-in, fee and bounty (paid with the buy-in).
std::optional<BuyinYFee> buyin_en_partes(const std::vector<std::int64_t>& partes) {
  if (partes.size() == 2) return BuyinYFee{partes[0], partes[1]};
  if (partes.size() != 3) return std::nullopt;
  const auto buyin = sumar_importes_torneo(partes[0], partes[2]);
  if (!buyin) return std::nullopt;
  return BuyinYFee{*buyin, partes[1]};
}

std::vector<std::string_view> partir_en_mas(std::string_view texto) {
  std::vector<std::string_view> partes;
  while (true) {
    const auto fin = texto.find('+');
    partes.push_back(texto.substr(0, fin));
    if (fin == std::string_view::npos) return partes;
    texto.remove_prefix(fin + 1);
  }
}

// The split of a one-amount buy-in that some clients give only in `totalbuyin`, between brackets after a
// word of the client's language, a part perhaps with a code ('Iscriviti[ €0,40 + €0,10 N334011FCCAB81EL ]');
// none unless the brackets close and the parts read and add up to the buy-in.
std::optional<BuyinYFee> desglose_de_total(std::string_view total, std::int64_t buyin) {
  if (auto abre = total.find('['); abre != std::string_view::npos) {
    total.remove_prefix(abre + 1);
    const auto cierra = total.find(']');
    if (cierra == std::string_view::npos) return std::nullopt;
    total = total.substr(0, cierra);
  }
  std::vector<std::int64_t> partes;
  for (std::string_view parte : partir_en_mas(total)) {
    auto importe = leer_importe_torneo(sin_codigo_final(parte));
    if (!importe) return std::nullopt;
    partes.push_back(*importe);
  }
  auto desglose = buyin_en_partes(partes);
  if (!desglose || sumar_importes_torneo(desglose->first, desglose->second) != buyin) return std::nullopt;
  return desglose;
}

// What a tournament cost its owner, as buy-in and fee: `buyin` as buy-in + fee (+ bounty), or as one
// amount (split by `totalbuyin` when it gives the split, else all buy-in). A buy-in in points or words
// cost no money. A `totalbuyin` amount above buy-in plus fee (re-buys and add-ons) is the cost, the extra
// paid with the buy-in. None when the money written does not read.
std::optional<BuyinYFee> coste_de_torneo(std::string_view buyin, std::optional<std::string_view> total) {
  std::vector<std::int64_t> partes;
  for (std::string_view texto : partir_en_mas(buyin)) {
    const PiezaBuyin pieza = leer_pieza_buyin(texto);
    if (!pieza.dinero) return BuyinYFee{0, 0};
    if (!pieza.importe) return std::nullopt;
    partes.push_back(*pieza.importe);
  }
  std::optional<BuyinYFee> coste;
  if (partes.size() == 1) {
    coste = total ? desglose_de_total(*total, partes[0]) : std::nullopt;
    if (!coste) coste = BuyinYFee{partes[0], 0};
  } else {
    coste = buyin_en_partes(partes);
  }
  if (!coste || !sumar_importes_torneo(coste->first, coste->second)) return std::nullopt;
  const auto pagado = total ? leer_importe_torneo(*total) : std::nullopt;
  if (pagado && *pagado > coste->first + coste->second) coste->first = *pagado - coste->second;
  return coste;
}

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
  const auto nombre_torneo = texto_hijo(*general, "tournamentname");
  datos.sin_codigo = !datos.id_torneo && escrito(nombre_torneo);
  datos.torneo = datos.id_torneo.has_value() || datos.sin_codigo;
  if (datos.sin_codigo) {
    datos.nombre_torneo = *nombre_torneo;
    if (auto inicio = leer_fecha_ipoker(texto_hijo(*general, "startdate").value_or(""))) {
      datos.id_torneo = identidad_sin_codigo(*inicio, datos);
    }
  }
  if (auto nick = texto_hijo(*general, "nickname")) datos.nick = std::string(*nick);
  if (datos.torneo) {
    if (auto buyin = texto_hijo(*general, "buyin")) {
      auto coste = coste_de_torneo(*buyin, texto_hijo(*general, "totalbuyin"));
      if (coste) datos.buyin = coste->first + coste->second;
    }
  }
  if (auto tamano = texto_hijo(*general, "tablesize")) datos.max_jugadores = leer_u8(*tamano);
  if (auto tamano = texto_hijo(*general, "maxplayers"); tamano && !datos.max_jugadores)
    datos.max_jugadores = leer_u8(*tamano);
  const auto en_mesa = tamano_en_nombre(nombre_mesa);
  const auto en_torneo = tamano_en_nombre(nombre_torneo.value_or(""));
  if (!en_mesa || !en_torneo || *en_mesa == *en_torneo)
    datos.tamano_en_nombre = en_mesa ? en_mesa : en_torneo;
  if (auto aparte = texto_hijo(*general, "uncalled_bet_enabled")) {
    if (iguales_sin_mayusculas_ascii(*aparte, "true")) datos.devuelto_aparte = true;
    if (iguales_sin_mayusculas_ascii(*aparte, "false")) datos.devuelto_aparte = false;
  }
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

std::optional<std::int64_t> inicio_de_juego(xml::Nodo juego) {
  auto general = hijo(juego, "general");
  auto fecha = general ? texto_hijo(*general, "startdate") : std::nullopt;
  return fecha ? leer_fecha_ipoker(*fecha) : std::nullopt;
}

// The seats a game fills: its players with a name (an empty name is an empty seat) and a seat number.
AsientosMesa asientos_ocupados(xml::Nodo juego) {
  AsientosMesa asientos;
  auto general = hijo(juego, "general");
  auto jugadores = general ? hijo(*general, "players") : std::nullopt;
  if (!jugadores) return asientos;
  for (xml::Nodo jugador : jugadores->hijos()) {
    if (!jugador.es_elemento() || jugador.nombre() != "player" ||
        jugador.atributo("name").value_or("") == "") {
      continue;
    }
    if (auto asiento = leer_u8(jugador.atributo("seat").value_or(""))) asientos.set(*asiento);
  }
  return asientos;
}

AsientosMesa asientos_de(std::initializer_list<int> numeros) {
  AsientosMesa asientos;
  for (int n : numeros) asientos.set(static_cast<std::size_t>(n));
  return asientos;
}

// Whether the seats taken are every seat from 1 to the highest: how tables converted from other networks
// number them, which no iPoker table below nine seats does.
bool numerada_de_uno(const AsientosMesa& ocupados) {
  const std::size_t n = ocupados.count();
  if (n < 2 || ocupados.test(0)) return false;
  for (std::size_t asiento = 1; asiento <= n; ++asiento) {
    if (!ocupados.test(asiento)) return false;
  }
  return true;
}

// The smallest table that has every seat taken. iPoker places the players of every table on ten numbered
// seats, its small tables on fixed ones: heads-up on 3 and 8, three players on 3, 6 and 10, four on 2, 4, 7
// and 9, six on 1, 3, 5, 6, 8 and 10, nine on all but 7. A table converted from another network, seats
// numbered 1 to N, is as large as its highest seat says. None for a seat 0 or beyond ten.
std::optional<std::uint8_t> tamano_por_asientos(const AsientosMesa& ocupados) {
  static const std::pair<std::uint8_t, AsientosMesa> kMesas[] = {
      {2, asientos_de({3, 8})},
      {3, asientos_de({3, 6, 10})},
      {4, asientos_de({2, 4, 7, 9})},
      {6, asientos_de({1, 3, 5, 6, 8, 10})},
      {9, asientos_de({1, 2, 3, 4, 5, 6, 8, 9, 10})},
      {10, asientos_de({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
  };
  if (ocupados.none()) return std::nullopt;
  if (numerada_de_uno(ocupados)) return tamano_por_mayor_asiento(ocupados);
  for (const auto& [tamano, disposicion] : kMesas) {
    if ((ocupados & ~disposicion).none()) return tamano;
  }
  return std::nullopt;
}

// The pieces of the owner's result that a tournament session's <general> gives, copied.
struct PiezasResumen {
  std::optional<std::string> buyin, totalbuyin, place, win, startdate, tournamentname, rewarddrawn;
};

PiezasResumen piezas_resumen(xml::Nodo general) {
  auto copiar = [&](std::string_view nombre) -> std::optional<std::string> {
    auto texto = texto_hijo(general, nombre);
    if (!texto) return std::nullopt;
    return std::string(*texto);
  };
  return {copiar("buyin"),     copiar("totalbuyin"),     copiar("place"),      copiar("win"),
          copiar("startdate"), copiar("tournamentname"), copiar("rewarddrawn")};
}

// A session being read: its facts, what its games told so far, the pieces of its result.
struct SesionEnCurso {
  DatosSesion datos;
  std::optional<std::int64_t> ultimo_inicio;  // the latest start of its games
  std::optional<PiezasResumen> piezas;        // none without a <general>
  std::optional<std::size_t> paso;            // its entry in the result's `pasos`, once he sat in a game
};

SesionEnCurso empezar_sesion(xml::Nodo sesion) {
  auto general = hijo(sesion, "general");
  SesionEnCurso en_curso;
  en_curso.datos = leer_datos_sesion(general);
  if (general) en_curso.piezas = piezas_resumen(*general);
  return en_curso;
}

// The owner's result of a tournament session that reached its end; none, and nothing reported, when a
// piece is missing.
std::optional<ResumenTorneo> leer_resumen(const SesionEnCurso& sesion) {
  const DatosSesion& datos = sesion.datos;
  if (!sesion.piezas || !datos.id_torneo || !datos.nick || !nombre_jugador_valido(*datos.nick))
    return std::nullopt;
  const PiezasResumen& piezas = *sesion.piezas;

  auto coste = piezas.buyin ? coste_de_torneo(*piezas.buyin, piezas.totalbuyin) : std::nullopt;
  if (!coste) return std::nullopt;

  auto puesto = piezas.place ? leer_conteo_torneo(*piezas.place) : std::nullopt;
  if (!puesto || *puesto == 0) return std::nullopt;

  auto premio = piezas.win ? leer_importe_torneo(*piezas.win) : std::nullopt;
  if (!premio) return std::nullopt;

  ResumenTorneo resumen;
  if (piezas.startdate) resumen.inicio_utc = leer_fecha_ipoker(*piezas.startdate);
  resumen.fin_utc = sesion.ultimo_inicio ? sesion.ultimo_inicio : resumen.inicio_utc;
  resumen.sala = "iPoker";
  resumen.juego = "Holdem";
  resumen.id_torneo = *datos.id_torneo;
  resumen.tipo_mesa = piezas.tournamentname.value_or("");
  // Written as the file says, a first place without a prize too (a ticket won).
  resumen.jugadores.push_back({*datos.nick, *premio, *puesto});
  resumen.buyin = coste->first;
  resumen.fee = coste->second;
  if (piezas.rewarddrawn) resumen.bote = leer_importe_torneo(*piezas.rewarddrawn).value_or(0);
  // A session names the seats of its table, not the tournament's field, which it never gives: the field is
  // left unknown rather than a table's seats being taken for it (a place of 152 "of 6", a chip worth a sixth
  // of the prize pool).
  resumen.num_jugadores = 0;
  return resumen;
}

bool es_elemento(xml::Nodo nodo, std::string_view nombre) { return nodo.es_elemento() && nodo.nombre() == nombre; }

bool es_sesion(const xml::Documento& documento) {
  return documento.tiene_raiz() && documento.raiz().nombre() == "session";
}

// The game an unfinished document was reading when it stopped: its root, or the last game of its session,
// when that has not ended.
std::optional<xml::Nodo> juego_abierto(const xml::Documento& documento) {
  if (!documento.tiene_raiz()) return std::nullopt;
  std::optional<xml::Nodo> juego = documento.raiz();
  if (juego->nombre() == "session") {
    juego.reset();
    for (xml::Nodo hijo : documento.raiz().hijos()) {
      if (es_elemento(hijo, "game")) juego = hijo;
    }
  }
  if (!juego || juego->nombre() != "game" || juego->cerrado()) return std::nullopt;
  return juego;
}

// Reads the sessions a text holds one after another (clients append a session to the file of another,
// each with its own declaration and byte-order mark, or none). Where each session and each of its games
// begins and ends is found first by their markup alone; a session is then parsed as far as that goes, and
// after a broken part each later game alone, so that every byte is parsed once. A part that is not
// well-formed, such as a session or game left without its end by a client that crashed, or a fault in the
// middle, is one located error, and reading goes on at the next game of the same session or the next
// session: it hides nothing after it.
class LectorSesiones {
 public:
  LectorSesiones(std::string_view texto, SesionIpoker& resultado)
      : texto_(texto), resultado_(resultado), posiciones_(texto) {}

  void leer() {
    for (std::size_t pos = saltar_entre_documentos(texto_, 0); pos < texto_.size();
         pos = saltar_entre_documentos(texto_, pos)) {
      const TramoDocumento tramo = delimitar_documento(texto_, pos);
      leer_documento(tramo);
      pos = tramo.fin;
    }
    // Every game of a table in the file, of one session or of several, is on a table of one size.
    fijar_tamanos_de_mesa(resultado_.manos, tamanos_, tamano_por_asientos, rechazados_);
  }

 private:
  void leer_documento(const TramoDocumento& tramo) {
    const xml::DocumentoLeido leido = leer_tramo(tramo.inicio, tramo.corte);
    if (leido.documento.tiene_raiz() && !es_sesion(leido.documento)) {
      resultado_.manos.emplace_back(error_de_archivo("no es una sesion de iPoker"));
      return;
    }
    if (!leido.documento.tiene_raiz()) {
      // Nothing but what comes before a root when the text ends is a session its client has just begun.
      if (!leido.cortado || tramo.corte < texto_.size())
        resultado_.manos.push_back(sin_cerrar(tramo, leido, error_de_parte(leido, false)));
      return;
    }
    xml::Nodo raiz = leido.documento.raiz();
    SesionEnCurso sesion = empezar_sesion(raiz);
    for (xml::Nodo juego : raiz.hijos()) {
      if (es_elemento(juego, "game") && juego.cerrado()) leer_juego(sesion, juego);
    }
    if (!leido.roto) {
      terminar(sesion);
      return;
    }
    if (leido.cortado && tramo.corte == texto_.size()) {
      // Its client is still writing it: the game being written is read once the file is complete.
      if (!tramo.juegos.empty() && !tramo.juegos.back().cerrado && tramo.juegos.back().fin == texto_.size())
        resultado_.sin_terminar.push_back(error_en_juego(leido, std::string(kSinTerminar)));
      return;
    }
    resultado_.manos.push_back(
        sin_cerrar(tramo, leido, error_de_parte(leido, leido.cortado && juego_cortado_en(tramo, tramo.corte))));
    anotar_juego_roto(sesion, leido);
    // Its games can be read on only with the facts of its <general>.
    auto general = hijo(raiz, "general");
    if (leido.limite || (general && !general->cerrado())) return;
    const std::size_t desde = leido.cortado ? tramo.corte : leido.fin.desplazamiento + 1;
    auto juego = std::lower_bound(tramo.juegos.begin(), tramo.juegos.end(), desde,
                                  [](const TramoJuego& j, std::size_t en) { return j.inicio < en; });
    for (; juego != tramo.juegos.end(); ++juego) {
      if (!leer_juego_aparte(sesion, *juego)) return;
    }
    if (tramo.cerrado) terminar(sesion);
  }

  // One game of a session after a broken part, parsed alone; false when a limit ends its session.
  bool leer_juego_aparte(SesionEnCurso& sesion, const TramoJuego& tramo) {
    const xml::DocumentoLeido leido = leer_tramo(tramo.inicio, tramo.fin);
    if (!leido.roto) {
      if (es_elemento(leido.documento.raiz(), "game")) leer_juego(sesion, leido.documento.raiz());
      return true;
    }
    if (leido.cortado && tramo.fin == texto_.size()) {
      resultado_.sin_terminar.push_back(error_en_juego(leido, std::string(kSinTerminar)));
      return true;
    }
    resultado_.manos.push_back(error_de_parte(leido, leido.cortado));
    anotar_juego_roto(sesion, leido);
    return !leido.limite;
  }

  // The document that starts at `inicio`, parsed up to `fin` at most.
  xml::DocumentoLeido leer_tramo(std::size_t inicio, std::size_t fin) {
    return xml::leer_documento_en(texto_.substr(0, fin), posiciones_.en(inicio));
  }

  // Whether a game of the session was being written where it is cut.
  static bool juego_cortado_en(const TramoDocumento& tramo, std::size_t corte) {
    auto juego = std::lower_bound(tramo.juegos.begin(), tramo.juegos.end(), corte,
                                  [](const TramoJuego& j, std::size_t en) { return j.fin < en; });
    return juego != tramo.juegos.end() && juego->fin == corte && !juego->cerrado;
  }

  void leer_juego(SesionEnCurso& sesion, xml::Nodo juego) {
    DatosSesion& datos = sesion.datos;
    const auto inicio = inicio_de_juego(juego);
    if (inicio && (!sesion.ultimo_inicio || *inicio > *sesion.ultimo_inicio)) sesion.ultimo_inicio = inicio;
    // Without the session's start, its first game's names the tournament.
    if (datos.sin_codigo && !datos.id_torneo && inicio)
      datos.id_torneo = identidad_sin_codigo(*inicio, datos);
    auto leida = leer_juego_ipoker_xml(juego, datos);
    if (std::holds_alternative<Mano>(leida)) {
      tamanos_.push_back(
          {resultado_.manos.size(), datos.max_jugadores, datos.tamano_en_nombre, asientos_ocupados(juego)});
    } else {
      rechazados_.push_back({datos.mesa, datos.numero_mesa, datos.id_torneo, asientos_ocupados(juego)});
    }
    resultado_.manos.push_back(std::move(leida));
    if (datos.sin_codigo && datos.id_torneo && datos.nick) {
      if (auto visto = juego_del_dueno(juego, *datos.nick, resultado_.manos.back())) anotar_paso(sesion, *visto);
    }
  }

  // A broken game of a tournament without a number still tells the owner's way through the table where
  // its start, seats and chips read; where they do not, the games around it tell it, and its error says so.
  void anotar_juego_roto(SesionEnCurso& sesion, const xml::DocumentoLeido& leido) {
    DatosSesion& datos = sesion.datos;
    if (!datos.sin_codigo || !datos.nick) return;
    const auto juego = juego_abierto(leido.documento);
    std::optional<JuegoDelDueno> visto;
    if (juego) {
      if (const auto inicio = inicio_de_juego(*juego); inicio && !datos.id_torneo)
        datos.id_torneo = identidad_sin_codigo(*inicio, datos);
      visto = juego_del_dueno(*juego, *datos.nick, resultado_.manos.back());
    }
    if (!visto || !visto->al_acabar)
      std::get<ErrorLectura>(resultado_.manos.back()).mensaje += std::string(kPasoPorOtrasPartidas);
    if (!visto || !datos.id_torneo) return;
    visto->roto = true;
    anotar_paso(sesion, *visto);
  }

  // The owner's way through the table of a tournament without a number, from every game he sat in.
  void anotar_paso(SesionEnCurso& sesion, const JuegoDelDueno& visto) {
    const DatosSesion& datos = sesion.datos;
    if (!sesion.paso) {
      sesion.paso = resultado_.pasos.size();
      resultado_.pasos.push_back(
          {.id_torneo = *datos.id_torneo, .jugador = *datos.nick, .nombre = datos.nombre_torneo});
    }
    anadir_juego(resultado_.pasos[*sesion.paso], visto);
  }

  void terminar(const SesionEnCurso& sesion) {
    if (auto resumen = leer_resumen(sesion)) resultado_.resumenes.push_back(std::move(*resumen));
  }

  // A part that ends inside a comment or CDATA section a crash left open, which only the next session ends:
  // what was expected there, located where the comment or section begins (or at its game).
  ErrorLectura sin_cerrar(const TramoDocumento& tramo, const xml::DocumentoLeido& leido, ErrorLectura error) {
    if (!tramo.sin_cerrar || !leido.cortado) return error;
    const bool comentario = texto_.substr(*tramo.sin_cerrar).starts_with("<!--");
    const xml::PosicionTexto fin = posiciones_.en(tramo.corte);
    error.mensaje = std::string("XML no valido: expected '") + (comentario ? "-->" : "]]>") + "' at " +
                    std::to_string(fin.linea) + ":" + std::to_string(fin.columna + 1);
    if (!error.id_mano) error.linea = posiciones_.en(*tramo.sin_cerrar).linea;
    return error;
  }

  // The error of a part that was not read to its end: of the game it broke, when it broke one (its number
  // and line), else at its fault. A part cut short by the next game or session expected its end tag there.
  static ErrorLectura error_de_parte(const xml::DocumentoLeido& leido, bool juego_cortado) {
    std::string descripcion = leido.roto.value_or("");
    if (leido.cortado && (juego_cortado || leido.documento.tiene_raiz())) {
      const std::string cierre(juego_cortado ? "game" : leido.documento.raiz().nombre());
      descripcion = "expected '</" + cierre + ">' at " + std::to_string(leido.fin.linea) + ":" +
                    std::to_string(leido.fin.columna + 1);
    }
    return error_en_juego(leido, "XML no valido: " + extracto(descripcion, 200));
  }

  // An error of the game the reading stopped inside, at its number and line; else at where it stopped.
  static ErrorLectura error_en_juego(const xml::DocumentoLeido& leido, std::string mensaje) {
    const auto juego = juego_abierto(leido.documento);
    if (!juego) return ErrorLectura{std::move(mensaje), std::nullopt, leido.fin.linea};
    std::optional<std::string> id_mano;
    if (auto codigo = juego->atributo("gamecode"); codigo && !codigo->empty()) id_mano = std::string(*codigo);
    return ErrorLectura{std::move(mensaje), std::move(id_mano), juego->linea()};
  }

  std::string_view texto_;
  SesionIpoker& resultado_;
  std::vector<IndiciosTamano> tamanos_;          // of every game read
  std::vector<AsientosRechazados> rechazados_;  // of every game whose hand was refused
  xml::ContadorPosiciones posiciones_;
};

}  // namespace

SesionIpoker leer_sesion_ipoker_xml(std::string_view texto) {
  SesionIpoker resultado;
  if (texto.size() > kTamanoMaximoSesionXml) {
    resultado.manos.emplace_back(error_de_archivo("archivo XML demasiado grande"));
    return resultado;
  }
  LectorSesiones(texto, resultado).leer();
  return resultado;
}

}  // namespace talvex
