// What a window that will show a hand list prepares while it is idle, so that the list's first page finds it
// ready: the sheet of card faces and the fonts of the marks the list shows.
import { render } from "preact";

import { juegoCartas } from "../../comun/cartas/estilo";
import { precargarCaras } from "../../comun/cartas/precarga";
import { enReposo } from "../../comun/en_reposo";
import { kAltoCarta } from "./fila_lista";

// Gives back the cancellation of both, for the window going away.
export function precargarLista(): () => void {
  const dejarCaras = precargarCaras(juegoCartas.value, kAltoCarta);
  const dejarGlifos = precargarGlifos();
  return () => {
    dejarCaras();
    dejarGlifos();
  };
}

// The list's marks that the interface font lacks: the showdown's "●", the note's "✎", the sorted column's arrow
// (bold, in the header's button) and the ellipsis of a cut cell. The browser looks up a font for each the first
// time it lays one out in the list's fonts, which cost the first page some 20 ms; laid out once out of sight
// while the window is idle, their fonts are found by then.
function precargarGlifos(): () => void {
  return enReposo(() => {
    const caja = document.createElement("div");
    document.body.append(caja);
    render(
      <div class="tabla-manos" aria-hidden="true" style="position: absolute; left: -9999px; top: 0; visibility: hidden">
        <button type="button" tabIndex={-1} class="orden">
          ▼ ▲
        </button>
        ● ✎ …
      </div>,
      caja,
    );
    caja.getBoundingClientRect();
    render(null, caja);
    caja.remove();
  });
}
