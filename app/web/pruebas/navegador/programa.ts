// The real talvex-tracker on a fresh data folder, and Debian's chromium to open its pages.
import { type ChildProcess, execFileSync, spawn } from "node:child_process";
import { chmodSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";

import { type Browser, type BrowserContext, type BrowserContextOptions, chromium, type Page } from "playwright-core";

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
  // Another browser context (another language, say) that already holds the program's cookie.
  nuevoContexto(opciones?: BrowserContextOptions): Promise<BrowserContext>;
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

export interface OpcionesPrograma {
  // Puts files in the data folder before the program starts.
  preparar?: (datos: string) => void;
  // Every file dialog of the program answers this path (the headless program's test option).
  elegir?: string;
  // More environment for the program (TALVEX_TRACKER_WEB, PATH...).
  entorno?: Record<string, string>;
  // A private session bus with a keyring of its own, unlocked, for the web account's token.
  llavero?: boolean;
}

// A session bus and an unlocked keyring that only this program sees; answers the bus address and the
// processes to stop at the end.
async function llaveroPrivado(carpeta: string): Promise<{ bus: string; procesos: ChildProcess[] }> {
  const bus = `unix:path=${join(carpeta, "bus")}`;
  const entorno = { ...process.env, HOME: carpeta, XDG_RUNTIME_DIR: join(carpeta, "run"), DBUS_SESSION_BUS_ADDRESS: bus };
  mkdirSync(entorno.XDG_RUNTIME_DIR, { recursive: true });
  chmodSync(entorno.XDG_RUNTIME_DIR, 0o700);
  const demonio = spawn("dbus-daemon", ["--session", "--nofork", `--address=${bus}`], { env: entorno, stdio: "ignore" });
  const dueno = (nombre: string) => {
    try {
      const r = execFileSync(
        "dbus-send",
        ["--session", "--print-reply", "--dest=org.freedesktop.DBus", "/", "org.freedesktop.DBus.NameHasOwner", `string:${nombre}`],
        { env: entorno, stdio: ["ignore", "pipe", "ignore"] },
      );
      return r.toString().includes("boolean true");
    } catch {
      return false;
    }
  };
  await esperar(() => dueno("org.freedesktop.DBus"), "the private session bus");
  const llavero = spawn("gnome-keyring-daemon", ["--foreground", "--unlock", "--components=secrets"], {
    env: entorno,
    stdio: ["pipe", "ignore", "ignore"],
  });
  llavero.stdin?.end("clave-de-prueba");
  await esperar(() => dueno("org.freedesktop.secrets"), "the private keyring");
  return { bus, procesos: [llavero, demonio] };
}

export async function iniciarPrograma(navegador: Browser, o: OpcionesPrograma = {}): Promise<Programa> {
  const ejecutable = process.env.TALVEX_TRACKER;
  if (!ejecutable) throw new Error("TALVEX_TRACKER names no program");
  const xdg = mkdtempSync(join(tmpdir(), "talvex-paginas-"));
  const datos = join(xdg, "com.talvex.tracker");
  mkdirSync(datos, { recursive: true });
  o.preparar?.(datos);
  // No display: the program runs headless and prints its address, whatever session runs the tests.
  const entorno: NodeJS.ProcessEnv = { ...process.env, XDG_DATA_HOME: xdg, ...o.entorno };
  delete entorno.DISPLAY;
  delete entorno.WAYLAND_DISPLAY;
  const auxiliares: ChildProcess[] = [];
  if (o.llavero) {
    const { bus, procesos } = await llaveroPrivado(join(xdg, "sesion"));
    auxiliares.push(...procesos);
    Object.assign(entorno, { DBUS_SESSION_BUS_ADDRESS: bus, HOME: join(xdg, "sesion"), XDG_RUNTIME_DIR: join(xdg, "sesion", "run") });
  }
  const proceso = spawn(ejecutable, o.elegir === undefined ? [] : ["--elegir", o.elegir], {
    env: entorno,
    stdio: ["ignore", "pipe", "inherit"],
  });
  const entrada = await direccionEntrada(proceso);
  let salida = "";
  proceso.stdout?.on("data", (trozo: Buffer) => (salida += trozo.toString()));
  const usadas = new Set<string>();
  const origen = new URL(entrada).origin;
  // The pages follow the web view's language: Spanish, the reference, unless a test asks for another.
  const contexto = await navegador.newContext({ locale: "es-ES" });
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
    async nuevoContexto(opciones = {}) {
      const otro = await navegador.newContext({ locale: "es-ES", ...opciones });
      await otro.addCookies(await contexto.cookies());
      return otro;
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
      for (const p of auxiliares) p.kill("SIGTERM");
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

// Imports the folder `ruta` through a main-window page of its own, closed afterwards; gives the hands it added.
export async function importarEnPaginaAparte(programa: Programa, ruta: string): Promise<number> {
  const primera = await programa.abrir("main");
  await cargarArranque(primera);
  const nuevas = await primera.evaluate(
    (ruta) =>
      (window as unknown as { arranque: { invocar(c: string, a: unknown): Promise<{ nuevas: number }> } }).arranque
        .invocar("importar_carpeta", { ruta })
        .then((r) => r.nuevas),
    ruta,
  );
  await primera.close();
  return nuevas;
}

export function guardarArtefacto(nombre: string, bytes: Buffer): void {
  const carpeta = process.env.TALVEX_ARTEFACTOS;
  if (!carpeta) return;
  const ruta = join(carpeta, nombre);
  mkdirSync(dirname(ruta), { recursive: true });
  writeFileSync(ruta, bytes);
}

// Waits until `condicion` holds, checking on every turn of the event loop (no fixed sleep); the limit is that of
// the polls, since the ASan program on a machine busy with the other tests may answer seconds late.
export async function esperar(condicion: () => boolean, que: string, limite = 20_000): Promise<void> {
  const fin = Date.now() + limite;
  while (!condicion()) {
    if (Date.now() > fin) throw new Error("timed out waiting for " + que);
    await new Promise((r) => setTimeout(r, 10));
  }
}
