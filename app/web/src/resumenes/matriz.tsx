// A 13 × 13 hand matrix inside a summary sheet: hands or frequency shaded in blue, or the mix of actions and
// sizes coloured with the user's mixed palette; legend and caption below.
import { useEffect, useLayoutEffect, useRef } from "preact/hooks";

import { preferencias } from "../ajustes";
import { agruparMezcla, coloresOpciones, rotuloOpcion } from "../ajustes/paletas";
import { formatoEntero, traducir, traducirCantidad } from "../textos";
import { type CeldaMatriz, dibujoFrecuencias, dibujoMezcla, type DibujoMatriz } from "./celdas_matriz";
import type { CasillaMatriz, FilaMezclaResumen } from "./datos";
import type { TipoMatriz } from "./modelo";
import { kRangos } from "./mostrar";

export interface PropsMatriz {
  casillas: ReadonlyMap<string, CasillaMatriz> | undefined;
  mixtas: readonly FilaMezclaResumen[] | undefined;
  calle: number;
  tipo: TipoMatriz;
  leyenda: string;
}

// A cell is 2.6 × 1.6 of the matrix's 9-pixel text, framed by a pixel of the page's background.
const kLetra = 9;
const kAnchoCelda = 2.6 * kLetra;
const kAltoCelda = 1.6 * kLetra;
const kLado = kRangos.length;

interface ColoresTema {
  fondo: string;
  texto: string;
  suave: string;
  fuente: string;
}

// The theme's colours and font as the sheet's variables give them, read once per theme.
const coloresPorTema = new Map<string, ColoresTema>();
function coloresTema(): ColoresTema {
  const tema = document.documentElement.dataset.tema ?? "";
  let colores = coloresPorTema.get(tema);
  if (!colores) {
    const estilo = getComputedStyle(document.documentElement);
    const variable = (nombre: string, otro: string) => estilo.getPropertyValue(nombre).trim() || otro;
    colores = {
      fondo: variable("--fondo", "#212121"),
      texto: variable("--texto", "#e6e6e6"),
      suave: variable("--texto-suave", "#9a9a9a"),
      fuente: variable("--fuente", "sans-serif"),
    };
    coloresPorTema.set(tema, colores);
  }
  return colores;
}

// The cells last drawn on each canvas, drawn once more when the font was not loaded yet.
const dibujadas = new WeakMap<HTMLCanvasElement, readonly CeldaMatriz[]>();

// Every cell: the frame, the shading inside it and the text, all at the cell's opacity.
// Cell edges fall on whole device pixels so that frames stay sharp.
function dibujar(lienzo: HTMLCanvasElement, celdas: readonly CeldaMatriz[], otraVez = true) {
  dibujadas.set(lienzo, celdas);
  const escala = window.devicePixelRatio || 1;
  const ancho = Math.round(kLado * kAnchoCelda * escala);
  const alto = Math.round(kLado * kAltoCelda * escala);
  if (lienzo.width !== ancho) lienzo.width = ancho;
  if (lienzo.height !== alto) lienzo.height = alto;
  const ctx = lienzo.getContext("2d");
  if (!ctx) return;
  const colores = coloresTema();
  const marco = Math.max(1, Math.round(escala));
  ctx.clearRect(0, 0, ancho, alto);
  ctx.font = `${kLetra * escala}px ${colores.fuente}`;
  ctx.textBaseline = "middle";
  celdas.forEach((celda, k) => {
    const x0 = Math.round((k % kLado) * kAnchoCelda * escala);
    const x1 = Math.round(((k % kLado) + 1) * kAnchoCelda * escala);
    const y0 = Math.round(Math.floor(k / kLado) * kAltoCelda * escala);
    const y1 = Math.round((Math.floor(k / kLado) + 1) * kAltoCelda * escala);
    const x = x0 + marco;
    const y = y0 + marco;
    const w = x1 - x0 - 2 * marco;
    const h = y1 - y0 - 2 * marco;
    ctx.globalAlpha = celda.opacidad;
    ctx.fillStyle = colores.fondo;
    ctx.fillRect(x0, y0, x1 - x0, marco);
    ctx.fillRect(x0, y1 - marco, x1 - x0, marco);
    ctx.fillRect(x0, y, marco, h);
    ctx.fillRect(x1 - marco, y, marco, h);
    for (const t of celda.tramos ?? []) {
      ctx.fillStyle = t.color;
      ctx.fillRect(x + t.desde * w, y, (t.hasta - t.desde) * w, h);
    }
    ctx.fillStyle = celda.tramos ? colores.texto : colores.suave;
    if (ctx.measureText(celda.texto).width <= w) {
      ctx.textAlign = "center";
      ctx.fillText(celda.texto, (x0 + x1) / 2, (y0 + y1) / 2);
      return;
    }
    // A text wider than its cell starts at the left edge and is cut at the frame, as a line too long for its box.
    ctx.textAlign = "left";
    ctx.save();
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
    ctx.fillText(celda.texto, x, (y0 + y1) / 2);
    ctx.restore();
  });
  ctx.globalAlpha = 1;
  if (otraVez && !document.fonts.check(ctx.font)) void document.fonts.load(ctx.font).then(() => dibujar(lienzo, dibujadas.get(lienzo) ?? celdas, false));
}

// The 169 cells are painted on one canvas: as a thousand elements per page of six matrices, their style, layout
// and painting took most of the time the page needed to appear after its data. The tooltip follows the pointer,
// written for the cell under it.
function Rejilla({ dibujo, etiqueta }: { dibujo: DibujoMatriz; etiqueta: string }) {
  const lienzo = useRef<HTMLCanvasElement>(null);
  const actual = useRef(dibujo);
  actual.current = dibujo;
  // The cell under the pointer; -1 for none.
  const encima = useRef(-1);
  // Read so that a change of theme draws the cells again in its colours.
  void preferencias.tema.value;
  useLayoutEffect(() => {
    const l = lienzo.current;
    if (!l) return;
    dibujar(l, dibujo.celdas);
    if (encima.current >= 0) l.title = dibujo.titulo(encima.current);
  });
  // A zoom or a move to another screen changes the device pixels per page pixel: the cells are drawn again at the
  // new density, or they would stay blurred until the next answer.
  useEffect(() => {
    if (typeof window.matchMedia !== "function") return;
    let consulta: MediaQueryList | null = null;
    const seguir = () => {
      consulta = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
      consulta.addEventListener("change", cambio);
    };
    const cambio = () => {
      consulta?.removeEventListener("change", cambio);
      if (lienzo.current) dibujar(lienzo.current, actual.current.celdas);
      seguir();
    };
    seguir();
    return () => consulta?.removeEventListener("change", cambio);
  }, []);
  const mover = (ev: MouseEvent) => {
    const l = ev.currentTarget as HTMLCanvasElement;
    const caja = l.getBoundingClientRect();
    const fila = Math.floor((ev.clientY - caja.top) / kAltoCelda);
    const columna = Math.floor((ev.clientX - caja.left) / kAnchoCelda);
    const k = fila >= 0 && fila < kLado && columna >= 0 && columna < kLado ? fila * kLado + columna : -1;
    if (k === encima.current) return;
    encima.current = k;
    if (k < 0) l.removeAttribute("title");
    else l.title = actual.current.titulo(k);
  };
  return (
    <canvas
      ref={lienzo}
      class="rejilla-matriz"
      role="img"
      aria-label={etiqueta}
      style={{ width: `${kLado * kAnchoCelda}px`, height: `${kLado * kAltoCelda}px` }}
      onMouseMove={mover}
    />
  );
}

function MatrizMixta(p: PropsMatriz) {
  const mezcla = agruparMezcla(p.mixtas ?? []);
  const colores = coloresOpciones(mezcla.opciones, preferencias.paletaMixta.value);
  return (
    <figure class="matriz-resumen">
      <Rejilla dibujo={dibujoMezcla(mezcla, colores, p.calle)} etiqueta={p.leyenda} />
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
        {p.leyenda} · {traducirCantidad("mezcla.veces", mezcla.total.total, { n: formatoEntero(mezcla.total.total) })}
      </figcaption>
    </figure>
  );
}

export function MatrizResumen(p: PropsMatriz) {
  if (p.tipo === "mixto") return <MatrizMixta {...p} />;
  const { dibujo, total } = dibujoFrecuencias(p.casillas ?? new Map<string, CasillaMatriz>(), p.tipo);
  return (
    <figure class="matriz-resumen">
      <Rejilla dibujo={dibujo} etiqueta={p.leyenda} />
      <figcaption>
        {p.leyenda} · {traducir("resumenes.matrizTotal", { n: formatoEntero(total) })}
      </figcaption>
    </figure>
  );
}
