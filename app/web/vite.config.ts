import preact from "@preact/preset-vite";
import type { Plugin } from "vite";
import { defineConfig } from "vitest/config";

import { dibujarCartasRaster } from "./scripts/cartas_raster.ts";

const kArranque = "/src/index.ts";

// The page's module script enters the bundle through the page, which exports nothing; re-exported from the
// page, the boot script keeps every export name, also those that only the browser tests import.
function exportarArranque(): Plugin {
  return {
    name: "talvex-exportar-arranque",
    enforce: "post",
    transform(codigo, id) {
      if (!id.endsWith("/index.html")) return null;
      const importacion = `import ${JSON.stringify(kArranque)}`;
      if (!codigo.includes(importacion)) return this.error(`the page does not load ${kArranque}`);
      return codigo.replace(importacion, `export * from ${JSON.stringify(kArranque)}`);
    },
  };
}

// The raster card skins, drawn when the bundle is built and carried in the main script as data: images.
function cartasRaster(): Plugin {
  const modulo = "virtual:cartas-raster";
  let codigo: string | null = null;
  return {
    name: "talvex-cartas-raster",
    resolveId: (fuente) => (fuente === modulo ? "\0" + modulo : null),
    load(id) {
      if (id !== "\0" + modulo) return null;
      codigo ??= `export default ${JSON.stringify(dibujarCartasRaster())};`;
      return codigo;
    },
  };
}

// Five files: the page, the boot script with its theme sheet, and the main script (loaded by one dynamic
// import) with its sheet. The boot script keeps its export names unminified so that the main script and the
// browser tests import the bridge and the settings mirror from it by name.
export default defineConfig({
  plugins: [preact(), exportarArranque(), cartasRaster()],
  build: {
    outDir: "dist",
    emptyOutDir: true,
    target: "es2022",
    assetsInlineLimit: 0,
    modulePreload: { polyfill: false },
    rolldownOptions: {
      preserveEntrySignatures: "allow-extension",
      output: { minifyInternalExports: false },
    },
  },
  test: {
    environment: "happy-dom",
    include: ["pruebas/unidad/**/*.test.ts"],
    setupFiles: ["pruebas/unidad/tareas_tardias.ts"],
    // The suite runs beside the C++ and browser tests under ctest -j; on a busy machine a case over thousands of
    // stored records takes seconds of happy-dom, so a case fails only when it is really stuck.
    testTimeout: 30_000,
  },
});
