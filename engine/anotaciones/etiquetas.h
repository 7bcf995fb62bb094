#pragma once

// Hand tags: the user's named and coloured labels and the set of them each hand carries. Five defaults
// are seeded by the first listing ever.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bd/bd.h"

namespace talvex {

struct EtiquetaInicial {
  std::string_view nombre;
  std::string_view color;
};

inline constexpr EtiquetaInicial ETIQUETAS_INICIALES[] = {
    {"Error", "#e8574f"},       {"Revisar con solver", "#4f8fe8"}, {"Preguntar al coach", "#a46be0"},
    {"Bien jugada", "#3fb37f"}, {"Interesante", "#e8b84f"},
};

struct FilaEtiqueta {
  std::int64_t id = 0;
  std::string nombre;
  std::string color;
  std::int64_t manos = 0;  // hands that carry the tag

  friend bool operator==(const FilaEtiqueta&, const FilaEtiqueta&) = default;
};

Resultado<std::int64_t> contar_etiquetas(Conexion& con);
Resultado<std::int64_t> insertar_etiqueta(Conexion& con, std::string_view nombre, std::string_view color);
// Rows of the list statement: id, nombre, color, manos.
Resultado<std::vector<FilaEtiqueta>> leer_etiquetas(ResultadoBd& filas);

// Every tag by id with its hand count; seeds the defaults first while the database never had them.
Resultado<std::vector<FilaEtiqueta>> listar_etiquetas(Conexion& con);
// Creates a tag (no `id`) or renames and recolours one; answers its id. Refusals are the tag error, and
// all checks come before the first write.
Resultado<std::int64_t> guardar_etiqueta(Conexion& con, std::optional<std::int64_t> id,
                                         std::string_view nombre, std::string_view color);
// Removes the tag from every hand, then deletes it.
Resultado<void> borrar_etiqueta(Conexion& con, std::int64_t id);
// The hand then carries exactly the existing tags among `etiquetas`.
Resultado<void> etiquetar_mano(Conexion& con, std::string_view hand_key,
                               const std::vector<std::int64_t>& etiquetas);

}  // namespace talvex
