import { vi } from "vitest";

// vi.waitFor gives up after one second. Beside the C++ and browser tests under ctest -j, a whole window's first
// render in happy-dom can take longer than that; a check that holds comes through well before this limit, which
// stays under a case's own.
const kLimite = 20_000;

export function hasta<T>(comprobar: () => T | Promise<T>): Promise<T> {
  return vi.waitFor(comprobar, { timeout: kLimite });
}
