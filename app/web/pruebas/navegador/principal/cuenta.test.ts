import type { ChildProcess } from "node:child_process";
import { existsSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import {
  abrirNavegador,
  entornoWeb,
  esperar,
  iniciarPrograma,
  navegadorDelSistema,
  type Programa,
  registrar,
  servicioWebFalso,
} from "../programa";

// The account box against the fake web service, with the session token in a keyring of the test's own. The
// browser the sign-in opens is a script that follows the authorisation page's redirect to the program's
// callback, unless told to stay closed, when it only leaves a mark that it was opened.
let navegador: Browser;
let programa: Programa | undefined;
let servicio: ChildProcess;
let peticiones: string[] = [];
let carpeta: string;
let pagina: Page;
let registro: string[];

beforeAll(async () => {
  carpeta = mkdtempSync(join(tmpdir(), "talvex-cuenta-"));
  navegadorDelSistema(carpeta, `[ -e "${join(carpeta, "cerrado")}" ] && touch "${join(carpeta, "abierto")}" && exit 0`);
  const web = servicioWebFalso([], (ruta) => peticiones.push(ruta));
  servicio = web.proceso;
  const base = await web.direccion;
  navegador = await abrirNavegador();
  programa = await iniciarPrograma(navegador, { llavero: true, entorno: entornoWeb(base, carpeta) });
  pagina = await programa.abrir("main");
  registro = registrar(pagina);
});

afterAll(async () => {
  await programa?.detener();
  await navegador?.close();
  servicio?.kill("SIGTERM");
  rmSync(carpeta, { recursive: true, force: true });
});

const caja = () => pagina.locator(".caja-cuenta");

describe("the account box", () => {
  it("offers signing in while signed out, and a pending sign-in can be cancelled quietly", async () => {
    await caja().getByRole("button", { name: "Entrar" }).waitFor();
    writeFileSync(join(carpeta, "cerrado"), "");
    await caja().getByRole("button", { name: "Entrar" }).click();
    // While the browser has the sign-in, the box says what it waits for.
    await caja().getByRole("status").getByText("Esperando al navegador…").waitFor();
    await caja().getByRole("button", { name: "Cancelar" }).click();
    await caja().getByRole("button", { name: "Entrar" }).waitFor();
    expect(await caja().getByText("Esperando al navegador…").count()).toBe(0);
    // Each command is a request of its own: here the cancellation reaches the program before the sign-in.
    const cancelada = pagina.waitForResponse("**/ipc/cancelar_entrada");
    await pagina.route("**/ipc/entrar_cuenta", async (ruta) => {
      await cancelada;
      await ruta.continue();
    });
    await caja().getByRole("button", { name: "Entrar" }).click();
    await caja().getByRole("button", { name: "Cancelar" }).click();
    await caja().getByRole("button", { name: "Entrar" }).waitFor();
    await pagina.unroute("**/ipc/entrar_cuenta");
    expect(await pagina.locator(".linea-error").count(), registro.join("\n")).toBe(0);
    rmSync(join(carpeta, "cerrado"));
  });

  it("signs in through the browser and shows the name and the photo", async () => {
    await caja().getByRole("button", { name: "Entrar" }).click();
    await caja().getByText("jugadora").waitFor();
    const foto = caja().getByRole("img", { name: "Foto de la cuenta" });
    await foto.waitFor();
    expect(await foto.getAttribute("src")).toMatch(/^data:image\/png;base64,/);
    expect(peticiones).toContain("/avatares/7.png");
    // After a reload the stored session is confirmed by the service.
    await pagina.reload();
    await caja().getByText("jugadora").waitFor();
    expect(peticiones).toContain("/desktop/me");
  });

  it("signs out with Salir, also after a reload", async () => {
    await caja().getByRole("button", { name: "Salir" }).click();
    await caja().getByRole("button", { name: "Entrar" }).waitFor();
    expect(await caja().getByText("jugadora").count()).toBe(0);
    expect(await caja().locator("svg.silueta").count()).toBe(1);
    await pagina.reload();
    await caja().getByRole("button", { name: "Entrar" }).waitFor();
    expect(peticiones).toContain("/desktop/logout");
  });

  it("closes at once while a sign-in still waits for the browser", async () => {
    rmSync(join(carpeta, "abierto"), { force: true });
    writeFileSync(join(carpeta, "cerrado"), "");
    await caja().getByRole("button", { name: "Entrar" }).click();
    await esperar(() => existsSync(join(carpeta, "abierto")), "the browser opened");
    const detenido = programa;
    programa = undefined;
    await detenido?.detener();
  });
});
