// A 13 × 13 hand matrix inside a summary sheet: hands or frequency shaded in blue, or the mix of actions and
// sizes coloured with the user's mixed palette; legend and caption below.
import { useLayoutEffect, useRef } from "preact/hooks";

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

interface CeldaRejilla {
  texto: string;
  titulo: string;
  // The shading of a cell with hands, as inline style; none for an empty one.
  estilo: string | null;
}

const celda = (texto: string, titulo: string, estilo: string | null = null): CeldaRejilla => ({ texto, titulo, estilo });

// The 13 × 13 cells are built straight into the grid with the browser's own calls (texts as text): as a thousand
// elements made and compared through the view library they took most of the time a page of six matrices needed to
// appear. The page draws its sheet again at each answer of the back end; a cell's element is then touched only
// where its text, help or shading changed.
function Rejilla({ celdaEn }: { celdaEn: (mano: string) => CeldaRejilla }) {
  const rejilla = useRef<HTMLDivElement>(null);
  const dibujadas = useRef<{ spans: HTMLSpanElement[]; celdas: CeldaRejilla[] } | null>(null);
  const celdas = indices.flatMap((i) => indices.map((j) => celdaEn(manoEn(i, j))));
  useLayoutEffect(() => {
    const contenedor = rejilla.current;
    if (!contenedor) return;
    if (!dibujadas.current) {
      const spans: HTMLSpanElement[] = [];
      contenedor.replaceChildren(
        ...indices.map(() => {
          const fila = document.createElement("div");
          fila.setAttribute("role", "row");
          fila.append(
            ...indices.map(() => {
              const span = document.createElement("span");
              span.setAttribute("role", "gridcell");
              spans.push(span);
              return span;
            }),
          );
          return fila;
        }),
      );
      dibujadas.current = { spans, celdas: [] };
    }
    const { spans, celdas: antes } = dibujadas.current;
    celdas.forEach((c, k) => {
      const previa = antes[k];
      const span = spans[k];
      if (previa?.titulo !== c.titulo) span.title = c.titulo;
      if (previa?.texto !== c.texto) span.textContent = c.texto;
      if (previa !== undefined && previa.estilo === c.estilo) return;
      if (c.estilo === null) {
        span.removeAttribute("class");
        span.removeAttribute("style");
      } else {
        span.className = "con-valor";
        span.style.cssText = c.estilo;
      }
    });
    dibujadas.current.celdas = celdas;
  });
  return <div class="rejilla-matriz" role="grid" ref={rejilla} />;
}

function MatrizMixta(p: PropsMatriz) {
  const mezcla = agruparMezcla(p.mixtas ?? []);
  const colores = coloresOpciones(mezcla.opciones, preferencias.paletaMixta.value);
  return (
    <figure class="matriz-resumen">
      <Rejilla
        celdaEn={(mano) => {
          const reparto = mezcla.porMano.get(mano);
          if (!reparto || reparto.total <= 0) return celda(mano, traducir("matriz.sinManos", { mano }));
          return celda(
            `${mano} ${formatoEntero(reparto.total)}`,
            ayudaCeldaMezcla(mano, reparto, mezcla.opciones, p.calle),
            `background: ${bandaMezcla(reparto, mezcla.opciones, colores)}; opacity: ${opacidadReparto(reparto.total)}`,
          );
        }}
      />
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
      <Rejilla
        celdaEn={(mano) => {
          const c = casillas.get(mano);
          const valor = c?.valor ?? 0;
          if (!c || !(valor > 0)) return celda(mano, mano);
          const titulo =
            p.tipo === "manos"
              ? traducir("resumenes.matrizAyudaManos", { mano, n: formatoEntero(valor) })
              : traducir("resumenes.matrizAyudaFrecuencia", { mano, pct: formatoNumero(valor, 0), n: formatoEntero(c.manos ?? 0) });
          return celda(
            p.tipo === "manos" ? formatoEntero(valor) : formatoNumero(valor, 0),
            titulo,
            `background: rgba(60, 120, 220, ${alfaMatriz(fraccion(c, valor))})`,
          );
        }}
      />
      <figcaption>
        {p.leyenda} · {traducir("resumenes.matrizTotal", { n: formatoEntero(total) })}
      </figcaption>
    </figure>
  );
}
