import { defineConfig } from "vitest/config";

// Browser tests: each file starts the real program and one browser of its own.
export default defineConfig({
  test: {
    environment: "node",
    include: ["pruebas/navegador/**/*.test.ts"],
    testTimeout: 60_000,
    // A file's set-up imports its history through the ASan program, which several files at once on a busy machine
    // can stretch past a minute.
    hookTimeout: 180_000,
    // A poll waits for the ASan program's answer, which a machine busy with the other tests may delay by seconds.
    expect: { poll: { timeout: 20_000 } },
  },
});
