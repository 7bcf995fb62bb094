// The editor of the user's bet-size buckets: two number fields per bucket, add, remove, apply, or back to the
// usual ones.
import { useState } from "preact/hooks";

import { Icono } from "../comun/icono";
import { traducir } from "../textos";
import { type EdicionTramo as Edicion, TRAMOS_TAMANO_POR_DEFECTO, type TramoTamano, tramosDeEdicion } from "./tramos_tamano";

export interface PropsEditorTramos {
  tramos: readonly TramoTamano[];
  onaplicar: (tramos: TramoTamano[]) => void;
  oncancelar: () => void;
}


const kMaximo = 12;

export function EditorTramos(p: PropsEditorTramos) {
  const inicial = p.tramos.length > 0 ? p.tramos : TRAMOS_TAMANO_POR_DEFECTO;
  const [filas, setFilas] = useState<Edicion[]>(() => inicial.map((t) => ({ desde: String(t.desde), hasta: t.hasta === null ? "" : String(t.hasta) })));
  const cambiar = (i: number, campo: keyof Edicion, valor: string) => setFilas(filas.map((f, j) => (j === i ? { ...f, [campo]: valor } : f)));
  const anadir = () => {
    const ultima = filas[filas.length - 1];
    const desde = ultima && ultima.hasta.trim() !== "" ? ultima.hasta : "0";
    setFilas([...filas, { desde, hasta: "" }]);
  };
  return (
    <section class="editor-tramos" aria-label={traducir("detalle.tramos")}>
      <p class="pista">{traducir("detalle.tramosAyuda")}</p>
      <ul>
        {filas.map((f, i) => (
          <li key={i}>
            <input
              type="number"
              min={0}
              max={1000}
              aria-label={traducir("detalle.tramoDesde")}
              value={f.desde}
              onInput={(e) => cambiar(i, "desde", (e.currentTarget as HTMLInputElement).value)}
            />
            {" – "}
            <input
              type="number"
              min={0}
              max={1000}
              placeholder="∞"
              aria-label={traducir("detalle.tramoHasta")}
              value={f.hasta}
              onInput={(e) => cambiar(i, "hasta", (e.currentTarget as HTMLInputElement).value)}
            />{" "}
            {traducir("detalle.delBote")}{" "}
            <button type="button" aria-label={traducir("detalle.quitarTramo")} title={traducir("detalle.quitarTramo")} onClick={() => setFilas(filas.filter((_, j) => j !== i))}>
              <Icono nombre="quitar" />
            </button>
          </li>
        ))}
      </ul>
      <div class="botones">
        <button type="button" disabled={filas.length >= kMaximo} onClick={anadir}>
          {traducir("detalle.anadirTramo")}
        </button>
        <button type="button" onClick={() => p.onaplicar(tramosDeEdicion(filas))}>
          {traducir("detalle.aplicarTramos")}
        </button>
        <button type="button" title={traducir("detalle.tramosMotorAyuda")} onClick={() => p.onaplicar([])}>
          {traducir("detalle.usarTramosMotor")}
        </button>
        <button type="button" onClick={p.oncancelar}>
          {traducir("comun.cancelar")}
        </button>
      </div>
    </section>
  );
}
