import { describe, expect, it } from "vitest";

import { CacheLru } from "../../../src/comun/cache_lru";

describe("CacheLru", () => {
  it("drops the least recently used entry, a hit counting as a use", () => {
    const cache = new CacheLru<number>(2, 1000, () => 0);
    cache.set("a", 1);
    cache.set("b", 2);
    expect(cache.get("a")).toBe(1);
    cache.set("c", 3);
    expect([cache.get("a"), cache.get("b"), cache.get("c")]).toEqual([1, undefined, 3]);
    cache.set("a", 4);
    expect(cache.size).toBe(2);
    expect(cache.get("a")).toBe(4);
  });

  it("forgets entries older than the age limit, and a rewrite starts the age again", () => {
    let ahora = 0;
    const cache = new CacheLru<string | null>(10, 600_000, () => ahora);
    cache.set("sin fila", null);
    cache.set("b", "x");
    ahora = 300_000;
    cache.set("b", "y");
    ahora = 600_000;
    expect(cache.get("sin fila")).toBeNull();
    ahora = 600_001;
    expect(cache.get("sin fila")).toBeUndefined();
    expect(cache.size).toBe(1);
    expect(cache.get("b")).toBe("y");
    cache.clear();
    expect(cache.get("b")).toBeUndefined();
  });
});
