/*
 * Keeps the tags and their links to hands. Listing seeds the default tags the first time and
 * counts the hands under each tag; saving checks the name and colour before creating or changing a
 * row; tagging a hand replaces its whole set. Invalid requests share one error, while database
 * failures are passed on as they come.
 */
#include "engine/anotaciones/etiquetas.h"

#include "core/texto.h"
#include "engine/anotaciones/limites.h"
#include "engine/bd/consulta.h"

namespace talvex {
namespace {

constexpr std::size_t kMaxCaracteresEtiqueta = 40;
constexpr std::int64_t kMaxEtiquetas = 50;
constexpr std::size_t kMaxEtiquetasMano = 50;

Fallo etiqueta_no_valida() { return rechazo(TipoErrorFiltro::EtiquetaNoValida); }

// Defaults whose exact name exists already are skipped; the key makes the seeding happen once.
Resultado<void> sembrar_etiquetas(Conexion& con) {
  // The mark is separate from the tags themselves, so defaults that the user deletes later do not
  // come back.
  auto sembradas =
      consultar_booleano(con, "SELECT count(*) > 0 FROM meta WHERE clave = 'etiquetas_iniciales'");
  if (!sembradas.ok()) return std::move(sembradas).fallo();
  if (*sembradas) return {};
  for (const auto& etiqueta : ETIQUETAS_INICIALES) {
    auto r = consultar(con, "INSERT INTO etiquetas (nombre, color) VALUES (?, ?) ON CONFLICT DO NOTHING",
                       {etiqueta.nombre, etiqueta.color});
    if (!r.ok()) return std::move(r).fallo();
  }
  // Written last: if an insert fails the mark is missing and the next listing tries again,
  // skipping the defaults already in place.
  return con.ejecutar("INSERT OR REPLACE INTO meta VALUES ('etiquetas_iniciales', '1')");
}

}  // namespace

Resultado<std::int64_t> contar_etiquetas(Conexion& con) {
  return consultar_entero(con, "SELECT count(*) FROM etiquetas");
}

Resultado<std::int64_t> insertar_etiqueta(Conexion& con, std::string_view nombre, std::string_view color) {
  return consultar_entero(con, "INSERT INTO etiquetas (nombre, color) VALUES (?, ?) RETURNING id",
                          {nombre, color});
}

Resultado<std::vector<FilaEtiqueta>> leer_etiquetas(ResultadoBd& filas) {
  std::vector<FilaEtiqueta> etiquetas;
  for (std::uint64_t f = 0; f < filas.filas(); ++f) {
    auto nombre = texto_no_nulo(filas, 1, f);
    if (!nombre.ok()) return std::move(nombre).fallo();
    auto color = texto_no_nulo(filas, 2, f);
    if (!color.ok()) return std::move(color).fallo();
    etiquetas.push_back({filas.entero(0, f), std::move(*nombre), std::move(*color), filas.entero(3, f)});
  }
  return etiquetas;
}

Resultado<std::vector<FilaEtiqueta>> listar_etiquetas(Conexion& con) {
  if (auto r = sembrar_etiquetas(con); !r.ok()) return std::move(r).fallo();
  // The left join keeps tags without hands, and count(m.hand_key) ignores the null they get, so
  // they show 0 where count(*) would show 1.
  auto filas = con.consultar(
      "SELECT e.id, e.nombre, e.color, count(m.hand_key) FROM etiquetas e "
      "LEFT JOIN manos_etiquetas m ON m.etiqueta_id = e.id GROUP BY e.id, e.nombre, e.color ORDER BY e.id");
  if (!filas.ok()) return std::move(filas).fallo();
  return leer_etiquetas(*filas);
}

Resultado<std::int64_t> guardar_etiqueta(Conexion& con, std::optional<std::int64_t> id,
                                         std::string_view nombre, std::string_view color) {
  const std::string_view recortado = recortar(nombre);
  if (recortado.empty() || caracteres(recortado) > kMaxCaracteresEtiqueta || !es_color(color)) {
    return etiqueta_no_valida();
  }
  // A new tag has a null id, and IS DISTINCT FROM null holds for every existing row, so all names
  // are compared; with <> the condition would be null and find none. When editing, the tag's own
  // row is left out, so changing just its letter case is allowed.
  auto repetido = consultar_booleano(
      con, "SELECT count(*) > 0 FROM etiquetas WHERE lower(nombre) = lower(?) AND id IS DISTINCT FROM ?",
      {recortado, id});
  if (!repetido.ok()) return std::move(repetido).fallo();
  if (*repetido) return etiqueta_no_valida();

  if (id) {
    auto cambiadas = ejecutar_cambios(con, "UPDATE etiquetas SET nombre = ?, color = ? WHERE id = ?",
                                      {recortado, color, *id});
    if (!cambiadas.ok()) return std::move(cambiadas).fallo();
    // No row changed means the id does not exist.
    if (*cambiadas == 0) return etiqueta_no_valida();
    return *id;
  }
  auto etiquetas = contar_etiquetas(con);
  if (!etiquetas.ok()) return std::move(etiquetas).fallo();
  // Checked for new tags alone, so existing ones can still be edited at the limit. With 49 stored
  // one more fits; with 50 it is refused.
  if (*etiquetas >= kMaxEtiquetas) return etiqueta_no_valida();
  return insertar_etiqueta(con, recortado, color);
}

Resultado<void> borrar_etiqueta(Conexion& con, std::int64_t id) {
  // Links go before the tag, so none is left pointing at a tag already gone.
  return ejecutar_cada(
      con, {"DELETE FROM manos_etiquetas WHERE etiqueta_id = ?", "DELETE FROM etiquetas WHERE id = ?"}, id);
}

Resultado<void> etiquetar_mano(Conexion& con, std::string_view hand_key,
                               const std::vector<std::int64_t>& etiquetas) {
  // Checked before the delete below, so a refused request leaves the hand's tags alone. The size
  // counts repeated ids too.
  if (!hand_key_valida(hand_key) || etiquetas.size() > kMaxEtiquetasMano) {
    return etiqueta_no_valida();
  }
  // The old set goes first and an empty list therefore clears the hand's tags.
  auto borrado = consultar(con, "DELETE FROM manos_etiquetas WHERE hand_key = ?", {hand_key});
  if (!borrado.ok()) return std::move(borrado).fallo();
  // Selecting the id from etiquetas makes an unknown tag insert nothing instead of failing, and a
  // repeated one is skipped: 3, 3, 99 with just tag 3 in the table leaves one link.
  auto insercion = con.preparar(
      "INSERT INTO manos_etiquetas SELECT ?, id FROM etiquetas WHERE id = ? ON CONFLICT DO NOTHING");
  if (!insercion.ok()) return std::move(insercion).fallo();
  for (const std::int64_t etiqueta : etiquetas) {
    // One prepared statement serves the whole list, so the previous round's values are cleared
    // before binding the next.
    insercion->limpiar();
    insercion->vincular(1, hand_key).vincular(2, etiqueta);
    if (auto r = insercion->ejecutar_sin_filas(); !r.ok()) return r;
  }
  return {};
}

}  // namespace talvex
