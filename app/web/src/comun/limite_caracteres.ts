// The longest text a box takes, counted in characters as the program counts them. The browser's `maxLength`
// counts UTF-16 units, so an emoji would take two of a nick's 100: a box says its limit as `data-maximo`
// instead, and every page cuts what goes past it before the box's own handlers read it.
import { cortar, largo } from "./lectura";

// What a box holds once `valor` is cut to `maximo` characters: what was just typed or pasted sits before the
// caret, so the excess goes from there, as the browser's own limit refuses the end of an insertion. Null when
// the text fits.
export function recortarEscrito(valor: string, cursor: number, maximo: number): { valor: string; cursor: number } | null {
  const exceso = largo(valor) - maximo;
  if (exceso <= 0) return null;
  const antes = [...valor.slice(0, cursor)];
  const quedan = antes.slice(0, Math.max(0, antes.length - exceso)).join("");
  return { valor: cortar(quedan + valor.slice(cursor), maximo), cursor: quedan.length };
}

function recortar(e: Event): void {
  const caja = e.target;
  if (!(caja instanceof HTMLInputElement || caja instanceof HTMLTextAreaElement)) return;
  const maximo = Number(caja.dataset.maximo);
  // A text still being composed (an input method) is cut once it is done.
  if (!Number.isInteger(maximo) || (e instanceof InputEvent && e.isComposing)) return;
  const cortado = recortarEscrito(caja.value, caja.selectionEnd ?? caja.value.length, maximo);
  if (!cortado) return;
  caja.value = cortado.valor;
  caja.setSelectionRange(cortado.cursor, cortado.cursor);
  // The composition's last input event came before its end: the box's handlers are told of the cut text.
  if (e.type === "compositionend") caja.dispatchEvent(new Event("input", { bubbles: true }));
}

// Installed once a page: capturing at the document runs before any box's own handler.
export function limitarCaracteres(documento: Document): void {
  documento.addEventListener("input", recortar, true);
  documento.addEventListener("compositionend", recortar, true);
}
