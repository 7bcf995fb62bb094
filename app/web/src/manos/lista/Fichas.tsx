import type { Ficha } from "./modelo";

// A line's actions as chips, coloured by the position that made each one, the subject's marked. Plain elements:
// a page of details shows a thousand chips.
export function fichas(lista: readonly Ficha[]) {
  return (
    <span class="fichas">
      {lista.map((f, i) => (
        <span key={i} class={`ficha ${f.estilo ? "pos-" + f.estilo : ""} ${f.sujeto ? "sujeto" : ""}`}>
          {f.texto}
        </span>
      ))}
    </span>
  );
}
