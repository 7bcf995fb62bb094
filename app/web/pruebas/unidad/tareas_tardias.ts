import { options } from "preact";
import { afterEach, expect } from "vitest";

// Work that page code scheduled and that still waits once a test has ended and unmounted its views: a timer, an
// idle or frame callback, an observer still connected. Left alone it would run after the test, or after the test
// file's document is gone, and fail a later file at random; here it fails the test that scheduled it, by name,
// with where it was scheduled. Code of the tests and libraries is not watched: only the page's own (src/).
type Tarea = { que: string; donde: string; prueba: string; cancelar: () => void };

const pendientes = new Map<unknown, Tarea>();
// The environment's own timer, for the paint work below: taken before page timers are watched.
const tiempo = globalThis.setTimeout.bind(globalThis);

const esDePagina = (linea: string) => linea.includes("/src/") && !linea.includes("/node_modules/");

// Work that page code itself scheduled (a test's or a library's timer called from page code is theirs): the
// page's own frames of the stack that scheduled the work (the first few, which name its caller too); null
// when no page code is on it.
function lineaDePagina(): string | null {
  const lineas = (new Error().stack ?? "").split("\n").slice(3);
  if (!esDePagina(lineas[0] ?? "")) return null;
  const propias = lineas.filter(esDePagina).map((l) => l.trim());
  return propias.length > 0 ? propias.slice(0, 4).join(" < ") : null;
}

const pruebaActual = () => expect.getState().currentTestName ?? "(outside a test)";

// setTimeout and its kin, each with the function that cancels it. A handle is forgotten when it runs or is cancelled.
function vigilarLlamada<A extends unknown[], H>(
  que: string,
  programar: (f: () => void, ...resto: A) => H,
  cancelar: (h: H) => void,
  repite: boolean,
): [(f: (...x: unknown[]) => void, ...resto: A) => H, (h: H) => void] {
  const vigilado = (f: (...x: unknown[]) => void, ...resto: A): H => {
    const donde = lineaDePagina();
    if (!donde || typeof f !== "function") return programar(f as () => void, ...resto);
    const h: H = programar((...x: unknown[]) => {
      if (!repite) pendientes.delete(h);
      f(...x);
    }, ...resto);
    pendientes.set(h, { que, donde, prueba: pruebaActual(), cancelar: () => cancelar(h) });
    return h;
  };
  const cancelado = (h: H) => {
    pendientes.delete(h);
    cancelar(h);
  };
  return [vigilado, cancelado];
}

const g = globalThis as unknown as Record<string, unknown>;
type Programar = (f: () => void, ...resto: unknown[]) => unknown;
type Cancelar = (h: unknown) => void;
for (const [programar, cancelar, repite] of [
  ["setTimeout", "clearTimeout", false],
  ["setInterval", "clearInterval", true],
  ["requestAnimationFrame", "cancelAnimationFrame", false],
  ["requestIdleCallback", "cancelIdleCallback", false],
] as const) {
  if (typeof g[programar] !== "function" || typeof g[cancelar] !== "function") continue;
  const original = (g[programar] as Programar).bind(globalThis);
  const anular = (g[cancelar] as Cancelar).bind(globalThis);
  [g[programar], g[cancelar]] = vigilarLlamada(programar, original, anular, repite);
}

// An observer waits from its first observe() to its disconnect().
for (const nombre of ["MutationObserver", "ResizeObserver", "IntersectionObserver"]) {
  const Base = g[nombre] as (new (...a: never[]) => { observe(...a: unknown[]): void; disconnect(): void }) | undefined;
  if (typeof Base !== "function") continue;
  g[nombre] = class extends Base {
    observe(...a: unknown[]): void {
      const donde = lineaDePagina();
      if (donde && !pendientes.has(this)) {
        pendientes.set(this, { que: nombre, donde, prueba: pruebaActual(), cancelar: () => super.disconnect() });
      }
      super.observe(...a);
    }
    disconnect(): void {
      pendientes.delete(this);
      super.disconnect();
    }
  };
}

// Preact runs the effects' clean-ups of unmounted views after the next paint, not in render(null); the pending
// paint work is kept here so that it can run at the end of a test, before anything is judged still scheduled.
const porPintar = new Set<() => void>();
(options as { requestAnimationFrame?: (f: () => void) => void }).requestAnimationFrame = (f) => {
  const pintar = () => {
    if (porPintar.delete(pintar)) f();
  };
  porPintar.add(pintar);
  tiempo(pintar, 0);
};

afterEach(() => {
  while (porPintar.size > 0) for (const pintar of [...porPintar]) pintar();
  if (pendientes.size === 0) return;
  const tareas = [...pendientes.values()];
  pendientes.clear();
  for (const t of tareas) t.cancelar();
  throw new Error(
    "page work still scheduled after the test ended (its view or window must cancel it when it goes away):\n" +
      tareas.map((t) => `  ${t.que}, scheduled in "${t.prueba}", ${t.donde}`).join("\n"),
  );
});
