// The action chips of a hand's row (comun/fila_mano.ts), drawn in the hand list and the HUD's showdown popup.
import type { Ficha } from "./fila_mano";

// A line's actions as chips, coloured by the position that made each one, the subject's marked. Plain elements
// without a box of their own: a page of details shows a thousand chips, each cell of the list holds them as
// they are.
export function chipsFichas(lista: readonly Ficha[]) {
  return lista.map((f, i) => (
    <span key={i} class={`ficha ${f.estilo ? "pos-" + f.estilo : ""} ${f.sujeto ? "sujeto" : ""}`}>
      {f.texto}
    </span>
  ));
}

// The chips in one box, for a line laid out among other things.
export function fichas(lista: readonly Ficha[]) {
  return <span class="fichas">{chipsFichas(lista)}</span>;
}
