// The formula editor of the custom statistics dialog: toolbar, text with its state line, examples, format and
// decimals, and the side panel of variables and statistics that insert at the caret.
import { useRef, useState } from "preact/hooks";

import { Icono } from "../comun/icono";
import { largo } from "../comun/lectura";
import { traducir } from "../textos";
import { coincide, normalizarBusqueda } from "./categorias";
import { aplicarSugerencia, insertar, kMaximoFormula, referenciaPropia } from "./edicion_propia";
import {
  EJEMPLOS_FORMULA,
  type EjemploFormula,
  type ErrorFormula,
  FORMATOS_VALOR,
  type FormatoValor,
  VARIABLES_FORMULA,
} from "./formulas";
import type { EntradaEstadistica } from "./informe";
import type { EstadisticaPropia } from "./propias";

export interface EstadoFormula {
  // The unknown bracketed name, found on the page side.
  desconocida: string | null;
  error: ErrorFormula | null;
  // Where the error is in the shown text (0-based), when it has a place.
  posicion: number | null;
  valida: boolean;
}

export interface PropsEditorFormula {
  texto: string;
  ontexto: (texto: string) => void;
  formato: FormatoValor;
  decimales: number;
  onformato: (formato: FormatoValor, decimales: number) => void;
  onejemplo: (ejemplo: EjemploFormula) => void;
  estado: EstadoFormula;
  propias: readonly EstadisticaPropia[];
  estadisticas: readonly EntradaEstadistica[];
  desactivado: boolean;
}

const kHerramientas: readonly [string, string][] = [
  ["+", " + "],
  ["−", " - "],
  ["×", " * "],
  ["÷", " / "],
  ["(", "("],
  [")", ")"],
  ["if", "if( ; ; )"],
  ["min", "min( ; )"],
  ["max", "max( ; )"],
  ["abs", "abs()"],
];

function mensajeError(e: ErrorFormula): string {
  return traducir(`formula.error.${e.codigo}`, { detalle: e.detalle ?? "" });
}

export function EditorFormula(p: PropsEditorFormula) {
  const area = useRef<HTMLTextAreaElement>(null);
  const [busqueda, setBusqueda] = useState("");
  const poner = (insercion: string) => {
    const t = area.current;
    const inicio = t ? t.selectionStart : p.texto.length;
    const fin = t ? t.selectionEnd : p.texto.length;
    const { texto, cursor } = insertar(p.texto, inicio, fin, insercion);
    p.ontexto(texto);
    requestAnimationFrame(() => {
      area.current?.focus();
      area.current?.setSelectionRange(cursor, cursor);
    });
  };
  const e = p.estado;
  const buscada = normalizarBusqueda(busqueda);
  const vale = (...textos: string[]) => coincide(buscada, textos);
  const variables = VARIABLES_FORMULA.filter((v) => vale(v.clave, traducir(`formula.var.${v.clave}`)));
  const propias = p.propias.filter((x) => vale(x.nombre));
  const catalogo = p.estadisticas.filter((x) => vale(x.codigo, x.nombre));
  const grupos = ["generales", "resultado", "torneos"] as const;

  const filaEstadistica = (clave: string, nombre: string, referencia: string, titulo?: string) => (
    <li key={clave} title={titulo}>
      <span>{nombre}</span>
      <button type="button" title={traducir("formula.pct")} onClick={() => poner(`pct(${referencia})`)}>
        %
      </button>
      <button type="button" title={traducir("formula.cases")} onClick={() => poner(`cases(${referencia})`)}>
        {traducir("formula.casesCorto")}
      </button>
      <button type="button" title={traducir("formula.opps")} onClick={() => poner(`opps(${referencia})`)}>
        {traducir("formula.oppsCorto")}
      </button>
    </li>
  );

  return (
    <fieldset class="editor-formula" disabled={p.desactivado}>
      <div class="formula-principal">
        <div role="toolbar" aria-label={traducir("formula.operadores")} class="botones">
          {kHerramientas.map(([etiqueta, texto]) => (
            <button key={etiqueta} type="button" title={traducir("formula.insertar", { que: texto.trim() })} onClick={() => poner(texto)}>
              {etiqueta}
            </button>
          ))}
        </div>
        <textarea
          ref={area}
          aria-label={traducir("formula.titulo")}
          data-maximo={kMaximoFormula}
          placeholder="chipsev / tournaments"
          value={p.texto}
          onInput={(ev) => p.ontexto((ev.currentTarget as HTMLTextAreaElement).value)}
        />
        <p class="estado-formula" role="status">
          {e.desconocida !== null ? (
            <span class="error">
              <Icono nombre="aviso" /> {traducir("formula.error.propiaDesconocida", { detalle: e.desconocida })}
            </span>
          ) : e.error ? (
            <span class="error">
              <Icono nombre="aviso" /> {mensajeError(e.error)}
              {e.posicion !== null && ` ${traducir("formula.enPosicion", { n: e.posicion + 1 })}`}
              {e.error.sugerencia && e.error.detalle && (
                <>
                  {" "}
                  <button
                    type="button"
                    class="enlace"
                    onClick={() =>
                      p.ontexto(aplicarSugerencia(p.texto, e.posicion ?? 0, e.error?.detalle ?? "", e.error?.sugerencia ?? ""))
                    }
                  >
                    {traducir("formula.quisiste", { sugerencia: e.error.sugerencia })}
                  </button>
                </>
              )}
            </span>
          ) : e.valida ? (
            <span class="correcta">
              <Icono nombre="hecho" /> {traducir("formula.valida")}
            </span>
          ) : p.texto.trim() === "" ? (
            <span class="pista">{traducir("formula.vacia")}</span>
          ) : null}{" "}
          <span class="contador">
            {largo(p.texto)}/{kMaximoFormula}
          </span>
        </p>
        <p class="ejemplos">
          {traducir("formula.ejemplos")}{" "}
          {EJEMPLOS_FORMULA.map((ej) => (
            <button key={ej.clave} type="button" class="enlace" title={ej.formula} onClick={() => p.onejemplo(ej)}>
              {traducir(`formula.ejemplo.${ej.clave}`)}
            </button>
          ))}
        </p>
        <div class="formato-formula">
          <label>
            {traducir("formula.formato")}{" "}
            <select value={p.formato} onChange={(ev) => p.onformato((ev.currentTarget as HTMLSelectElement).value as FormatoValor, p.decimales)}>
              {FORMATOS_VALOR.map((f) => (
                <option key={f} value={f}>
                  {traducir(`formula.formatos.${f}`)}
                </option>
              ))}
            </select>
          </label>
          <label>
            {traducir("formula.decimales")}{" "}
            <select value={p.decimales} onChange={(ev) => p.onformato(p.formato, Number((ev.currentTarget as HTMLSelectElement).value))}>
              {[0, 1, 2, 3].map((d) => (
                <option key={d} value={d}>
                  {d}
                </option>
              ))}
            </select>
          </label>
        </div>
        <p class="pista">{traducir("formula.nota")}</p>
      </div>
      <aside class="variables-formula" aria-label={traducir("formula.variables")}>
        <h4>{traducir("formula.variables")}</h4>
        <input
          type="search"
          aria-label={traducir("formula.buscarVariable")}
          placeholder={traducir("formula.buscarVariable")}
          value={busqueda}
          onInput={(ev) => setBusqueda((ev.currentTarget as HTMLInputElement).value)}
        />
        <p class="pista">{traducir("formula.pistaVariables")}</p>
        {variables.length + propias.length + catalogo.length === 0 && <p class="vacio">{traducir("propias.sinResultados")}</p>}
        {grupos.map((g) => {
          const delGrupo = variables.filter((v) => v.grupo === g);
          if (delGrupo.length === 0) return null;
          return (
            <section key={g}>
              <h5>{traducir(`formula.grupo.${g}`)}</h5>
              <ul>
                {delGrupo.map((v) => {
                  const falta = v.vistas.length < 3;
                  const donde = (["estadisticas", "informes", "hud"] as const).filter((x) => v.vistas.includes(x));
                  const ayuda =
                    traducir(`formula.varAyuda.${v.clave}`) +
                    (falta ? ` ${traducir("formula.soloEn", { donde: donde.map((x) => traducir(`formula.vista.${x}`)).join(", ") })}` : "");
                  return (
                    <li key={v.clave}>
                      <button type="button" class="enlace" title={ayuda} onClick={() => poner(v.clave)}>
                        {traducir(`formula.var.${v.clave}`)} <code>{v.clave}</code>
                      </button>
                    </li>
                  );
                })}
              </ul>
            </section>
          );
        })}
        {propias.length > 0 && (
          <section>
            <h5>{traducir("formula.grupo.propias")}</h5>
            <ul>{propias.map((x) => filaEstadistica(x.id, x.nombre, referenciaPropia(x), x.descripcion || undefined))}</ul>
          </section>
        )}
        {catalogo.length > 0 && (
          <section>
            <h5>{traducir("formula.grupo.estadisticas")}</h5>
            <ul>{catalogo.map((x) => filaEstadistica(x.codigo, x.nombre, x.codigo, traducir(`desc.${x.codigo}`)))}</ul>
          </section>
        )}
      </aside>
    </fieldset>
  );
}
