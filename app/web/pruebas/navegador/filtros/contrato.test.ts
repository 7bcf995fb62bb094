// @vitest-environment happy-dom
// Every filter the page model can build, normalised in both modes, reaches the real back end through the page's
// own bridge and is taken: a count pair for a player, an alias and a player group as subject. A generated
// corpus of hands is imported first so that conditions meet real rows.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";

import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { nuevaCondicionAccion } from "../../../src/filtros/acciones";
import { categoriaBoardDto, condicionBoardPorDefecto, kTiposBoard, leerCategoriaBoard } from "../../../src/filtros/categorias_board";
import { kAtajosFecha, kColumnasClasificacion, kRivalesTipo, type Modo } from "../../../src/filtros/constantes";
import { fallaFiltro } from "../../../src/filtros/comprobar";
import { codificarEnlaceFiltro, kPrefijoEnlace, leerEnlaceFiltro } from "../../../src/filtros/enlace";
import { rangoFechaAtajo } from "../../../src/filtros/fechas";
import { type FiltroDto, type FiltroEditable, filtroPorDefecto, leerFiltro, normalizarFiltro } from "../../../src/filtros/filtro";
import { documentoFiltros, leerDocumentoFiltros } from "../../../src/filtros/guardados";
import { plantillaGrupo } from "../../../src/filtros/grupos_jugadores";
import { anadirGrupoMano, grupoManoDto, gruposManoPorDefecto } from "../../../src/filtros/grupos_mano";
import { alternarRapido, kGruposRapidos } from "../../../src/filtros/rapidos";
import { aplicarSpot, type Paso } from "../../../src/filtros/spot";
import { filtrarPorFila } from "../../../src/filtros/textos_filtro";
import { kMesas, kTramosStack, ponerMesa, ponerTramoStackEf } from "../../../src/filtros/tramos";
import { abrirNavegador, cargarArranque, iniciarPrograma, type Programa } from "../programa";

let navegador: Browser;
let programa: Programa;
let pagina: Page;
let corpus: string;
let alias: number;
// The user's own accounts in the generated corpus, the one with most hands first.
let heroes: { sala: string; jugador: string; manos: number }[];

// A batch of commands sent by the page's `invocar`; each answer or error text comes back in order.
async function invocarTodos(llamadas: [string, Record<string, unknown>][]): Promise<{ ok: boolean; valor: unknown }[]> {
  return pagina.evaluate(
    (lista) =>
      Promise.all(
        lista.map(([comando, argumentos]) =>
          (window as unknown as { arranque: { invocar(c: string, a: unknown): Promise<unknown> } }).arranque
            .invocar(comando, argumentos)
            .then(
              (valor) => ({ ok: true, valor }),
              (error) => ({ ok: false, valor: error }),
            ),
        ),
      ),
    llamadas,
  );
}

beforeAll(async () => {
  const herramienta = process.env.TALVEX_DEV ?? join(dirname(process.env.TALVEX_TRACKER ?? ""), "../../tools/talvex-dev");
  corpus = mkdtempSync(join(tmpdir(), "talvex-corpus-"));
  execFileSync(herramienta, ["generar", "--manos", "600", "--semilla", "35", corpus]);
  navegador = await abrirNavegador();
  programa = await iniciarPrograma(navegador);
  pagina = await programa.abrir("main");
  await cargarArranque(pagina);
  const [importado] = await invocarTodos([["importar_carpeta", { ruta: corpus }]]);
  expect(importado.ok, JSON.stringify(importado.valor)).toBe(true);
  expect((importado.valor as { nuevas: number }).nuevas).toBeGreaterThan(0);
  const [cuentas] = await invocarTodos([["buscar_cuentas", { texto: "", soloHeroes: true, limite: 20 }]]);
  heroes = (cuentas.valor as typeof heroes).sort((a, b) => b.manos - a.manos);
  expect(heroes.length).toBeGreaterThan(0);
  const miembros = heroes.map(({ sala, jugador }) => ({ sala, jugador }));
  const [creado] = await invocarTodos([["guardar_alias", { id: null, nombre: "Yo", miembros }]]);
  expect(creado.ok, JSON.stringify(creado.valor)).toBe(true);
  alias = creado.valor as number;
});

afterAll(async () => {
  await programa?.detener();
  await navegador?.close();
  rmSync(corpus, { recursive: true, force: true });
});

const pasos = (...calles: string[]): Paso[][] =>
  calles.map((c) => (c === "" ? [] : c.split(" ").map((p) => ({ posicion: p.split(":")[0], letra: p.split(":")[1] }) as Paso)));

type Operacion = [string, (f: FiltroEditable) => void];

// Every operation of the model, by kind. Operations of different kinds are put together into one filter (the
// i-th of each kind), so that each reaches the back end while the number of requests stays small.
function operaciones(): Operacion[][] {
  const rapidos: Operacion[] = kGruposRapidos
    .flatMap((g) => g.entradas)
    .map((e): Operacion => [`quick ${e.clave}`, (f) => alternarRapido(f, e)]);
  rapidos.push(["quick gana_algo", (f) => f.rapidos.push("gana_algo")]);
  const stacks: Operacion[] = kTramosStack.map((t): Operacion => [`stack ${t.valor}`, (f) => ponerTramoStackEf(f, t.valor)]);
  stacks.push(["stack 7.5-13", (f) => Object.assign(f, { stackEfMin: 7.5, stackEfMax: 13 })]);
  const mesas = kMesas.map((m): Operacion => [`table ${m.clave}`, (f) => ponerMesa(f, m)]);
  const fechas = kAtajosFecha.map((atajo): Operacion => [
    `date ${atajo}`,
    (f) => {
      const { desde, hasta } = rangoFechaAtajo(atajo);
      Object.assign(f, { fechaAtajo: atajo, desdeUtc: desde, hastaUtc: hasta });
    },
  ]);
  fechas.push(["drill dia", (f) => filtrarPorFila(f, "dia", "2024-03-31")]);
  const rivales = kRivalesTipo.map((tipo): Operacion => [`rivals ${tipo}`, (f) => (f.rivalesTipo = tipo)]);
  for (const hay of [true, false]) rivales.push([`contra ${hay}`, (f) => (f.contra = { grupo: plantillaGrupo("fishPasivos"), hay })]);
  const grupos = gruposManoPorDefecto().map((g): Operacion => [`hand group ${g.nombre}`, (f) => (f.gruposMano = anadirGrupoMano(f, g))]);
  const boards = [1, 2, 3].flatMap((calle) =>
    kTiposBoard.map((tipo): Operacion => [
      `board ${tipo} ${calle}`,
      (f) => f.boards.push(leerCategoriaBoard({ nombre: tipo, calle, grupos: [[condicionBoardPorDefecto(tipo)]] })!),
    ]),
  );
  const columnas = kColumnasClasificacion.map((c): Operacion => [`drill ${c}`, (f) => filtrarPorFila(f, c, "x")]);
  columnas.push(["drill posicion and mano", (f) => (filtrarPorFila(f, "posicion", "BB"), filtrarPorFila(f, "mano", "AKs"))]);
  columnas.push(["prefix text and sequence", (f) => {
    f.textos.push({ columna: "linea_flop", valores: ["X"], prefijo: true });
    f.secuencias.push({ calle: 0, patron: "UTG:R BTN:C", exacta: false });
  }]);
  const otras: Operacion[] = [
    ["actions", (f) => {
      f.acciones = [
        { ...nuevaCondicionAccion(), calle: 0, tipos: ["raise"], vecesMin: 2, vecesMax: 3, posiciones: ["BTN"], jugadoresCalle: [6] },
        {
          ...nuevaCondicionAccion(),
          calle: 2,
          rival: true,
          hace: false,
          tipos: ["bet", "raise"],
          tamanoMin: 50,
          tamanoMax: 100,
          allIn: false,
          momento: "primera",
          stackMin: 10,
          stackMax: 90,
          jugadoresCalle: [2, 3],
          agresor: "ip",
        },
      ];
    }],
    ["spot", (f) =>
      aplicarSpot(f, 6, "BTN", pasos("UTG:F HJ:F CO:F BTN:R SB:F BB:C", "BB:X BTN:B"), false, {
        tamanos: ["x2-2.5", "50-75", null, null],
        fuerzas: [["top", "set"], [], []],
      })],
    ["tags, notes and buy-ins", (f) => Object.assign(f, { etiquetas: [1], marcadas: true, conNota: true, buyins: [1100, 220] })],
    ["off-set", (f) => (f.fueraSet = { codigo: "rfi", nombre: "RFI BTN", hecho: ["AA"], noHecho: ["72o"] })],
    ["response switch", (f) => (f.respuesta = { columna: "frente_flop", valor: "fold" })],
  ];
  return [otras, rapidos, stacks, mesas, fechas, rivales, grupos, boards, columnas];
}

function filtrosDeCadaOperacion(): [string, FiltroEditable][] {
  const tipos = operaciones();
  const casos: [string, FiltroEditable][] = [["default", filtroPorDefecto()]];
  const cuantos = Math.max(...tipos.map((t) => t.length));
  for (let i = 0; i < cuantos; i++) {
    const filtro = filtroPorDefecto();
    const nombres: string[] = [];
    for (const tipo of tipos) {
      if (i >= tipo.length) continue;
      nombres.push(tipo[i][0]);
      tipo[i][1](filtro);
    }
    casos.push([nombres.join(", "), filtro]);
  }
  // Filters with every kind of condition, read back the way links and files bring them.
  const lleno = casos[1][1];
  const enlace = leerEnlaceFiltro((codificarEnlaceFiltro(lleno) ?? "").slice(kPrefijoEnlace.length));
  expect(enlace).not.toBeNull();
  casos.push(["link read back", enlace!]);
  const documento = leerDocumentoFiltros(documentoFiltros([{ nombre: "todo", filtro: lleno }]));
  if (!("filtros" in documento)) throw new Error("the filters file did not read");
  casos.push(["filters file read back", documento.filtros[0].filtro]);
  return casos;
}

describe("the back end takes every filter of the model", () => {
  it.each<Modo>(["cash", "torneo"])("in %s mode, for a player, an alias and a group", async (modo) => {
    const casos = filtrosDeCadaOperacion();
    // Every filter for a player; the alias and the group as subject with the default and the read-back filters.
    const otros = new Set(["default", "link read back", "filters file read back"]);
    const enviados: [string, FiltroDto][] = [];
    for (const [nombre, filtro] of casos) {
      enviados.push([`${nombre} / player`, normalizarFiltro({ ...filtro, jugador: heroes[0].jugador }, modo)]);
      if (!otros.has(nombre)) continue;
      enviados.push([`${nombre} / alias`, normalizarFiltro({ ...filtro, alias }, modo)]);
      enviados.push([`${nombre} / group`, normalizarFiltro({ ...filtro, grupo: plantillaGrupo("regulares") }, modo)]);
    }
    for (const [nombre, dto] of enviados) {
      expect(Object.keys(dto), nombre).toHaveLength(27);
      if (modo === "cash") {
        expect(dto.buyins, nombre).toEqual([]);
        expect(dto.rapidos.filter((r) => r === "primera_mano" || r === "eliminado"), nombre).toEqual([]);
      }
    }
    // The back end refuses a key it does not know, such as a group's name: the model must never send one.
    const conNombre = { ...enviados[0][1], grupo: plantillaGrupo("regulares") };
    const [rechazo] = await invocarTodos([["contar_jugadores", { filtro: conNombre }]]);
    expect([rechazo.ok, String(rechazo.valor)]).toEqual([false, expect.stringContaining("unknown field `nombre`")]);
    const respuestas = await invocarTodos(enviados.map(([, filtro]) => ["contar_jugadores", { filtro }]));
    const rechazados = enviados
      .map(([nombre], i) => [nombre, respuestas[i]] as const)
      .filter(([, r]) => !r.ok || !Array.isArray(r.valor) || r.valor.length !== 2 || !r.valor.every(Number.isInteger));
    expect(rechazados.map(([nombre, r]) => `${nombre}: ${JSON.stringify(r.valor)}`)).toEqual([]);
  });

  it("refuses, with the same reason, every filter from outside that the page's check refuses", async () => {
    const [catalogo] = await invocarTodos([["estadisticas", {}]]);
    const codigos = new Set((catalogo.valor as { codigo: string }[]).map((e) => e.codigo));
    const accion = { calle: 1, tipos: ["bet"] };
    const fuera: object[] = [
      { posiciones: [" btn", "sb"] },
      { posiciones: ["<b>"] },
      { stackEfMin: 30, stackEfMax: 30 },
      { stackEfMax: 200_000 },
      { manos169: ["a ks", "QQ"] },
      { manos169: ["QQs"] },
      { estadisticas: [{ codigo: "vpip", estado: "hecho" }] },
      { estadisticas: [{ codigo: "nada", estado: "hecho" }] },
      { secuencias: [{ calle: 1, patron: "X:B?" }] },
      { secuencias: [{ calle: 1, patron: "x;b" }] },
      { respuesta: { columna: "frente_flop", valor: "" } },
      { acciones: [{ ...accion, tamanoMax: 1e6 }] },
      { acciones: [{ ...accion, tipos: Array(6).fill("bet") }] },
      { contra: { grupo: { ...plantillaGrupo("regulares"), rangos: [{ codigo: "nada", minimo: 1, maximo: null }] }, hay: true } },
      { contra: { grupo: { ...plantillaGrupo("regulares"), rangos: [{ codigo: "vpip", minimo: 120, maximo: null }] }, hay: true } },
    ];
    const filtros = fuera.map((valor) => ({ ...leerFiltro(valor), jugador: heroes[0].jugador }));
    const respuestas = await invocarTodos(filtros.map((f) => ["contar_jugadores", { filtro: normalizarFiltro(f, "torneo") }]));
    const juicios = filtros.map((f, i) => [JSON.stringify(fuera[i]), fallaFiltro(f, codigos), respuestas[i]] as const);
    for (const [caso, motivo, r] of juicios) {
      if (motivo === null) expect(r.ok, `${caso}: ${JSON.stringify(r.valor)}`).toBe(true);
      else expect([r.ok, String(r.valor)], caso).toEqual([false, expect.stringContaining(motivo)]);
    }
    expect(juicios.filter(([, motivo]) => motivo === null)).toHaveLength(4);
  });

  it("default hand groups and each board condition type pass their try-out commands", async () => {
    const sujeto = filtroPorDefecto(heroes[0].jugador);
    const [cash, torneo] = await invocarTodos(
      (["cash", "torneo"] as const).map((m) => ["contar_jugadores", { filtro: normalizarFiltro(sujeto, m) }]),
    );
    const modo: Modo = (cash.valor as number[])[1] >= (torneo.valor as number[])[1] ? "cash" : "torneo";
    const filtro = normalizarFiltro(sujeto, modo);
    expect(Math.max((cash.valor as number[])[1], (torneo.valor as number[])[1])).toBeGreaterThan(0);
    const grupos = gruposManoPorDefecto().map((g) => ({ filtro, grupo: grupoManoDto(g), limite: 24 }));
    const categorias = [1, 2, 3].flatMap((calle) =>
      kTiposBoard.map((tipo) => ({
        filtro,
        categoria: categoriaBoardDto({ calle, grupos: [[condicionBoardPorDefecto(tipo)]] }),
        limite: 12,
      })),
    );
    const respuestas = await invocarTodos([
      ...grupos.map((a): [string, Record<string, unknown>] => ["probar_grupo_mano", a]),
      ...categorias.map((a): [string, Record<string, unknown>] => ["probar_categoria_board", a]),
    ]);
    for (const r of respuestas) {
      expect(r.ok, JSON.stringify(r.valor)).toBe(true);
      expect(r.valor).toMatchObject({ manos: expect.any(Number), ejemplos: expect.any(Array) });
    }
    const manos = respuestas.map((r) => (r.valor as { manos: number }).manos);
    expect(manos.some((n) => n > 0)).toBe(true);
  });
});
