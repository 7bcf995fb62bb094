import { type ChildProcess, spawn } from "node:child_process";
import { chmodSync, existsSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";

import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { abrirNavegador, iniciarPrograma, type Programa, registrar } from "../programa";

// The account box against the fake web service, with the session token in a keyring of the test's own. The
// browser the sign-in opens is a script that follows the authorisation page's redirect to the program's
// callback, unless told to stay closed.
let navegador: Browser;
let programa: Programa;
let servicio: ChildProcess;
let peticiones: string[] = [];
let carpeta: string;
let pagina: Page;
let registro: string[];

function servicioFalso(): Promise<string> {
  const ejecutable =
    process.env.TALVEX_WEB_FALSA ?? join(dirname(process.env.TALVEX_TRACKER ?? ""), "web", "talvex-web-falsa");
  if (!existsSync(ejecutable)) throw new Error("no fake web service at " + ejecutable);
  servicio = spawn(ejecutable, [], { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolver, rechazar) => {
    let salida = "";
    servicio.stdout?.on("data", (trozo: Buffer) => {
      salida += trozo.toString();
      const lineas = salida.split("\n");
      salida = lineas.pop() ?? "";
      for (const linea of lineas) {
        if (linea.startsWith("http")) resolver(linea.trim());
        else if (linea.startsWith("{")) peticiones.push((JSON.parse(linea) as { ruta: string }).ruta);
      }
    });
    servicio.on("exit", (codigo) => rechazar(new Error(`talvex-web-falsa ended (${codigo})`)));
  });
}

beforeAll(async () => {
  carpeta = mkdtempSync(join(tmpdir(), "talvex-cuenta-"));
  const navegadorFalso = join(carpeta, "xdg-open");
  writeFileSync(
    navegadorFalso,
    `#!/bin/sh\n[ -e "${join(carpeta, "cerrado")}" ] && exit 0\nexec curl -s -o /dev/null -L --max-time 30 "$1"\n`,
  );
  chmodSync(navegadorFalso, 0o755);
  const base = await servicioFalso();
  navegador = await abrirNavegador();
  programa = await iniciarPrograma(navegador, {
    llavero: true,
    entorno: {
      TALVEX_TRACKER_WEB: base,
      PATH: `${carpeta}:${process.env.PATH ?? ""}`,
      NO_PROXY: "127.0.0.1",
      no_proxy: "127.0.0.1",
    },
  });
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
    await caja().getByRole("button", { name: "Cancelar" }).click();
    await caja().getByRole("button", { name: "Entrar" }).waitFor();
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
});
