import { beforeEach, describe, expect, it, test, vi } from "vitest";

// Each command answers through a promise the case resolves or rejects; every call is recorded.
type Pendiente = { comando: string; args: Record<string, unknown>; resolver(v: unknown): void; fallar(e: unknown): void };
const pendientes: Pendiente[] = [];
vi.mock("../../../src/nucleo/puente", () => ({
  invocar: vi.fn(
    (comando: string, args: Record<string, unknown> = {}) =>
      new Promise((resolver, fallar) => pendientes.push({ comando, args, resolver, fallar })),
  ),
  invocarAlSalir: vi.fn(async () => null),
  escuchar: vi.fn(async () => () => {}),
}));

const { claveAjuste } = await import("../../../src/comun/clave_ajuste");
const { leerAjusteComparar } = await import("../../../src/web/comparar_set");
const { crearEstadoComparar, mensajeErrorSet } = await import("../../../src/web/estado_comparar");

const cola = () => new Promise((r) => setTimeout(r, 0));

function memoria(inicial: unknown) {
  const textos = new Map<string, string>();
  if (inicial !== undefined) textos.set("k", JSON.stringify(inicial));
  const almacen = { getItem: (c: string) => textos.get(c) ?? null, setItem: (c: string, t: string) => void textos.set(c, t) };
  return { ajuste: claveAjuste("k", leerAjusteComparar, almacen), guardado: () => JSON.parse(textos.get("k") ?? "null") };
}

const tabla = (id: string, leyendas: string[]) => ({
  id,
  titulo: id,
  rangos: [{ hand: "AA", leyenda: leyendas[0] }],
});
const datosSet = (tablas: ReturnType<typeof tabla>[], leyendas: string[]) => ({
  spots: [{ id: "s", nombre: "S", subcategorias: [{ id: "b", nombre: "B", leyendaGroupId: "g", tablas }] }],
  leyendaGroups: [{ id: "g", leyendas: leyendas.map((id) => ({ id, label: id, color: "#123456" })) }],
});

async function responder(comando: string, valor: unknown, fallo = false) {
  await cola();
  const i = pendientes.findIndex((p) => p.comando === comando);
  if (i < 0) throw new Error("no pending " + comando);
  const [p] = pendientes.splice(i, 1);
  if (fallo) p.fallar(valor);
  else p.resolver(valor);
  await cola();
  return p.args;
}

beforeEach(() => {
  pendientes.length = 0;
});

describe("the panel's flow", () => {
  it("restores the remembered set, table and legends that still exist", async () => {
    const { ajuste, guardado } = memoria({ setId: 2, tabla: "s||b||t2", estadistica: "3bet", hace: ["CALL", "VIEJA"] });
    const e = crearEstadoComparar(ajuste);
    const inicio = e.iniciar();
    await responder("sets_cuenta", { sets: [{ id: 1, name: "Uno" }, { id: 2, name: "Dos" }, { id: 3, name: "Archivado", is_archived: true }] });
    expect(await responder("set_cuenta", { datos: datosSet([tabla("t1", ["RAISE"]), tabla("t2", ["RAISE"])], ["RAISE", "CALL", "FOLD"]), copia: true })).toEqual({ id: 2 });
    await inicio;
    expect(e.sets.value.map((s) => s.id)).toEqual([1, 2]);
    expect([e.clave.value, [...e.elegidas.value], e.copia.value, e.cargando.value]).toEqual(["s||b||t2", ["CALL"], true, false]);
    expect(guardado()).toEqual({ setId: 2, tabla: "s||b||t2", estadistica: "3bet", hace: ["CALL"] });
  });

  it("falls back to the first set, its first table and the default legends when nothing remembered exists", async () => {
    const { ajuste, guardado } = memoria({ setId: 99, tabla: "nope", hace: ["VIEJA"] });
    const e = crearEstadoComparar(ajuste);
    void e.iniciar();
    await responder("sets_cuenta", { sets: [{ id: 4, name: "Cuatro" }, { id: 5, name: "Cinco" }] });
    expect(await responder("set_cuenta", { datos: datosSet([tabla("t1", ["RAISE"])], ["RAISE", "FOLD", "n/a"]), copia: false })).toEqual({ id: 4 });
    expect([e.clave.value, [...e.elegidas.value]]).toEqual(["s||b||t1", ["RAISE"]]);
    // A legend ticked off, and the statistic changed, are remembered.
    e.alternarLeyenda("RAISE");
    e.elegirEstadistica("vpip");
    expect(guardado()).toEqual({ setId: 4, tabla: "s||b||t1", estadistica: "vpip", hace: [] });
  });

  it("drops the reply for a set that is no longer chosen", async () => {
    const { ajuste } = memoria(undefined);
    const e = crearEstadoComparar(ajuste);
    void e.iniciar();
    await responder("sets_cuenta", { sets: [{ id: 1, name: "Uno" }, { id: 2, name: "Dos" }] });
    void e.cargarSet(2);
    await responder("set_cuenta", { datos: datosSet([tabla("vieja", ["RAISE"])], ["RAISE"]), copia: true });
    expect([e.tablas.value, e.copia.value, e.cargando.value]).toEqual([[], false, true]);
    await responder("set_cuenta", { datos: datosSet([tabla("nueva", ["RAISE"])], ["RAISE"]), copia: false });
    expect([e.setId.value, e.clave.value, e.cargando.value]).toEqual([2, "s||b||nueva", false]);
  });

  it("a failed set empties the tables and shows its message; a set without tables leaves no choice", async () => {
    const { ajuste } = memoria(undefined);
    const e = crearEstadoComparar(ajuste);
    void e.iniciar();
    await responder("sets_cuenta", { sets: [{ id: 1, name: "Uno" }] });
    await responder("set_cuenta", { datos: datosSet([tabla("t", ["RAISE"])], ["RAISE"]), copia: false });
    void e.cargarSet(1);
    await responder("set_cuenta", "HTTP 503", true);
    expect([e.tablas.value, e.clave.value, e.error.value]).toEqual([[], null, "No se ha podido cargar el set: HTTP 503"]);
    void e.cargarSet(1);
    await responder("set_cuenta", { datos: { spots: [] }, copia: false });
    expect([e.clave.value, e.error.value]).toEqual([null, ""]);
  });

  it("shows the list's failure and asks for no set", async () => {
    const e = crearEstadoComparar(memoria(undefined).ajuste);
    const inicio = e.iniciar();
    await responder("sets_cuenta", "TOKEN_INVALID: sin sesion", true);
    await inicio;
    expect(e.error.value).toBe("No se ha podido cargar el set: TOKEN_INVALID: sin sesion");
    expect(pendientes).toEqual([]);
  });
});

test.each([
  ["SIN_CONEXION: no se pudo conectar", "No se puede conectar con Talvex y no hay copia guardada de este set."],
  ["FORBIDDEN: no es tuyo", "No se ha podido cargar el set: FORBIDDEN: no es tuyo"],
  [new Error("roto"), "No se ha podido cargar el set: roto"],
])("the message of the failure %s", (fallo, texto) => {
  expect(mensajeErrorSet(fallo)).toBe(texto);
});
