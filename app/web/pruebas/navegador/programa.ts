// The real talvex-tracker on a fresh data folder, and Debian's chromium to open its pages.
import { type ChildProcess, spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";

import { type Browser, type BrowserContext, chromium, type Page } from "playwright-core";

export interface Programa {
  origen: string;
  // The data folder ("com.talvex.tracker" under XDG_DATA_HOME).
  datos: string;
  contexto: BrowserContext;
  // A page of the window with that label; "main" is the page the one-time address leads to.
  abrir(etiqueta: string): Promise<Page>;
  // A page at the one-time address the program printed when it built the window with that label (a command
  // such as `abrir_notas_jugador` builds it); waits for the address.
  abrirVentana(etiqueta: string): Promise<Page>;
  // The text stored under a key, or null.
  almacenado(clave: string): string | null;
  detener(): Promise<void>;
}

export function abrirNavegador(): Promise<Browser> {
  return chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
}

// Every request a page makes, and what the console says, for the failure messages.
export function registrar(pagina: Page): string[] {
  const registro: string[] = [];
  pagina.on("request", (r) => registro.push(`${r.method()} ${r.url()}`));
  pagina.on("requestfailed", (r) => registro.push(`fallo ${r.url()} ${r.failure()?.errorText ?? ""}`));
  pagina.on("console", (m) => registro.push(`consola ${m.type()}: ${m.text()}`));
  pagina.on("pageerror", (e) => registro.push(`error: ${e.message}`));
  return registro;
}

function direccionEntrada(proceso: ChildProcess): Promise<string> {
  return new Promise((resolver, rechazar) => {
    let salida = "";
    proceso.stdout?.on("data", (trozo: Buffer) => {
      salida += trozo.toString();
      const entrada = /http:\/\/127\.0\.0\.1:\d+\/entrar\/[0-9a-f]{64}/.exec(salida);
      if (entrada) resolver(entrada[0]);
    });
    proceso.on("exit", (codigo) => rechazar(new Error(`talvex-tracker ended (${codigo}): ${salida}`)));
  });
}

// `preparar` may put files in the data folder before the program starts.
export async function iniciarPrograma(navegador: Browser, preparar?: (datos: string) => void): Promise<Programa> {
  const ejecutable = process.env.TALVEX_TRACKER;
  if (!ejecutable) throw new Error("TALVEX_TRACKER names no program");
  const xdg = mkdtempSync(join(tmpdir(), "talvex-paginas-"));
  const datos = join(xdg, "com.talvex.tracker");
  mkdirSync(datos, { recursive: true });
  preparar?.(datos);
  // No display: the program runs headless and prints its address, whatever session runs the tests.
  const entorno: NodeJS.ProcessEnv = { ...process.env, XDG_DATA_HOME: xdg };
  delete entorno.DISPLAY;
  delete entorno.WAYLAND_DISPLAY;
  const proceso = spawn(ejecutable, [], {
    env: entorno,
    stdio: ["ignore", "pipe", "inherit"],
  });
  const entrada = await direccionEntrada(proceso);
  let salida = "";
  proceso.stdout?.on("data", (trozo: Buffer) => (salida += trozo.toString()));
  const usadas = new Set<string>();
  const origen = new URL(entrada).origin;
  const contexto = await navegador.newContext();
  let entrada_usada = false;

  return {
    origen,
    datos,
    contexto,
    async abrir(etiqueta) {
      const pagina = await contexto.newPage();
      if (!entrada_usada) {
        entrada_usada = true;
        await pagina.goto(entrada);
        if (etiqueta === "main") return pagina;
      }
      await pagina.goto(`${origen}/?etiqueta=${encodeURIComponent(etiqueta)}`);
      return pagina;
    },
    async abrirVentana(etiqueta) {
      let direccion: string | undefined;
      await esperar(() => {
        const impresas = [...salida.matchAll(/^Ventana (\S+) \(.*\):\n(http:\S+)$/gm)];
        direccion = impresas.find((m) => m[1] === etiqueta && !usadas.has(m[2]))?.[2];
        return direccion !== undefined;
      }, "the address of window " + etiqueta);
      usadas.add(direccion as string);
      const pagina = await contexto.newPage();
      await pagina.goto(direccion as string);
      return pagina;
    },
    almacenado(clave) {
      try {
        return readFileSync(join(datos, "almacen", clave + ".json"), "utf8");
      } catch {
        return null;
      }
    },
    async detener() {
      await contexto.close();
      const fin = new Promise<number | null>((resolver) => proceso.on("exit", (codigo) => resolver(codigo)));
      proceso.kill("SIGTERM");
      const codigo = await fin;
      rmSync(xdg, { recursive: true, force: true });
      if (codigo !== 0) throw new Error(`talvex-tracker ended with ${codigo}`);
    },
  };
}

// Makes the boot script's exports reachable as `window.arranque` (imported by address, as the main script does).
export async function cargarArranque(pagina: Page): Promise<void> {
  await pagina.evaluate(
    'import(document.querySelector("script[type=module]").src).then((m) => { window.arranque = m; })',
  );
}

export function guardarArtefacto(nombre: string, bytes: Buffer): void {
  const carpeta = process.env.TALVEX_ARTEFACTOS;
  if (!carpeta) return;
  const ruta = join(carpeta, nombre);
  mkdirSync(dirname(ruta), { recursive: true });
  writeFileSync(ruta, bytes);
}

// Waits until `condicion` holds, checking on every turn of the event loop (no fixed sleep).
export async function esperar(condicion: () => boolean, que: string, limite = 10_000): Promise<void> {
  const fin = Date.now() + limite;
  while (!condicion()) {
    if (Date.now() > fin) throw new Error("timed out waiting for " + que);
    await new Promise((r) => setTimeout(r, 10));
  }
}
