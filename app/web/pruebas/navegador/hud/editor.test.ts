import { mkdirSync, rmSync } from "node:fs";
import { join } from "node:path";

import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import {
  abrirNavegador,
  abrirPrincipal,
  cargarArranque,
  controlesSinDibujo,
  esperar,
  fijarEspanol,
  guardarDesdeOtra,
  iniciarPrograma,
  invocar,
  type Programa,
  registrar,
} from "../programa";

const kClave = "talvex-tracker.huds.v1";

let navegador: Browser;
let programa: Programa;
let principal: Page;

beforeAll(async () => {
  navegador = await abrirNavegador();
  programa = await iniciarPrograma(navegador);
  principal = await abrirPrincipal(programa);
  await cargarArranque(principal);
  await fijarEspanol(principal);
});

afterAll(async () => {
  await programa?.detener();
  await navegador?.close();
});

type CeldaGuardada = { span: number; codigo?: string };
type HudGuardado = { id: string; nombre: string; config: { disposiciones: { bloques: { nombre: string; filas: CeldaGuardada[][] }[] }[] } };

function hudGuardado(id: string): HudGuardado | undefined {
  const texto = programa.almacenado(kClave);
  return texto === null ? undefined : (JSON.parse(texto) as { huds: HudGuardado[] }).huds.find((h) => h.id === id);
}

const stats = (...codigos: string[]) => codigos.map((codigo) => ({ tipo: "stat", codigo, decimales: codigo === "af" ? 1 : 0 }));
const nick = (n: number) => [{ tipo: "nick", span: n, negrita: true, alinear: "izquierda" }, ...Array.from({ length: n - 1 }, () => ({}))];

// The "complete" starting design, as a stored set holds it.
const kCompleto = {
  disposiciones: [
    {
      nombre: "General",
      mesa: "todas",
      bloques: [
        { nombre: "Preflop", y: 6, filas: [nick(5), stats("vpip", "pfr", "rfi", "3bet", "manos"), stats("f3bet", "4bet", "squeeze", "robo", "fbb_robo")] },
        { nombre: "Postflop", y: 84, filas: [stats("cbet_f", "fcbet_f", "rcbet_f", "cbet_t", "fcbet_t"), stats("donk_f", "xr_f", "wtsd", "wsd", "af")] },
      ],
    },
  ],
};
const kSolo = { disposiciones: [{ nombre: "General", bloques: [{ nombre: "Solo", filas: [stats("vpip")] }] }] };

const textos = (pagina: Page, bloque: string) =>
  pagina.getByRole("table", { name: bloque }).locator("td").allTextContents();

describe("HUD editor window", () => {
  it("shows the example player, stores merges, drops, typed places and drags with undo, switches HUD on request, says when the set is not stored", async () => {
    await guardarDesdeOtra(principal, kClave, {
      huds: [
        { id: "principal", nombre: "Mi HUD", config: kSolo },
        { id: "h2", nombre: "HUD 2", config: kCompleto },
      ],
      activo: "principal",
    });
    await invocar(principal, "abrir_editor_hud", { id: "h2" });
    const editor = await programa.abrirVentana("editor-hud");
    const registro = registrar(editor);
    try {
      await editor.getByRole("heading", { name: "Editor de HUD" }).waitFor();
      const nombre = editor.getByRole("textbox", { name: "Nombre", exact: true }).first();
      await expect.poll(() => nombre.inputValue()).toBe("HUD 2");
      // The "regular" example player: his nick, then vpip 24, pfr 19, rfi 19, 3-bet 7, hands; af with one decimal.
      await expect.poll(() => textos(editor, "Preflop")).toEqual(expect.arrayContaining(["Regular", "24", "19", "19", "7"]));
      const preflop = await textos(editor, "Preflop");
      expect(preflop.slice(0, 6)).toEqual(["Regular", "24", "19", "19", "7", "4,8k"]);
      expect((await textos(editor, "Postflop")).at(-1)).toBe("2,4");
      await editor.getByRole("button", { name: "Usar este HUD" }).waitFor();
      // Every icon of the toolbar, the handles and the palette is drawn, whatever fonts the machine has.
      expect(await controlesSinDibujo(editor)).toEqual([]);

      // Cells of two rows cannot be merged: the notice says so and nothing is stored.
      const celdas = editor.getByRole("table", { name: "Preflop" }).locator("tr");
      await celdas.nth(1).locator("td").nth(0).click();
      await celdas.nth(2).locator("td").nth(1).click({ modifiers: ["Shift"] });
      await editor.getByRole("button", { name: "⇔ Unir" }).click();
      await editor
        .getByRole("status")
        .getByText("Elige varias casillas seguidas de una fila (Mayús + clic) para unirlas.")
        .waitFor();
      expect(await editor.getByRole("button", { name: "Deshacer (Ctrl+Z)" }).isDisabled()).toBe(true);

      // vpip and pfr merged: stored at once; Ctrl+Z stores the design before it.
      await celdas.nth(1).locator("td").nth(0).click();
      await celdas.nth(1).locator("td").nth(1).click({ modifiers: ["Shift"] });
      await editor.getByRole("button", { name: "⇔ Unir" }).click();
      const span = () => hudGuardado("h2")?.config.disposiciones[0].bloques[0].filas[1][0].span;
      await esperar(() => span() === 2, "the merged cell in the store");
      await editor.keyboard.press("Control+z");
      await esperar(() => span() === 1, "the merge undone in the store");
      expect(await editor.getByRole("button", { name: "Rehacer (Ctrl+Mayús+Z)" }).isEnabled()).toBe(true);
      await editor.keyboard.press("Control+Shift+z");
      await esperar(() => span() === 2, "the merge redone in the store");
      expect(await editor.getByRole("button", { name: "Deshacer (Ctrl+Z)" }).isEnabled()).toBe(true);

      // A palette item dropped on a cell goes into it; a block's place typed out of reach is stored at its default.
      const postflop = () => hudGuardado("h2")?.config.disposiciones[0].bloques[1];
      await editor.getByRole("button", { name: "Nick", exact: true }).dragTo(editor.getByRole("table", { name: "Postflop" }).locator("td").first());
      await esperar(() => (postflop()?.filas[0][0] as { tipo?: string } | undefined)?.tipo === "nick", "the dropped nick in the store");
      await expect.poll(async () => (await textos(editor, "Postflop"))[0]).toBe("Regular");
      await editor.getByRole("button", { name: "⠿ Preflop" }).click();
      const x = editor.getByRole("textbox", { name: "x", exact: true });
      await x.fill("800");
      await x.press("Enter");
      await expect.poll(() => x.inputValue()).toBe("0");
      const y = editor.getByRole("textbox", { name: "y", exact: true });
      await y.fill("-40");
      await y.press("Enter");
      await esperar(() => (hudGuardado("h2")?.config.disposiciones[0].bloques[0] as { y?: number } | undefined)?.y === -40, "the typed place");

      // Zoomed out to 40 %, a handle dragged 400 pixels right moves the block 1,000: stored at 600, one undo step.
      const alejar = editor.getByRole("button", { name: "Alejar" });
      while (await alejar.isEnabled()) await alejar.click();
      await editor.getByText("40 %", { exact: true }).waitFor();
      const caja = await editor.getByRole("button", { name: "⠿ Preflop" }).boundingBox();
      if (!caja) throw new Error("the handle is not drawn");
      await editor.mouse.move(caja.x + caja.width / 2, caja.y + caja.height / 2);
      await editor.mouse.down();
      await editor.mouse.move(caja.x + caja.width / 2 + 400, caja.y + caja.height / 2, { steps: 8 });
      await editor.mouse.up();
      const preflopX = () => (hudGuardado("h2")?.config.disposiciones[0].bloques[0] as { x?: number } | undefined)?.x;
      await esperar(() => preflopX() === 600, "the dragged block at 600");
      await editor.keyboard.press("Control+z");
      await esperar(() => preflopX() === 0, "the drag undone");

      // Another HUD asked for while the editor is open: it switches, with nothing to undo or redo.
      await invocar(principal, "abrir_editor_hud", { id: "principal" });
      await expect.poll(() => nombre.inputValue()).toBe("Mi HUD");
      await editor.getByRole("table", { name: "Solo" }).waitFor();
      expect(await editor.getByRole("button", { name: "Deshacer (Ctrl+Z)" }).isDisabled()).toBe(true);
      expect(await editor.getByRole("button", { name: "Rehacer (Ctrl+Mayús+Z)" }).isDisabled()).toBe(true);
      await editor.getByText("En uso", { exact: true }).waitFor();

      // An id the set does not hold is ignored: a later change of the set finds the editor still on "Mi HUD".
      await invocar(principal, "abrir_editor_hud", { id: "nadie" });
      await guardarDesdeOtra(principal, kClave, {
        huds: [
          { id: "principal", nombre: "Mi HUD bis", config: kSolo },
          { id: "h2", nombre: "HUD 2", config: kCompleto },
        ],
        activo: "principal",
      });
      await expect.poll(() => nombre.inputValue()).toBe("Mi HUD bis");

      // The HUD on view deleted in another window: the editor shows the first HUD, with nothing of the other's to undo.
      await editor.getByRole("button", { name: "▦ Nueva tabla" }).click();
      await esperar(() => hudGuardado("principal")?.config.disposiciones[0].bloques.length === 2, "the new table in the store");
      expect(await editor.getByRole("button", { name: "Deshacer (Ctrl+Z)" }).isEnabled()).toBe(true);
      await guardarDesdeOtra(principal, kClave, {
        huds: [{ id: "h2", nombre: "HUD 2", config: kCompleto }],
        activo: "h2",
      });
      await expect.poll(() => nombre.inputValue()).toBe("HUD 2");
      expect(await editor.getByRole("button", { name: "Deshacer (Ctrl+Z)" }).isDisabled()).toBe(true);

      // A refused write of the set shows in the notice line.
      const archivo = join(programa.datos, "almacen", kClave + ".json");
      rmSync(archivo, { force: true });
      mkdirSync(archivo);
      await editor.getByRole("button", { name: "▦ Nueva tabla" }).click();
      await editor.getByRole("status").getByText(/^No se ha podido guardar: /).waitFor();
      expect(registro.filter((l) => l.startsWith("error"))).toEqual([]);

      // Escape asks the shell to close the window.
      const cierre = editor.waitForRequest((r) => r.url().endsWith("/nativo/ventana_cerrar"));
      await editor.keyboard.press("Escape");
      await cierre;
    } finally {
      await editor.close();
    }
  });
});
