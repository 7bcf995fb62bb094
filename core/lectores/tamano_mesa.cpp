#include "core/lectores/tamano_mesa.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "core/texto.h"

namespace talvex {
namespace {

// The name cut into runs of ASCII letters, runs of ASCII digits and single other bytes.
std::vector<std::string_view> trozos(std::string_view nombre) {
  std::vector<std::string_view> partes;
  while (!nombre.empty()) {
    std::size_t largo = 1;
    for (bool (*clase)(char) : {es_letra_ascii, es_digito_ascii}) {
      if (!clase(nombre[0])) continue;
      while (largo < nombre.size() && clase(nombre[largo])) ++largo;
    }
    partes.push_back(nombre.substr(0, largo));
    nombre.remove_prefix(largo);
  }
  return partes;
}

bool es_uno_de(std::string_view trozo, std::initializer_list<std::string_view> palabras) {
  return std::any_of(palabras.begin(), palabras.end(),
                     [&](std::string_view p) { return iguales_sin_mayusculas_ascii(trozo, p); });
}

// A count of seats in digits or in English words.
std::optional<std::int64_t> numero(std::string_view trozo) {
  static constexpr std::string_view kPalabras[] = {"two",   "three", "four", "five", "six",
                                                   "seven", "eight", "nine", "ten"};
  if (solo_digitos_ascii(trozo)) return trozo.size() <= 3 ? leer_natural(trozo) : std::nullopt;
  for (std::size_t i = 0; i < std::size(kPalabras); ++i) {
    if (iguales_sin_mayusculas_ascii(trozo, kPalabras[i])) return static_cast<std::int64_t>(i + 2);
  }
  return std::nullopt;
}

bool es_union(std::string_view trozo) { return trozo == " " || trozo == "-" || trozo == "_"; }

// The size stated by the pieces from `i` on: a count followed by "max", "handed", "seater" or "player"
// ("6-max", "6 Seater", "Six Handed", "9max", "6 Player Sit n Go"), '*' and a count ("Double Up*4"),
// "heads up" in any case and joined by a space, a hyphen, an underscore or nothing, "HU" in capitals, or
// "Zone Poker", a fast-fold pool played six-handed only.
std::optional<std::int64_t> tamano_en(const std::vector<std::string_view>& partes, std::size_t i) {
  auto parte = [&](std::size_t j) { return j < partes.size() ? partes[j] : std::string_view{}; };
  if (parte(i) == "*" && solo_digitos_ascii(parte(i + 1))) return numero(parte(i + 1));
  if (parte(i) == "HU" || iguales_sin_mayusculas_ascii(parte(i), "headsup")) return 2;
  const std::size_t siguiente = es_union(parte(i + 1)) ? i + 2 : i + 1;
  if (iguales_sin_mayusculas_ascii(parte(i), "heads") && iguales_sin_mayusculas_ascii(parte(siguiente), "up"))
    return 2;
  if (iguales_sin_mayusculas_ascii(parte(i), "zone") && iguales_sin_mayusculas_ascii(parte(siguiente), "poker"))
    return 6;
  if (es_uno_de(parte(siguiente), {"max", "handed", "seater", "seaters", "player", "players"}))
    return numero(parte(i));
  return std::nullopt;
}

}  // namespace

std::optional<std::uint8_t> tamano_en_nombre(std::string_view nombre) {
  const std::vector<std::string_view> partes = trozos(nombre);
  std::optional<std::uint8_t> tamano;
  for (std::size_t i = 0; i < partes.size(); ++i) {
    const auto dicho = tamano_en(partes, i);
    if (!dicho || *dicho < 2 || *dicho > 10) continue;
    if (tamano && *tamano != *dicho) return std::nullopt;
    tamano = static_cast<std::uint8_t>(*dicho);
  }
  return tamano;
}

std::optional<std::uint8_t> tamano_por_mayor_asiento(const AsientosMesa& asientos) {
  std::size_t mayor = 0;
  for (std::size_t asiento = 0; asiento < asientos.size(); ++asiento) {
    if (asientos.test(asiento)) mayor = asiento;
  }
  for (std::uint8_t tamano : {2, 6, 9, 10}) {
    if (mayor <= tamano) return tamano;
  }
  return std::nullopt;
}

namespace {

// One table of a file, and what its hands tell about its size.
struct MesaLeida {
  std::optional<std::uint8_t> declarado;  // the first size stated for one of its hands
  std::optional<std::uint8_t> en_nombre;
  AsientosMesa asientos;
  std::size_t mas_sentados = 0;
};

// Whether a stated size holds the players of every hand of the table.
bool cabe(std::optional<std::uint8_t> tamano, const MesaLeida& mesa) {
  return tamano && *tamano >= mesa.mas_sentados;
}

std::uint8_t tamano_de(const MesaLeida& mesa, TamanoPorAsientos por_asientos) {
  if (cabe(mesa.declarado, mesa)) return *mesa.declarado;
  if (cabe(mesa.en_nombre, mesa)) return *mesa.en_nombre;
  if (auto tamano = por_asientos(mesa.asientos)) return *tamano;
  return static_cast<std::uint8_t>(std::min<std::size_t>(mesa.mas_sentados, 255));
}

}  // namespace

void fijar_tamanos_de_mesa(std::vector<std::variant<Mano, ErrorLectura>>& manos,
                           const std::vector<IndiciosTamano>& indicios, TamanoPorAsientos por_asientos,
                           const std::vector<AsientosRechazados>& rechazados) {
  using Clave = std::tuple<std::string, std::optional<std::string>, std::optional<std::string>>;
  std::map<Clave, MesaLeida> mesas;
  for (const AsientosRechazados& r : rechazados) mesas[Clave{r.mesa, r.numero_mesa, r.id_torneo}].asientos |= r.asientos;
  std::vector<const MesaLeida*> mesa_de;  // per entry of `indicios`
  for (const IndiciosTamano& indicio : indicios) {
    const Mano& mano = std::get<Mano>(manos[indicio.indice]);
    MesaLeida& mesa = mesas[Clave{mano.mesa, mano.numero_mesa, mano.id_torneo}];
    if (!mesa.declarado) mesa.declarado = indicio.declarado;
    if (!mesa.en_nombre) mesa.en_nombre = indicio.en_nombre;
    mesa.asientos |= indicio.asientos;
    mesa.mas_sentados = std::max(mesa.mas_sentados, indicio.asientos.count());
    mesa_de.push_back(&mesa);
  }
  for (std::size_t i = 0; i < indicios.size(); ++i) {
    const MesaLeida& mesa = *mesa_de[i];
    const IndiciosTamano& indicio = indicios[i];
    std::get<Mano>(manos[indicio.indice]).max_jugadores =
        cabe(indicio.declarado, mesa) ? *indicio.declarado : tamano_de(mesa, por_asientos);
  }
}

}  // namespace talvex
