import { h, render } from "preact";
import { act } from "preact/test-utils";
import { expect, it } from "vitest";

import { BotonBorrar } from "../../../src/comun/boton_borrar";

it("deletes on the second click only, and leaving the button disarms it", async () => {
  const raiz = document.createElement("div");
  document.body.append(raiz);
  let borrados = 0;
  await act(() => render(h(BotonBorrar, { texto: "Borrar", onborrar: () => borrados++ }), raiz));
  const boton = raiz.querySelector("button")!;
  await act(() => boton.click());
  expect([boton.textContent, borrados]).toEqual(["¿Borrar?", 0]);
  await act(() => {
    boton.dispatchEvent(new FocusEvent("blur"));
  });
  expect(boton.textContent).toBe("Borrar");
  await act(() => boton.click());
  await act(() => boton.click());
  expect([boton.textContent, borrados]).toEqual(["Borrar", 1]);
  render(null, raiz);
});
