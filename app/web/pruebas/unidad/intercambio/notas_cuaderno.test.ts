import { describe, expect, it, test } from "vitest";

import {
  ajustarTextoNota,
  diaDeRango,
  type EntradaNotaRival,
  type EntradaNotaSesion,
  type EntradaPlanEstudio,
  limpiarTextoNota,
  notaPlanEstudio,
  notaRival,
  notaSesion,
} from "../../../src/intercambio/notas_cuaderno";
import { traducir } from "../../../src/textos";

const fmt = {
  numero: (v: number | null | undefined, d: number) => (typeof v === "number" && Number.isFinite(v) ? v.toFixed(d) : "–"),
  entero: (v: number) => String(v),
};

const total = { manos: 1200, netoBb: 35.25, bb100: 2.94, bb100Ev: null };

function sesion(cambios: Partial<EntradaNotaSesion> = {}): EntradaNotaSesion {
  return {
    t: traducir,
    fmt,
    dia: "2026-12-01 – 2026-12-14",
    filtro: "Heroe · [6-max] | cash",
    total,
    porPosicion: [
      { grupo: "BTN", manos: 200, netoBb: 30, bb100: 15 },
      { grupo: "UTG", manos: 0, netoBb: null, bb100: null },
      { grupo: null, manos: 1200, netoBb: 35.25, bb100: 2.94 },
    ],
    marcadas: [{ handKey: "pokerstars:1", posicion: "BTN", cartas: "AhKd", netoBb: 5.5 }],
    enlaceFiltro: "talvex-tracker://filtro/abc_D-1",
    ...cambios,
  };
}

const texto = (nota: Record<string, unknown>) => nota.texto as string;

describe("cleaning and fitting", () => {
  test.each([
    ["a [b] | c\\d", "a b c d"],
    ["  x \n\t y  ", "x y"],
    ["[]|", ""],
  ])("limpiarTextoNota(%j) is %j", (entrada, esperado) => expect(limpiarTextoNota(entrada)).toBe(esperado));

  it("drops items from the end behind a count, then cuts head and tail", () => {
    const mas = (n: number) => `+${n}`;
    expect(ajustarTextoNota(["h"], ["a", "b"], ["t"], mas)).toBe("h\na\nb\nt");
    const largo = "x".repeat(1500);
    expect(ajustarTextoNota(["h"], [largo, largo, largo], ["t"], mas)).toBe(`h\n${largo}\n${largo}\n+1\nt`);
    expect(ajustarTextoNota(["h"], ["x".repeat(4000)], ["t"], mas)).toBe("h\n+1\nt");
    const cabeza = "é".repeat(4001);
    expect(ajustarTextoNota([cabeza], ["a"], ["t"], mas)).toBe("é".repeat(4000));
  });

  test.each([
    [new Date(2026, 0, 5), new Date(2026, 0, 9), "2026-01-05 – 2026-01-09"],
    [new Date(2026, 0, 5), new Date(2026, 0, 5, 23), "2026-01-05"],
    [null, new Date(2026, 10, 30), "2026-11-30"],
    [null, null, "2026-12-14"],
  ])("diaDeRango(%s, %s)", (desde, hasta, esperado) => expect(diaDeRango(desde, hasta, new Date(2026, 11, 14))).toBe(esperado));
});

describe("session note", () => {
  it("writes the head, the positions with hands, the linked hands and the tail", () => {
    const nota = notaSesion(sesion());
    expect(nota.titulo).toBe("Sesión 2026-12-01 – 2026-12-14");
    expect(nota.carpeta).toBe("sesiones");
    expect(texto(nota)).toBe(
      [
        "# Sesión 2026-12-01 – 2026-12-14",
        "",
        "Heroe · 6-max cash",
        "",
        "| Manos | Neto (bb) | bb/100 | bb/100 EV |",
        "| ---: | ---: | ---: | ---: |",
        "| 1200 | 35.3 | 2.9 | – |",
        "",
        "## Por posición",
        "",
        "| Posición | Manos | Neto (bb) | bb/100 |",
        "| :--- | ---: | ---: | ---: |",
        "| BTN | 200 | 30.0 | 15.0 |",
        "",
        "## Manos marcadas",
        "",
        "- [BTN · AhKd · 5.5 bb](talvex-tracker://mano/pokerstars:1)",
        "",
        "## Para revisar",
        "",
        "- [ ] ",
        "",
        "## Conclusiones",
        "",
        "",
        "[Abrir este informe en Talvex Tracker](talvex-tracker://filtro/abc_D-1)",
      ].join("\n"),
    );
  });

  it("leaves out hand keys that could break a link, and says when none is left", () => {
    const nota = texto(notaSesion(sesion({ marcadas: [{ handKey: "pokerstars:1 2" }, { handKey: "a)](x" }], enlaceFiltro: null })));
    expect(nota).toContain("## Manos marcadas\n\nNinguna mano marcada con este filtro.\n\n## Para revisar");
    expect(nota).not.toContain("talvex-tracker://");
    expect(nota.endsWith("## Conclusiones")).toBe(true);
  });

  it("keeps the first of 15 long marked hands and counts the rest", () => {
    const marcadas = Array.from({ length: 20 }, (_, i) => ({ handKey: `pokerstars:${i}`, posicion: "x".repeat(300) }));
    const nota = texto(notaSesion(sesion({ marcadas })));
    expect(nota.length).toBeLessThanOrEqual(4000);
    const items = nota.split("\n").filter((l) => l.includes("](talvex-tracker://mano/"));
    const ultima = items.at(-1) ?? "";
    expect(ultima).toMatch(/mano\/pokerstars:\d+\)$/);
    const dejadas = 15 - items.length;
    expect(dejadas).toBeGreaterThan(0);
    expect(nota).toContain(`${ultima}\n- y ${dejadas} más\n\n## Para revisar`);
    expect(items[0]).toContain("mano/pokerstars:0)");
  });
});

describe("rival note", () => {
  const rival = (cambios: Partial<EntradaNotaRival> = {}): EntradaNotaRival => ({
    t: traducir,
    fmt,
    dia: "2026-12-14",
    filtro: "cash",
    total,
    nick: "Vill|ano",
    estadisticas: [
      { nombre: "VPIP", valor: 31.25 },
      { nombre: "PFR", valor: null },
    ],
    ...cambios,
  });

  it("writes the data, the statistics and an empty notes list", () => {
    const nota = notaRival(rival());
    expect(nota).toMatchObject({ titulo: "Vill ano", carpeta: "jugadores" });
    expect(texto(nota)).toBe(
      [
        "## Datos de Talvex Tracker · 2026-12-14",
        "",
        "cash",
        "",
        "| Manos | Neto (bb) | bb/100 | bb/100 EV |",
        "| ---: | ---: | ---: | ---: |",
        "| 1200 | 35.3 | 2.9 | – |",
        "",
        "| VPIP | PFR |",
        "| ---: | ---: |",
        "| 31.3 | – |",
        "",
        "### Notas",
        "",
        "-",
      ].join("\n"),
    );
  });

  it("leaves out statistics without values and names a nameless player", () => {
    const nota = notaRival(rival({ nick: " [] ", estadisticas: [{ nombre: "VPIP", valor: null }] }));
    expect(nota.titulo).toBe("Jugador");
    expect(texto(nota)).not.toContain("VPIP");
    expect(notaRival(rival({ nick: "n".repeat(130) })).titulo).toBe("n".repeat(120));
  });
});

describe("study plan note", () => {
  const plan = (cambios: Partial<EntradaPlanEstudio> = {}): EntradaPlanEstudio => ({
    t: traducir,
    fmt,
    dia: "2026-12-14",
    tabla: "BTN open",
    estadistica: "RFI",
    coincidencia: 81.6,
    juzgadas: 42,
    fugas: Array.from({ length: 12 }, (_, i) => `A${i}s: 80 % real, 20 % en el set (${i + 10} oportunidades)`),
    enlacePractica: "https://talvex.example/practica-rangos.php?set=1&tabla=2",
    enlaceFugas: "https://talvex.example/practica-rangos.php?set=1&tabla=2#talvex=abc",
    ...cambios,
  });

  it("keeps 12 leaks, both practice links and the plain tasks", () => {
    const nota = notaPlanEstudio(plan());
    const t = texto(nota);
    expect(nota).toMatchObject({ titulo: "Plan de estudio · BTN open", carpeta: "estudio" });
    expect(t).toContain("2026-12-14 · RFI: 82 % de tus decisiones como dice el set (42 manos con muestra suficiente).");
    expect(t).toContain("1. A0s:");
    expect(t).toContain("12. A11s:");
    expect(t).toContain("- [ ] [Practicar solo las fugas en Talvex Sendero](https://talvex.example/practica-rangos.php?set=1&tabla=2#talvex=abc)");
    expect(t).toContain("- [ ] [Practicar la tabla entera en Talvex Sendero](https://talvex.example/practica-rangos.php?set=1&tabla=2)");
    expect(t.endsWith("- [ ] Revisar en el Tracker las manos que no siguen el set\n- [ ] Volver a comparar dentro de unas semanas")).toBe(true);
  });

  it("keeps both links when long leaks must be counted, and drops the leaks link only when three do not fit", () => {
    const largas = plan({ fugas: Array.from({ length: 12 }, () => "x".repeat(900)) });
    const t = texto(notaPlanEstudio(largas));
    expect(t.length).toBeLessThanOrEqual(4000);
    expect(t).toContain("Practicar solo las fugas");
    expect(t).toMatch(/\ny \d+ más\n\n## Plan/);
    const enormes = texto(notaPlanEstudio(plan({ fugas: Array.from({ length: 3 }, () => "x".repeat(1300)) })));
    expect(enormes).not.toContain("Practicar solo las fugas");
    expect(enormes).toContain("Practicar la tabla entera");
  });

  it("cuts the table title, cleans the leaks and writes the plan without leaks or links", () => {
    const nota = notaPlanEstudio(plan({ tabla: "t".repeat(100), fugas: ["AKo | x"], coincidencia: null, enlaceFugas: null }));
    expect(nota.titulo).toBe("Plan de estudio · " + "t".repeat(80));
    expect(texto(nota)).toContain("\n1. AKo x\n");
    expect(texto(nota)).toContain(": – de tus decisiones");
    expect(texto(nota)).not.toContain("Practicar solo las fugas");
    const sinFugas = texto(notaPlanEstudio(plan({ fugas: [], enlacePractica: null, enlaceFugas: null })));
    expect(sinFugas).toContain("## Fugas más grandes\n\nSin fugas con muestra suficiente.\n\n## Plan\n\n- [ ] Revisar");
  });
});
