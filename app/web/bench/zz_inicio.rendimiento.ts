import { it } from "vitest";
import { abrirNavegador } from "../pruebas/navegador/programa";
import { baseBench, iniciarSobreBase } from "./base_bench";

it("timeline", { timeout: 600_000 }, async () => {
  const navegador = await abrirNavegador();
  const programa = await iniciarSobreBase(navegador, baseBench(), { "talvex-tracker.barra-filtros-visible.v1": "true" });
  await programa.contexto.addInitScript(() => {
    new PerformanceObserver((l) => { for (const e of l.getEntries()) (window as any).largas = [...((window as any).largas ?? []), [Math.round(e.startTime), Math.round(e.duration)]]; }).observe({ type: "longtask", buffered: true });
  });
  for (let vez = 0; vez < 2; vez++) {
    programa.contexto.on("request", (r) => { if (r.url().includes("/ipc/informe")) console.log("BODY", r.postData()); });
    const p = vez === 0 ? await programa.abrir("main") : (await (async () => { const q = programa.contexto.pages()[0]; await q.reload(); return q; })());
    await p.waitForFunction(() => document.querySelectorAll("table.tabla-informe tbody tr").length > 1, undefined, { timeout: 600_000 });
    const fin = await p.evaluate(() => performance.now());
    const t = await p.evaluate(() => {
      const n = performance.getEntriesByType("navigation")[0] as PerformanceNavigationTiming;
      const r = (performance.getEntriesByType("resource") as PerformanceResourceTiming[]).map((e) => `${e.name.replace(/^.*\//, "").slice(0, 40)} ${Math.round(e.startTime)}→${Math.round(e.responseEnd)} (${e.initiatorType}, ${e.transferSize})`);
      return { nav: `respEnd ${Math.round(n.responseEnd)} dcl ${Math.round(n.domContentLoadedEventEnd)} load ${Math.round(n.loadEventEnd)}`, r, largas: (window as any).largas };
    });
    console.log(vez, "fin", Math.round(fin), t.nav, "\n  " + t.r.join("\n  "), "\n largas", JSON.stringify(t.largas));
  }
  await programa.detener();
  await navegador.close();
});
