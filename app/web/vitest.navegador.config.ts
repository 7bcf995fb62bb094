import { defineConfig } from "vitest/config";

import { kEspera, kEsperaPrueba } from "./pruebas/navegador/limites.ts";

// Browser tests: each file starts the real program and one browser of its own.
export default defineConfig({
  test: {
    environment: "node",
    include: ["pruebas/navegador/**/*.test.ts"],
    testTimeout: kEsperaPrueba,
    hookTimeout: kEsperaPrueba,
    expect: { poll: { timeout: kEspera } },
  },
});
