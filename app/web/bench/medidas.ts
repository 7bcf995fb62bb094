// What the page benchmarks share: the developers' tool beside the program, and the time from an action to the
// frame where the page shows its outcome, whole and after the answer it waited for.
import { loadavg } from "node:os";
import { dirname, join } from "node:path";

import type { BrowserContext, Page } from "playwright-core";

// talvex-dev of the program's build, or the one TALVEX_DEV names.
export function rutaDev(): string {
  return process.env.TALVEX_DEV ?? join(dirname(process.env.TALVEX_TRACKER ?? ""), "../../tools/talvex-dev");
}

// A figure in milliseconds; "–" for one not taken.
export const ms = (v: number | null) => (v === null ? "–" : `${v.toFixed(1)} ms`);

// The machine's load averages over 1, 5 and 15 minutes, to read a figure by: the benchmarks share it.
export const carga = () => `load ${loadavg().map((v) => v.toFixed(1)).join(" ")}`;

// What this machine takes to hand a process memory it never touched, to read a cold figure by: a report the
// program runs for the first time loads hundreds of megabytes of the database into new memory, and a virtual
// machine that pages in software charges many times what an ordinary one does for each page.
export function primerUsoMemoria(): string {
  const kBytes = 256 * 1024 * 1024;
  const inicio = performance.now();
  Buffer.alloc(kBytes).fill(1);
  const total = performance.now() - inicio;
  return `first touch of 256 MiB: ${ms(total)} (${((1000 * total) / (kBytes / 4096)).toFixed(2)} µs per 4 KiB page)`;
}

export interface Pintado {
  // From the action's input event (the press of its click or key, as the page received it) to the end of the
  // layout and paint of the frame after `listo` first held. The driver's round trips before it are not the
  // page's.
  total: number;
  // That end, in the page's clock (performance.now()).
  fin: number;
}

// In the page: the time from the next press of a pointer or key (from now for an action without one) to the
// end of the layout and paint of the frame after `listo` first holds, watching the DOM. A frame callback runs
// before its frame's style, layout and paint; a message it posts is read after them.
export async function medirPintado(pagina: Page, accion: () => Promise<void>, listo: string): Promise<Pintado> {
  await pagina.evaluate((codigo) => {
    const w = window as unknown as { medida: Promise<{ total: number; fin: number }> };
    const cumple = new Function(`return (${codigo})`) as () => boolean;
    let inicio = performance.now();
    const alPulsar = (e: Event) => {
      inicio = e.timeStamp;
      removeEventListener("pointerdown", alPulsar, true);
      removeEventListener("keydown", alPulsar, true);
    };
    addEventListener("pointerdown", alPulsar, true);
    addEventListener("keydown", alPulsar, true);
    w.medida = new Promise((resolver, rechazar) => {
      setTimeout(() => rechazar(new Error("nothing painted within 120 s: " + codigo)), 120_000);
      const mirar = () => {
        if (!cumple()) return false;
        observador.disconnect();
        requestAnimationFrame(() => {
          const canal = new MessageChannel();
          canal.port1.onmessage = () => {
            const fin = performance.now();
            resolver({ total: fin - inicio, fin });
          };
          canal.port2.postMessage(null);
        });
        return true;
      };
      const observador = new MutationObserver(mirar);
      observador.observe(document.body, { childList: true, subtree: true, characterData: true, attributes: true });
    });
  }, listo);
  await accion();
  return pagina.evaluate(() => (window as unknown as { medida: Promise<Pintado> }).medida);
}

// From the end of the last answer to `comando` before the frame `fin` until that frame; null when none came.
export async function pintadoTrasDatos(pagina: Page, comando: string, fin: number): Promise<number | null> {
  return pagina.evaluate(
    ([nombre, limite]) => {
      const llegadas = (performance.getEntriesByType("resource") as PerformanceResourceTiming[])
        .filter((e) => e.name.endsWith(`/ipc/${nombre}`) && e.responseEnd <= limite)
        .map((e) => e.responseEnd);
      return llegadas.length > 0 ? limite - Math.max(...llegadas) : null;
    },
    [comando, fin] as const,
  );
}

// How long the last answer to `comando` took from its request; null when none came.
export async function duracionRespuesta(pagina: Page, comando: string): Promise<number | null> {
  return pagina.evaluate((nombre) => {
    const e = (performance.getEntriesByType("resource") as PerformanceResourceTiming[]).filter((r) => r.name.endsWith(`/ipc/${nombre}`)).at(-1);
    return e ? e.responseEnd - e.startTime : null;
  }, comando);
}

// Every page of the context keeps its requests' timings past the browser's default 250 entries.
export async function sinTopeTiempos(contexto: BrowserContext): Promise<void> {
  await contexto.addInitScript(() => performance.setResourceTimingBufferSize(100_000));
}
