import { h, render } from "preact";
import { act } from "preact/test-utils";
import { expect, it } from "vitest";

import { BotonBorrar } from "../../../src/comun/boton_borrar";

it.each([
  ["the focus leaving", () => new FocusEvent("blur")],
  ["the pointer leaving", () => new PointerEvent("pointerleave")],
])("deletes on the second click only, and %s disarms it", async (_caso, salida) => {
  const raiz = document.createElement("div");
  document.body.append(raiz);
  let borrados = 0;
  await act(() => render(h(BotonBorrar, { texto: "Borrar", clase: "quitar", onborrar: () => borrados++ }), raiz));
  const boton = raiz.querySelector("button")!;
  await act(() => boton.click());
  expect([boton.textContent, boton.className, borrados]).toEqual(["¿Borrar?", "quitar armado", 0]);
  await act(() => {
    boton.dispatchEvent(salida());
  });
  expect([boton.textContent, boton.className]).toEqual(["Borrar", "quitar"]);
  await act(() => boton.click());
  await act(() => boton.click());
  expect([boton.textContent, borrados]).toEqual(["Borrar", 1]);
  render(null, raiz);
});
