import { enReposo } from "../../comun/en_reposo";

// The list's marks that the interface font lacks: the tag button's "＋", the showdown's "●", the note's "✎", the
// sorted column's arrow (bold, in the header's button) and the ellipsis of a cut cell. The browser looks up a
// font for each the first time it lays one out in the list's fonts, which cost the first page some 20 ms; laid
// out once out of sight while the window is idle, their fonts are found by then.
export function precargarGlifosLista(): void {
  enReposo(() => {
    const caja = document.createElement("div");
    caja.className = "tabla-manos";
    caja.setAttribute("aria-hidden", "true");
    caja.style.cssText = "position: absolute; left: -9999px; top: 0; visibility: hidden";
    const boton = document.createElement("button");
    boton.type = "button";
    boton.tabIndex = -1;
    boton.className = "boton-marcar";
    boton.textContent = "＋";
    const orden = document.createElement("button");
    orden.type = "button";
    orden.tabIndex = -1;
    orden.className = "orden";
    orden.textContent = "▼ ▲";
    caja.append(boton, orden, "● ✎ …");
    document.body.append(caja);
    caja.getBoundingClientRect();
    caja.remove();
  });
}
