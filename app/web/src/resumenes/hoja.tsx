// A summary page drawn as a sheet: anchors over their spans, widths and heights, cell styles and borders, and
// each cell's contents (text, a statistic's value, a composition bar or a hand matrix).
import { memo } from "preact/compat";
import { useCallback, useRef } from "preact/hooks";

import { preferencias } from "../ajustes";
import { kClasesValor, kPaletasValor } from "../ajustes/paletas";
import { compartir } from "../comun/compartir";
import type { EntradaEstadistica } from "../estadisticas/informe";
import type { EstadisticaPropia } from "../estadisticas/propias";
import { calleDe } from "../estadisticas/detalle";
import { traducir } from "../textos";
import type { DatosPagina } from "./datos";
import { rectangulo, type Seleccion } from "./editor";
import { MatrizResumen } from "./matriz";
import { type CeldaResumen, cubiertas, type DocumentoResumen, esCodigoPropio, kCodigosEspeciales, kPrefijoPropia, type PaginaResumen } from "./modelo";
import { nombreCodigo, tituloCelda, valorMostrado } from "./mostrar";

export interface PropsHoja {
  pagina: PaginaResumen;
  resumen: DocumentoResumen;
  datos: DatosPagina | null;
  catalogo: readonly EntradaEstadistica[];
  propias: readonly EstadisticaPropia[];
  // In the editor: the selected cells and what a click does (row, column, Shift held).
  seleccion?: Seleccion | null;
  onelegir?: (fila: number, columna: number, extender: boolean) => void;
  // In reading mode: a statistic cell's detail.
  ondetalle?: (codigo: string) => void;
}

// Catalogue statistics and filter-defined custom ones have a detail; general codes and formulas do not.
export function tieneDetalle(codigo: string, catalogo: readonly EntradaEstadistica[], propias: readonly EstadisticaPropia[]): boolean {
  if (esCodigoPropio(codigo)) return propias.some((x) => `${kPrefijoPropia}${x.id}` === codigo && x.tipo === "filtros");
  return !kCodigosEspeciales.includes(codigo) && catalogo.some((e) => e.codigo === codigo);
}

const kBordeColor = "#ececec";

function estiloCelda(celda: CeldaResumen, alto: number): Record<string, string> {
  const linea = `${celda.bordeGrosor}px solid ${celda.bordeColor ?? kBordeColor}`;
  const estilo: Record<string, string> = {
    textAlign: celda.alinear === "izquierda" ? "left" : celda.alinear === "derecha" ? "right" : "center",
  };
  if (celda.fondo) estilo.background = celda.fondo;
  if (celda.color) estilo.color = celda.color;
  if (celda.negrita) estilo.fontWeight = "bold";
  if (celda.tamano) estilo.fontSize = `${celda.tamano}px`;
  if (alto > 0) estilo.height = `${alto}px`;
  if (celda.bordes.arriba) estilo.borderTop = linea;
  if (celda.bordes.derecha) estilo.borderRight = linea;
  if (celda.bordes.abajo) estilo.borderBottom = linea;
  if (celda.bordes.izquierda) estilo.borderLeft = linea;
  return estilo;
}

function BarraRango({ cuentas, titulo }: { cuentas: ReadonlyMap<string, number> | undefined; titulo: string }) {
  const paleta = kPaletasValor[preferencias.paleta.value];
  const total = kClasesValor.reduce((n, c) => n + (cuentas?.get(c) ?? 0), 0);
  return (
    <div class="barra-composicion" title={titulo} role="img" aria-label={titulo}>
      {total > 0 &&
        kClasesValor.map((c) => {
          const n = cuentas?.get(c) ?? 0;
          return n > 0 ? <i key={c} style={{ width: `${((100 * n) / total).toFixed(2)}%`, background: paleta[c] }} /> : null;
        })}
    </div>
  );
}

// What a cell's contents read besides the cell: the same records from one render to the next unless they changed.
interface Lecturas {
  datos: DatosPagina | null;
  catalogo: readonly EntradaEstadistica[];
  propias: readonly EstadisticaPropia[];
  minMuestra: number;
  editor: boolean;
}

function Contenido({ celda, p }: { celda: CeldaResumen; p: Lecturas }) {
  if (celda.tipo === "texto") return <>{celda.texto}</>;
  if (celda.tipo === "vacia") return p.editor ? <>{"\u00a0"}</> : null;
  if (celda.codigo === "") return <>?</>;
  const nombre = nombreCodigo(celda.codigo, p.catalogo, p.propias);
  if (celda.tipo === "rango") return <BarraRango cuentas={p.datos?.rangos.get(celda.codigo)} titulo={nombre} />;
  if (celda.tipo === "matriz") {
    const clave = `${celda.codigo}|${celda.matriz}`;
    const entrada = p.catalogo.find((e) => e.codigo === celda.codigo);
    return (
      <MatrizResumen
        casillas={p.datos?.matrices.get(clave)}
        mixtas={p.datos?.mixtas.get(clave)}
        calle={entrada?.calleTamano ?? calleDe(celda.codigo).calle}
        tipo={celda.matriz}
        leyenda={celda.texto || nombre}
      />
    );
  }
  const valor = valorMostrado(celda, p.datos?.valores.get(celda.codigo), p.minMuestra);
  if (!valor) return p.editor ? <span class="sin-valor">{nombre}</span> : <>–</>;
  return (
    <span class={valor.atenuado ? "valor atenuado" : "valor"} style={valor.color ? { color: valor.color } : undefined}>
      {valor.texto}
      {valor.muestra !== null && <sub>{valor.muestra}</sub>}
    </span>
  );
}

interface PropsCelda extends Lecturas {
  celda: CeldaResumen;
  fila: number;
  columna: number;
  alto: number;
  elegida: boolean;
  conDetalle: boolean;
  // The same functions on every render; they call the sheet's newest handlers.
  elegir: (fila: number, columna: number, extender: boolean) => void;
  detallar: (codigo: string) => void;
}

// One cell, drawn again only when something it shows changed: a key typed in one cell of a full sheet draws one.
const CeldaHoja = memo(function CeldaHoja(p: PropsCelda) {
  const { celda } = p;
  const conCodigo = celda.tipo === "stat" || celda.tipo === "rango" || celda.tipo === "matriz";
  const valor = p.datos?.valores.get(celda.codigo);
  const nombre = conCodigo && celda.codigo !== "" ? nombreCodigo(celda.codigo, p.catalogo, p.propias) : "";
  const hueco = celda.tipo === "vacia" && !celda.fondo && !Object.values(celda.bordes).some(Boolean);
  const conValor = celda.tipo === "stat" ? valorMostrado(celda, valor, p.minMuestra) !== null : celda.tipo === "matriz";
  const detalle = !p.editor && p.conDetalle && conValor && celda.codigo !== "" && tieneDetalle(celda.codigo, p.catalogo, p.propias);
  const clases = [
    hueco && !p.editor ? "hueco" : "",
    p.elegida ? "elegida" : "",
    detalle ? "con-detalle" : "",
    celda.rejilla && !hueco ? "" : "sin-rejilla",
    celda.tipo === "texto" && celda.texto.length > 40 ? "texto-largo" : "",
  ].filter(Boolean);
  return (
    <td
      colSpan={celda.span > 1 ? celda.span : undefined}
      rowSpan={celda.alto > 1 ? celda.alto : undefined}
      class={clases.join(" ") || undefined}
      style={estiloCelda(celda, p.alto)}
      title={
        detalle && celda.tipo === "matriz"
          ? `${tituloCelda(celda.codigo, nombre, valor)} · ${traducir("resumenes.matrizAbrir")}`
          : conCodigo
            ? tituloCelda(celda.codigo, nombre, valor)
            : undefined
      }
      role={p.editor ? "gridcell" : undefined}
      aria-selected={p.editor ? p.elegida : undefined}
      onClick={
        p.editor
          ? (ev) => {
              if (document.activeElement instanceof HTMLInputElement) document.activeElement.blur();
              p.elegir(p.fila, p.columna, ev.shiftKey);
            }
          : detalle
            ? () => p.detallar(celda.codigo)
            : undefined
      }
      tabIndex={detalle ? 0 : undefined}
      onKeyDown={detalle ? (ev) => ev.key === "Enter" && p.detallar(celda.codigo) : undefined}
    >
      <Contenido celda={celda} p={p} />
    </td>
  );
});

interface PropsFila extends Lecturas {
  fila: readonly CeldaResumen[];
  r: number;
  tapada: readonly boolean[];
  alto: number;
  // The selected columns of this row, from `desde` to `hasta`; none when `desde` is -1.
  desde: number;
  hasta: number;
  conDetalle: boolean;
  elegir: (fila: number, columna: number, extender: boolean) => void;
  detallar: (codigo: string) => void;
}

// One row, drawn again only when one of its cells, its covered places or its part of the selection changed.
const FilaHoja = memo(function FilaHoja(p: PropsFila) {
  return (
    <tr role={p.editor ? "row" : undefined}>
      {p.fila.map((celda, c) =>
        p.tapada[c] ? null : (
          <CeldaHoja
            key={c}
            celda={celda}
            fila={p.r}
            columna={c}
            alto={p.alto}
            elegida={c >= p.desde && c <= p.hasta}
            conDetalle={p.conDetalle}
            datos={p.datos}
            catalogo={p.catalogo}
            propias={p.propias}
            minMuestra={p.minMuestra}
            editor={p.editor}
            elegir={p.elegir}
            detallar={p.detallar}
          />
        ),
      )}
    </tr>
  );
});

export function HojaResumen(p: PropsHoja) {
  const { pagina, resumen } = p;
  const ultimas = useRef(p);
  ultimas.current = p;
  const elegir = useCallback((f: number, c: number, extender: boolean) => ultimas.current.onelegir?.(f, c, extender), []);
  const detallar = useCallback((codigo: string) => ultimas.current.ondetalle?.(codigo), []);
  // The covered places of the last drawing kept where they did not change, so that unchanged rows are not drawn.
  const previas = useRef<boolean[][]>([]);
  const tapada = compartir(cubiertas(pagina.filas), previas.current);
  previas.current = tapada;
  const conAnchos = pagina.anchos.some((a) => a > 0);
  const editor = p.onelegir !== undefined;
  const elegido = p.seleccion ? rectangulo(p.seleccion) : null;
  return (
    <table
      class={editor ? "hoja-resumen en-editor" : "hoja-resumen"}
      role={editor ? "grid" : undefined}
      aria-multiselectable={editor ? true : undefined}
      aria-label={editor ? pagina.nombre || traducir("resumenes.sinNombre") : undefined}
      style={{ fontSize: `${resumen.tamano}px` }}
    >
      {conAnchos && (
        <colgroup>
          {pagina.anchos.map((a, i) => (
            <col key={i} style={a > 0 ? { width: `${a}px` } : undefined} />
          ))}
        </colgroup>
      )}
      <tbody>
        {pagina.filas.map((fila, r) => {
          const enSeleccion = elegido !== null && r >= elegido.fila && r < elegido.fila + elegido.filas;
          return (
            <FilaHoja
              key={r}
              fila={fila}
              r={r}
              tapada={tapada[r]}
              alto={pagina.altos[r] ?? 0}
              desde={enSeleccion ? elegido.columna : -1}
              hasta={enSeleccion ? elegido.columna + elegido.columnas - 1 : -1}
              conDetalle={p.ondetalle !== undefined}
              datos={p.datos}
              catalogo={p.catalogo}
              propias={p.propias}
              minMuestra={resumen.minMuestra}
              editor={editor}
              elegir={elegir}
              detallar={detallar}
            />
          );
        })}
      </tbody>
    </table>
  );
}
