#pragma once

// The compiled conditions of the filter's parts that carry their own small language: hand codes, player
// groups, action conditions, board categories, hand groups and the off-set condition. Failures come as
// the engine's filter error ("filtro: ...") where the compiler reports them as they are, and as nothing
// where the compiler words them itself.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/resultado.h"
#include "engine/bd/errores.h"
#include "engine/filtros/filtro_manos.h"
#include "engine/filtros/filtro_sql.h"

namespace talvex {

inline Fallo fallo_filtro(TipoErrorFiltro tipo, std::string texto = {}) {
  return fallo_motor(ErrorFiltro{tipo, std::move(texto)});
}

// The canonical hand169 code of a hand text ("aa" AA, "K A s" AKs), or nothing: white space anywhere is
// dropped, then two equal ranks or two different ranks and "s"/"o", ASCII case ignored.
std::optional<std::string> normalizar_mano(std::string_view texto);

// A player group as a subquery selecting one column of player names, with its values.
Resultado<CondicionSql> compilar_grupo(const GrupoDto& grupo);

// EXISTS or NOT EXISTS over the actions of the hand.
Resultado<CondicionSql> condicion_accion(const CondicionAccion& accion);

// The board textures of the first n cards of every hand that reached them: hand_key, r0.., o1.., m, d, ps, e.
std::string sql_texturas_board(std::uint8_t n);
// Straightness of the window whose lowest rank is k (1 the ace low .. 10): how many of its ranks the board
// holds.
std::string ventana_escalera(std::uint8_t k, std::uint8_t n);
// "{columna} IN (?, ...)", each value bound as a 32-bit integer; nothing for 0 or more than 6 values or a
// value outside minimo..5.
std::optional<std::string> condicion_textura(const std::vector<std::uint8_t>& valores, std::uint8_t minimo,
                                             std::string_view columna, ParametrosSql& parametros);
// A board category over the hand row `h`; nothing when it is not valid.
std::optional<CondicionSql> condicion_boards(const CategoriaBoard& categoria);

// A hand group over the player row `p`; nothing when it is not valid.
std::optional<CondicionSql> condicion_grupos_mano(const GrupoMano& grupo);
// The hand169 codes of one list of the off-set condition, each new to `vistos`.
Resultado<ParametrosSql> valores_fuera_set(const std::vector<std::string>& manos,
                                           std::set<std::string>& vistos);
Resultado<CondicionSql> condicion_fuera_set(const FueraSetDto& fuera_set);

}  // namespace talvex
