#pragma once

// Counting custom statistics group by group in one statement: every distinct condition of the request is
// one boolean column evaluated once per row, and the conditions on the hand's actions are computed for all
// the filtered (hand, player) pairs in one grouped pass over the actions.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/resultado.h"
#include "engine/analisis/clases.h"
#include "engine/bd/bd.h"
#include "engine/bd/estado.h"
#include "engine/filtros/filtro_sql.h"
#include "engine/informes/agrupacion.h"
#include "engine/informes/contadores.h"
#include "engine/informes/propias.h"

namespace talvex {

// The hand-value classes a bar counts, in the order of its 15 counts.
inline constexpr std::array<Valor, 15> VALORES_BARRA{
    Valor::trash, Valor::kq_kj_qj,  Valor::ace_high,    Valor::overcards, Valor::gutshot,
    Valor::draw,  Valor::draw_pair, Valor::low_pockets, Valor::low_pair,  Valor::middle_pair,
    Valor::tpwk,  Valor::tpgk,      Valor::overpair,    Valor::set,       Valor::two_pair_plus,
};

struct FilaPropias {
  std::optional<std::string> grupo;                  // none for the total row
  std::vector<ParContadores> contadores;             // [hechos, oportunidades] per custom statistic
  std::int64_t torneos = 0;                          // distinct tournaments among the group's rows
  std::vector<std::array<std::int64_t, 15>> barras;  // per bar, in VALORES_BARRA order
};

// The value that names each row's group (text over `p` and `h`) and the values of its "?" marks.
struct ExpresionGrupo {
  std::string texto;
  ParametrosSql parametros;
};

struct SentenciaPropias {
  std::string texto;
  ParametrosSql parametros;  // in the order of the text's "?" marks
};

// The statement of a request. With `mover` false the action conditions stay correlated subqueries of
// base0: the same counts, slower; tests compare the two forms.
Resultado<SentenciaPropias> sentencia_propias(const FiltroSql& filtro,
                                              const std::optional<ExpresionGrupo>& grupo,
                                              const std::vector<PropiaConvertida>& propias,
                                              const std::vector<BarraPropia>& barras, bool mover = true);

// Runs the statement: the group rows in the database's order, then the total row. Every bar's `propia`
// must be below the number of custom statistics.
Resultado<std::vector<FilaPropias>> ejecutar_propias(Conexion& con, const FiltroSql& filtro,
                                                     const std::optional<ExpresionGrupo>& grupo,
                                                     const std::vector<PropiaConvertida>& propias,
                                                     const std::vector<BarraPropia>& barras);

// The custom statistics of the hands the filter selects, by the grouping's groups and then the total row.
// More than 250 custom statistics or bars, or a bar past the custom statistics or off the valor_ columns,
// runs nothing. The caller holds the connection's lock.
Resultado<std::vector<FilaPropias>> calcular_informe_propias(Conexion& con, const FiltroManos& filtro,
                                                             Agrupacion agrupacion,
                                                             const std::vector<PropiaConvertida>& propias,
                                                             const std::vector<BarraPropia>& barras);

// The same by 1 to 32 views, "?" for the rows in none, then the total row. Takes the connection's lock
// itself for the whole of its work.
Resultado<std::vector<FilaPropias>> calcular_propias_vistas(Estado& estado, const FiltroManos& filtro,
                                                            const std::vector<FiltroManos>& vistas,
                                                            const std::vector<PropiaConvertida>& propias,
                                                            const std::vector<BarraPropia>& barras);

}  // namespace talvex
