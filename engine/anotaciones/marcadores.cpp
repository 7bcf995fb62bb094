/*
 * Keeps the marker types and the link from a player name to one type. Links hold the type's code,
 * so renaming or recolouring a type leaves its players untouched. Saving a type runs its checks
 * first and then takes one of two paths: an update when a code is given, or an insert under a
 * freshly numbered code. Refusals answer the marker error, except for a bad player name, which
 * answers the player search error; database failures are passed on to the caller.
 */
#include "engine/anotaciones/marcadores.h"

#include <algorithm>

#include "core/texto.h"
#include "engine/anotaciones/clasificacion.h"
#include "engine/anotaciones/limites.h"
#include "engine/bd/consulta.h"

namespace talvex {
namespace {

// The codes whose types may go without a name. The match is exact, so "FISH" is not one of them.
constexpr std::string_view kCodigosIniciales[] = {"reg", "lag", "nit", "fish", "whale", "maniaco"};
constexpr std::size_t kMaxCaracteresMarcador = 30;
constexpr std::size_t kMaxBytesCodigo = 24;
constexpr std::int64_t kMaxTipos = 30;

bool es_codigo(std::string_view codigo) {
  if (codigo.empty() || codigo.size() > kMaxBytesCodigo) return false;
  // Only ASCII passes, so "tipoñ" fails on the bytes of its last letter.
  return std::all_of(codigo.begin(), codigo.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

bool es_inicial(const std::optional<std::string>& codigo) {
  // No code means a new type, which is not built in and therefore needs a name.
  return codigo && std::find(std::begin(kCodigosIniciales), std::end(kCodigosIniciales), *codigo) !=
                       std::end(kCodigosIniciales);
}

Fallo marcador_no_valido() { return rechazo(TipoErrorFiltro::MarcadorNoValido); }

}  // namespace

Resultado<std::int64_t> nuevo_codigo_marcador(Conexion& con) {
  return consultar_entero(con, "SELECT nextval('marcador_id_seq')");
}

Resultado<std::vector<FilaTipoMarcador>> leer_tipos_marcador(ResultadoBd& filas) {
  std::vector<FilaTipoMarcador> tipos;
  for (std::uint64_t f = 0; f < filas.filas(); ++f) {
    // A NULL code or colour fails the whole read, while a NULL name is passed on as an empty
    // optional.
    auto codigo = texto_no_nulo(filas, 0, f);
    if (!codigo.ok()) return std::move(codigo).fallo();
    auto color = texto_no_nulo(filas, 2, f);
    if (!color.ok()) return std::move(color).fallo();
    tipos.push_back(
        {std::move(*codigo), filas.texto(1, f), std::move(*color), filas.booleano(3, f), filas.entero(4, f)});
  }
  return tipos;
}

Resultado<std::vector<FilaTipoMarcador>> listar_tipos_marcador(Conexion& con) {
  // The left join keeps types without players, and count(m.jugador) skips their NULL and gives 0
  // where count(*) would give 1. `orden` is grouped only so that the rows can be sorted by it.
  auto filas = con.consultar(
      "SELECT t.codigo, t.nombre, t.color, t.regular, count(m.jugador) FROM tipos_marcador t "
      "LEFT JOIN marcadores m ON m.marcador = t.codigo "
      "GROUP BY t.codigo, t.nombre, t.color, t.regular, t.orden ORDER BY t.orden, t.codigo");
  if (!filas.ok()) return std::move(filas).fallo();
  return leer_tipos_marcador(*filas);
}

Resultado<std::string> guardar_tipo_marcador(Conexion& con, const std::optional<std::string>& codigo,
                                             const std::optional<std::string>& nombre, std::string_view color,
                                             bool regular) {
  std::optional<std::string> recortado;
  // A blank name counts as no name, so sending spaces for a built-in type clears its name to NULL.
  if (nombre && !recortar(*nombre).empty()) recortado = std::string(recortar(*nombre));
  if (!recortado && !es_inicial(codigo)) return marcador_no_valido();
  if (recortado && caracteres(*recortado) > kMaxCaracteresMarcador) return marcador_no_valido();
  if (!es_color(color)) return marcador_no_valido();
  if (codigo && !es_codigo(*codigo)) return marcador_no_valido();
  if (recortado) {
    // IS DISTINCT FROM also works when the code is NULL: a new type is compared with every row,
    // where <> would match none. An edit skips its own row, so "Ballena" can become "BALLENA" on
    // the same type.
    auto repetido = consultar_booleano(con,
                                       "SELECT count(*) > 0 FROM tipos_marcador WHERE lower(nombre) = "
                                       "lower(?) AND codigo IS DISTINCT FROM ?",
                                       {recortado, codigo});
    if (!repetido.ok()) return std::move(repetido).fallo();
    if (*repetido) return marcador_no_valido();
  }

  if (codigo) {
    auto cambiadas =
        ejecutar_cambios(con, "UPDATE tipos_marcador SET nombre = ?, color = ?, regular = ? WHERE codigo = ?",
                         {recortado, color, regular, *codigo});
    if (!cambiadas.ok()) return std::move(cambiadas).fallo();
    // No row changed means that no type has this code; an edit does not create one.
    if (*cambiadas == 0) return marcador_no_valido();
    return *codigo;
  }
  auto tipos = consultar_entero(con, "SELECT count(*) FROM tipos_marcador");
  if (!tipos.ok()) return std::move(tipos).fallo();
  // Only creation reaches this limit, since edits have returned above.
  if (*tipos >= kMaxTipos) return marcador_no_valido();
  // The number is drawn after the last check, so a refused save does not use one up.
  auto numero = nuevo_codigo_marcador(con);
  if (!numero.ok()) return std::move(numero).fallo();
  std::string nuevo = "p" + std::to_string(*numero);
  // The aggregate without GROUP BY yields exactly one row, even from an empty table, where max is
  // NULL and the order becomes -1 + 1 = 0. With 28 as the largest order, the new type gets 29.
  auto insercion = consultar(
      con, "INSERT INTO tipos_marcador SELECT ?, ?, ?, ?, coalesce(max(orden), -1) + 1 FROM tipos_marcador",
      {nuevo, recortado, color, regular});
  if (!insercion.ok()) return std::move(insercion).fallo();
  return nuevo;
}

Resultado<void> borrar_tipo_marcador(Conexion& con, std::string_view codigo) {
  if (!es_codigo(codigo)) return marcador_no_valido();
  // Links go before the type, so no player is left pointing at a deleted code. An unknown but
  // well-formed code deletes nothing and succeeds.
  return ejecutar_cada(
      con, {"DELETE FROM marcadores WHERE marcador = ?", "DELETE FROM tipos_marcador WHERE codigo = ?"},
      codigo);
}

Resultado<void> marcar_jugador(Conexion& con, std::string_view jugador,
                               const std::optional<std::string>& marcador) {
  // Trimming only serves the blank test. The name is stored as sent, so " ana " and "ana" are two
  // players.
  if (recortar(jugador).empty() || caracteres(jugador) > kMaxCaracteresJugador) {
    return rechazo(TipoErrorFiltro::BusquedaNoValida);
  }
  if (marcador) {
    // Must come before the delete below, or an unknown marker would cost the player the previous
    // one.
    auto existe =
        consultar_booleano(con, "SELECT count(*) > 0 FROM tipos_marcador WHERE codigo = ?", {*marcador});
    if (!existe.ok()) return std::move(existe).fallo();
    if (!*existe) return marcador_no_valido();
  }
  // Deleting first leaves at most one marker per name; without a new marker this is the whole job,
  // and a name that had none is fine.
  auto borrado = consultar(con, "DELETE FROM marcadores WHERE jugador = ?", {jugador});
  if (!borrado.ok()) return std::move(borrado).fallo();
  if (marcador) {
    auto insercion = consultar(con, "INSERT INTO marcadores VALUES (?, ?)", {jugador, *marcador});
    if (!insercion.ok()) return std::move(insercion).fallo();
  }
  return {};
}

}  // namespace talvex
