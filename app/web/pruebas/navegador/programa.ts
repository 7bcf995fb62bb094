// The real talvex-tracker on a fresh data folder, and Debian's chromium to open its pages.
import { type ChildProcess, execFileSync, spawn } from "node:child_process";
import {
  chmodSync,
  copyFileSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
  writeFileSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";

import { type Browser, type BrowserContext, type BrowserContextOptions, chromium, type Page, type Request } from "playwright-core";

import { kEspera, kEsperaPrueba } from "./limites";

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
  // Starts the program again with these arguments (a link of its scheme, say), as the desktop does: the second
  // start hands them to this one and ends. Needs the option `unaInstancia`.
  entregar(argumentos: string[]): Promise<void>;
  // Ends the program as the desktop does and starts it again on the same data folder: a new port, so a new
  // origin, and a fresh browser context (nothing the browser kept) holding the new start's cookie once
  // `abrir` has been to the new one-time address. `origen` and `contexto` then name the new ones.
  reiniciar(): Promise<void>;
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
  // A runtime folder of its own, as a desktop session has, so that a later start hands over to this one.
  unaInstancia?: boolean;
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
  } else if (o.unaInstancia) {
    entorno.XDG_RUNTIME_DIR = join(xdg, "run");
    mkdirSync(entorno.XDG_RUNTIME_DIR);
    chmodSync(entorno.XDG_RUNTIME_DIR, 0o700);
  }
  // The pages follow the web view's language: Spanish, the reference, unless a test asks for another.
  const nuevoContexto = async (opciones: BrowserContextOptions = {}) => {
    const c = await navegador.newContext({ locale: "es-ES", ...opciones });
    c.setDefaultTimeout(kEspera);
    return c;
  };
  const arrancar = async () => {
    const proceso = spawn(ejecutable, o.elegir === undefined ? [] : ["--elegir", o.elegir], {
      env: entorno,
      stdio: ["ignore", "pipe", "inherit"],
    });
    const entrada = await direccionEntrada(proceso);
    const fin = new Promise<number | null>((resolver) => proceso.on("exit", (codigo) => resolver(codigo)));
    return { proceso, entrada, fin };
  };
  // Ends the program, which must end well.
  const parar = async ({ proceso, fin }: Awaited<ReturnType<typeof arrancar>>) => {
    proceso.kill("SIGTERM");
    const codigo = await fin;
    if (codigo !== 0) throw new Error(`talvex-tracker ended with ${codigo}`);
  };
  let actual = await arrancar();
  let salida = "";
  const seguirSalida = () => actual.proceso.stdout?.on("data", (trozo: Buffer) => (salida += trozo.toString()));
  seguirSalida();
  const usadas = new Set<string>();
  let entrada_usada = false;

  const programa: Programa = {
    origen: new URL(actual.entrada).origin,
    datos,
    contexto: await nuevoContexto(),
    async abrir(etiqueta) {
      const pagina = await programa.contexto.newPage();
      if (!entrada_usada) {
        entrada_usada = true;
        await pagina.goto(actual.entrada);
        if (etiqueta === "main") return pagina;
      }
      await pagina.goto(`${programa.origen}/?etiqueta=${encodeURIComponent(etiqueta)}`);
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
      const pagina = await programa.contexto.newPage();
      await pagina.goto(direccion as string);
      return pagina;
    },
    async nuevoContexto(opciones = {}) {
      const otro = await nuevoContexto(opciones);
      await otro.addCookies(await programa.contexto.cookies());
      return otro;
    },
    almacenado(clave) {
      try {
        return readFileSync(join(datos, "almacen", clave + ".json"), "utf8");
      } catch {
        return null;
      }
    },
    async entregar(argumentos) {
      if (!entorno.XDG_RUNTIME_DIR) throw new Error("the program was started without `unaInstancia`");
      const segundo = spawn(ejecutable, argumentos, { env: entorno, stdio: ["ignore", "ignore", "inherit"] });
      const codigo = await new Promise<number | null>((resolver) => segundo.on("exit", (c) => resolver(c)));
      if (codigo !== 0) throw new Error(`the second start ended with ${codigo}`);
    },
    async reiniciar() {
      await programa.contexto.close();
      await parar(actual);
      actual = await arrancar();
      salida = "";
      usadas.clear();
      seguirSalida();
      entrada_usada = false;
      programa.origen = new URL(actual.entrada).origin;
      programa.contexto = await nuevoContexto();
    },
    async detener() {
      await programa.contexto.close();
      try {
        await parar(actual);
      } finally {
        for (const p of auxiliares) p.kill("SIGTERM");
        rmSync(xdg, { recursive: true, force: true });
      }
    },
  };
  return programa;
}

// Makes the boot script's exports reachable as `window.arranque` (imported by address, as the main script does).
export async function cargarArranque(pagina: Page): Promise<void> {
  await pagina.evaluate(
    'import(document.querySelector("script[type=module]").src).then((m) => { window.arranque = m; })',
  );
}

type ConArranque = { arranque: { invocar(comando: string, argumentos: unknown): Promise<unknown> } };

// Sends a command from the page as its scripts do; the page has loaded the boot script (`cargarArranque`).
export function invocar(pagina: Page, comando: string, argumentos: unknown = {}): Promise<unknown> {
  return pagina.evaluate(
    ([c, a]) => (window as unknown as ConArranque).arranque.invocar(c, a),
    [comando, argumentos] as const,
  );
}

// Another window writing a key through the store, as its mirror would.
export function guardarDesdeOtra(pagina: Page, clave: string, valor: unknown): Promise<unknown> {
  return invocar(pagina, "almacen_guardar", { clave, texto: JSON.stringify(valor), origen: "otra" });
}

// Imports the folder `ruta` through a main-window page of its own, closed afterwards; gives the hands it added.
export async function importarEnPaginaAparte(programa: Programa, ruta: string): Promise<number> {
  const primera = await programa.abrir("main");
  await cargarArranque(primera);
  const { nuevas } = (await invocar(primera, "importar_carpeta", { ruta })) as { nuevas: number };
  await primera.close();
  return nuevas;
}

// The main window, once its page has drawn.
export async function abrirPrincipal(programa: Programa): Promise<Page> {
  const pagina = await programa.abrir("main");
  await pagina.locator("#app main").waitFor();
  return pagina;
}

// The pages' texts in Spanish, whatever the browser's language, as an earlier installation kept the choice in
// the web view's local storage: the next page's mirror moves it into the store while the store has none. Set
// from an open page, for the pages loaded after it...
export async function fijarEspanol(pagina: Page): Promise<void> {
  await pagina.evaluate(() => localStorage.setItem("talvex-tracker.idioma.v1", "es"));
}

// ...or set by every page of the context before its first script.
export async function fijarEspanolAlCargar(contexto: BrowserContext): Promise<void> {
  await contexto.addInitScript(() => localStorage.setItem("talvex-tracker.idioma.v1", "es"));
}

// Imports the folder the file dialogs answer (`elegir`) with the main window's "Importar carpeta" button, and
// waits for the import's answer, then for the count of hands in the base (by default any but the "0" shown
// before the import). A history of a thousand hands and more through the ASan program on a busy two-core machine
// can take minutes, so the wait runs until just before the set-up's own limit, which then names what it waited
// for.
export async function importarConBoton(pagina: Page, cuenta: string | RegExp = /^[1-9][\d.]* manos en la base$/): Promise<void> {
  const limite = kEsperaPrueba - 10_000;
  const terminada = pagina.waitForResponse((r) => r.url().endsWith("/ipc/importar_carpeta"), { timeout: limite });
  await pagina.getByRole("main").getByRole("button", { name: "Importar carpeta" }).click();
  await terminada;
  await pagina.getByText(cuenta).waitFor({ timeout: limite });
}

// Picks a game mode in the main window's header. A change is kept in the store 200 ms later (or as the page
// goes): a test that reloads the page waits for that write, or the reloaded page may read the old mode.
export async function elegirModo(pagina: Page, nombre: "Cash" | "Torneos"): Promise<void> {
  const radio = pagina.getByRole("radiogroup", { name: "Modo: cash o torneos" }).getByRole("radio", { name: nombre });
  if (await radio.isChecked()) return;
  const guardado = pagina.waitForResponse(
    (r) => r.url().endsWith("/ipc/almacen_guardar") && (r.request().postData() ?? "").includes('"talvex-tracker.modo.v1"'),
  );
  await radio.click();
  await guardado;
}

export function elegirCash(pagina: Page): Promise<void> {
  return elegirModo(pagina, "Cash");
}

// Generates `manos` synthetic hands of seed `semilla` under `carpeta` with talvex-dev (beside the program unless
// TALVEX_DEV names it) and copies the files whose names match `archivos` to a folder of their own, which it gives.
export function historialGenerado(carpeta: string, manos: number, semilla: number, archivos: RegExp): string {
  const dev = process.env.TALVEX_DEV ?? join(dirname(process.env.TALVEX_TRACKER ?? ""), "../../tools/talvex-dev");
  const generada = join(carpeta, "generada");
  execFileSync(dev, ["generar", "--manos", String(manos), "--semilla", String(semilla), generada], { stdio: "ignore" });
  const importar = join(carpeta, "importar");
  mkdirSync(importar);
  for (const nombre of readdirSync(generada)) {
    if (archivos.test(nombre)) copyFileSync(join(generada, nombre), join(importar, nombre));
  }
  return importar;
}

export interface Peticion {
  comando: string;
  args: Record<string, unknown>;
  respuesta: Promise<unknown>;
}

// Hands `anotar` every command the page sends but the store's, with its answer.
export function seguirPeticiones(pagina: Page, anotar: (peticion: Peticion) => void): void {
  pagina.on("request", (r: Request) => {
    const comando = /\/ipc\/([a-z_]+)$/.exec(r.url())?.[1];
    if (!comando || comando.startsWith("almacen_")) return;
    // A body the browser no longer holds (the page reloaded or closed) reads as none.
    const respuesta = r.response().then((res) => (res && res.ok() ? res.json() : null)).catch(() => null);
    anotar({ comando, args: JSON.parse(r.postData() ?? "{}") as Record<string, unknown>, respuesta });
  });
}

// The last of the requests for `comando` whose arguments meet `condicion`, once there is one, with its answer.
export async function ultimaPeticion(
  peticiones: readonly Peticion[],
  comando: string,
  condicion: (a: Record<string, unknown>) => boolean = () => true,
): Promise<{ args: Record<string, unknown>; respuesta: Record<string, unknown>[] }> {
  await esperar(() => peticiones.some((p) => p.comando === comando && condicion(p.args)), comando);
  const p = [...peticiones].reverse().find((x) => x.comando === comando && condicion(x.args)) as Peticion;
  return { args: p.args, respuesta: (await p.respuesta) as Record<string, unknown>[] };
}

// The fake web service (`talvex-web-falsa`, beside the program unless TALVEX_WEB_FALSA names it) with these
// arguments: its process, and its address once it prints it; `anotar` gets the route of every request it serves.
export function servicioWebFalso(
  argumentos: string[],
  anotar: (ruta: string) => void,
): { proceso: ChildProcess; direccion: Promise<string> } {
  const ejecutable =
    process.env.TALVEX_WEB_FALSA ?? join(dirname(process.env.TALVEX_TRACKER ?? ""), "web", "talvex-web-falsa");
  if (!existsSync(ejecutable)) throw new Error("no fake web service at " + ejecutable);
  const proceso = spawn(ejecutable, argumentos, { stdio: ["ignore", "pipe", "inherit"] });
  const direccion = new Promise<string>((resolver, rechazar) => {
    let salida = "";
    proceso.stdout?.on("data", (trozo: Buffer) => {
      salida += trozo.toString();
      const lineas = salida.split("\n");
      salida = lineas.pop() ?? "";
      for (const linea of lineas) {
        if (linea.startsWith("http")) resolver(linea.trim());
        else if (linea.startsWith("{")) anotar((JSON.parse(linea) as { ruta: string }).ruta);
      }
    });
    proceso.on("exit", (codigo) => rechazar(new Error(`talvex-web-falsa ended (${codigo})`)));
  });
  return { proceso, direccion };
}

// The browser the program opens addresses with: an `xdg-open` in `carpeta` that runs the shell lines `antes`
// (the address is $1) and then follows the address, a sign-in's through its redirect to the program's callback.
export function navegadorDelSistema(carpeta: string, antes: string): void {
  const ruta = join(carpeta, "xdg-open");
  writeFileSync(ruta, `#!/bin/sh\n${antes}\nexec curl -s -o /dev/null -L --max-time 30 "$1"\n`);
  chmodSync(ruta, 0o755);
}

// The program's environment for the web service at `base`, with the browser of `navegadorDelSistema(carpeta)`.
export function entornoWeb(base: string, carpeta: string): Record<string, string> {
  return {
    TALVEX_TRACKER_WEB: base,
    PATH: `${carpeta}:${process.env.PATH ?? ""}`,
    NO_PROXY: "127.0.0.1",
    no_proxy: "127.0.0.1",
  };
}

export function guardarArtefacto(nombre: string, bytes: Buffer): void {
  const carpeta = process.env.TALVEX_ARTEFACTOS;
  if (!carpeta) return;
  const ruta = join(carpeta, nombre);
  mkdirSync(dirname(ruta), { recursive: true });
  writeFileSync(ruta, bytes);
}

// Waits until `condicion` holds, checking on every turn of the event loop (no fixed sleep), within the limit of
// any one wait.
export async function esperar(condicion: () => boolean, que: string, limite = kEspera): Promise<void> {
  const fin = Date.now() + limite;
  while (!condicion()) {
    if (Date.now() > fin) throw new Error("timed out waiting for " + que);
    await new Promise((r) => setTimeout(r, 10));
  }
}

// The controls of a page that draw nothing a player can read: characters of their text that every font of the
// machine lacks (drawn, they give the same pixels as a private-use character, the missing-glyph box), and icons
// that draw no pixel. Each as "what: the control's text".
export function controlesSinDibujo(pagina: Page): Promise<string[]> {
  return pagina.evaluate(async () => {
    const lado = 48;
    const lienzo = document.createElement("canvas");
    lienzo.width = lado;
    lienzo.height = lado;
    const ctx = lienzo.getContext("2d", { willReadFrequently: true }) as CanvasRenderingContext2D;
    const pixeles = () => ctx.getImageData(0, 0, lado, lado).data;
    const escrito = (texto: string, fuente: string) => {
      ctx.clearRect(0, 0, lado, lado);
      ctx.font = fuente;
      ctx.fillText(texto, 4, 36);
      return pixeles().join();
    };
    const controles = [...document.querySelectorAll("button, [role^='menuitem'], label, [role='status'], p")];
    const fallos = new Set<string>();
    const vistos = new Map<string, boolean>();
    for (const control of controles) {
      const estilo = getComputedStyle(control);
      const fuente = `${estilo.fontWeight} 28px ${estilo.fontFamily}`;
      const texto = control.textContent ?? "";
      for (const caracter of new Set([...texto].filter((c) => c.codePointAt(0)! > 0x2000 && c.trim() !== ""))) {
        const clave = caracter + fuente;
        if (!vistos.has(clave)) vistos.set(clave, escrito(caracter, fuente) === escrito("\u{E000}", fuente));
        if (vistos.get(clave)) fallos.add(`${caracter}: ${texto.trim()}`);
      }
    }
    for (const icono of document.querySelectorAll("svg.icono")) {
      const copia = icono.cloneNode(true) as SVGSVGElement;
      copia.setAttribute("xmlns", "http://www.w3.org/2000/svg");
      copia.setAttribute("width", String(lado));
      copia.setAttribute("height", String(lado));
      copia.setAttribute("color", "#000");
      const imagen = new Image();
      imagen.src = "data:image/svg+xml," + encodeURIComponent(copia.outerHTML);
      await imagen.decode();
      ctx.clearRect(0, 0, lado, lado);
      ctx.drawImage(imagen, 0, 0);
      const tinta = pixeles().filter((v, i) => i % 4 === 3 && v > 0).length;
      if (tinta < 12) fallos.add(`icono ${icono.getAttribute("data-icono")}: ${icono.parentElement?.textContent?.trim() ?? ""}`);
    }
    return [...fallos];
  });
}
