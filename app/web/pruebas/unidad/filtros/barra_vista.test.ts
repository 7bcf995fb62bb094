import { h, render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { nuevaCondicionAccion } from "../../../src/filtros/acciones";
import { type FiltroEditable, filtroPorDefecto } from "../../../src/filtros/filtro";
import { plantillaGrupo } from "../../../src/filtros/grupos_jugadores";
import { documentoFiltros, filtrosGuardados, guardarFiltro } from "../../../src/filtros/guardados";
import { guardadoFuera } from "./almacen";

const fichero = { texto: null as unknown, error: null as string | null, exportado: [] as unknown[] };

vi.mock("../../../src/nucleo/api", () => ({
  api: {
    listarEtiquetas: async () => [{ id: 4, nombre: "Revisar", color: "#e8b84f", manos: 2 }],
    listarTiposMarcador: async () => [],
    buyinsTorneos: async () => [1000, 500],
    exportarFiltros: async (contenido: unknown) => {
      if (fichero.error) throw fichero.error;
      fichero.exportado.push(contenido);
      return true;
    },
    importarFiltros: async () => {
      if (fichero.error) throw fichero.error;
      return fichero.texto;
    },
  },
}));
vi.mock("../../../src/nucleo/nativo", () => ({ preguntar: async () => true }));

const { BarraFiltros } = await import("../../../src/filtros/barra_filtros");

const raiz = document.createElement("div");
document.body.append(raiz);
const kCatalogo = [
  { codigo: "vpip", nombre: "VPIP" },
  { codigo: "3bet", nombre: "3-Bet" },
];

let filtro: FiltroEditable;
let enviados: FiltroEditable[];

async function montar(inicial: FiltroEditable = filtroPorDefecto("yo")) {
  filtro = inicial;
  const pintar = () =>
    render(
      h(BarraFiltros, {
        filtro,
        onfiltro: (f: FiltroEditable) => {
          enviados.push(f);
          filtro = f;
          pintar();
        },
        estadisticas: kCatalogo,
        onasistente: () => undefined,
        ongrupoRivales: () => undefined,
      }),
      raiz,
    );
  await act(pintar);
  await act(() => new Promise((r) => setTimeout(r, 0)));
}

const porEtiqueta = <T extends Element>(etiqueta: string) => raiz.querySelector<T & HTMLElement>(`[aria-label="${etiqueta}"]`)!;
const boton = (texto: string) => [...raiz.querySelectorAll("button")].find((b) => b.textContent === texto);
async function escribir(campo: HTMLInputElement | HTMLSelectElement, valor: string, evento = "input") {
  await act(() => {
    campo.value = valor;
    campo.dispatchEvent(new Event(evento, { bubbles: true }));
  });
}

beforeEach(() => {
  enviados = [];
  fichero.texto = null;
  fichero.error = null;
  fichero.exportado = [];
  guardadoFuera("talvex-tracker.filtros.v1", undefined);
  // Open, as the user left it: most cases work on its controls.
  guardadoFuera("talvex-tracker.barra-filtros-visible.v1", true);
  guardadoFuera("talvex-tracker.categorias-board.v1", undefined);
});
afterEach(() => render(null, raiz));

describe("the filter bar", () => {
  it("applies a custom stack range and keeps the filter while Desde is not below Hasta", async () => {
    await montar();
    await escribir(porEtiqueta<HTMLSelectElement>("Stack ef."), "medida", "change");
    expect(enviados).toEqual([]);
    await escribir(porEtiqueta<HTMLInputElement>("Desde"), "20");
    expect([filtro.stackEfMin, filtro.stackEfMax]).toEqual([20, null]);
    const antes = enviados.length;
    await escribir(porEtiqueta<HTMLInputElement>("Hasta"), "10");
    expect(enviados.length).toBe(antes);
    expect(porEtiqueta("Desde").getAttribute("aria-invalid")).toBe("true");
    expect(porEtiqueta("Hasta").getAttribute("aria-invalid")).toBe("true");
    await escribir(porEtiqueta<HTMLInputElement>("Hasta"), "30,5");
    expect([filtro.stackEfMin, filtro.stackEfMax]).toEqual([20, 30.5]);
    expect(porEtiqueta("Hasta").getAttribute("aria-invalid")).toBe("false");
    // Typing on towards a band's bounds keeps the custom fields open.
    expect(porEtiqueta<HTMLSelectElement>("Stack ef.").value).toBe("medida");
  });

  it("sets the spot first, keeps chained ones, and disables the state without a spot", async () => {
    await montar({ ...filtroPorDefecto("yo"), estadisticas: [{ codigo: "vpip", estado: "hecho" }, { codigo: "3bet", estado: "no" }] });
    await escribir(porEtiqueta<HTMLSelectElement>("Qué hizo en el spot"), "no", "change");
    expect(filtro.estadisticas).toEqual([{ codigo: "vpip", estado: "no" }, { codigo: "3bet", estado: "no" }]);
    expect(raiz.querySelector('[aria-label="3-Bet: Pudo y no lo hizo"]')).not.toBeNull();
    await escribir(porEtiqueta<HTMLSelectElement>("Spot"), "", "change");
    expect(filtro.estadisticas).toEqual([{ codigo: "3bet", estado: "no" }]);
    expect(porEtiqueta<HTMLSelectElement>("Spot").value).toBe("3bet");
  });

  it("toggles quick filters from the panel and counts the active ones on its button", async () => {
    await montar();
    await act(() => boton("Elegir ▾")!.click());
    const casilla = (texto: string) => [...raiz.querySelectorAll("label")].find((l) => l.textContent === texto)!.querySelector("input")!;
    await act(() => casilla("Gana la mano").click());
    await act(() => casilla("3-Bet").click());
    expect(filtro.rapidos).toEqual(["gana"]);
    expect(filtro.estadisticas).toEqual([{ codigo: "3bet", estado: "hecho" }]);
    expect(boton("Elegir (2) ▾")).toBeDefined();
    expect(raiz.querySelector('[aria-label="Gana la mano"]')).not.toBeNull();
    await act(() => {
      document.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape" }));
    });
    expect(raiz.querySelector("fieldset")).toBeNull();
  });

  it("saves the filter under a name, then offers it as the current saved filter", async () => {
    await montar({ ...filtroPorDefecto("yo"), posiciones: ["BTN"] });
    await act(() => boton("Guardar filtro…")!.click());
    await escribir(porEtiqueta<HTMLInputElement>("Nombre del filtro"), "  Botón  ");
    await act(() => {
      porEtiqueta<HTMLInputElement>("Nombre del filtro").dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true }));
    });
    expect(filtrosGuardados.leer().map((g) => g.nombre)).toEqual(["Botón"]);
    expect(boton("Guardar filtro…")).toBeUndefined();
    expect(porEtiqueta<HTMLSelectElement>("Filtros guardados").value).toBe("Botón");
  });

  it("applies a saved filter keeping the window's group as subject", async () => {
    guardarFiltro("Ciegas", { ...filtroPorDefecto("otro"), posiciones: ["SB", "BB"] });
    const grupo = plantillaGrupo("regulares");
    await montar({ ...filtroPorDefecto(""), grupo });
    await escribir(porEtiqueta<HTMLSelectElement>("Filtros guardados"), "Ciegas", "change");
    expect(filtro.posiciones).toEqual(["SB", "BB"]);
    expect(filtro.jugador).toBe("");
    expect(filtro.grupo).toEqual(grupo);
  });

  it("adds a saved hand group and a saved board category from their pickers, then leaves them out of the pickers", async () => {
    guardadoFuera("talvex-tracker.categorias-board.v1", [
      { nombre: "Monocolor", calle: 1, grupos: [[{ no: false, tipo: "palos", numeros: [1] }]] },
    ]);
    await montar();
    await escribir(porEtiqueta<HTMLSelectElement>("+ grupo"), "Top pair o mejor", "change");
    expect(filtro.gruposMano.map((g) => g.nombre)).toEqual(["Top pair o mejor"]);
    expect(raiz.querySelector('[aria-label="Top pair o mejor"]')).not.toBeNull();
    expect([...porEtiqueta<HTMLSelectElement>("+ grupo").options].map((o) => o.value)).not.toContain("Top pair o mejor");
    await escribir(porEtiqueta<HTMLSelectElement>("+ categoría"), "Monocolor", "change");
    expect(filtro.boards.map((c) => c.nombre)).toEqual(["Monocolor"]);
    expect(raiz.querySelector('[aria-label="Monocolor"]')).not.toBeNull();
    expect(raiz.querySelector('[aria-label="+ categoría"]')).toBeNull();
  });

  it("starts as one line naming the filters on, and opens from it for good", async () => {
    guardadoFuera("talvex-tracker.barra-filtros-visible.v1", undefined);
    await montar({ ...filtroPorDefecto("yo"), posiciones: ["BTN"], showdown: true });
    expect(raiz.querySelector('[aria-label="Stack ef."]')).toBeNull();
    const linea = boton("Filtros: BTN · Showdown: Sí");
    expect(linea?.title).toBe("BTN · Showdown: Sí");
    expect(porEtiqueta("Mostrar la barra de filtros (hay filtros puestos)")).not.toBeNull();
    await act(() => linea?.click());
    expect(raiz.querySelector('[aria-label="Stack ef."]')).not.toBeNull();
    expect(localStorage.getItem("talvex-tracker.barra-filtros-visible.v1")).toBe("true");
    expect(boton("Filtros: BTN · Showdown: Sí")).toBeUndefined();
  });

  it("names the hidden bar's toggle by whether filters are on, and stores the choice", async () => {
    await montar({ ...filtroPorDefecto("yo"), showdown: true });
    await act(() => porEtiqueta<HTMLButtonElement>("Ocultar la barra de filtros").click());
    expect(porEtiqueta("Mostrar la barra de filtros (hay filtros puestos)")).not.toBeNull();
    expect(localStorage.getItem("talvex-tracker.barra-filtros-visible.v1")).toBe("false");
    expect(raiz.querySelector('[aria-label="Stack ef."]')).toBeNull();
  });
});

describe("the saved-filters dialog", () => {
  const documento = (n: number, version = 1) =>
    JSON.stringify({
      formato: "talvex-tracker-filtros",
      version,
      filtros: Array.from({ length: n }, (_, i) => ({ nombre: `i${i}`, filtro: { posiciones: ["BTN"] } })),
    });
  const lleno = () => {
    guardadoFuera(
      "talvex-tracker.filtros.v1",
      Array.from({ length: 50 }, (_, i) => ({ nombre: `i${i + 40}`, filtro: filtroPorDefecto() })),
    );
  };
  async function importar() {
    await montar();
    await act(() => boton("Gestionar…")!.click());
    await act(() => boton("Importar…")!.click());
    await act(() => new Promise((r) => setTimeout(r, 0)));
    return raiz.querySelector('[role="status"]')!.textContent;
  }

  it.each([
    ["60 entries into an empty list", () => undefined, documento(60), "Importados: 50 nuevos y 0 sustituidos.", 50],
    ["into a full list", lleno, documento(60), "Importados: 0 nuevos y 10 sustituidos. 40 no caben (máximo 50).", 50],
    ["a newer version", lleno, documento(3, 2), "El archivo es de una versión más nueva de la app: actualízala.", 50],
    ["not JSON", () => undefined, "{", "El archivo no es un JSON válido.", 0],
    ["another kind", () => undefined, '{"formato":"otro","filtros":[]}', "El archivo no es una exportación de filtros de Talvex Tracker.", 0],
  ])("imports %s", async (_caso, preparar, texto, linea, cuantos) => {
    preparar();
    const antes = JSON.stringify(filtrosGuardados.leer());
    fichero.texto = texto;
    expect(await importar()).toBe(linea);
    expect(filtrosGuardados.leer().length).toBe(cuantos);
    if (linea.startsWith("El archivo")) expect(JSON.stringify(filtrosGuardados.leer())).toBe(antes);
  });

  it("shows the command's error and nothing at all for a cancelled dialog", async () => {
    fichero.error = "el archivo de filtros es demasiado grande";
    expect(await importar()).toBe("el archivo de filtros es demasiado grande");
    render(null, raiz);
    fichero.error = null;
    fichero.texto = null;
    expect(await importar()).toBe("");
  });

  it("exports every saved filter without the player or the alias", async () => {
    guardarFiltro("Mío", { ...filtroPorDefecto("yo"), alias: 3, showdown: false });
    await montar();
    await act(() => boton("Gestionar…")!.click());
    await act(() => boton("Exportar…")!.click());
    await act(() => new Promise((r) => setTimeout(r, 0)));
    expect(raiz.querySelector('[role="status"]')!.textContent).toBe("1 filtro exportado.");
    const doc = JSON.parse(fichero.exportado[0] as string);
    expect(doc).toMatchObject({ formato: "talvex-tracker-filtros", version: 1 });
    expect(doc.filtros[0].filtro).toMatchObject({ jugador: "", alias: null, showdown: false });
    expect(fichero.exportado[0]).toBe(documentoFiltros(filtrosGuardados.leer(), new Date(doc.exportado)));
  });

  it("renames, refusing a taken or empty name, and marks the current filter", async () => {
    guardarFiltro("A", filtroPorDefecto());
    guardarFiltro("B", { ...filtroPorDefecto(), showdown: true });
    await montar({ ...filtroPorDefecto("yo"), showdown: true });
    await act(() => boton("Gestionar…")!.click());
    const item = (n: string) => raiz.querySelector<HTMLElement>(`li[aria-label="${n}"]`)!;
    expect(item("B").textContent).toContain("Es el filtro actual");
    await act(() => [...item("A").querySelectorAll("button")].find((b) => b.textContent === "Renombrar")!.click());
    await escribir(porEtiqueta<HTMLInputElement>("Nombre del filtro"), "B");
    await act(() => boton("Guardar")!.click());
    expect(raiz.querySelector('[role="alert"]')!.textContent).toBe("Ya hay un filtro con ese nombre.");
    await escribir(porEtiqueta<HTMLInputElement>("Nombre del filtro"), "  ");
    await act(() => boton("Guardar")!.click());
    expect(raiz.querySelector('[role="alert"]')!.textContent).toBe("Escribe un nombre.");
    await escribir(porEtiqueta<HTMLInputElement>("Nombre del filtro"), "Nuevo");
    await act(() => boton("Guardar")!.click());
    expect(filtrosGuardados.leer().map((g) => g.nombre)).toEqual(["Nuevo", "B"]);
  });
});

describe("the action-conditions dialog", () => {
  const abrir = async (acciones: FiltroEditable["acciones"]) => {
    await montar({ ...filtroPorDefecto("yo"), acciones });
    await act(() => boton(acciones.length === 0 ? "Por calles…" : "Editar…")!.click());
  };
  const dialogo = () => raiz.querySelector("dialog")!;
  const aplicar = () => [...dialogo().querySelectorAll("button")].find((b) => b.textContent === "Aplicar")!;

  it("adds conditions up to ten and applies them to the filter", async () => {
    await abrir([]);
    expect(dialogo().textContent).toContain("Sin condiciones: añade una.");
    const anadir = boton("+ Condición")!;
    for (let i = 0; i < 10; i++) await act(() => anadir.click());
    expect(anadir.disabled).toBe(true);
    await act(() => aplicar().click());
    expect(filtro.acciones).toHaveLength(10);
    expect(filtro.acciones[0]).toMatchObject({ calle: 1, tipos: ["bet"], hace: true });
    expect(raiz.querySelector("dialog")).toBeNull();
  });

  it("clears the aggressor on preflop and holds Aplicar while a condition lacks a type or a pair is reversed", async () => {
    await abrir([{ ...nuevaCondicionAccion(), agresor: "ip", calle: 2 }]);
    await escribir(dialogo().querySelector<HTMLSelectElement>('[aria-label="Calle"]')!, "0", "change");
    const agresor = dialogo().querySelector<HTMLSelectElement>('[aria-label="Respecto al agresor"]')!;
    expect(agresor.disabled).toBe(true);
    await escribir(dialogo().querySelector<HTMLInputElement>('[aria-label="Tamaño (% del bote): Mínimo"]')!, "75");
    await escribir(dialogo().querySelector<HTMLInputElement>('[aria-label="Tamaño (% del bote): Máximo"]')!, "50");
    expect(aplicar().disabled).toBe(true);
    await escribir(dialogo().querySelector<HTMLInputElement>('[aria-label="Tamaño (% del bote): Máximo"]')!, "100,5");
    expect(aplicar().disabled).toBe(false);
    const tipo = (t: string) => [...dialogo().querySelectorAll<HTMLButtonElement>('[aria-label="Acción"] button')].find((b) => b.textContent === t)!;
    await act(() => tipo("bet").click());
    expect(aplicar().disabled).toBe(true);
    await act(() => tipo("raise").click());
    await act(() => aplicar().click());
    expect(filtro.acciones).toEqual([expect.objectContaining({ calle: 0, agresor: null, tipos: ["raise"], tamanoMin: 75, tamanoMax: 100.5 })]);
  });
});
