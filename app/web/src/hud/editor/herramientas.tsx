// The editor's toolbar, in its fixed order: history, grid, cell look, lines, grid switch, zoom, example player.
import type { ComponentChildren } from "preact";

import { Icono, type NombreIcono } from "../../comun/icono";
import { traducir } from "../../textos";
import { nombrePerfil, perfilesEjemplo } from "../ejemplo";
import type { Alinear, BordesCelda, Celda, ConfigHud } from "../modelo";
import {
  alternarBorde,
  alternarNegrita,
  anadirColumna,
  anadirFila,
  type Cambio,
  cambiarCasillas,
  nuevaTabla,
  quitarColores,
  quitarColumna,
  quitarFila,
  separarCasillas,
  unirCasillas,
} from "./edicion";
import { puedeAcercar, puedeAlejar, textoZoom, type VistaLienzo } from "./lienzo";
import { bloqueElegido, casillasElegidas, type Seleccion } from "./seleccion";

export interface PropsHerramientas {
  config: ConfigHud;
  sel: Seleccion;
  aplicar: (c: Cambio) => void;
  puedeDeshacer: boolean;
  puedeRehacer: boolean;
  deshacer: () => void;
  rehacer: () => void;
  rejilla: boolean;
  alRejilla: (si: boolean) => void;
  vista: VistaLienzo;
  alZoom: (acercar: boolean) => void;
  alCentrar: () => void;
  perfil: string;
  alPerfil: (clave: string) => void;
}

export const kTamanos = Array.from({ length: 13 }, (_, i) => i + 8);
const kAlineaciones: readonly (readonly [Alinear, NombreIcono])[] = [
  ["izquierda", "alinearIzquierda"],
  ["centro", "alinearCentro"],
  ["derecha", "alinearDerecha"],
];
const kLados: readonly (readonly [keyof BordesCelda, NombreIcono])[] = [
  ["arriba", "bordeArriba"],
  ["derecha", "bordeDerecha"],
  ["abajo", "bordeAbajo"],
  ["izquierda", "bordeIzquierda"],
];

export function Herramientas(p: PropsHerramientas) {
  const { config, sel, aplicar } = p;
  const bloque = bloqueElegido(config, sel);
  const casillas = casillasElegidas(config, sel);
  const primaria: Celda | undefined = bloque && casillas[0] ? bloque.filas[casillas[0].fila][casillas[0].columna] : undefined;
  const sinCasilla = primaria === undefined;
  const celdas = (cambio: (c: Celda) => void) => aplicar(cambiarCasillas(config, sel, cambio));
  const boton = (texto: ComponentChildren, ayuda: string, accion: () => void, apagado = false, pulsado?: boolean) => (
    <button type="button" title={ayuda} aria-label={ayuda} disabled={apagado} aria-pressed={pulsado} onClick={accion}>
      {texto}
    </button>
  );
  const color = (texto: ComponentChildren, ayuda: string, valor: string, poner: (c: Celda, v: string) => void) => (
    <label class="editor-hud-color" title={ayuda}>
      {texto}
      <input
        type="color"
        aria-label={ayuda}
        disabled={sinCasilla}
        value={valor}
        onChange={(e) => {
          const v = e.currentTarget.value;
          celdas((c) => poner(c, v));
        }}
      />
    </label>
  );

  return (
    <div class="editor-hud-herramientas" role="toolbar" aria-label={traducir("hud.herramientas")}>
      {boton(<Icono nombre="deshacer" />, traducir("hud.deshacer"), p.deshacer, !p.puedeDeshacer)}
      {boton(<Icono nombre="rehacer" />, traducir("hud.rehacer"), p.rehacer, !p.puedeRehacer)}
      <span class="editor-hud-separador" />
      <button type="button" onClick={() => aplicar(nuevaTabla(config, sel))}>
        <Icono nombre="tabla" /> {traducir("hud.nuevaTabla")}
      </button>
      {boton(`+ ${traducir("hud.fila")}`, traducir("hud.anadirFila"), () => aplicar(anadirFila(config, sel)), !bloque)}
      {boton(`− ${traducir("hud.fila")}`, traducir("hud.quitarFila"), () => aplicar(quitarFila(config, sel)), sinCasilla)}
      {boton(`+ ${traducir("hud.columna")}`, traducir("hud.anadirColumna"), () => aplicar(anadirColumna(config, sel)), !bloque)}
      {boton(`− ${traducir("hud.columna")}`, traducir("hud.quitarColumna"), () => aplicar(quitarColumna(config, sel)), sinCasilla)}
      <button type="button" title={traducir("hud.unirAyuda")} disabled={casillas.length < 2} onClick={() => aplicar(unirCasillas(config, sel))}>
        <Icono nombre="unir" /> {traducir("hud.unir")}
      </button>
      <button type="button" disabled={!primaria || primaria.span <= 1} onClick={() => aplicar(separarCasillas(config, sel))}>
        {traducir("hud.separar")}
      </button>
      <span class="editor-hud-separador" />
      <select
        aria-label={traducir("hud.tamano")}
        title={traducir("hud.tamano")}
        disabled={sinCasilla}
        value={primaria?.tamano == null ? "" : String(primaria.tamano)}
        onChange={(e) => {
          const v = e.currentTarget.value;
          celdas((c) => void (c.tamano = v === "" ? null : Number(v)));
        }}
      >
        <option value="">{traducir("hud.tamanoBloque")}</option>
        {kTamanos.map((t) => (
          <option key={t} value={String(t)}>
            {t}
          </option>
        ))}
      </select>
      {color("A", traducir("hud.colorTexto"), primaria?.color ?? "#ececec", (c, v) => void (c.color = v))}
      {color(<Icono nombre="fondo" />, traducir("hud.colorFondo"), primaria?.fondo ?? "#141414", (c, v) => void (c.fondo = v))}
      {boton(<Icono nombre="sinColores" />, traducir("hud.sinColores"), () => aplicar(quitarColores(config, sel)), sinCasilla)}
      {boton("B", traducir("hud.negrita"), () => aplicar(alternarNegrita(config, sel)), sinCasilla, primaria?.negrita)}
      {kAlineaciones.map(([a, icono]) => (
        <span key={a}>
          {boton(<Icono nombre={icono} />, traducir("hud.alinear." + a), () => celdas((c) => void (c.alinear = a)), sinCasilla, primaria?.alinear === a)}
        </span>
      ))}
      <span class="editor-hud-separador" />
      {kLados.map(([lado, icono]) => (
        <span key={lado}>
          {boton(<Icono nombre={icono} />, traducir("hud.borde." + lado), () => aplicar(alternarBorde(config, sel, lado)), sinCasilla, primaria?.bordes[lado])}
        </span>
      ))}
      {color(<Icono nombre="cuadro" />, traducir("hud.colorBorde"), primaria?.bordeColor ?? "#ececec", (c, v) => void (c.bordeColor = v))}
      <select
        aria-label={traducir("hud.grosorBorde")}
        title={traducir("hud.grosorBorde")}
        disabled={sinCasilla}
        value={String(primaria?.bordeGrosor ?? 1)}
        onChange={(e) => {
          const v = Number(e.currentTarget.value);
          celdas((c) => void (c.bordeGrosor = v));
        }}
      >
        {[1, 2, 3].map((g) => (
          <option key={g} value={String(g)}>
            {g} px
          </option>
        ))}
      </select>
      <span class="editor-hud-separador" />
      <label>
        <input type="checkbox" checked={p.rejilla} onChange={(e) => p.alRejilla(e.currentTarget.checked)} /> {traducir("hud.rejilla")}
      </label>
      <span class="editor-hud-zoom" role="group" aria-label={traducir("hud.zoom")} title={traducir("hud.zoom")}>
        {boton("−", traducir("hud.alejar"), () => p.alZoom(false), !puedeAlejar(p.vista))}
        <output>{textoZoom(p.vista)}</output>
        {boton("+", traducir("hud.acercar"), () => p.alZoom(true), !puedeAcercar(p.vista))}
        {boton(<Icono nombre="centrar" />, traducir("hud.centrar"), p.alCentrar)}
      </span>
      <label>
        {traducir("hud.vistaComo")}{" "}
        <select value={p.perfil} onChange={(e) => p.alPerfil(e.currentTarget.value)}>
          {perfilesEjemplo.map((perfil) => (
            <option key={perfil.clave} value={perfil.clave}>
              {nombrePerfil(perfil)}
            </option>
          ))}
        </select>
      </label>
    </div>
  );
}
