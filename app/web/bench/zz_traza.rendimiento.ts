import { writeFileSync } from "node:fs";
import { it } from "vitest";
import { abrirNavegador } from "../pruebas/navegador/programa";
import { baseBench, iniciarSobreBase } from "./base_bench";

it("traza", { timeout: 600_000 }, async () => {
  const navegador = await abrirNavegador();
  const programa = await iniciarSobreBase(navegador, baseBench(), { "talvex-tracker.barra-filtros-visible.v1": "true" });
  await navegador.startTracing(undefined, { categories: ["devtools.timeline", "v8", "disabled-by-default-devtools.timeline", "blink.user_timing", "loading", "v8.execute"] });
  const p = await programa.abrir("main");
  await p.waitForFunction(() => document.querySelectorAll("table.tabla-informe tbody tr").length > 1, undefined, { timeout: 600_000 });
  writeFileSync("/tmp/traza.json", await navegador.stopTracing());
  await programa.detener();
  await navegador.close();
});
