// The hand matrix's three range actions: the statistic shown, as a range, to the web calculator, to the range
// trainer's editor or to the notes application; the outcome shows beside them for a few seconds.
import { useSignal } from "@preact/signals";
import { useEffect, useRef } from "preact/hooks";

import { avisoCompartirNota } from "../intercambio/compartir";
import { ErrorIntercambio } from "../intercambio/constructores";
import type { Objeto } from "../intercambio/formato-talvex";
import { salidaNote } from "../intercambio/salida_note";
import { api } from "../nucleo/api";
import { traducir } from "../textos";
import type { FilaInforme } from "./informe";
import { codigoRangoWeb, type DestinoWeb, rangoDeMatriz } from "./rango_matriz";

const kDuracionAviso = 5000;

const esRangoVacio = (e: unknown) => e instanceof ErrorIntercambio && e.codigo === "rango_vacio";

export interface PropsAccionesRango {
  filas: readonly FilaInforme[];
  // The statistic's place in the rows' entries, or -1 while the metric is not a statistic.
  indice: number;
  nombreEstadistica: string;
  nombreRango: string;
}

export function AccionesRango(p: PropsAccionesRango) {
  const aviso = useSignal("");
  const ocupado = useSignal(false);
  const reloj = useRef<number | undefined>(undefined);
  useEffect(() => () => window.clearTimeout(reloj.current), []);

  const avisar = (texto: string) => {
    aviso.value = texto;
    window.clearTimeout(reloj.current);
    reloj.current = window.setTimeout(() => (aviso.value = ""), kDuracionAviso);
  };
  const rango = () => rangoDeMatriz(p.filas, p.indice, p.nombreRango, p.nombreEstadistica);

  const abrirEnWeb = async (destino: DestinoWeb) => {
    ocupado.value = true;
    try {
      const codigo = codigoRangoWeb(rango(), destino);
      if (codigo === null) {
        avisar(traducir("matriz.webError"));
        return;
      }
      await api.abrirEnWeb(destino, codigo);
      avisar(traducir(destino === "calc" ? "matriz.calcAbierta" : "matriz.editorAbierto"));
    } catch (e) {
      if (!esRangoVacio(e)) console.error("rango", e);
      avisar(traducir(esRangoVacio(e) ? "matriz.rangoVacio" : "matriz.webError"));
    } finally {
      ocupado.value = false;
    }
  };

  const enviarACuaderno = async () => {
    let objeto: Objeto;
    try {
      objeto = rango();
    } catch (e) {
      avisar(traducir(esRangoVacio(e) ? "matriz.rangoVacio" : "note.aviso.error"));
      return;
    }
    ocupado.value = true;
    avisar(await avisoCompartirNota(() => objeto, salidaNote));
    ocupado.value = false;
  };

  const sinEstadistica = p.indice < 0;
  const titulo = (clave: string) => (sinEstadistica ? traducir("matriz.elegirEstadistica") : traducir(clave));
  const apagado = sinEstadistica || ocupado.value;
  return (
    <span class="acciones-rango">
      <button type="button" disabled={apagado} title={titulo("matriz.calcAyuda")} onClick={() => void abrirEnWeb("calc")}>
        → Balanza
      </button>
      <button type="button" disabled={apagado} title={titulo("matriz.editorAyuda")} onClick={() => void abrirEnWeb("editor")}>
        → {traducir("matriz.editor")}
      </button>
      <button type="button" disabled={apagado} title={titulo("matriz.noteAyuda")} onClick={() => void enviarACuaderno()}>
        {traducir("note.boton")}
      </button>
      <span class="aviso-rango" role="status">
        {aviso.value}
      </span>
    </span>
  );
}
