// Goal progress: all requests validated without the database, then computed in order under one lock.
#include "app/backend/comandos/objetivos.h"

#include "core/escritor_json.h"
#include "core/texto.h"
#include "engine/filtros/palabras_filtro.h"
#include "engine/informes/objetivos.h"

namespace talvex::app {
namespace {

// Inclusive: 400 requests are accepted and 401 refused.
constexpr std::size_t kMaxPeticiones = 400;
// Both ends of the gap are allowed: 60 and 86400 pass, 59 and 86401 fail.
constexpr std::int64_t kHuecoMinimo = 60;
constexpr std::int64_t kHuecoMaximo = 86400;
constexpr std::size_t kMaxEstadistica = 40;

// The order of the checks decides which error a request with several faults gets. Whether the
// statistic exists is not tested here: "VPIP" passes and fails later, in the engine.
Resultado<PeticionObjetivo> validar(const PeticionObjetivoDto& dto) {
  const auto metrica = metrica_de_texto(dto.metrica);
  if (!metrica) return Fallo{"medida desconocida"};
  // An empty period is refused too: from 10 to 10 fails.
  if (dto.desde_utc >= dto.hasta_utc || dto.hueco_sesion < kHuecoMinimo || dto.hueco_sesion > kHuecoMaximo) {
    return Fallo{"periodo no valido"};
  }
  // A missing game type is accepted, but an empty text is an error.
  auto tipo = modo_de_texto(dto.tipo_juego);
  if (!tipo) return std::move(tipo).fallo();
  PeticionObjetivo p;
  if (dto.condiciones) {
    auto condiciones = convertir_condiciones(*dto.condiciones);
    if (!condiciones) return std::move(condiciones).fallo();
    p.condiciones = std::move(*condiciones);
  }
  // The length is in characters, so 40 letters "é" pass although they take 80 bytes in UTF-8.
  if (dto.estadistica && caracteres(*dto.estadistica) > kMaxEstadistica)
    return Fallo{"estadistica no valida"};
  p.estadistica = dto.estadistica;
  p.desde_utc = dto.desde_utc;
  p.hasta_utc = dto.hasta_utc;
  p.hueco_sesion = dto.hueco_sesion;
  p.tipo_juego = *tipo;
  p.metrica = *metrica;
  return p;
}

}  // namespace

Respuesta progreso_objetivos(Aplicacion& app, const MensajeComando& mensaje,
                             const ArgumentosObjetivos& args) {
  if (args.peticiones.size() > kMaxPeticiones) return Fallo{"demasiadas peticiones"};
  std::vector<PeticionObjetivo> peticiones;
  peticiones.reserve(args.peticiones.size());
  for (const auto& dto : args.peticiones) {
    auto p = validar(dto);
    // One bad request fails the whole command, whatever its position in the list.
    if (!p) return std::move(p).fallo();
    peticiones.push_back(std::move(*p));
  }
  auto valores = consultar_con_base<std::vector<double>>(
      app, mensaje, [&](ConexionBd& bd) { return talvex::progreso_objetivos(bd.conexion, peticiones); });
  if (!valores) return std::move(valores).fallo();
  EscritorJson json;
  json.abrir_lista();
  for (const double v : *valores) json.real(v);
  json.cerrar_lista();
  return ValorRespuesta::escrito(std::move(json).json());
}

}  // namespace talvex::app
