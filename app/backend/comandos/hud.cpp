// The HUD counters: checks without the database, one statement under the lock, the answer after it.
#include "app/backend/comandos/hud.h"

#include <algorithm>

#include "core/nombre_jugador.h"
#include "core/texto.h"
#include "engine/filtros/palabras_filtro.h"
#include "engine/informes/hud.h"

namespace talvex::app {
namespace {

constexpr std::size_t kMaxMesa = 10;
constexpr std::size_t kMaxCodigo = 40;

// Measures characters, not bytes, so a name of accented letters is not charged twice for each
// letter.
bool algun_largo(const std::vector<std::string>& textos, std::size_t maximo) {
  return std::any_of(textos.begin(), textos.end(),
                     [&](const std::string& t) { return caracteres(t) > maximo; });
}

// Without a filter the result is a default FiltroHud. A missing list of table sizes becomes an
// empty one, while the other absent values stay unset.
FiltroHud filtro_hud(const std::optional<FiltroHudDto>& dto) {
  FiltroHud f;
  if (!dto) return f;
  f.jugadores_mesa = dto->jugadores_mesa.value_or(std::vector<std::uint8_t>{});
  f.desde_utc = dto->desde_utc;
  // Zero is dropped here, so "last 0 hands" means no limit rather than no hands.
  if (dto->ultimas && *dto->ultimas > 0) f.ultimas = dto->ultimas;
  f.stack_min = dto->stack_min;
  f.stack_max = dto->stack_max;
  return f;
}

}  // namespace

// The order of the checks decides which error is answered when several apply: mode, then number of
// table sizes, then text lengths. Bad table sizes or stacks and unknown codes pass these checks
// and come back as failures of the query.
Respuesta estadisticas_hud(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosHud& args) {
  auto modo = modo_de_texto(args.modo);
  if (!modo.ok()) return std::move(modo).fallo();
  const FiltroHud filtro = filtro_hud(args.filtro);
  if (filtro.jugadores_mesa.size() > kMaxMesa) return Fallo{"filtro del hud no valido"};
  if (algun_largo(args.jugadores, kMaxCaracteresJugador) || algun_largo(args.codigos, kMaxCodigo)) {
    return Fallo{"peticion no valida"};
  }
  auto filas = consultar_con_base<std::vector<FilaHud>>(app, mensaje, [&](ConexionBd& bd) {
    return calcular_hud(bd.conexion, args.jugadores, args.codigos, *modo, filtro);
  });
  if (!filas.ok()) return std::move(filas).fallo();
  return ValorRespuesta::escrito(serializar_filas_hud(*filas));
}

}  // namespace talvex::app
