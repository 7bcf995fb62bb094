// A 13 × 13 hand matrix inside a summary sheet: hands or frequency shaded in blue, or the mix of actions and
// sizes coloured with the user's mixed palette; legend and caption below.
import { preferencias } from "../ajustes";
import { agruparMezcla, ayudaCeldaMezcla, bandaMezcla, coloresOpciones, rotuloOpcion } from "../ajustes/paletas";
import { opacidadReparto } from "../estadisticas/matriz";
import { formatoEntero, formatoNumero, traducir } from "../textos";
import type { CasillaMatriz, FilaMezclaResumen } from "./datos";
import type { TipoMatriz } from "./modelo";
import { alfaMatriz, kRangos, manoEn } from "./mostrar";

export interface PropsMatriz {
  casillas: ReadonlyMap<string, CasillaMatriz> | undefined;
  mixtas: readonly FilaMezclaResumen[] | undefined;
  calle: number;
  tipo: TipoMatriz;
  leyenda: string;
}

const indices = kRangos.map((_, i) => i);

function MatrizMixta(p: PropsMatriz) {
  const mezcla = agruparMezcla(p.mixtas ?? []);
  const colores = coloresOpciones(mezcla.opciones, preferencias.paletaMixta.value);
  return (
    <figure class="matriz-resumen">
      <div class="rejilla-matriz" role="grid">
        {indices.map((i) => (
          <div role="row" key={i}>
            {indices.map((j) => {
              const mano = manoEn(i, j);
              const reparto = mezcla.porMano.get(mano);
              if (!reparto || reparto.total <= 0) {
                return (
                  <span role="gridcell" key={j} title={traducir("matriz.sinManos", { mano })}>
                    {mano}
                  </span>
                );
              }
              return (
                <span
                  role="gridcell"
                  key={j}
                  class="con-valor"
                  title={ayudaCeldaMezcla(mano, reparto, mezcla.opciones, p.calle)}
                  style={{ background: bandaMezcla(reparto, mezcla.opciones, colores), opacity: opacidadReparto(reparto.total) }}
                >
                  {mano} {formatoEntero(reparto.total)}
                </span>
              );
            })}
          </div>
        ))}
      </div>
      {mezcla.total.total > 0 && (
        <ul class="leyenda-matriz" aria-label={traducir("mezcla.leyenda")} title={traducir("mezcla.leyenda")}>
          {mezcla.opciones.map((o, i) => (
            <li key={o.clave}>
              <i style={{ background: colores[i] }} />
              {rotuloOpcion(o, p.calle)} {Math.round((100 * (mezcla.total.veces[o.clave] ?? 0)) / mezcla.total.total)} %
            </li>
          ))}
        </ul>
      )}
      <figcaption>
        {p.leyenda} · {traducir("mezcla.veces", { n: formatoEntero(mezcla.total.total) })}
      </figcaption>
    </figure>
  );
}

export function MatrizResumen(p: PropsMatriz) {
  if (p.tipo === "mixto") return <MatrizMixta {...p} />;
  const casillas = p.casillas ?? new Map<string, CasillaMatriz>();
  let mayor = 1;
  let total = 0;
  for (const c of casillas.values()) {
    mayor = Math.max(mayor, c.valor ?? 0);
    total += c.manos ?? 0;
  }
  const fraccion = (c: CasillaMatriz, valor: number) =>
    p.tipo === "manos" ? valor / mayor : (valor / 100) * Math.min(1, (c.manos ?? 0) / 20);
  return (
    <figure class="matriz-resumen">
      <div class="rejilla-matriz" role="grid">
        {indices.map((i) => (
          <div role="row" key={i}>
            {indices.map((j) => {
              const mano = manoEn(i, j);
              const c = casillas.get(mano);
              const valor = c?.valor ?? 0;
              if (!c || !(valor > 0)) {
                return (
                  <span role="gridcell" key={j} title={mano}>
                    {mano}
                  </span>
                );
              }
              const titulo =
                p.tipo === "manos"
                  ? traducir("resumenes.matrizAyudaManos", { mano, n: formatoEntero(valor) })
                  : traducir("resumenes.matrizAyudaFrecuencia", { mano, pct: formatoNumero(valor, 0), n: formatoEntero(c.manos ?? 0) });
              return (
                <span
                  role="gridcell"
                  key={j}
                  class="con-valor"
                  title={titulo}
                  style={{ background: `rgba(60, 120, 220, ${alfaMatriz(fraccion(c, valor))})` }}
                >
                  {p.tipo === "manos" ? formatoEntero(valor) : formatoNumero(valor, 0)}
                </span>
              );
            })}
          </div>
        ))}
      </div>
      <figcaption>
        {p.leyenda} · {traducir("resumenes.matrizTotal", { n: formatoEntero(total) })}
      </figcaption>
    </figure>
  );
}
