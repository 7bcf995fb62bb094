// The statistics report commands and the statistics list.
#include "app/backend/comandos/informes.h"

#include <utility>

#include "app/backend/comandos/respuestas_guardadas.h"
#include "core/escritor_json.h"
#include "engine/analisis/catalogo.h"
#include "engine/bd/errores.h"
#include "engine/informes/tamanos.h"

namespace talvex::app {
namespace {

// a × 100 / b, or none when b is not above 0; multiplied before dividing.
std::optional<double> tasa_100(double a, std::int64_t b) {
  // No chances gives none rather than zero, so a page can tell "never offered" (null) from
  // "offered and never done": 0 of 3 yields 0.0, while 0 of 0 yields null. The same test keeps the
  // division away from a zero divisor.
  if (b <= 0) return std::nullopt;
  // The order matters in the last digits: 1 of 3 becomes 100 / 3 = 33.333333333333336, while
  // dividing first and then scaling ends in ...33. The tests compare this text exactly.
  return a * 100 / static_cast<double>(b);
}

// A plain ratio for the aggression factors. One bet and no calls gives none, not infinity, while
// no bets and one call gives 0.0.
std::optional<double> cociente(std::int64_t a, std::int64_t b) {
  if (b <= 0) return std::nullopt;
  return static_cast<double>(a) / static_cast<double>(b);
}

// Always three items, an absent one written as null, so the position alone tells the street. The
// caller must already have written the key.
void escribir_reales(EscritorJson& json, const std::array<std::optional<double>, 3>& reales) {
  json.abrir_lista();
  for (const auto& r : reales) json.real(r);
  json.cerrar_lista();
}

// The places of the catalogue keys, in their order; an unknown key fails as in a filter.
Resultado<std::vector<std::size_t>> indices_estadisticas(const std::vector<std::string>& codigos) {
  std::vector<std::size_t> indices;
  indices.reserve(codigos.size());
  // Order and repetitions are kept: "rfi", "vpip", "rfi" yields three places, the first and the
  // last equal. The serializer depends on this to answer in the order asked.
  for (const std::string& codigo : codigos) {
    const Estadistica* e = buscar_estadistica(codigo);
    // The first unknown key ends the whole request, so no report with a silently dropped column
    // goes out. Keys must match exactly: "vpip" is found, "VPIP" is not.
    if (!e) return fallo_motor(ErrorFiltro{TipoErrorFiltro::EstadisticaDesconocida, codigo});
    indices.push_back(e->indice);
  }
  return indices;
}

// The statistics asked for, or none when the request asks for the whole rows.
Resultado<std::optional<EstadisticasPedidas>> estadisticas_pedidas(const ArgumentosInforme& args) {
  // Both lists absent is not the same as an empty list. With `codigos` set to [] this test does
  // not return, and the rows come out short, with two empty lists in place of the statistics.
  if (!args.codigos && !args.beneficios) return std::optional<EstadisticasPedidas>{};
  // A list left out counts as empty when the other is given. The counts are resolved before the
  // profits, so with an unknown key in both lists the error names the one in `codigos`.
  auto contadores = indices_estadisticas(args.codigos.value_or(std::vector<std::string>{}));
  if (!contadores.ok()) return std::move(contadores).fallo();
  auto beneficios = indices_estadisticas(args.beneficios.value_or(std::vector<std::string>{}));
  if (!beneficios.ok()) return std::move(beneficios).fallo();
  return std::optional<EstadisticasPedidas>{EstadisticasPedidas{std::move(*contadores), std::move(*beneficios)}};
}

// A report's answer, kept while the data stay unchanged; the rows become reply rows under the lock.
template <class Calculo>
Respuesta responder_informe(Aplicacion& app, const MensajeComando& mensaje, Calculo calculo,
                            const EstadisticasPedidas* pedidas = nullptr) {
  // The work is split in two: the first function needs the connection and yields the rows, the
  // second only turns rows into text. The second must therefore depend on nothing but the rows and
  // the statistics asked for.
  return responder_guardada<std::vector<FilaInformeDto>>(
      app, mensaje,
      [&](Conexion& con) -> Resultado<std::vector<FilaInformeDto>> {
        auto filas = calculo(con);
        if (!filas.ok()) return std::move(filas).fallo();
        return filas_informe_dto(*filas);
      },
      [&](const std::vector<FilaInformeDto>& filas) {
        // `pedidas` must be the same selection that `calculo` used, since the figures of other
        // statistics were not computed. It is held by address, so it has to outlive this call.
        return pedidas ? serializar_filas_pedidas(filas, *pedidas) : serializar_filas_informe(filas);
      });
}

// The fields of a row before its statistics, the row's object left open.
void escribir_cabeza_fila(EscritorJson& json, const FilaInformeDto& f) {
  // The caller must add its own keys and close the object. Both row formats share this head, which
  // keeps their common fields equal in name, order and value.
  json.abrir_objeto().clave("grupo").texto_o_nulo(f.grupo).clave("manos").entero(f.manos);
  json.clave("neto").real(f.neto).clave("netoBb").real(f.neto_bb).clave("bb100").real(f.bb100);
  json.clave("netoEv").real(f.neto_ev).clave("bb100Ev").real(f.bb100_ev).clave("af").real(f.af);
  escribir_reales(json.clave("afCalles"), f.af_calles);
  escribir_reales(json.clave("afqCalles"), f.afq_calles);
  json.clave("ganadas").entero(f.ganadas).clave("showdowns").entero(f.showdowns);
  json.clave("ganadasShowdown").entero(f.ganadas_showdown);
}

}  // namespace

// All arguments are checked before the database is touched, and the first failure is the answer: a
// request with a bad filter and a bad grouping reports the filter.
Respuesta informe(Aplicacion& app, const MensajeComando& mensaje, const ArgumentosInforme& args) {
  auto filtro = convertir_filtro(args.filtro);
  if (!filtro.ok()) return std::move(filtro).fallo();
  auto agrupacion = leer_agrupacion(args.agrupacion);
  if (!agrupacion.ok()) return std::move(agrupacion).fallo();
  auto pedidas = estadisticas_pedidas(args);
  if (!pedidas.ok()) return std::move(pedidas).fallo();
  // A null pointer means whole rows. Otherwise it points inside the local `pedidas`, which must
  // stay alive and unchanged until the answer is built.
  const SeleccionInforme* seleccion = *pedidas ? &**pedidas : nullptr;
  return responder_informe(
      app, mensaje,
      [&](Conexion& con) { return calcular_informe(con, *filtro, *agrupacion, nullptr, seleccion); }, seleccion);
}

Respuesta informe_vistas(Aplicacion& app, const MensajeComando& mensaje,
                         const ArgumentosInformeVistas& args) {
  auto filtro = convertir_filtro(args.filtro);
  if (!filtro.ok()) return std::move(filtro).fallo();
  // The number of views is checked before converting them, so too many views with a bad one among
  // them answers with the limit, not with the bad view's error.
  if (args.vistas.size() > kMaxVistas) return Fallo{"demasiadas pestañas"};
  auto vistas = convertir_vistas(args.vistas);
  if (!vistas.ok()) return std::move(vistas).fallo();
  return responder_informe(app, mensaje,
                           [&](Conexion& con) { return calcular_informe_vistas(con, *filtro, *vistas); });
}

std::vector<FilaInformeDto> filas_informe_dto(const std::vector<FilaInforme>& filas) {
  std::vector<FilaInformeDto> dtos;
  dtos.reserve(filas.size());
  for (const FilaInforme& f : filas) {
    FilaInformeDto d;
    d.grupo = f.grupo;
    d.manos = f.manos;
    d.neto = f.neto;
    d.neto_bb = f.neto_bb;
    // Big blinds per hundred hands: 1.5 in 3 hands gives 150 / 3 = 50.0.
    d.bb100 = tasa_100(f.neto_bb, f.manos);
    d.neto_ev = f.neto_ev;
    // This rate comes from the big-blind figure `neto_ev_bb`, not from the `neto_ev` copied just
    // above, which is in another unit.
    d.bb100_ev = tasa_100(f.neto_ev_bb, f.manos);
    d.af = cociente(f.agresivas_post, f.calls_post);
    d.af_calles = {cociente(f.agr_flop, f.call_flop), cociente(f.agr_turn, f.call_turn),
                   cociente(f.agr_river, f.call_river)};
    // Folds enter the divisor here but not in the factor above. A single flop bet gives 1 of 1 =
    // 100.0, although its factor is null for lack of calls; a single river call gives 0 of 1 =
    // 0.0.
    d.afq_calles = {tasa_100(static_cast<double>(f.agr_flop), f.agr_flop + f.call_flop + f.fold_flop),
                    tasa_100(static_cast<double>(f.agr_turn), f.agr_turn + f.call_turn + f.fold_turn),
                    tasa_100(static_cast<double>(f.agr_river), f.agr_river + f.call_river + f.fold_river)};
    d.ganadas = f.ganadas;
    d.showdowns = f.showdowns;
    d.ganadas_showdown = f.ganadas_showdown;
    d.estadisticas.reserve(kNumEstadisticas);
    // The row is filled in catalogue order with no gaps, so the `indice` of a catalogue entry is
    // also its position in `estadisticas`. The serializer of requested statistics reads by that
    // position.
    for (std::size_t i = 0; i < kNumEstadisticas; ++i) {
      const auto [hechos, oportunidades] = f.contadores[i];
      d.estadisticas.push_back({hechos, oportunidades, tasa_100(static_cast<double>(hechos), oportunidades),
                                f.beneficios[i].first, f.beneficios[i].second, f.dispersiones[i],
                                f.netos[i].first, f.netos[i].second, f.contra_heroe[i].first,
                                f.contra_heroe[i].second});
    }
    dtos.push_back(std::move(d));
  }
  return dtos;
}

std::string serializar_filas_informe(const std::vector<FilaInformeDto>& filas) {
  EscritorJson json;
  json.abrir_lista();
  for (const FilaInformeDto& f : filas) {
    escribir_cabeza_fila(json, f);
    json.clave("estadisticas").abrir_lista();
    for (const EstadisticaInformeDto& e : f.estadisticas) {
      json.abrir_objeto().clave("hechos").entero(e.hechos).clave("oportunidades").entero(e.oportunidades);
      json.clave("porcentaje").real(e.porcentaje).clave("beneficioHecho").real(e.beneficio_hecho);
      json.clave("beneficioNo").real(e.beneficio_no).clave("dispersion").real(e.dispersion);
      json.clave("netoBbHecho").real(e.neto_bb_hecho).clave("netoEvBbHecho").real(e.neto_ev_bb_hecho);
      json.clave("hechosHeroe")
          .entero(e.hechos_heroe)
          .clave("oportunidadesHeroe")
          .entero(e.oportunidades_heroe);
      json.cerrar_objeto();
    }
    json.cerrar_lista().cerrar_objeto();
  }
  json.cerrar_lista();
  return std::move(json).json();
}

std::string serializar_filas_pedidas(const std::vector<FilaInformeDto>& filas, const EstadisticasPedidas& pedidas) {
  EscritorJson json;
  json.abrir_lista();
  for (const FilaInformeDto& f : filas) {
    escribir_cabeza_fila(json, f);
    json.clave("contadores").abrir_lista();
    // Each place must be below the size of the row's `estadisticas`; those made by
    // `indices_estadisticas` come from the catalogue.
    for (const std::size_t i : pedidas.contadores) {
      // The statistic asked for at position j lands at 2j and 2j + 1: for one done once in three
      // chances the list reads [1,3].
      json.entero(f.estadisticas[i].hechos).entero(f.estadisticas[i].oportunidades);
    }
    json.cerrar_lista().clave("beneficios").abrir_lista();
    for (const std::size_t i : pedidas.beneficios) {
      // Profits keep a pair each, unlike the flat counts, and either half may be null when there
      // is no such figure.
      json.abrir_lista().real(f.estadisticas[i].beneficio_hecho).real(f.estadisticas[i].beneficio_no).cerrar_lista();
    }
    json.cerrar_lista().cerrar_objeto();
  }
  json.cerrar_lista();
  return std::move(json).json();
}

Respuesta estadisticas(Aplicacion&, const MensajeComando&) {
  return ValorRespuesta::escrito(lista_estadisticas_json());
}

}  // namespace talvex::app
