import { h, render } from "preact";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { hasta } from "../esperar";

import type { Argumentos, Manejador } from "../../../src/nucleo/puente";

// A bridge that answers the main window's start-up from a table and lets the test raise events.
const puente = vi.hoisted(() => {
  const respuestas = new Map<string, (args: Argumentos) => unknown>();
  const oyentes = new Map<string, Manejador[]>();
  const llamadas: string[] = [];
  return {
    respuestas,
    oyentes,
    llamadas,
    invocar: async (comando: string, args: Argumentos = {}) => {
      llamadas.push(comando);
      const r = respuestas.get(comando);
      if (!r) throw `sin respuesta para ${comando}`;
      return r(args);
    },
    emitir: (evento: string, payload: unknown) => {
      for (const m of puente.oyentes.get(evento) ?? []) m({ event: evento, id: 1, payload });
    },
  };
});

vi.mock("../../../src/nucleo/puente", () => ({
  etiquetaVentana: "main",
  invocar: puente.invocar,
  invocarAlSalir: puente.invocar,
  invocarNativo: puente.invocar,
  escuchar: async (evento: string, manejador: Manejador) => {
    puente.oyentes.set(evento, [...(puente.oyentes.get(evento) ?? []), manejador]);
    return () => puente.oyentes.set(evento, (puente.oyentes.get(evento) ?? []).filter((m) => m !== manejador));
  },
}));

const { VentanaPrincipal } = await import("../../../src/principal/ventana_principal");

const texto = () => document.body.textContent ?? "";
const boton = (nombre: string) =>
  [...document.querySelectorAll("button")].find((b) => b.textContent?.trim() === nombre) as HTMLButtonElement;

const hastaQue = (condicion: () => boolean) => hasta(() => expect(condicion()).toBe(true));

let raiz: HTMLElement;

beforeEach(() => {
  puente.llamadas.length = 0;
  puente.oyentes.clear();
  puente.respuestas.clear();
  for (const [comando, respuesta] of Object.entries({
    tomar_filtro_enlace: null,
    estado_actualizacion: null,
    estado_cuenta: { estado: "fuera", usuario: null },
    fijar_zona_horaria: true,
    estadisticas: [],
    estado_base: { manos: 1234, manosCash: 0, manosTorneo: 1234, heroe: "Yo", reiniciada: false },
    listar_alias: [],
  })) {
    puente.respuestas.set(comando, () => respuesta);
  }
  raiz = document.createElement("div");
  document.body.append(raiz);
});

afterEach(() => {
  render(null, raiz);
  raiz.remove();
});

describe("the main window", () => {
  it("starts in order and shows the base size", async () => {
    render(h(VentanaPrincipal, {}), raiz);
    await hastaQue(() => texto().includes("1234 manos en la base"));
    // The frame's own start-up; the statistics section's loads (filter bar, page) come after it.
    expect(puente.llamadas.slice(0, 7)).toEqual([
      "tomar_filtro_enlace",
      "estado_actualizacion",
      "estado_cuenta",
      "fijar_zona_horaria",
      "estadisticas",
      "estado_base",
      "listar_alias",
    ]);
  });

  it("shows a downloaded update, and a refused restart in the error line, staying usable", async () => {
    puente.respuestas.set("instalar_actualizacion", () => {
      throw "no hay ninguna actualizacion descargada";
    });
    render(h(VentanaPrincipal, {}), raiz);
    await hastaQue(() => puente.oyentes.has("actualizacion-lista"));
    expect(texto()).not.toContain("lista");
    puente.emitir("actualizacion-lista", { version: "9.9.9" });
    await hastaQue(() => texto().includes("Versión 9.9.9 lista"));
    boton("Reiniciar").click();
    await hastaQue(() => texto().includes("no hay ninguna actualizacion descargada"));
    expect(boton("Reiniciar").disabled).toBe(false);
    expect(puente.llamadas.filter((c) => c === "instalar_actualizacion")).toHaveLength(1);
  });

  // The start-up steps are asked together; a failed one leaves the base unapplied, so no report is asked.
  it("puts a failed start-up step's text in the error line", async () => {
    puente.respuestas.set("estadisticas", () => {
      throw "la base de datos no esta disponible";
    });
    render(h(VentanaPrincipal, {}), raiz);
    await hastaQue(() => texto().includes("la base de datos no esta disponible"));
    expect(texto()).not.toContain("1.234 manos en la base");
    expect(puente.llamadas).not.toContain("informe");
  });
});
