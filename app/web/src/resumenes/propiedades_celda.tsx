// The selected cells' properties: type, text, the statistic with its picker, the matrix kind and legend, decimals,
// opportunities and colour bands. Every field acts on all selected cells.
import type { Ref } from "preact";

import { Icono } from "../comun/icono";
import { traducir } from "../textos";
import {
  anadirTramo,
  bandasPorDefecto,
  editarTramo,
  type Estadisticas,
  gruposPicker,
  kMaximoTramos,
  quitarTramo,
  tieneCalleApuesta,
} from "./editor";
import { type CeldaResumen, esCodigoPropio, kPrefijoPropia, kTiposCelda, kTiposMatriz, type TipoCelda, type TipoMatriz } from "./modelo";
import { nombreCodigo } from "./mostrar";

export interface PropsPropiedadesCelda {
  celda: CeldaResumen | null;
  estadisticas: Estadisticas;
  busqueda: string;
  onbusqueda: (texto: string) => void;
  campoTexto: Ref<HTMLInputElement>;
  // Applies a change to every selected cell.
  oncambiar: (cambio: (c: CeldaResumen) => void) => void;
  ontipo: (tipo: TipoCelda) => void;
  onestadistica: (codigo: string) => void;
  onnuevaPropia: () => void;
  oneditarPropia: (id: string) => void;
}

function Picker(p: PropsPropiedadesCelda & { celda: CeldaResumen }) {
  const grupos = gruposPicker(p.celda.tipo, p.estadisticas, p.busqueda);
  const buscando = p.busqueda.trim() !== "";
  return (
    <div class="picker-resumen">
      <input
        type="search"
        aria-label={traducir("resumenes.buscar")}
        placeholder={traducir("resumenes.buscar")}
        value={p.busqueda}
        onInput={(e) => p.onbusqueda(e.currentTarget.value)}
      />
      {grupos.map((g) => (
        <details key={`${g.titulo}${buscando ? "+" : ""}`} open={buscando || undefined}>
          <summary>
            {g.titulo} ({g.opciones.length})
          </summary>
          <ul>
            {g.opciones.map((o) => (
              <li key={o.codigo}>
                <button type="button" aria-pressed={o.codigo === p.celda.codigo} title={o.codigo} onClick={() => p.onestadistica(o.codigo)}>
                  {o.nombre}
                </button>
              </li>
            ))}
          </ul>
        </details>
      ))}
    </div>
  );
}

function Tramos({ celda, oncambiar }: { celda: CeldaResumen; oncambiar: PropsPropiedadesCelda["oncambiar"] }) {
  const partida = bandasPorDefecto(celda.codigo);
  const poner = (bandas: CeldaResumen["colores"]) => oncambiar((c) => (c.colores = bandas.map((b) => ({ ...b }))));
  return (
    <fieldset class="tramos-resumen">
      <legend>{traducir("resumenes.tramos")}</legend>
      <ul>
        {celda.colores.map((b, i) => (
          <li key={`${i}-${b.hasta}`}>
            <label>
              {traducir("resumenes.hasta")}
              <input type="number" value={b.hasta} onChange={(e) => poner(editarTramo(celda.colores, i, { hasta: e.currentTarget.value }))} />
            </label>
            <input
              type="color"
              aria-label={traducir("resumenes.colorTramo")}
              value={b.color}
              onChange={(e) => poner(editarTramo(celda.colores, i, { color: e.currentTarget.value }))}
            />
            <button type="button" aria-label={traducir("resumenes.quitarTramo")} title={traducir("resumenes.quitarTramo")} onClick={() => poner(quitarTramo(celda.colores, i))}>
              <Icono nombre="quitar" />
            </button>
          </li>
        ))}
      </ul>
      <button type="button" disabled={celda.colores.length >= kMaximoTramos} onClick={() => poner(anadirTramo(celda.colores))}>
        {traducir("resumenes.anadirTramo")}
      </button>
      {partida.length > 0 && (
        <button type="button" onClick={() => poner(partida)}>
          {traducir("resumenes.tramosPartida")}
        </button>
      )}
    </fieldset>
  );
}

export function PropiedadesCelda(p: PropsPropiedadesCelda) {
  const celda = p.celda;
  if (!celda) {
    return (
      <section class="propiedades-resumen" aria-label={traducir("resumenes.casilla")}>
        <h3>{traducir("resumenes.casilla")}</h3>
        <p class="nota">{traducir("resumenes.eligeCasilla")}</p>
      </section>
    );
  }
  const { catalogo, propias } = p.estadisticas;
  const nombre = celda.codigo ? nombreCodigo(celda.codigo, catalogo, propias) : traducir("resumenes.sinEstadistica");
  const conCodigo = celda.tipo === "stat" || celda.tipo === "rango" || celda.tipo === "matriz";
  const mixtoVale = celda.codigo !== "" && tieneCalleApuesta(celda.codigo, p.estadisticas);
  return (
    <section class="propiedades-resumen" aria-label={traducir("resumenes.casilla")}>
      <h3>{traducir("resumenes.casilla")}</h3>
      <label>
        {traducir("resumenes.tipo")}
        <select value={celda.tipo} onChange={(e) => p.ontipo(e.currentTarget.value as TipoCelda)}>
          {kTiposCelda.map((t) => (
            <option key={t} value={t}>
              {traducir(`resumenes.tipoCelda.${t}`)}
            </option>
          ))}
        </select>
      </label>
      {celda.tipo === "texto" && (
        <label>
          {traducir("resumenes.texto")}
          <input
            ref={p.campoTexto}
            type="text"
            data-maximo={200}
            value={celda.texto}
            onInput={(e) => {
              const texto = e.currentTarget.value;
              p.oncambiar((c) => (c.texto = texto));
            }}
          />
        </label>
      )}
      {conCodigo && (
        <>
          {celda.tipo === "matriz" && (
            <>
              <label>
                {traducir("resumenes.matrizMetrica")}
                <select value={celda.matriz} onChange={(e) => p.oncambiar((c) => (c.matriz = e.currentTarget.value as TipoMatriz))}>
                  {kTiposMatriz.map((t) => (
                    <option key={t} value={t} disabled={t === "mixto" && !mixtoVale}>
                      {traducir(`resumenes.matrizMetrica.${t}`)}
                    </option>
                  ))}
                </select>
              </label>
              {celda.codigo !== "" && !mixtoVale && <p class="nota">{traducir("resumenes.mixtoNoVale")}</p>}
              <label>
                {traducir("resumenes.matrizLeyenda")}
                <input
                  type="text"
                  data-maximo={200}
                  placeholder={nombre}
                  value={celda.texto}
                  onInput={(e) => {
                    const texto = e.currentTarget.value;
                    p.oncambiar((c) => (c.texto = texto));
                  }}
                />
              </label>
              <p class="nota">{traducir("resumenes.matrizAyuda")}</p>
            </>
          )}
          <p class="estadistica-elegida">
            {traducir("resumenes.estadistica")}: <strong>{nombre}</strong>
          </p>
          {celda.tipo === "rango" && <p class="nota">{traducir("resumenes.rangoAyuda")}</p>}
          {celda.tipo === "stat" && (
            <div class="botones">
              <button type="button" onClick={p.onnuevaPropia}>
                {traducir("resumenes.nuevaPropia")}
              </button>
              {esCodigoPropio(celda.codigo) && (
                <button type="button" onClick={() => p.oneditarPropia(celda.codigo.slice(kPrefijoPropia.length))}>
                  {traducir("resumenes.editarPropia")}
                </button>
              )}
            </div>
          )}
          <Picker {...p} celda={celda} />
          {celda.tipo === "stat" && (
            <>
              <label>
                {traducir("resumenes.decimales")}
                <select value={celda.decimales} onChange={(e) => p.oncambiar((c) => (c.decimales = Number(e.currentTarget.value)))}>
                  {[0, 1, 2].map((n) => (
                    <option key={n} value={n}>
                      {n}
                    </option>
                  ))}
                </select>
              </label>
              <label>
                <input type="checkbox" checked={celda.muestra} onChange={(e) => p.oncambiar((c) => (c.muestra = e.currentTarget.checked))} />
                {traducir("resumenes.verMuestra")}
              </label>
              <Tramos celda={celda} oncambiar={p.oncambiar} />
            </>
          )}
        </>
      )}
    </section>
  );
}
