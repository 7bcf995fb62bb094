import { beforeEach, describe, expect, it, vi } from "vitest";

// The back end's kept code, as `tomar_filtro_enlace` answers it.
let respuesta: () => Promise<unknown>;
vi.mock("../../../src/nucleo/puente", () => ({
  invocar: vi.fn(() => respuesta()),
  invocarAlSalir: vi.fn(async () => null),
  escuchar: vi.fn(async () => () => {}),
}));

const { codificarEnlaceFiltro, kPrefijoEnlace, leerEnlaceFiltro, tomarEnlaceFiltro } = await import(
  "../../../src/filtros/enlace"
);
const { filtroPorDefecto, mismoFiltro } = await import("../../../src/filtros/filtro");
const { plantillaGrupo } = await import("../../../src/filtros/grupos_jugadores");

const codigo = (texto: string | Uint8Array) =>
  Buffer.from(typeof texto === "string" ? Buffer.from(texto, "utf8") : texto).toString("base64url");
const deEnlace = (enlace: string | null) => (enlace ?? "").slice(kPrefijoEnlace.length);

beforeEach(() => {
  respuesta = async () => null;
});

describe("filter links", () => {
  it("round-trip the conditions, without the subject or the off-set condition", () => {
    const filtro = {
      ...filtroPorDefecto("hero"),
      alias: 4,
      grupo: plantillaGrupo("regulares"),
      posiciones: ["BTN"],
      fechaAtajo: "hoy" as const,
      desdeUtc: 10,
      hastaUtc: 20,
      fueraSet: { codigo: "rfi", nombre: "RFI", hecho: ["AA"], noHecho: [] },
      respuesta: { columna: "frente_flop", valor: "raise" },
      manos169: ["AKs", "QQ"],
    };
    const enlace = codificarEnlaceFiltro(filtro);
    expect(enlace).toMatch(/^talvex-tracker:\/\/filtro\/[A-Za-z0-9_-]+$/);
    const leido = leerEnlaceFiltro(deEnlace(enlace));
    expect(leido).not.toBeNull();
    expect(mismoFiltro(leido!, { ...filtro, fueraSet: null })).toBe(true);
    expect([leido!.jugador, leido!.alias, leido!.grupo, leido!.fueraSet]).toEqual(["", null, null, null]);
    expect([leido!.fechaAtajo, leido!.desdeUtc]).toEqual(["hoy", 10]);
    expect(JSON.parse(Buffer.from(deEnlace(enlace), "base64url").toString())).not.toHaveProperty("fueraSet");
  });

  it.each<[string, unknown]>([
    ["empty", ""],
    ["not text", 42],
    ["with +", codigo('{"posiciones":["BTN"]}').replace(/.$/, "+")],
    ["with =", codigo('{"a":1}') + "="],
    ["with /", "ab/c"],
    ["over 6000 characters though it decodes", codigo(JSON.stringify({ posiciones: ["BTN"], x: "y".repeat(4600) }))],
    ["not UTF-8", codigo(new Uint8Array([0x7b, 0xff, 0xfe, 0x7d]))],
    ["not JSON", codigo("{posiciones")],
    ["a length base64 cannot have", "abcde"],
  ])("a code %s reads as none", (_caso, valor) => {
    expect(leerEnlaceFiltro(valor)).toBeNull();
  });

  it("a code of exactly 6000 characters still reads; a filter past it has no link", () => {
    const base = JSON.stringify({ posiciones: ["BTN"], x: "" });
    const relleno = "y".repeat(4500 - base.length);
    const texto = JSON.stringify({ posiciones: ["BTN"], x: relleno });
    expect(codigo(texto)).toHaveLength(6000);
    expect(leerEnlaceFiltro(codigo(texto))?.posiciones).toEqual(["BTN"]);
    const largo = { ...filtroPorDefecto(), manos169: Array.from({ length: 1200 }, () => "AKs") };
    expect(codificarEnlaceFiltro(largo)).toBeNull();
  });

  it("an arriving link keeps the window's subject; no code, a bad one or a failing call change nothing", async () => {
    const actual = { ...filtroPorDefecto("hero"), alias: 2, grupo: plantillaGrupo("rivales"), showdown: false };
    const escrito = deEnlace(codificarEnlaceFiltro({ ...filtroPorDefecto("otro"), grupo: plantillaGrupo("regulares"), posiciones: ["SB"] }));
    respuesta = async () => escrito;
    const tomado = await tomarEnlaceFiltro(actual);
    expect(tomado).toMatchObject({ jugador: "hero", alias: 2, grupo: plantillaGrupo("rivales"), posiciones: ["SB"], showdown: null });
    for (const r of [async () => null, async () => "no+valido", async () => Promise.reject("la base de datos no esta disponible")]) {
      respuesta = r;
      expect(await tomarEnlaceFiltro(actual)).toBeNull();
    }
  });
});
