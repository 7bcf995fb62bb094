// The tournaments' profit graph: cumulative profit and cumulative EV-adjusted profit by tournament number, in the
// theme's colours, as wide as its container.
import "uplot/dist/uPlot.min.css";

import { useLayoutEffect, useRef } from "preact/hooks";
import uPlot from "uplot";

import { kPasosEnteros } from "../comun/pasos_enteros";
import { formatoEntero, formatoImporte, traducir } from "../textos";
import type { PuntoGraficaTorneos } from "./filas";

const kAlto = 300;

function variableTema(nombre: string, otro: string): string {
  return getComputedStyle(document.documentElement).getPropertyValue(nombre).trim() || otro;
}

export function GraficaTorneos({ puntos }: { puntos: readonly PuntoGraficaTorneos[] }) {
  const contenedor = useRef<HTMLDivElement>(null);

  useLayoutEffect(() => {
    const caja = contenedor.current;
    if (!caja || puntos.length === 0) return;
    const borde = variableTema("--borde", "#3a3a3a");
    const eje = {
      stroke: variableTema("--texto-suave", "#9a9a9a"),
      grid: { stroke: borde, width: 1 },
      ticks: { stroke: borde, width: 1 },
    };
    const importe = (v: number | null) => (v === null ? "–" : formatoImporte(Math.round(v * 100), true));
    const opciones: uPlot.Options = {
      width: Math.max(200, caja.clientWidth),
      height: kAlto,
      scales: { x: { time: false } },
      series: [
        { label: traducir("torneos.torneo"), value: (_, v) => (v === null ? "–" : formatoEntero(v)) },
        { label: traducir("torneos.beneficio"), stroke: variableTema("--marca", "#4c8dff"), width: 2, value: (_, v) => importe(v) },
        {
          label: traducir("torneos.beneficioEv"),
          stroke: variableTema("--marca-claro", "#8fb6ff"),
          width: 2,
          dash: [6, 4],
          value: (_, v) => importe(v),
        },
      ],
      axes: [
        { ...eje, incrs: kPasosEnteros, values: (_, vs) => vs.map((v) => formatoEntero(v)) },
        { ...eje, size: 70, values: (_, vs) => vs.map((v) => formatoImporte(Math.round(v * 100))) },
      ],
    };
    const datos: uPlot.AlignedData = [puntos.map((p) => p[0]), puntos.map((p) => p[1] / 100), puntos.map((p) => p[2] / 100)];
    const plot = new uPlot(opciones, datos, caja);
    const redimensionar = new ResizeObserver(() => plot.setSize({ width: Math.max(200, caja.clientWidth), height: kAlto }));
    redimensionar.observe(caja);
    return () => {
      redimensionar.disconnect();
      plot.destroy();
    };
  }, [puntos]);

  if (puntos.length === 0) return null;
  return <div class="lienzo-grafica" ref={contenedor} title={traducir("torneos.beneficioEvAyuda")} />;
}
