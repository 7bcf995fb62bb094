#include <algorithm>
#include <array>
#include <string>

#include "tools/generador.h"
#include "tools/generador_azar.h"
#include "tools/generador_mano.h"

namespace talvex {
namespace {

struct Ciegas {
  std::int64_t sb;
  std::int64_t bb;
  std::int64_t ante;
};

// Cash stakes in hundredths, the smaller ones more frequent.
constexpr Ciegas kNivelesCash[] = {{1, 2, 0},  {1, 2, 0},   {2, 5, 0},   {2, 5, 0},    {5, 10, 0},
                                   {5, 10, 0}, {10, 25, 0}, {25, 50, 0}, {50, 100, 0}, {100, 200, 0}};
// Tournament levels in chips.
constexpr Ciegas kNivelesTorneo[] = {
    {10, 20, 0},      {15, 30, 0},       {25, 50, 0},       {50, 100, 0},
    {75, 150, 0},     {100, 200, 25},    {150, 300, 40},    {200, 400, 50},
    {300, 600, 75},   {400, 800, 100},   {500, 1000, 125},  {600, 1200, 150},
    {800, 1600, 200}, {1000, 2000, 250}, {1500, 3000, 375}, {2000, 4000, 500}};
// Seconds from one hand to the next, drawn evenly.
constexpr std::int64_t kPausaMinima = 20;
constexpr std::int64_t kPausaMaxima = 95;
// A level lasts ten minutes, or longer in a long session: the levels left are spread over the session's
// hands, so that it plays through the structure instead of spending most of its hands at the top level,
// where the average stack is a few big blinds and nearly every hand is an all-in.
constexpr std::int64_t kDuracionNivel = 600;
// A tournament's field: its entrants each start with the same chips, and a level sends a fifth of those
// still in home, down to a final table.
constexpr std::int64_t kEntrantes = 180;
constexpr std::int64_t kStackInicial = 150000;
constexpr double kSiguenPorNivel = 0.8;
constexpr double kMesaFinal = 9;

constexpr std::string_view kMesasPokerStars[] = {
    "Aase",   "Hveen", "Skat",  "Rosalind", "Achernar", "Bellatrix", "Capella", "Deneb",    "Electra",
    "Gienah", "Hadar", "Izar",  "Kochab",   "Lesath",   "Merak",     "Nashira", "Phact",    "Rigel",
    "Sabik",  "Vega",  "Wezen", "Zosma",    "Alcyone",  "Mirach",    "Tarazed", "Unukalhai"};
constexpr std::string_view kRomanos[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII"};
constexpr std::string_view kMesasWinamax[] = {"Athens",  "Milwaukee", "Dublin", "Gold Coast", "Lisbon",
                                              "Oslo",    "Prague",    "Quito",  "Riga",       "Sofia",
                                              "Tallinn", "Valencia",  "Zagreb", "Bordeaux",   "Nantes"};
constexpr std::string_view kMesasIpoker[] = {
    "Allepuz", "Albuixech", "Adobes", "Alcolea", "Benassal", "Cantavieja", "Daroca",  "Ejulve",
    "Fraga",   "Graus",     "Huesa",  "Jaca",    "Lanaja",   "Mora",       "Nonaspe", "Olba"};
constexpr std::string_view kTorneos[] = {"Sunday Storm", "Daily Deep",    "Bounty Builder", "Hot Turbo",
                                         "Big Stack",    "Nightly Grind", "Monster Stack",  "Freeroll Club"};
constexpr std::array<std::int64_t, 2> kBuyins[] = {{460, 40}, {1000, 100}, {215, 20}, {2000, 200}, {90, 10}};

constexpr EstiloImporte kDolares{"$", "", false};
constexpr EstiloImporte kEurosDelante{"€", "", false};
constexpr EstiloImporte kEurosDetras{"", "€", false};
constexpr EstiloImporte kFichas{"", "", true};

}  // namespace

// The hands of one file: a table whose players come and go, stacks that carry from hand to hand, the
// button moving round, blinds rising in tournaments, the clock going forward.
class SesionSintetica {
 public:
  SesionSintetica(const CorpusSintetico& corpus, const ArchivoSintetico& archivo)
      : corpus_(corpus), archivo_(archivo), azar_(archivo.semilla) {}

  std::string generar() {
    preparar_mesa();
    std::string s = "\xEF\xBB\xBF";
    s.reserve(static_cast<std::size_t>(archivo_.manos) * 1700);
    if (archivo_.formato == FormatoHistorial::ipoker_xml) abrir_sesion_ipoker_xml(mesa_, s);
    for (std::uint32_t k = 0; k < archivo_.manos; ++k) {
      if (k > 0) cambiar_jugadores();
      jugar(k, s);
      reloj_ += azar_.entre(kPausaMinima, kPausaMaxima);
    }
    if (archivo_.formato == FormatoHistorial::ipoker_xml) cerrar_sesion_ipoker_xml(s);
    return s;
  }

 private:
  void preparar_mesa() {
    const auto formato = archivo_.formato;
    const bool torneo = archivo_.torneo;
    const auto indice = archivo_.indice;
    mesa_.formato = formato;
    mesa_.torneo = torneo;
    mesa_.max_jugadores = archivo_.max_jugadores;
    mesa_.heroe = corpus_.nombres_[formato == FormatoHistorial::pokerstars ? 0
                                   : formato == FormatoHistorial::winamax  ? 1
                                                                           : 2];
    reloj_ = corpus_.inicio_utc_ + static_cast<std::int64_t>(azar_.hasta(365 * 86400));
    mesa_.inicio_utc = reloj_;
    const std::string id_torneo = std::to_string(300000000 + corpus_.ranura_ * 10000 + indice);
    const auto& precio = kBuyins[azar_.hasta(std::size(kBuyins))];
    mesa_.buyin = precio[0];
    mesa_.comision = precio[1];
    mesa_.nombre_torneo = kTorneos[azar_.hasta(std::size(kTorneos))];
    if (torneo) {
      mesa_.id_torneo = id_torneo;
      mesa_.premios = mesa_.buyin * kEntrantes;
      mesa_.puesto = static_cast<std::uint32_t>(azar_.entre(1, kEntrantes));
      mesa_.premio = mesa_.puesto <= 20 ? mesa_.premios / (5 * mesa_.puesto) : 0;
      nivel_inicial_ = static_cast<unsigned>(azar_.hasta(8));
      const auto niveles = static_cast<std::int64_t>(std::size(kNivelesTorneo) - nivel_inicial_);
      duracion_nivel_ =
          std::max(kDuracionNivel, archivo_.manos * (kPausaMinima + kPausaMaxima) / 2 / niveles);
      fuera_ = kEntrantes * kStackInicial;
      unidad_ = 100;
      mesa_.estilo = kFichas;
    } else {
      cash_ = kNivelesCash[azar_.hasta(std::size(kNivelesCash))];
    }
    switch (formato) {
      case FormatoHistorial::pokerstars:
        mesa_.moneda = "USD";
        mesa_.dinero = kDolares;
        if (torneo) {
          mesa_.nombre = id_torneo + " " + std::to_string(azar_.entre(1, 40));
        } else {
          mesa_.estilo = kDolares;
          mesa_.nombre = std::string(kMesasPokerStars[azar_.hasta(std::size(kMesasPokerStars))]) + " " +
                         std::string(kRomanos[azar_.hasta(std::size(kRomanos))]);
        }
        break;
      case FormatoHistorial::winamax:
        mesa_.moneda = "EUR";
        mesa_.dinero = kEurosDetras;
        if (torneo) {
          char numero[8];
          std::snprintf(numero, sizeof numero, "#%03d", static_cast<int>(azar_.entre(1, 60)));
          mesa_.nombre = mesa_.nombre_torneo + "(" + id_torneo + ")" + numero;
        } else {
          mesa_.estilo = kEurosDetras;
          mesa_.nombre = std::string(kMesasWinamax[azar_.hasta(std::size(kMesasWinamax))]) + " " +
                         std::to_string(azar_.entre(10, 99));
        }
        break;
      case FormatoHistorial::ipoker_xml:
      case FormatoHistorial::ipoker_texto:
        mesa_.moneda = "EUR";
        mesa_.dinero = kEurosDelante;
        mesa_.nombre = kMesasIpoker[azar_.hasta(std::size(kMesasIpoker))];
        mesa_.numero = std::to_string(800000000 + corpus_.ranura_ * 10000 + indice);
        mesa_.codigo_sesion = std::to_string(100000 + indice);
        mesa_.tipo_juego = "Holdem NL";
        if (!torneo) {
          mesa_.estilo = kEurosDelante;
          mesa_.tipo_juego += ' ';
          anadir_importe(mesa_.tipo_juego, cash_.sb, kEurosDelante);
          mesa_.tipo_juego += '/';
          anadir_importe(mesa_.tipo_juego, cash_.bb, kEurosDelante);
        }
        break;
    }

    const std::size_t ocupados = mesa_.max_jugadores == 2   ? 2
                                 : mesa_.max_jugadores == 6 ? static_cast<std::size_t>(azar_.entre(4, 6))
                                                            : static_cast<std::size_t>(azar_.entre(6, 9));
    sentar(mesa_.heroe);
    while (sentados_.size() < ocupados) sentar(elegir_nombre());
    boton_ = sentados_[azar_.hasta(sentados_.size())].asiento;
  }

  Ciegas ciegas() const {
    if (!mesa_.torneo) return cash_;
    const auto nivel = std::min<std::size_t>(nivel_actual() - 1, std::size(kNivelesTorneo) - 1);
    const Ciegas& c = kNivelesTorneo[nivel];
    return {c.sb * 100, c.bb * 100, c.ante * 100};
  }

  unsigned nivel_actual() const {
    return nivel_inicial_ + 1 + static_cast<unsigned>((reloj_ - mesa_.inicio_utc) / duracion_nivel_);
  }

  // A regular is picked far more often than a casual player: the index is skewed towards the start.
  std::string elegir_nombre() {
    const auto& nombres = corpus_.nombres_;
    for (;;) {
      const std::uint64_t r = azar_.hasta(nombres.size() - 3);
      const std::string& nombre = nombres[3 + r * r / (nombres.size() - 3)];
      const bool sentado = std::any_of(sentados_.begin(), sentados_.end(),
                                       [&](const JugadorSimulado& j) { return j.nombre == nombre; });
      if (!sentado) return nombre;
    }
  }

  // A tournament's chips come from its field: whoever sits down brings a share of the average stack of
  // those still in, taken from the chips away from this table, and whoever moves to another table takes
  // his back; no stack grows without someone having lost it.
  std::int64_t stack_nuevo() {
    const Ciegas c = ciegas();
    if (!mesa_.torneo) return azar_.entre(40, 150) * c.bb + azar_.entre(0, c.bb - 1);
    double siguen = static_cast<double>(kEntrantes);
    for (unsigned n = 1; n < nivel_actual(); ++n) siguen = std::max(kMesaFinal, siguen * kSiguenPorNivel);
    const double media = static_cast<double>(kEntrantes * kStackInicial) / siguen;
    const auto parte = static_cast<std::int64_t>(media * static_cast<double>(azar_.entre(25, 200)) / 100.0);
    // Only when this table holds every chip of the field does a newcomer get a token stack.
    const std::int64_t stack = std::max(unidad_, std::min(parte, fuera_) / unidad_ * unidad_);
    fuera_ = std::max<std::int64_t>(0, fuera_ - stack);
    return stack;
  }

  void sentar(const std::string& nombre) {
    std::vector<std::uint8_t> libres;
    for (std::uint8_t asiento = 1; asiento <= mesa_.max_jugadores; ++asiento) {
      const bool ocupado = std::any_of(sentados_.begin(), sentados_.end(),
                                       [&](const JugadorSimulado& j) { return j.asiento == asiento; });
      if (!ocupado) libres.push_back(asiento);
    }
    JugadorSimulado j{nombre, stack_nuevo(), libres[azar_.hasta(libres.size())]};
    sentados_.insert(std::upper_bound(sentados_.begin(), sentados_.end(), j,
                                      [](const JugadorSimulado& a, const JugadorSimulado& b) {
                                        return a.asiento < b.asiento;
                                      }),
                     std::move(j));
  }

  bool es_heroe(const JugadorSimulado& j) const { return j.nombre == mesa_.heroe; }

  // Between hands: the broke leave (the hero buys in again: at a tournament, a new entry with the starting
  // chips), short cash stacks top up, now and then a player leaves or a new one sits down.
  void cambiar_jugadores() {
    const Ciegas c = ciegas();
    for (auto& j : sentados_) {
      if (j.stack == 0 && es_heroe(j)) j.stack = mesa_.torneo ? kStackInicial : stack_nuevo();
      if (!mesa_.torneo && j.stack < 40 * c.bb && azar_.por_mil(500)) j.stack = 100 * c.bb;
    }
    std::erase_if(sentados_, [](const JugadorSimulado& j) { return j.stack == 0; });
    if (sentados_.size() > 2 && azar_.por_mil(30)) {
      const std::size_t k = azar_.hasta(sentados_.size());
      if (!es_heroe(sentados_[k])) {
        if (mesa_.torneo) fuera_ += sentados_[k].stack;
        sentados_.erase(sentados_.begin() + static_cast<std::ptrdiff_t>(k));
      }
    }
    if (sentados_.size() < mesa_.max_jugadores && azar_.por_mil(sentados_.size() < 4 ? 500 : 60)) {
      sentar(elegir_nombre());
    }
    while (sentados_.size() < 2) sentar(elegir_nombre());
  }

  void jugar(std::uint32_t k, std::string& s) {
    const Ciegas c = ciegas();
    ReglasMano reglas{c.sb, c.bb, c.ante, unidad_, 0};
    if (!mesa_.torneo) reglas.tope_rake = c.bb <= 5 ? 50 : c.bb <= 25 ? 150 : 300;

    std::size_t boton = 0;
    while (boton < sentados_.size() && sentados_[boton].asiento <= boton_) ++boton;
    if (boton == sentados_.size()) boton = 0;
    std::size_t heroe = 0;
    while (!es_heroe(sentados_[heroe])) ++heroe;

    const ManoSimulada mano = simular_mano(azar_, sentados_, boton, heroe, reglas);

    CabeceraGenerada cabecera;
    cabecera.inicio_utc = reloj_;
    cabecera.nivel = nivel_actual();
    const std::uint64_t h = archivo_.primera_mano + k;
    switch (mesa_.formato) {
      case FormatoHistorial::pokerstars:
        cabecera.id = std::to_string(200000000000 + corpus_.ranura_ * 10000000 + h);
        if (k > 0) s += "\n\n\n";
        escribir_mano_pokerstars(mesa_, cabecera, mano, s);
        break;
      case FormatoHistorial::winamax:
        cabecera.id = std::to_string(1000000 + (corpus_.ranura_ % 1000) * 100000 + archivo_.indice) + "-" +
                      std::to_string(k + 1) + "-" + std::to_string(reloj_);
        if (k > 0) s += "\n\n\n\n\n";
        escribir_mano_winamax(mesa_, cabecera, mano, s);
        break;
      case FormatoHistorial::ipoker_xml:
        cabecera.id = std::to_string(5000000000 + (corpus_.ranura_ % 400) * 10000000 + h);
        escribir_juego_ipoker_xml(mesa_, cabecera, mano, s);
        break;
      case FormatoHistorial::ipoker_texto:
        cabecera.id = std::to_string(5000000000 + (corpus_.ranura_ % 400) * 10000000 + h);
        if (k > 0) s += "\n\n";
        escribir_mano_ipoker_texto(mesa_, cabecera, mano, s);
        break;
    }

    for (std::size_t i = 0; i < sentados_.size(); ++i) {
      sentados_[i].stack += mano.ganado[i] + mano.devuelto[i] - mano.aportado[i];
    }
    boton_ = sentados_[boton].asiento;
  }

  const CorpusSintetico& corpus_;
  const ArchivoSintetico& archivo_;
  Azar azar_;
  MesaGenerada mesa_;
  std::vector<JugadorSimulado> sentados_;  // by seat
  Ciegas cash_{};
  std::int64_t reloj_ = 0;
  std::int64_t unidad_ = 1;
  unsigned nivel_inicial_ = 0;
  std::int64_t duracion_nivel_ = kDuracionNivel;
  std::int64_t fuera_ = 0;  // a tournament's chips away from this table
  std::uint8_t boton_ = 0;  // seat of the last button
};

std::string CorpusSintetico::texto(const ArchivoSintetico& archivo) const {
  return SesionSintetica(*this, archivo).generar();
}

}  // namespace talvex
