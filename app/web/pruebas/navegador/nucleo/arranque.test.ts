import { createHash } from "node:crypto";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";

import type { Browser } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import {
  abrirNavegador,
  cargarArranque,
  guardarArtefacto,
  iniciarPrograma,
  type Programa,
  registrar,
} from "../programa";

let navegador: Browser;
let programa: Programa;

beforeAll(async () => {
  navegador = await abrirNavegador();
  programa = await iniciarPrograma(navegador, {
    preparar: (datos) => {
      mkdirSync(join(datos, "almacen"));
      writeFileSync(join(datos, "almacen", "talvex-tracker.tema.v1.json"), '"claro"');
    },
  });
});

afterAll(async () => {
  await programa?.detener();
  await navegador?.close();
});

describe("page start", () => {
  it("shows the first view in the stored theme and keeps a screenshot", async () => {
    const pagina = await programa.abrir("main");
    const registro = registrar(pagina);
    await pagina.locator("#app main").waitFor();
    expect(await pagina.locator("html").getAttribute("data-tema"), registro.join("\n")).toBe("claro");
    // The answer of estado_base fills the base box.
    await pagina.getByText("0 manos en la base").waitFor();
    guardarArtefacto("principal.png", await pagina.screenshot());
  });

  it("serves the policy with the digests of the two scripts it serves", async () => {
    const respuesta = await programa.contexto.request.get(programa.origen + "/");
    const politica = respuesta.headers()["content-security-policy"];
    const html = await respuesta.text();
    const arranque = /<script type="module" crossorigin src="([^"]+)"/.exec(html)?.[1];
    expect(arranque).toBeDefined();
    const textoArranque = await (await programa.contexto.request.get(programa.origen + arranque)).body();
    const principal = /import\(`\.\/(arranque-[^`]+\.js)`\)/.exec(textoArranque.toString())?.[1];
    expect(principal).toBeDefined();
    const textoPrincipal = await (await programa.contexto.request.get(`${programa.origen}/assets/${principal}`)).body();
    const hash = (b: Buffer) => `'sha256-${createHash("sha256").update(b).digest("base64")}'`;
    expect(politica).toContain(`script-src 'self' ${hash(textoArranque)} ${hash(textoPrincipal)};`);
  });

  it("refuses inline scripts and other origins, loads data: images", async () => {
    const pagina = await programa.abrir("main");
    await pagina.locator("#app main").waitFor();
    type ConViolaciones = { violaciones: string[] };
    const resultado = await pagina.evaluate(async () => {
      const violaciones: string[] = [];
      (window as unknown as ConViolaciones).violaciones = violaciones;
      document.addEventListener("securitypolicyviolation", (e) => violaciones.push(e.effectiveDirective));
      const w = window as unknown as { enLinea?: number };
      const script = document.createElement("script");
      script.textContent = "window.enLinea = 1";
      document.head.append(script);
      const imagen = (src: string) =>
        new Promise<string>((resolver) => {
          const img = new Image();
          img.onload = () => resolver("cargada");
          img.onerror = () => resolver("rechazada");
          img.src = src;
        });
      const ajena = await imagen("http://127.0.0.2:9/x.png");
      const datos = await imagen(
        "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==",
      );
      const pedido = await fetch("http://127.0.0.2:9/").then(
        () => "respondido",
        () => "rechazado",
      );
      return { enLinea: w.enLinea ?? null, ajena, datos, pedido };
    });
    expect(resultado).toEqual({ enLinea: null, ajena: "rechazada", datos: "cargada", pedido: "rechazado" });
    // Violation reports arrive as tasks of their own, after the refusals.
    await expect
      .poll(() => pagina.evaluate(() => [...(window as unknown as ConViolaciones).violaciones].sort()))
      .toEqual(["connect-src", "img-src", "script-src-elem"]);
  });

  it("shows the context menu only over editable fields", async () => {
    const pagina = await programa.abrir("main");
    await pagina.locator("#app main").waitFor();
    const suprimido = await pagina.evaluate(() => {
      const campo = document.createElement("input");
      document.body.append(campo);
      const menu = (objetivo: Element) => {
        const e = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
        objetivo.dispatchEvent(e);
        return e.defaultPrevented;
      };
      return { texto: menu(document.querySelector("h1")!), campo: menu(campo) };
    });
    expect(suprimido).toEqual({ texto: true, campo: false });
  });
});

describe("a web view whose language Intl refuses", () => {
  it("still shows the main window, in the pages' own language", async () => {
    // What WebKit reports under LANG=C.UTF-8.
    const contexto = await programa.nuevoContexto();
    await contexto.addInitScript(() => {
      Object.defineProperty(Navigator.prototype, "language", { get: () => "C", configurable: true });
      Object.defineProperty(Navigator.prototype, "languages", { get: () => ["C"], configurable: true });
    });
    try {
      const pagina = await contexto.newPage();
      const registro = registrar(pagina);
      await pagina.goto(programa.origen + "/?etiqueta=main");
      await pagina.getByText("0 manos en la base").waitFor();
      expect(await pagina.locator("html").getAttribute("lang"), registro.join("\n")).toBe("es");
      expect(await pagina.evaluate(() => new Intl.NumberFormat(navigator.language).format(1.5))).toBe("1,5");
      expect(registro.filter((linea) => linea.startsWith("error"))).toEqual([]);
    } finally {
      await contexto.close();
    }
  });
});

describe("a store that cannot be made", () => {
  it("still boots the page, on local storage", async () => {
    // A file where the store folder should be.
    const roto = await iniciarPrograma(navegador, {
      preparar: (datos) => writeFileSync(join(datos, "almacen"), "no soy una carpeta"),
    });
    try {
      const pagina = await roto.abrir("main");
      const registro = registrar(pagina);
      await pagina.locator("#app main").waitFor();
      expect(await pagina.locator("html").getAttribute("data-tema"), registro.join("\n")).toBe("oscuro");
      await cargarArranque(pagina);
      const local = await pagina.evaluate(() => {
        const { almacenEspejo } = (window as unknown as { arranque: typeof import("../../../src/index") }).arranque;
        almacenEspejo.setItem("talvex-tracker.tema.v1", '"claro"');
        return localStorage.getItem("talvex-tracker.tema.v1");
      });
      expect(local).toBe('"claro"');
    } finally {
      await roto.detener();
    }
  });
});
