// The results graph: cumulative net, all-in EV, won with and without showdown, by hand or by tournament, with
// the rate line, per-mode settings that persist and a copy of the chart as an image.
import "uplot/dist/uPlot.min.css";

import { type Signal, signal, useComputed } from "@preact/signals";
import { useEffect, useLayoutEffect, useRef, useState } from "preact/hooks";
import uPlot from "uplot";

import { claveAjuste } from "../comun/clave_ajuste";
import { Icono } from "../comun/icono";
import { kPasosEnteros } from "../comun/pasos_enteros";
import { modoJuego } from "../filtros/modo";
import { formatoEntero, formatoImporte, formatoNumero, traducir, traducirCantidad } from "../textos";
import {
  type AjustesGrafica,
  ajustesPorDefecto,
  ejesDelModo,
  esColor,
  kClaveGrafica,
  kLineas,
  kVariableLinea,
  leerAjustesGrafica,
  type Linea,
  type ModoJuego,
  type PuntoGrafica,
  ritmo,
  valorLinea,
} from "./grafica";

const claves = {
  cash: claveAjuste(kClaveGrafica.cash, (v) => leerAjustesGrafica(v, "cash")),
  torneo: claveAjuste(kClaveGrafica.torneo, (v) => leerAjustesGrafica(v, "torneo")),
};

const porModo: Partial<Record<ModoJuego, Signal<AjustesGrafica>>> = {};

// The current mode's settings, read when the mode is first used in this window.
export function useAjustesGrafica(): Signal<AjustesGrafica> {
  const modo = modoJuego.actual.value;
  porModo[modo] ??= signal(claves[modo].leer());
  return porModo[modo];
}

function guardar(ajustes: Signal<AjustesGrafica>, nuevos: AjustesGrafica) {
  ajustes.value = nuevos;
  claves[modoJuego.actual.value].guardar(nuevos);
}

function variableTema(nombre: string, otro: string): string {
  const v = getComputedStyle(document.documentElement).getPropertyValue(nombre).trim();
  return v || otro;
}

function colorLinea(ajustes: AjustesGrafica, linea: Linea): string {
  return ajustes.lineas[linea].color ?? variableTema(kVariableLinea[linea], "#888888");
}

const importe = (v: number, unidad: AjustesGrafica["unidad"]) =>
  unidad === "bb" ? `${formatoNumero(v, 1)} bb` : formatoImporte(Math.round(v * 100), true);
const conSigno = (texto: string, v: number) => (v > 0 && !texto.startsWith("+") ? "+" + texto : texto);

interface PropsGrafica {
  puntos: readonly PuntoGrafica[] | null;
  ajustes: Signal<AjustesGrafica>;
}

const kMensajeMs = 4000;

export function GraficaResultados({ puntos, ajustes }: PropsGrafica) {
  const modo = modoJuego.actual.value;
  const a = ajustes.value;
  const contenedor = useRef<HTMLDivElement>(null);
  const plot = useRef<uPlot | null>(null);
  const [panel, setPanel] = useState<{ x: number; y: number } | null>(null);
  const [mensaje, setMensaje] = useState("");
  const ejes = ejesDelModo(modo);
  const visibles = useComputed(() => kLineas.filter((l) => ajustes.value.lineas[l].visible));

  useEffect(() => {
    if (!mensaje) return;
    const t = setTimeout(() => setMensaje(""), kMensajeMs);
    return () => clearTimeout(t);
  }, [mensaje]);

  useLayoutEffect(() => {
    const caja = contenedor.current;
    if (!caja || !puntos || puntos.length === 0) return;
    const lineas = visibles.value;
    const suave = variableTema("--texto-suave", "#9a9a9a");
    const borde = variableTema("--borde", "#3a3a3a");
    const datos: uPlot.AlignedData = [
      puntos.map((p) => p.mano),
      ...lineas.map((l) => puntos.map((p) => valorLinea(p, l, a.unidad))),
    ];
    const eje = { stroke: suave, grid: { stroke: borde, width: 1 }, ticks: { stroke: borde, width: 1 } };
    const opciones: uPlot.Options = {
      width: Math.max(200, caja.clientWidth),
      height: 460,
      scales: { x: { time: false } },
      cursor: { drag: { x: true, y: false } },
      series: [
        { label: traducir(a.eje === "torneos" ? "grafica.torneo" : "grafica.mano"), value: (_, v) => (v === null ? "–" : formatoEntero(v)) },
        ...lineas.map((l) => ({
          label: traducir(`grafica.linea.${l}`),
          stroke: colorLinea(a, l),
          width: l === "neto" ? 2 : 1.5,
          dash: l === "ev" ? [6, 4] : undefined,
          value: (_: uPlot, v: number | null) => (v === null ? "–" : importe(v, a.unidad)),
        })),
      ],
      axes: [
        { ...eje, incrs: kPasosEnteros, values: (_, vs) => vs.map((v) => formatoEntero(v)) },
        {
          ...eje,
          values: (_, vs) => vs.map((v) => (a.unidad === "bb" ? formatoNumero(v, 0) : formatoImporte(Math.round(v * 100)))),
          size: (self, valores) => {
            if (!valores) return 50;
            const ctx = self.ctx;
            const ancho = Math.max(...valores.map((v) => ctx.measureText(v).width)) / (devicePixelRatio || 1);
            return Math.max(50, Math.ceil(ancho) + 18);
          },
        },
      ],
    };
    const nuevo = new uPlot(opciones, datos, caja);
    plot.current = nuevo;
    const redimensionar = new ResizeObserver(() => nuevo.setSize({ width: Math.max(200, caja.clientWidth), height: 460 }));
    redimensionar.observe(caja);
    return () => {
      redimensionar.disconnect();
      nuevo.destroy();
      plot.current = null;
    };
  }, [puntos, a, visibles.value]);

  const copiarImagen = async () => {
    const lienzo = plot.current?.ctx.canvas;
    if (!lienzo) return;
    try {
      const s = Math.max(1, lienzo.width / (lienzo.clientWidth || lienzo.width));
      const banda = Math.round(28 * s);
      const imagen = document.createElement("canvas");
      imagen.width = lienzo.width;
      imagen.height = lienzo.height + banda;
      const ctx = imagen.getContext("2d");
      if (!ctx) throw new Error("canvas");
      ctx.fillStyle = variableTema("--fondo", "#212121");
      ctx.fillRect(0, 0, imagen.width, imagen.height);
      ctx.font = `${Math.round(13 * s)}px Inter, Segoe UI, sans-serif`;
      ctx.textBaseline = "middle";
      let x = 10 * s;
      for (const l of visibles.value) {
        ctx.fillStyle = colorLinea(a, l);
        ctx.fillRect(x, banda / 2 - 1.5 * s, 16 * s, 3 * s);
        x += 22 * s;
        const texto = traducir(`grafica.linea.${l}`);
        ctx.fillStyle = variableTema("--texto", "#e6e6e6");
        ctx.fillText(texto, x, banda / 2);
        x += ctx.measureText(texto).width + 18 * s;
      }
      ctx.drawImage(lienzo, 0, banda);
      const blob = await new Promise<Blob | null>((r) => imagen.toBlob(r, "image/png"));
      if (!blob) throw new Error("png");
      await navigator.clipboard.write([new ClipboardItem({ "image/png": blob })]);
      setMensaje(traducir("grafica.imagenCopiada"));
    } catch {
      setMensaje(traducir("grafica.imagenError"));
    }
  };

  const r = puntos ? ritmo(puntos, a.eje, a.unidad) : null;
  const vacio = puntos !== null && puntos.length === 0;

  return (
    <section class="grafica">
      <div class="barra-informe">
        {ejes.length > 1 && (
          <div role="group" aria-label={traducir("grafica.eje")}>
            {ejes.map((e) => (
              <button key={e} type="button" aria-pressed={a.eje === e} onClick={() => guardar(ajustes, { ...a, eje: e })}>
                {traducir(`grafica.eje.${e}`)}
              </button>
            ))}
          </div>
        )}
        <div role="group" aria-label={traducir("grafica.unidad")}>
          {(["fichas", "bb"] as const).map((u) => (
            <button key={u} type="button" aria-pressed={a.unidad === u} onClick={() => guardar(ajustes, { ...a, unidad: u })}>
              {traducir(`grafica.unidad.${u}`)}
            </button>
          ))}
        </div>
        <button type="button" onClick={(e) => setPanel({ x: (e.currentTarget as HTMLElement).getBoundingClientRect().left, y: (e.currentTarget as HTMLElement).getBoundingClientRect().bottom })}>
          {traducir("grafica.configurar")}
        </button>
        {puntos && puntos.length > 0 && (
          <button type="button" title={traducir("grafica.copiarImagenAyuda")} onClick={() => void copiarImagen()}>
            <Icono nombre="copiar" /> {traducir("grafica.copiarImagen")}
          </button>
        )}
        <span class="estado" role="status">
          {mensaje || traducir("grafica.pista")}
        </span>
      </div>
      {r && (
        <p class="ritmo" data-prueba="ritmo">
          {a.eje === "torneos" ? (
            <>
              {traducirCantidad("grafica.ritmo.torneos", r.n, { n: formatoEntero(r.n) })} ·{" "}
              {traducir(a.unidad === "bb" ? "grafica.ritmo.bbTorneo" : "grafica.ritmo.fichasTorneo")}: {conSigno(importe(r.tasaNeto, a.unidad), r.tasaNeto)} ·{" "}
              {traducir(a.unidad === "bb" ? "grafica.ritmo.bbEvTorneo" : "grafica.ritmo.chipEv")}: {conSigno(importe(r.tasaEv, a.unidad), r.tasaEv)}
            </>
          ) : a.unidad === "bb" ? (
            <>
              {traducirCantidad("grafica.ritmo.manos", r.n, { n: formatoEntero(r.n) })} · bb/100: {formatoNumero(r.tasaNeto, 2)} · bb/100 EV:{" "}
              {formatoNumero(r.tasaEv, 2)}
            </>
          ) : (
            <>
              {traducirCantidad("grafica.ritmo.manos", r.n, { n: formatoEntero(r.n) })} · {traducir("grafica.linea.neto")}: {importe(r.neto, a.unidad)} ·{" "}
              {traducir("grafica.linea.ev")}: {importe(r.ev, a.unidad)}
            </>
          )}
        </p>
      )}
      {puntos === null ? (
        <p class="vacio">{traducir("informe.cargando")}</p>
      ) : vacio ? (
        <p class="vacio">{a.eje === "torneos" ? traducir("grafica.sinTorneos") : `${traducir("comun.sinManos")}.`}</p>
      ) : (
        <div
          ref={contenedor}
          class="lienzo-grafica"
          role="img"
          aria-label={traducir("grafica.titulo")}
          onDblClick={() => {
            const u = plot.current;
            if (u && puntos.length > 0) u.setScale("x", { min: puntos[0].mano, max: puntos[puntos.length - 1].mano });
          }}
          onContextMenu={(e) => {
            e.preventDefault();
            setPanel({ x: e.clientX, y: e.clientY });
          }}
        />
      )}
      {panel && <AjustesPanel ajustes={ajustes} modo={modo} en={panel} oncerrar={() => setPanel(null)} />}
    </section>
  );
}

function AjustesPanel({ ajustes, modo, en, oncerrar }: { ajustes: Signal<AjustesGrafica>; modo: ModoJuego; en: { x: number; y: number }; oncerrar: () => void }) {
  const a = ajustes.value;
  const primero = useRef<HTMLDivElement>(null);
  useEffect(() => {
    primero.current?.querySelector<HTMLElement>("input, button")?.focus();
    const tecla = (e: KeyboardEvent) => e.key === "Escape" && oncerrar();
    window.addEventListener("keydown", tecla);
    return () => window.removeEventListener("keydown", tecla);
  }, []);
  const x = Math.max(8, Math.min(en.x, window.innerWidth - 320 - 8));
  const y = Math.max(8, Math.min(en.y, window.innerHeight - 430 - 8));
  const linea = (l: Linea, cambio: Partial<AjustesGrafica["lineas"][Linea]>) =>
    guardar(ajustes, { ...a, lineas: { ...a.lineas, [l]: { ...a.lineas[l], ...cambio } } });
  const ejes = ejesDelModo(modo);
  return (
    <div
      class="fondo-panel"
      onClick={(e) => e.target === e.currentTarget && oncerrar()}
      onContextMenu={(e) => {
        e.preventDefault();
        if (e.target === e.currentTarget) oncerrar();
      }}
    >
      <div class="panel-grafica" role="dialog" aria-label={traducir("grafica.configurar")} style={{ left: `${x}px`, top: `${y}px`, width: "320px" }} ref={primero}>
        <h3>{traducir("grafica.configurar")}</h3>
        {ejes.length > 1 && (
          <fieldset>
            <legend>{traducir("grafica.eje")}</legend>
            {ejes.map((e) => (
              <label key={e}>
                <input type="radio" name="eje-grafica" checked={a.eje === e} onChange={() => guardar(ajustes, { ...a, eje: e })} /> {traducir(`grafica.eje.${e}`)}
              </label>
            ))}
          </fieldset>
        )}
        <fieldset>
          <legend>{traducir("grafica.unidad")}</legend>
          {(["fichas", "bb"] as const).map((u) => (
            <label key={u}>
              <input type="radio" name="unidad-grafica" checked={a.unidad === u} onChange={() => guardar(ajustes, { ...a, unidad: u })} />{" "}
              {traducir(`grafica.unidad.${u}`)}
            </label>
          ))}
        </fieldset>
        <fieldset>
          <legend>{traducir("grafica.lineas")}</legend>
          {kLineas.map((l) => {
            const tema = variableTema(kVariableLinea[l], "");
            const mostrado = a.lineas[l].color ?? (esColor(tema) ? tema.toLowerCase() : "#888888");
            return (
              <div key={l} class="linea-ajuste">
                <label>
                  <input type="checkbox" checked={a.lineas[l].visible} onChange={() => linea(l, { visible: !a.lineas[l].visible })} />{" "}
                  {traducir(`grafica.linea.${l}`)}
                </label>
                <input
                  type="color"
                  value={mostrado}
                  aria-label={traducir("grafica.color", { linea: traducir(`grafica.linea.${l}`) })}
                  onInput={(e) => {
                    const v = (e.currentTarget as HTMLInputElement).value;
                    if (esColor(v)) linea(l, { color: v.toLowerCase() });
                  }}
                />
                <button type="button" title={traducir("grafica.colorTemaAyuda")} disabled={a.lineas[l].color === null} onClick={() => linea(l, { color: null })}>
                  {traducir("grafica.colorTema")}
                </button>
              </div>
            );
          })}
        </fieldset>
        <footer>
          <button type="button" onClick={() => guardar(ajustes, ajustesPorDefecto(modo))}>
            {traducir("grafica.restablecer")}
          </button>
          <button type="button" onClick={oncerrar}>
            {traducir("comun.cerrar")}
          </button>
        </footer>
      </div>
    </div>
  );
}
