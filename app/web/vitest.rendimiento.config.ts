import { defineConfig } from "vitest/config";

// Page benchmarks: the real program in chromium, figures printed. Run by hand, never with the tests.
export default defineConfig({
  test: {
    environment: "node",
    include: ["bench/**/*.rendimiento.ts"],
    disableConsoleIntercept: true,
  },
});
