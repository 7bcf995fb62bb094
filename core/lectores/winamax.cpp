#include "core/lectores/winamax.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/aritmetica.h"
#include "core/constructor_mano.h"
#include "core/lectores/ingles.h"
#include "core/texto.h"

namespace talvex {
namespace {

enum class SeccionWinamax { asientos, ciegas, juego, resumen };

constexpr std::string_view kPrefijoCabecera = "Winamax Poker - ";
constexpr std::string_view kPrefijoJuego = "Holdem no limit (";
constexpr std::int64_t kUnaFicha = 100;  // in hundredths

// The digits of the first "(digits)" of a tournament's table name, as in "Freeroll(123456)#004".
std::optional<std::string_view> torneo_de_mesa(std::string_view mesa) {
  for (auto abre = mesa.find('('); abre != std::string_view::npos; abre = mesa.find('(', abre + 1)) {
    const auto cierra = mesa.find(')', abre + 1);
    if (cierra == std::string_view::npos) return std::nullopt;
    const auto numero = mesa.substr(abre + 1, cierra - abre - 1);
    if (solo_digitos_ascii(numero)) return numero;
  }
  return std::nullopt;
}

// 'Go Fast "Kiev"': a cash table of the fast-fold pool, named after a city.
bool es_mesa_go_fast(std::string_view juego) {
  const auto nombre = tras(juego, "Go Fast \"");
  return nombre && nombre->size() > 1 && nombre->ends_with('"');
}

class LectorWinamax {
 public:
  explicit LectorWinamax(const Bloque& bloque) : bloque_(bloque) {}

  std::variant<Mano, ErrorLectura> leer() {
    const auto& primera = bloque_.front();
    if (auto error = leer_cabecera(primera.texto))
      return ErrorLectura{std::move(error->mensaje), id_, primera.numero, std::nullopt, rechazo_};
    for (std::size_t i = 1; i < bloque_.size(); ++i) {
      if (auto hecho = leer_linea(recortar_final(bloque_[i].texto)); !hecho) {
        return error_mano(*id_, hecho.error(), bloque_[i].numero);
      }
    }
    auto mano = terminar();
    if (!mano) return error_mano(*id_, mano.error(), bloque_.back().numero);
    if (!*mano) return error_mano(*id_, kMenosDeDosJugadores, bloque_.back().numero, Rechazo::NoJugada);
    return std::move(**mano);
  }

 private:
  // The header's failure, if it is rejected. Once the hand number is known, `id_` carries it.
  std::optional<Fallo> leer_cabecera(std::string_view linea) {
    const auto resto = tras(linea, kPrefijoCabecera);
    if (!resto) return Fallo{"no es una mano de Winamax"};
    const auto juego_y_resto = partir_en_primero(*resto, " - HandId: #");
    if (!juego_y_resto) return Fallo{"falta el numero de mano"};
    const auto [juego, tras_numero] = *juego_y_resto;
    const auto numero_y_resto = partir_en_primero(tras_numero, " - ");
    if (!numero_y_resto) return Fallo{"cabecera incompleta"};
    const auto [numero, r] = *numero_y_resto;
    if (numero.empty() ||
        !std::ranges::all_of(numero, [](char c) { return (c >= '0' && c <= '9') || c == '-'; })) {
      return Fallo{"numero de mano no valido"};
    }
    cabecera_.id_mano = numero;
    cabecera_.sala = Sala::winamax;
    id_ = cabecera_.id_mano;

    if (juego.starts_with("Tournament ")) {
      cabecera_.torneo = true;
    } else if (juego != "CashGame" && !es_mesa_go_fast(juego)) {
      return Fallo{"tipo de partida desconocido"};
    }
    const auto partida_y_fecha = partir_en_ultimo(r, " - ");
    if (!partida_y_fecha) return Fallo{"falta la fecha"};
    const auto [partida, fecha_texto] = *partida_y_fecha;
    const auto sin_zona = sin_final(fecha_texto, " UTC");
    const auto fecha = sin_zona ? leer_fecha(*sin_zona) : std::nullopt;
    if (!fecha) return Fallo{"fecha no valida"};
    cabecera_.inicio_utc = *fecha;
    auto juego_nl = tras(partida, kPrefijoJuego);
    const auto ciegas = juego_nl ? sin_final(*juego_nl, ")") : std::nullopt;
    if (!ciegas) {
      rechazo_ = Rechazo::OtroJuego;
      return Fallo{"solo se lee Hold'em No Limit"};
    }
    std::vector<std::string_view> piezas;
    for (std::size_t inicio = 0;;) {
      const auto barra = ciegas->find('/', inicio);
      piezas.push_back(ciegas->substr(inicio, barra == std::string_view::npos ? barra : barra - inicio));
      if (barra == std::string_view::npos) break;
      inicio = barra + 1;
    }
    if (piezas.size() != 2 && piezas.size() != 3) return Fallo{"ciegas no validas"};
    if (const auto buyin = partir_en_ultimo(juego, " buyIn: ")) {
      const auto texto = buyin->second.substr(0, buyin->second.find(" level:"));
      cabecera_.buyin = leer_buyin(texto);
    }
    cabecera_.sb = leer_importe(piezas[piezas.size() - 2]);
    if (!cabecera_.sb) return Fallo{"ciega pequena no valida"};
    cabecera_.bb = leer_importe(piezas.back());
    if (!cabecera_.bb) return Fallo{"ciega grande no valida"};
    return std::nullopt;
  }

  static Fallo no_reconocida(std::string_view linea) { return Fallo{citado("linea no reconocida: ", linea)}; }

  Resultado<void> leer_linea(std::string_view linea) {
    if (const auto separador = tras(linea, "*** ")) return leer_separador(*separador);
    switch (seccion_) {
      case SeccionWinamax::asientos:
        return leer_asientos(linea);
      case SeccionWinamax::ciegas:
        return leer_ciegas(linea);
      case SeccionWinamax::juego:
        return leer_juego(linea);
      case SeccionWinamax::resumen:
        return leer_resumen(linea);
    }
    return no_reconocida(linea);
  }

  Resultado<void> leer_separador(std::string_view texto) {
    const auto separador = partir_separador(texto);
    if (!separador) return Fallo{"separador no valido"};
    const auto [nombre, resto] = *separador;
    if (nombre == "ANTE/BLINDS" && seccion_ == SeccionWinamax::asientos) {
      seccion_ = SeccionWinamax::ciegas;
    } else if (nombre == "PRE-FLOP" && seccion_ == SeccionWinamax::ciegas) {
      seccion_ = SeccionWinamax::juego;
    } else if (nombre == "SHOW DOWN" && seccion_ == SeccionWinamax::juego) {
    } else if (nombre == "SUMMARY" && seccion_ == SeccionWinamax::juego) {
      seccion_ = SeccionWinamax::resumen;
    } else if (seccion_ == SeccionWinamax::juego) {
      auto calle = leer_calle(mano_, nombre, resto);
      if (!calle) return std::move(calle).fallo();
      if (*calle == Lectura::otra_forma) return Fallo{"separador desconocido: " + std::string(nombre)};
    } else {
      return Fallo{"separador fuera de sitio: " + std::string(nombre)};
    }
    return {};
  }

  Resultado<void> leer_asientos(std::string_view linea) {
    if (const auto resto = tras(linea, "Table: '")) {
      const auto nombre_y_cola = partir_en_ultimo(*resto, "' ");
      if (!nombre_y_cola) return Fallo{"mesa no valida"};
      const auto [nombre, cola] = *nombre_y_cola;
      cabecera_.mesa = nombre;
      cabecera_.numero_mesa = std::string(nombre);
      if (cabecera_.torneo) {
        const auto torneo = torneo_de_mesa(nombre);
        if (!torneo) return Fallo{"falta el numero de torneo en la mesa"};
        cabecera_.id_torneo = std::string(*torneo);
      }
      auto mesa = leer_linea_mesa(cola);
      if (!mesa) return std::move(mesa).fallo();
      if (!mesa->tamano) return Fallo{"falta el tamano de la mesa"};
      cabecera_.max_jugadores = mesa->tamano;
      mano_.asiento_boton = mesa->boton;
      return {};
    }
    if (const auto resto = tras(linea, "Seat ")) return leer_asiento(*resto);
    return no_reconocida(linea);
  }

  // '3: Bob (1500)' or, in bounty tournaments, '3: Bob (1500, 2.50€ bounty)'.
  Resultado<void> leer_asiento(std::string_view texto) {
    const auto numero_y_resto = partir_en_primero(texto, ": ");
    if (!numero_y_resto) return Fallo{"asiento no valido"};
    const auto asiento = leer_u8(numero_y_resto->first);
    if (!asiento) return Fallo{"numero de asiento no valido"};
    const auto nombre_y_fichas = partir_en_ultimo(numero_y_resto->second, " (");
    auto fichas = nombre_y_fichas ? sin_final(nombre_y_fichas->second, ")") : std::nullopt;
    if (!fichas) return Fallo{"asiento sin fichas"};
    const auto nombre = nombre_y_fichas->first;
    if (const auto sin_bounty = sin_final(*fichas, " bounty")) {
      if (const auto partes = partir_en_primero(*sin_bounty, ", ")) fichas = partes->first;
    }
    const auto stack = leer_importe(*fichas);
    if (!stack) return Fallo{"fichas del asiento no validas"};
    auto indice = anadir_asiento(mano_, *asiento, nombre, *stack);
    if (!indice) return std::move(indice).fallo();
    return {};
  }

  // 'posts big blind 0.10€ out of position': a player who came in between the blinds posts to play now.
  static std::string_view sin_fuera_de_posicion(std::string_view resto) {
    if (resto.starts_with("posts small blind ") || resto.starts_with("posts big blind "))
      quitar_final(resto, " out of position");
    return resto;
  }

  Resultado<void> leer_ciegas(std::string_view linea) {
    if (const auto resto = tras(linea, "Dealt to ")) return leer_cartas_propias(mano_, *resto);
    const auto jugador = buscar_jugador(mano_, linea, " ");
    if (!jugador) return no_reconocida(linea);
    auto ciega = leer_ciega(mano_, jugador->jugador, sin_fuera_de_posicion(jugador->resto));
    if (!ciega) return std::move(ciega).fallo();
    if (*ciega == Lectura::otra_forma) return no_reconocida(linea);
    if (mano_.acciones.back().tipo == TipoAccion::ante) {
      cabecera_.ante = std::max(cabecera_.ante, mano_.acciones.back().importe);
    }
    return {};
  }

  Resultado<void> leer_juego(std::string_view linea) {
    const auto jugador = buscar_jugador(mano_, linea, " ");
    if (!jugador) return no_reconocida(linea);
    auto accion = leer_accion(mano_, jugador->jugador, jugador->resto, base_sobre_ciega_corta());
    if (!accion) return std::move(accion).fallo();
    if (*accion == Lectura::leida) return {};
    if (const auto cartas = tras(jugador->resto, "shows ")) {
      auto mostradas = leer_cartas_mostradas(mano_.cartas, jugador->jugador, *cartas);
      if (!mostradas) return mostradas;
      mano_.mostro[jugador->jugador] = 1;
      return {};
    }
    auto cobro = leer_cobro(mano_.ganado, jugador->jugador, jugador->resto);
    if (!cobro) return std::move(cobro).fallo();
    if (*cobro == Lectura::otra_forma) return no_reconocida(linea);
    return {};
  }

  // At 200/400, over 'posts small blind 200' and 'posts big blind 119 and is all-in', Winamax writes the
  // first raise's size from the big blind's post ('raises 1676 to 1795'): that post, until someone raises.
  std::optional<std::int64_t> base_sobre_ciega_corta() const {
    if (mano_.calle != Calle::preflop) return std::nullopt;
    std::optional<std::int64_t> base;
    for (const Accion& a : mano_.acciones) {
      if (a.tipo == TipoAccion::bet || a.tipo == TipoAccion::raise) return std::nullopt;
      if (a.tipo == TipoAccion::bb && a.all_in && a.total_calle < mano_.nivel) base = a.total_calle;
    }
    return base;
  }

  Resultado<void> leer_resumen(std::string_view linea) {
    if (const auto resto = tras(linea, "Total pot ")) {
      auto bote = leer_bote_total(*resto, cabecera_.torneo);
      if (!bote) return std::move(bote).fallo();
      cabecera_.bote = bote->bote;
      cabecera_.rake = bote->rake;
      margen_bote_ = bote->margen;
      return {};
    }
    if (const auto resto = tras(linea, "Board: ")) return comprobar_board_resumen(mano_.board, *resto);
    if (const auto resto = tras(linea, "Seat ")) return leer_asiento_resumen(mano_, *resto);
    return no_reconocida(linea);
  }

  // The chips put in by every player; none beyond 64 bits.
  std::optional<std::int64_t> puesto() const {
    std::int64_t suma = 0;
    for (const auto aportado : mano_.aportado) {
      if (!sumar_en(suma, aportado)) return std::nullopt;
    }
    return suma;
  }

  // Some Winamax histories print as "Total pot" what was left after the rake. Read as the pot played for,
  // every raked hand of theirs would not add up; when the chips put in are exactly that total plus the
  // rake, the pot played for is that sum.
  bool bote_sin_rake() const {
    if (cabecera_.rake <= 0) return false;
    const auto suma = puesto();
    return suma && sumar(*cabecera_.bote, cabecera_.rake) == *suma;
  }

  // A total written in rounded thousands ('6.02k') that agrees with the chips put in to its last digit
  // gives way to them; one that does not is kept, and the pot is found wrong.
  std::optional<std::int64_t> bote_de_las_acciones() const {
    if (margen_bote_ == 0) return std::nullopt;
    const auto suma = puesto();
    const auto diferencia = suma ? restar(*suma, *cabecera_.bote) : std::nullopt;
    if (!diferencia || *diferencia > margen_bote_ || *diferencia < -margen_bote_) return std::nullopt;
    return suma;
  }

  // Winamax writes what a tournament's players collect in whole chips, a pot of 369.5 chips as 370. When the
  // chips collected exceed those in the pot by less than one, that is its rounding: the pot is the chips put
  // in, and the excess comes off the wins, the largest first (the first seat listed among equals), which
  // it changes least.
  void quitar_redondeo_de_cobros(std::int64_t total_devuelto) {
    const auto suma = puesto();
    if (!cabecera_.torneo || !cabecera_.bote || !suma) return;
    const std::int64_t en_el_bote = *suma - total_devuelto;
    std::int64_t cobrado = cabecera_.rake;
    for (const auto ganado : mano_.ganado) {
      if (!sumar_en(cobrado, ganado)) return;
    }
    const auto exceso = restar(cobrado, en_el_bote);
    const auto total_escrito = restar(*cabecera_.bote, en_el_bote);
    if (!exceso || *exceso <= 0 || *exceso >= kUnaFicha || !total_escrito || *total_escrito <= -kUnaFicha ||
        *total_escrito >= kUnaFicha) {
      return;
    }
    cabecera_.bote = en_el_bote;
    std::vector<std::size_t> orden(mano_.ganado.size());
    std::iota(orden.begin(), orden.end(), std::size_t{0});
    std::ranges::stable_sort(orden, std::greater{}, [&](std::size_t i) { return mano_.ganado[i]; });
    std::int64_t por_quitar = *exceso;
    for (const std::size_t i : orden) {
      const std::int64_t quitado = std::min(por_quitar, mano_.ganado[i]);
      mano_.ganado[i] -= quitado;
      por_quitar -= quitado;
    }
  }

  // No hand, and no failure, for a game nobody played.
  Resultado<std::optional<Mano>> terminar() {
    auto devuelto = calcular_devuelto(mano_);
    std::int64_t total_devuelto = 0;
    for (std::size_t i = 0; i < devuelto.size(); ++i) {
      // Both are amounts of this hand, never negative, so neither the difference nor the sum overflow.
      mano_.ganado[i] -= devuelto[i];
      if (mano_.ganado[i] < 0) return Fallo{"lo no igualado no vuelve a quien lo puso"};
      total_devuelto += devuelto[i];
    }
    if (cabecera_.bote) {
      if (const auto bote = bote_de_las_acciones()) {
        cabecera_.bote = *bote;
      } else if (bote_sin_rake()) {
        *cabecera_.bote += cabecera_.rake;
      }
      *cabecera_.bote -= total_devuelto;
      quitar_redondeo_de_cobros(total_devuelto);
    }
    return construir_mano(std::move(cabecera_), std::move(mano_), std::move(devuelto));
  }

  const Bloque& bloque_;
  CabeceraMano cabecera_;
  ManoEnCurso mano_;
  SeccionWinamax seccion_ = SeccionWinamax::asientos;
  std::int64_t margen_bote_ = 0;         // the rounding of a total written in thousands
  std::optional<std::string> id_;        // the hand number, once the header gave it (the header is consumed)
  Rechazo rechazo_ = Rechazo::Invalida;  // what kind of refusal the header's failure is
};

}  // namespace

bool es_cabecera_winamax(std::string_view linea) {
  const auto resto = tras(linea, kPrefijoCabecera);
  return resto && resto->find(" - HandId: #") != std::string_view::npos;
}

std::variant<Mano, ErrorLectura> leer_mano_winamax(const Bloque& bloque) {
  if (bloque.empty()) return ErrorLectura{"no es una mano de Winamax", std::nullopt, 0};
  return LectorWinamax(bloque).leer();
}

}  // namespace talvex
