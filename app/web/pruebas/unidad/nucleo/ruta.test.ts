import { describe, expect, it } from "vitest";

import { leerRuta } from "../../../src/nucleo/ruta";

describe("the window router's address", () => {
  it.each([
    ["", null],
    ["?ventana=hud&hud=abc", "hud"],
    ["?ventana=hud", null],
    ["?ventana=hud&hud=", null],
    ["?ventana=hudvivo", "hudvivo"],
    ["?ventana=opcioneshud", "opcioneshud"],
    ["?ventana=notas&jugador=Pepe", "notas"],
    ["?ventana=notas", null],
    ["?ventana=replayer&mano=pokerstars:1&sujeto=", "replayer"],
    ["?ventana=detalle&mano=winamax:2", "detalle"],
    ["?ventana=nota&mano=x", "nota"],
    ["?ventana=nota", null],
    ["?ventana=otra&mano=x", null],
    ["?ventana=HUD&hud=a", null],
  ])("%s → %s", (busqueda, vista) => {
    expect(leerRuta(busqueda).vista).toBe(vista);
  });

  it("reads the keys, an empty subject as none", () => {
    expect(leerRuta("?ventana=replayer&mano=pokerstars%3A1&sujeto=")).toEqual({
      vista: "replayer",
      hud: null,
      jugador: null,
      mano: "pokerstars:1",
      sujeto: null,
    });
    expect(leerRuta("?ventana=notas&jugador=J%C3%BCrgen%20%26%20co&mano=w:3").jugador).toBe("Jürgen & co");
    expect(leerRuta("?ventana=detalle&mano=w:3&sujeto=Ana").sujeto).toBe("Ana");
  });
});
