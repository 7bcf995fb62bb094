import { join } from "node:path";

import type { Browser, Page, Request } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import {
  abrirNavegador,
  abrirPrincipal,
  controlesSinDibujo,
  esperar,
  fijarEspanol,
  importarEnPaginaAparte,
  iniciarPrograma,
  type Programa,
  registrar,
} from "../programa";

// A few cash hands, so that the main window shows its sections rather than the first-import screen.
const kManos = join(import.meta.dirname, "../principal/manos");
const kClave = "talvex-tracker.huds.v1";

let navegador: Browser;
let programa: Programa;
let principal: Page;

beforeAll(async () => {
  navegador = await abrirNavegador();
  programa = await iniciarPrograma(navegador);
  expect(await importarEnPaginaAparte(programa, kManos)).toBeGreaterThan(0);
  principal = await abrirPrincipal(programa);
  await fijarEspanol(principal);
});

afterAll(async () => {
  await programa?.detener();
  await navegador?.close();
});

const nombresGuardados = () =>
  ((JSON.parse(programa.almacenado(kClave) ?? "{}") as { huds?: { nombre: string }[] }).huds ?? []).map((h) => h.nombre);

const cuerpo = (r: Request) => r.postDataJSON() as Record<string, unknown>;

describe("the HUD list under Configuración", () => {
  it("creates a HUD from a template and opens it, exports one, shows the live HUD locked", async () => {
    const registro = registrar(principal);
    await principal.getByRole("navigation", { name: "Secciones" }).getByRole("button", { name: "Configuración", exact: true }).click();
    await principal.getByRole("tab", { name: "HUD" }).click();
    const lista = principal.getByRole("list").filter({ has: principal.getByRole("listitem", { name: "Mi HUD" }) });
    await lista.getByRole("listitem", { name: "Mi HUD" }).getByText("En uso", { exact: true }).waitFor();
    await lista.getByText("1 disposiciones · 1 bloques").waitFor();
    // The thumbnail draws the design with the regular player's example (vpip 24, pfr 19) under the sample nick.
    const miniatura = lista.getByRole("listitem", { name: "Mi HUD" }).getByRole("table");
    await miniatura.getByRole("cell", { name: "Jugador", exact: true }).waitFor();
    expect(await miniatura.getByRole("cell").allTextContents()).toEqual(expect.arrayContaining(["24", "19"]));

    const editor = principal.waitForRequest((r) => r.url().endsWith("/ipc/abrir_editor_hud"));
    await principal.getByRole("combobox", { name: "+ Nuevo HUD" }).selectOption({ label: "Completo (4 filas)" });
    const pedido = await editor;
    await esperar(() => nombresGuardados().includes("HUD 2"), "the new HUD stored");
    const guardado = JSON.parse(programa.almacenado(kClave) ?? "{}") as { huds: { id: string; nombre: string }[] };
    expect(cuerpo(pedido)).toEqual({ id: guardado.huds[1].id });
    expect(guardado.huds.map((h) => h.nombre)).toEqual(["Mi HUD", "HUD 2"]);
    const nueva = lista.getByRole("listitem", { name: "HUD 2" });
    await nueva.getByText("1 disposiciones · 2 bloques").waitFor();
    expect(await principal.getByRole("combobox", { name: "+ Nuevo HUD" }).inputValue()).toBe("");

    // The headless program's save dialog is cancelled: the document went out, and nothing is said.
    const exportacion = principal.waitForResponse((r) => r.url().endsWith("/ipc/exportar_hud"));
    await nueva.getByRole("button", { name: "Exportar" }).click();
    const respuesta = await exportacion;
    expect(await respuesta.json()).toBe(false);
    const enviado = cuerpo(respuesta.request());
    expect(enviado.nombre).toBe("HUD 2");
    const documento = JSON.parse(enviado.contenido as string) as { formato: string; huds: { nombre: string }[] };
    expect(documento.formato).toBe("talvex-tracker-hud");
    expect(documento.huds.map((h) => h.nombre)).toEqual(["HUD 2"]);
    expect(await principal.getByRole("alert").count()).toBe(0);
    expect(await principal.getByRole("status").filter({ hasText: "exportado" }).count()).toBe(0);

    // In use, then deleted with two clicks.
    await nueva.getByRole("button", { name: "Usar este HUD" }).click();
    await nueva.getByText("En uso", { exact: true }).waitFor();
    const primera = lista.getByRole("listitem", { name: "Mi HUD" });
    await primera.getByRole("button", { name: "Borrar" }).click();
    await primera.getByRole("button", { name: "¿Borrar? Mi HUD" }).click();
    await esperar(() => nombresGuardados().join() === "HUD 2", "the deletion stored");
    expect(await nueva.getByRole("button", { name: "Borrar" }).count()).toBe(0);

    const vivo = principal.getByRole("region", { name: "HUD en vivo" });
    await vivo.getByText("El HUD en vivo está bloqueado hasta que lo validen las salas.").waitFor();
    // Its icons are drawn, whatever fonts the machine has.
    expect(await controlesSinDibujo(principal)).toEqual([]);
    const casilla = vivo.getByRole("checkbox", { name: "Enseñar el HUD sobre las mesas mientras juego" });
    expect(await casilla.isDisabled()).toBe(true);
    expect(await casilla.isChecked()).toBe(false);
    expect(registro.filter((l) => l.startsWith("error"))).toEqual([]);
  });

  it("shows an import at work until the file dialog and the file are done", async () => {
    // The answer is held until the button has been seen at work; the headless program's dialog is cancelled.
    let soltar = () => {};
    const visto = new Promise<void>((listo) => (soltar = listo));
    await principal.route("**/ipc/importar_hud", async (ruta) => {
      await visto;
      await ruta.continue();
    });
    const respuesta = principal.waitForResponse((r) => r.url().endsWith("/ipc/importar_hud"));
    await principal.getByRole("button", { name: "Importar HUD…" }).click();
    const ocupado = principal.getByRole("button", { name: "Importando…" });
    await ocupado.waitFor();
    expect(await ocupado.isDisabled()).toBe(true);
    expect(await ocupado.getAttribute("aria-busy")).toBe("true");
    soltar();
    expect(await (await respuesta).json()).toBeNull();
    await principal.unroute("**/ipc/importar_hud");
    const libre = principal.getByRole("button", { name: "Importar HUD…" });
    await libre.waitFor();
    expect(await libre.isEnabled()).toBe(true);
    expect(await principal.getByRole("alert").count()).toBe(0);
  });
});

describe("the live HUD overlay page", () => {
  it("is transparent, reports its bar as the zone that takes the pointer, and the whole window while its menu is open", async () => {
    const pagina = await programa.contexto.newPage();
    const registro = registrar(pagina);
    const zonas: unknown[] = [];
    pagina.on("request", (r) => {
      if (r.url().endsWith("/ipc/zonas_hud_vivo")) zonas.push(cuerpo(r).zonas);
    });
    const ultimas = () => JSON.stringify(zonas.at(-1));
    try {
      await pagina.setViewportSize({ width: 800, height: 600 });
      await pagina.goto(`${programa.origen}/?etiqueta=hud-vivo-prueba&ventana=hudvivo`);
      const boton = pagina.getByRole("button", { name: "HUD ▾" });
      await boton.waitFor();
      const fondos = await pagina.evaluate(() => [document.documentElement, document.body].map((e) => getComputedStyle(e).backgroundColor));
      expect(fondos).toEqual(["rgba(0, 0, 0, 0)", "rgba(0, 0, 0, 0)"]);

      const caja = await boton.boundingBox();
      if (!caja) throw new Error("the bar is not drawn");
      const barra = JSON.stringify([{ x: 4, y: 4, ancho: Math.ceil(caja.width), alto: Math.ceil(caja.height) }]);
      await esperar(() => ultimas() === barra, `the bar's zone (sent ${JSON.stringify(zonas)})`);

      await boton.click();
      const menu = pagina.getByRole("menu", { name: "HUD de esta mesa" });
      await menu.getByRole("menuitem", { name: "Ocultar el HUD en esta mesa" }).waitFor();
      // No table yet: nothing to move or reset.
      expect(await menu.getByRole("menuitem", { name: "✥ Mover HUD" }).isDisabled()).toBe(true);
      await esperar(() => ultimas() === JSON.stringify([{ x: 0, y: 0, ancho: 800, alto: 600 }]), "the whole window as the zone");

      await boton.click();
      await esperar(() => ultimas() === barra, "the bar's zone again");
      expect(zonas.filter((z, i) => i > 0 && JSON.stringify(z) === JSON.stringify(zonas[i - 1]))).toEqual([]);
      expect(registro.filter((l) => l.startsWith("error"))).toEqual([]);
    } finally {
      await pagina.close();
    }
  });
});
