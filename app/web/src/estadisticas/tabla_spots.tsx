// Every catalogue statistic the subject had opportunities for under the filter: how often he did it, what he
// won when he did, and the action profit of doing it and of not doing it.
import { claseSigno, formatoEntero, formatoNumero, traducir } from "../textos";
import { BotonEmbudo } from "../web/boton_embudo";
import type { EntradaEstadistica, EstadisticaInforme, FilaInforme } from "./informe";
import type { EstadoSpot } from "./spots";

export const kMinimoFiable = 30;

interface PropsSpots {
  total: FilaInforme | null;
  fijado: FilaInforme | null;
  estadisticas: readonly EntradaEstadistica[];
  manosBase: number | null;
  excluir: readonly string[];
  onelegir: (codigo: string) => void;
  onbeneficio?: (codigo: string, estado: EstadoSpot) => void;
  ondetalle?: (estadistica: EntradaEstadistica) => void;
}

function Signo({ v, d }: { v: number | null | undefined; d: number }) {
  const texto = formatoNumero(v, d);
  return <td class={"num " + (v === null || v === undefined ? "" : claseSigno(v, texto))}>{texto}</td>;
}

function Cifras({ e, base, conBase }: { e: EstadisticaInforme; base: number | null; conBase: boolean }) {
  const hizo = e.hechos > 0;
  return (
    <>
      <td class="num">{formatoEntero(e.hechos)}</td>
      <td class="num">{formatoEntero(e.oportunidades)}</td>
      <td class="num">{formatoNumero(e.porcentaje, 1)}</td>
      <td class="num">{conBase && base ? formatoNumero((1000 * e.hechos) / base, 1) : "–"}</td>
      <Signo v={hizo ? e.netoBbHecho : null} d={0} />
      <td class="num">{formatoNumero(hizo ? (100 * e.netoBbHecho) / e.hechos : null, 1)}</td>
      <td class="num">{formatoNumero(hizo ? e.netoEvBbHecho - e.netoBbHecho : null, 0)}</td>
    </>
  );
}

export function TablaSpots(p: PropsSpots) {
  if (!p.total) return <p class="vacio">{traducir("comun.sinManos")}.</p>;
  const total = p.total;
  const filas = p.estadisticas
    .map((estadistica, i) => ({ estadistica, e: total.estadisticas[i], f: p.fijado?.estadisticas[i] }))
    .filter(({ estadistica, e }) => e && e.oportunidades > 0 && !p.excluir.includes(estadistica.codigo));
  const beneficio = (codigo: string, v: number | null, estado: EstadoSpot) => {
    const texto = formatoNumero(v, 2);
    const clase = "num " + (v === null ? "" : claseSigno(v, texto));
    if (v === null || !p.onbeneficio) return <td class={clase}>{texto}</td>;
    return (
      <td class={clase}>
        <button type="button" class="enlace" onClick={() => p.onbeneficio?.(codigo, estado)}>
          {texto}
        </button>
      </td>
    );
  };
  return (
    <section class="spots">
      <p class="pista">{traducir("spots.pista")}</p>
      <table class="tabla-spots">
        <thead>
          <tr>
            <th scope="col" aria-label={traducir("filtros.filtrar")} />
            <th scope="col">{traducir("spots.spot")}</th>
            <th scope="col">{traducir("cabecera.hit")}</th>
            <th scope="col">{traducir("spots.oportunidades")}</th>
            <th scope="col">%</th>
            <th scope="col" title={traducir("spots.frecuenciaAyuda")}>
              {traducir("spots.frecuencia")}
            </th>
            <th scope="col">{traducir("spots.ganado")}</th>
            <th scope="col">bb/100</th>
            <th scope="col" title={traducir("cabecera.difEvAyuda")}>
              {traducir("spots.difEv")}
            </th>
            <th scope="col">{traducir("spots.bbHecho")}</th>
            <th scope="col">{traducir("spots.bbNo")}</th>
            <th scope="col">{traducir("spots.diferencia")}</th>
            <th scope="col" title={traducir("spots.dispersionAyuda")}>
              {traducir("spots.dispersion")}
            </th>
          </tr>
        </thead>
        <tbody>
          {filas.flatMap(({ estadistica, e, f }) => {
            const diferencia = e.beneficioHecho !== null && e.beneficioNo !== null ? e.beneficioHecho - e.beneficioNo : null;
            const filasSpot = [
              <tr key={estadistica.codigo} class={e.oportunidades < kMinimoFiable ? "poca-muestra" : undefined}>
                <td>
                  {e.hechos > 0 && (
                    <BotonEmbudo titulo={traducir("spots.encadenar", { spot: estadistica.nombre })} onpulsar={() => p.onelegir(estadistica.codigo)} />
                  )}
                </td>
                <th scope="row">
                  {p.ondetalle ? (
                    <button type="button" class="enlace" title={traducir("informe.verDetalle")} onClick={() => p.ondetalle?.(estadistica)}>
                      {estadistica.nombre}
                    </button>
                  ) : (
                    estadistica.nombre
                  )}
                </th>
                <Cifras e={e} base={p.manosBase} conBase />
                {beneficio(estadistica.codigo, e.beneficioHecho, "hecho")}
                {beneficio(estadistica.codigo, e.beneficioNo, "no")}
                <Signo v={diferencia} d={2} />
                <td class="num">{formatoNumero(e.dispersion, 1)}</td>
              </tr>,
            ];
            if (f && f.oportunidades > 0) {
              const dif = f.beneficioHecho !== null && f.beneficioNo !== null ? f.beneficioHecho - f.beneficioNo : null;
              filasSpot.push(
                <tr key={estadistica.codigo + ":fijado"} class="fila-fijada">
                  <td />
                  <th scope="row">{traducir("comparar.fijado")}</th>
                  <Cifras e={f} base={null} conBase={false} />
                  <Signo v={f.beneficioHecho} d={2} />
                  <Signo v={f.beneficioNo} d={2} />
                  <Signo v={dif} d={2} />
                  <td class="num">{formatoNumero(f.dispersion, 1)}</td>
                </tr>,
              );
            }
            return filasSpot;
          })}
        </tbody>
      </table>
      <p class="pista">{traducir("spots.nota", { minimo: kMinimoFiable })}</p>
    </section>
  );
}
