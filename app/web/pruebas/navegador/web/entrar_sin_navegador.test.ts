// "Entrar" on a system where no browser opens: the opener ends in failure, as xdg-open does when nothing handles
// web addresses or there is no display. The account box says so at once and shows the address to open by hand,
// which can be copied; "Cancelar" ends the sign-in, and the address opened by hand signs in.
import type { ChildProcess } from "node:child_process";
import { chmodSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { abrirPrincipal, abrirNavegador, entornoWeb, iniciarPrograma, type Programa, registrar, servicioWebFalso } from "../programa";

let navegador: Browser;
let programa: Programa;
let servicio: ChildProcess;
let carpeta: string;
let base: string;
let pagina: Page;
let registro: string[];
const rutas: string[] = [];

// The addresses the opener was given, one a line.
const abiertas = () => (existsSync(join(carpeta, "abiertas")) ? readFileSync(join(carpeta, "abiertas"), "utf8").split("\n").filter(Boolean) : []);

beforeAll(async () => {
  carpeta = mkdtempSync(join(tmpdir(), "talvex-sin-navegador-"));
  // xdg-open finds nothing to open the address with: it says so and ends with its code 3.
  const abridor = join(carpeta, "xdg-open");
  writeFileSync(
    abridor,
    `#!/bin/sh\necho "$1" >> "${join(carpeta, "abiertas")}"\necho "xdg-open: no method available for opening '$1'" >&2\nexit 3\n`,
  );
  chmodSync(abridor, 0o755);
  const web = servicioWebFalso([], (ruta) => rutas.push(ruta));
  servicio = web.proceso;
  base = await web.direccion;
  navegador = await abrirNavegador();
  programa = await iniciarPrograma(navegador, { llavero: true, entorno: entornoWeb(base, carpeta) });
  await programa.contexto.grantPermissions(["clipboard-read", "clipboard-write"], { origin: programa.origen });
  pagina = await abrirPrincipal(programa);
  registro = registrar(pagina);
});

afterAll(async () => {
  await programa?.detener();
  await navegador?.close();
  servicio?.kill("SIGTERM");
  rmSync(carpeta, { recursive: true, force: true });
});

const caja = () => pagina.locator(".caja-cuenta");
const aviso = () => caja().getByRole("alert");
const direccion = () => caja().getByRole("textbox", { name: "Dirección para entrar" });

// Clicks "Entrar" and waits for the notice; gives the address it shows, which is the one the opener was given.
async function entrarSinNavegador(): Promise<string> {
  const antes = abiertas().length;
  await caja().getByRole("button", { name: "Entrar" }).click();
  await aviso().filter({ hasText: "No se ha podido abrir el navegador. Para entrar, abre esta dirección en él:" }).waitFor();
  const mostrada = await direccion().inputValue();
  expect(mostrada.startsWith(`${base}/autorizar-app.php?challenge=`), mostrada).toBe(true);
  expect(abiertas().slice(antes)).toEqual([mostrada]);
  return mostrada;
}

describe("no browser opens the sign-in", () => {
  it("shows the address at once, copies it, and cancels", async () => {
    const mostrada = await entrarSinNavegador();
    expect(await caja().getByText("Esperando al navegador…").count()).toBe(0);

    await caja().getByRole("button", { name: "Copiar", exact: true }).click();
    await caja().getByRole("status").filter({ hasText: "Dirección copiada." }).waitFor();
    expect(await pagina.evaluate(() => navigator.clipboard.readText())).toBe(mostrada);

    await caja().getByRole("button", { name: "Cancelar" }).click();
    await caja().getByRole("button", { name: "Entrar" }).waitFor();
    expect(await aviso().count()).toBe(0);
    expect(await direccion().count()).toBe(0);
    // A cancelled sign-in is no error, and nothing reached the service.
    expect(await pagina.locator(".linea-error").count(), registro.join("\n")).toBe(0);
    expect(rutas).not.toContain("/desktop/token");
  });

  it("signs in once the user opens the address by hand", async () => {
    const mostrada = await entrarSinNavegador();
    // The user's own browser: the service's page sends it on to the program, which answers when it is connected.
    const pestana = await programa.contexto.newPage();
    await pestana.goto(mostrada);
    await pestana.getByText("Listo, Talvex Tracker ya está conectado.").waitFor();
    await pestana.close();

    await caja().getByText("jugadora").waitFor();
    await caja().getByRole("button", { name: "Salir" }).waitFor();
    expect(await aviso().count()).toBe(0);
    expect(rutas.filter((r) => r === "/desktop/token")).toHaveLength(1);
  });
});
