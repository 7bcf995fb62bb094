/*
 * Declares the commands' argument structs and the bodies that receive them already decoded. Each
 * struct's campos() ties JSON keys to members; the decoder fills the struct from that list, and
 * the body then gets it together with the database connection. Accounts and the criterion are
 * nested values, decoded through Esquema specializations instead. Those belong to namespace
 * talvex, so talvex::app is closed and reopened around them, and they stand before the argument
 * structs that contain the types, since a specialization must be declared before its first use.
 */
#pragma once

// The player annotations: notes, hand notes, tags, marker types and markers, the classification and
// its criterion, aliases and the account search. Every body runs under the connection lock.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/backend/comandos/comando.h"
#include "engine/anotaciones/alias.h"
#include "engine/anotaciones/clasificacion.h"
#include "engine/anotaciones/notas.h"

namespace talvex::app {

// Notes.
struct ArgumentosListarNotas {
  std::string jugador;
  static constexpr auto campos() { return std::tuple{campo("jugador", &ArgumentosListarNotas::jugador)}; }
};
Respuesta listar_notas(ConexionBd& bd, const ArgumentosListarNotas& args);

// Extends the engine's own struct, so the decoded arguments can be handed to the engine as they
// are.
struct ArgumentosGuardarNota : NotaGuardada {
  using A = ArgumentosGuardarNota;
  static constexpr auto campos() {
    // The members are inherited, so &A::id is a pointer to a member of the base. Naming both
    // template arguments lets it convert to one of A; deduction would settle on the base type. The
    // optional fields may be missing or null.
    return std::tuple{campo<A, std::optional<std::int64_t>>("id", &A::id),
                      campo<A, std::string>("jugador", &A::jugador),
                      campo<A, std::string>("texto", &A::texto),
                      campo<A, std::optional<std::string>>("estadistica", &A::estadistica),
                      campo<A, std::optional<std::string>>("handKey", &A::hand_key)};
  }
};
Respuesta guardar_nota(ConexionBd& bd, const ArgumentosGuardarNota& args);

// Shared by the removal of notes, tags and aliases. The key is required, so the 0 is an initial
// value and not a fallback.
struct ArgumentosId {
  std::int64_t id = 0;
  static constexpr auto campos() { return std::tuple{campo("id", &ArgumentosId::id)}; }
};
Respuesta borrar_nota(ConexionBd& bd, const ArgumentosId& args);

// Shared by the note count and the classification. It must be an array of texts: a bare text or a
// null element is refused while decoding.
struct ArgumentosJugadores {
  std::vector<std::string> jugadores;
  static constexpr auto campos() { return std::tuple{campo("jugadores", &ArgumentosJugadores::jugadores)}; }
};
Respuesta contar_notas(ConexionBd& bd, const ArgumentosJugadores& args);

struct ArgumentosNotaMano {
  // Travels as handKey; the string in campos() is what the pages send, so renaming the member does
  // not affect them.
  std::string hand_key;
  std::string texto;
  static constexpr auto campos() {
    return std::tuple{campo("handKey", &ArgumentosNotaMano::hand_key),
                      campo("texto", &ArgumentosNotaMano::texto)};
  }
};
Respuesta guardar_nota_mano(ConexionBd& bd, const ArgumentosNotaMano& args);

// Tags.
Respuesta listar_etiquetas(ConexionBd& bd);

struct ArgumentosGuardarEtiqueta {
  // Without an id the save adds a tag and answers its new key.
  std::optional<std::int64_t> id;
  std::string nombre;
  std::string color;
  static constexpr auto campos() {
    return std::tuple{campo("id", &ArgumentosGuardarEtiqueta::id),
                      campo("nombre", &ArgumentosGuardarEtiqueta::nombre),
                      campo("color", &ArgumentosGuardarEtiqueta::color)};
  }
};
Respuesta guardar_etiqueta(ConexionBd& bd, const ArgumentosGuardarEtiqueta& args);
Respuesta borrar_etiqueta(ConexionBd& bd, const ArgumentosId& args);

struct ArgumentosEtiquetarMano {
  std::string hand_key;
  // Tag ids as numbers; one text among them makes the whole list fail to decode.
  std::vector<std::int64_t> etiquetas;
  static constexpr auto campos() {
    return std::tuple{campo("handKey", &ArgumentosEtiquetarMano::hand_key),
                      campo("etiquetas", &ArgumentosEtiquetarMano::etiquetas)};
  }
};
Respuesta etiquetar_mano(ConexionBd& bd, const ArgumentosEtiquetarMano& args);

// Marker types and markers.
Respuesta listar_tipos_marcador(ConexionBd& bd);

struct ArgumentosGuardarTipoMarcador {
  // Left out for a new type, which is then given a code such as "p1". Unlike here, the removal
  // below requires the code.
  std::optional<std::string> codigo;
  std::optional<std::string> nombre;
  std::string color;
  bool regular = false;
  static constexpr auto campos() {
    return std::tuple{campo("codigo", &ArgumentosGuardarTipoMarcador::codigo),
                      campo("nombre", &ArgumentosGuardarTipoMarcador::nombre),
                      campo("color", &ArgumentosGuardarTipoMarcador::color),
                      campo("regular", &ArgumentosGuardarTipoMarcador::regular)};
  }
};
Respuesta guardar_tipo_marcador(ConexionBd& bd, const ArgumentosGuardarTipoMarcador& args);

struct ArgumentosCodigo {
  std::string codigo;
  static constexpr auto campos() { return std::tuple{campo("codigo", &ArgumentosCodigo::codigo)}; }
};
Respuesta borrar_tipo_marcador(ConexionBd& bd, const ArgumentosCodigo& args);

struct ArgumentosMarcarJugador {
  std::string jugador;
  // May be left out, which decodes as no marker and not as an error.
  std::optional<std::string> marcador;
  static constexpr auto campos() {
    return std::tuple{campo("jugador", &ArgumentosMarcarJugador::jugador),
                      campo("marcador", &ArgumentosMarcarJugador::marcador)};
  }
};
Respuesta marcar_jugador(ConexionBd& bd, const ArgumentosMarcarJugador& args);

// Classification and criterion.
Respuesta tipos_jugadores(ConexionBd& bd, const ArgumentosJugadores& args);
Respuesta criterio_regular(ConexionBd& bd);

}  // namespace talvex::app

namespace talvex {
// The criterion as the pages send it: its three keys required, in an object or an array; other keys pass.
template <>
struct Esquema<CriterioRegularDto> {
  using C = CriterioRegularDto;
  static constexpr std::string_view nombre = "CriterioRegularDto";
  static constexpr OtrasClaves otras_claves = OtrasClaves::ignoradas;
  // The order matters, not just the names: in array form the values are taken by position, so
  // [60,31,9] means manosMin 60, vpipMax 31 and difMax 9. All three are numbers, so a reordering
  // would still decode, with the values swapped.
  static constexpr std::array campos{
      campo<&C::manos_min>("manosMin", Presencia::requerido),
      campo<&C::vpip_max>("vpipMax", Presencia::requerido),
      campo<&C::dif_max>("difMax", Presencia::requerido),
  };
};

// A member account: an object of exactly `sala` and `jugador`, or an array of the two.
template <>
struct Esquema<CuentaDto> {
  static constexpr std::string_view nombre = "CuentaDto";
  // In array form the room comes first, as in ["ipoker","ana"]. Both are texts, so swapping these
  // lines would exchange them without an error.
  static constexpr std::array campos{
      campo<&CuentaDto::sala>("sala", Presencia::requerido),
      campo<&CuentaDto::jugador>("jugador", Presencia::requerido),
  };
};
}  // namespace talvex

namespace talvex::app {

// The criterion sits one level down, under the key criterio, and is decoded by the schema above.
struct ArgumentosGuardarCriterio {
  CriterioRegularDto criterio;
  static constexpr auto campos() {
    return std::tuple{campo("criterio", &ArgumentosGuardarCriterio::criterio)};
  }
};
Respuesta guardar_criterio_regular(ConexionBd& bd, const ArgumentosGuardarCriterio& args);

// Aliases and the account search.
Respuesta listar_alias(ConexionBd& bd);

struct ArgumentosGuardarAlias {
  std::optional<std::int64_t> id;
  std::string nombre;
  // Each member may come as an object or as an array, and one list may mix the two.
  std::vector<CuentaDto> miembros;
  static constexpr auto campos() {
    return std::tuple{campo("id", &ArgumentosGuardarAlias::id),
                      campo("nombre", &ArgumentosGuardarAlias::nombre),
                      campo("miembros", &ArgumentosGuardarAlias::miembros)};
  }
};
Respuesta guardar_alias(ConexionBd& bd, const ArgumentosGuardarAlias& args);
Respuesta borrar_alias(ConexionBd& bd, const ArgumentosId& args);

struct ArgumentosBuscarCuentas {
  std::string texto;
  // The default does not make the key optional: a search without soloHeroes is refused.
  bool solo_heroes = false;
  // Unsigned, so -1 is refused while decoding, as is a fraction such as 2.5.
  std::uint64_t limite = 0;
  static constexpr auto campos() {
    return std::tuple{campo("texto", &ArgumentosBuscarCuentas::texto),
                      campo("soloHeroes", &ArgumentosBuscarCuentas::solo_heroes),
                      campo("limite", &ArgumentosBuscarCuentas::limite)};
  }
};
Respuesta buscar_cuentas(ConexionBd& bd, const ArgumentosBuscarCuentas& args);

}  // namespace talvex::app
