// The summary a user starts from, and the built-in example: built from the interface texts, so it follows the
// language, and signed with a hash of those texts, so a language change is noticed and the example rebuilt.
import type { CondicionAccion } from "../filtros/acciones";
import { nuevaCondicionAccion } from "../filtros/acciones";
import { filtroPorDefecto } from "../filtros/filtro";
import { kUmbralesPorDefecto } from "../hud/modelo";
import { idiomaActual, traducir } from "../textos";
import type { Idioma } from "../textos/tipos";
import {
  type CeldaResumen,
  celdaPorDefecto,
  type DocumentoResumen,
  idAleatorio,
  type PaginaResumen,
  type VistaResumen,
} from "./modelo";

export const kVersionEjemplo = 12;
export const kIdsPropiasEjemplo = ["ejmixtoflop", "ejmixtoresp", "ejmixtoturn"] as const;

const kAcento = "#f5a623";
const kFondoCabecera = "#3a2626";
const kColorContorno = "#8a8a8a";

type Cambios = Partial<CeldaResumen>;

const celda = (cambios: Cambios): CeldaResumen => ({ ...celdaPorDefecto(), ...cambios });
const texto = (t: string, cambios: Cambios = {}) => celda({ tipo: "texto", texto: t, ...cambios });
const stat = (codigo: string, cambios: Cambios = {}) => celda({ tipo: "stat", codigo, ...cambios });
const rango = (codigo: string, cambios: Cambios = {}) => celda({ tipo: "rango", codigo, ...cambios });
const vacia = () => celdaPorDefecto();

function pagina(id: string, nombre: string, filas: CeldaResumen[][], anchos: number[], vistas: VistaResumen[] = []) {
  return { id, nombre, separador: false, filas, anchos, altos: filas.map(() => 0), vistas } satisfies PaginaResumen;
}

export function resumenNuevo(nombre: string): DocumentoResumen {
  const izquierda = (t: string, negrita = false) => texto(t, { alinear: "izquierda", negrita });
  const general = [
    [izquierda("Preflop", true), izquierda("VPIP", true), izquierda("PFR", true), izquierda("3-Bet", true)],
    [izquierda(traducir("informe.total")), stat("vpip"), stat("pfr"), stat("3bet")],
  ];
  const flop = [
    [izquierda("C-Bet", true), rango("cbet_f", { span: 2 }), vacia(), stat("cbet_f")],
    [izquierda("Fold to C-Bet", true), rango("fcbet_f", { span: 2 }), vacia(), stat("fcbet_f")],
  ];
  return {
    id: idAleatorio(),
    nombre,
    minMuestra: 20,
    tamano: 12,
    paginas: [
      pagina(idAleatorio(), traducir("resumenes.paginaGeneral"), general, [0, 0, 0, 0]),
      pagina(idAleatorio(), "Flop", flop, [0, 0, 0, 0]),
    ],
    ejemplo: 0,
    ejemploFirma: "",
  };
}

// h = ((h × 33) mod 2^32) XOR code, from 5381, in base 36.
export function hashTexto(texto: string): string {
  let h = 5381;
  for (let i = 0; i < texto.length; i++) h = ((Math.imul(h, 33) >>> 0) ^ texto.charCodeAt(i)) >>> 0;
  return h.toString(36);
}

// Outer sides of a rectangle drawn in the outline colour.
function contorno(filas: CeldaResumen[][], r1: number, c1: number, r2: number, c2: number): void {
  for (let r = r1; r <= r2; r++) {
    for (let c = c1; c <= c2; c++) {
      const x = filas[r][c];
      x.bordes = { arriba: r === r1 || x.bordes.arriba, abajo: r === r2 || x.bordes.abajo, izquierda: c === c1 || x.bordes.izquierda, derecha: c === c2 || x.bordes.derecha };
      if (Object.values(x.bordes).some(Boolean)) x.bordeColor = kColorContorno;
    }
  }
}

const bandas = (codigo: string) => (kUmbralesPorDefecto[codigo] ?? []).map((u) => ({ ...u }));

export interface Ejemplo {
  resumen: DocumentoResumen;
  propias: unknown[];
}

function lineaFlop(valores: string[]) {
  return { ...filtroPorDefecto(), textos: [{ columna: "linea_flop" as const, valores, prefijo: true as const }] };
}

function primeraDelTurn(tipos: CondicionAccion["tipos"]) {
  const accion: CondicionAccion = { ...nuevaCondicionAccion(), calle: 2, rival: false, tipos, momento: "primera", hace: true };
  return { ...filtroPorDefecto(), acciones: [accion] };
}

// The example under the given id; its signature covers every text it read, in the order read.
export function ejemploResumen(id: string): Ejemplo {
  const leidos: string[] = [];
  const t = (clave: string) => {
    const leido = traducir(`resumenes.ej.${clave}`);
    leidos.push(leido);
    return leido;
  };
  const sinRejilla = { rejilla: false, alinear: "izquierda" as const };
  const cabecera = (x: string, cambios: Cambios = {}) => texto(x, { negrita: true, fondo: kFondoCabecera, ...cambios });
  const etiqueta = (x: string) => texto(x, { alinear: "izquierda" });
  const conBandas = (codigo: string, cambios: Cambios = {}) => stat(codigo, { colores: bandas(codigo), ...cambios });
  const nota = (x: string, span: number, columnas: number) => [
    texto(x, { span, alinear: "izquierda", rejilla: false }),
    ...Array.from({ length: columnas - 1 }, vacia),
  ];
  const fila = (columnas: number) => Array.from({ length: columnas }, vacia);

  const como = pagina(
    "ejcomo",
    t("paginaComo"),
    [
      [texto(t("titulo"), { negrita: true, tamano: 18, color: kAcento, ...sinRejilla })],
      ...["como1", "como2", "como3", "como5", "como6", "como7", "como4"].map((k) => [texto(t(k), sinRejilla)]),
    ],
    [560],
  );

  const nombrePreflop = t("paginaPreflop");
  const filasPreflop = [
    [cabecera("PREFLOP", { alinear: "izquierda" }), cabecera("%"), vacia(), cabecera("SHOWDOWN", { alinear: "izquierda" }), cabecera("%")],
    [etiqueta("VPIP"), conBandas("vpip"), vacia(), etiqueta("WTSD"), conBandas("wtsd")],
    [etiqueta("PFR"), conBandas("pfr"), vacia(), etiqueta("W$SD"), conBandas("wsd")],
    [etiqueta("RFI"), conBandas("rfi"), vacia(), etiqueta("WWSF"), conBandas("wwsf")],
    [etiqueta("3-Bet"), conBandas("3bet"), vacia(), etiqueta("AF"), conBandas("af", { decimales: 1 })],
    [etiqueta("Fold to 3-Bet"), conBandas("f3bet"), vacia(), etiqueta("bb/100"), conBandas("bb100", { decimales: 1 })],
    [etiqueta("4-Bet"), conBandas("4bet"), vacia(), etiqueta(t("manos")), conBandas("manos")],
    [etiqueta("Squeeze"), conBandas("squeeze"), vacia(), vacia(), vacia()],
    fila(5),
    fila(5),
    nota(t("preflopNota"), 5, 5),
  ];
  contorno(filasPreflop, 0, 0, 7, 1);
  contorno(filasPreflop, 0, 3, 6, 4);
  const preflop = pagina("ejpreflop", nombrePreflop, filasPreflop, [150, 0, 16, 150, 0]);

  const nombrePostflop = t("paginaPostflop");
  const filasPostflop: CeldaResumen[][] = [
    [cabecera(""), cabecera(t("accion"), { alinear: "izquierda" }), cabecera(t("rango")), cabecera("%")],
  ];
  const calle = (nombre: string, lineas: [string, string][]) => {
    const desde = filasPostflop.length;
    lineas.forEach(([rotulo, codigo], i) => {
      const primera = i === 0 ? cabecera(nombre, { tamano: 14, alto: lineas.length }) : vacia();
      filasPostflop.push([primera, etiqueta(rotulo), rango(codigo), conBandas(codigo)]);
    });
    contorno(filasPostflop, desde, 0, filasPostflop.length - 1, 3);
    filasPostflop.push(fila(4));
  };
  calle("FLOP", [
    ["C-Bet", "cbet_f"],
    ["Fold to C-Bet", "fcbet_f"],
    ["Call C-Bet", "ccbet_f"],
    ["Raise C-Bet", "rcbet_f"],
    ["Donk", "donk_f"],
    ["Check-Raise", "xr_f"],
  ]);
  calle("TURN", [
    ["C-Bet", "cbet_t"],
    ["Fold to C-Bet", "fcbet_t"],
    ["Donk", "donk_t"],
  ]);
  calle("RIVER", [
    ["Bet", "bet_r"],
    ["C-Bet", "cbet_r"],
    ["Fold to C-Bet", "fcbet_r"],
  ]);
  filasPostflop.push(nota(t("postflopNota"), 4, 4), nota(t("vistasNota"), 4, 4));
  const vista = (id: string, nombre: string, stackMin: number | null, stackMax: number | null): VistaResumen => ({
    id,
    nombre,
    stackMin,
    stackMax,
    posiciones: [],
    jugadores: [],
    rivales: null,
  });
  const postflop = pagina("ejpostflop", nombrePostflop, filasPostflop, [60, 150, 0, 0], [
    vista("ejtodo", t("vistaTotal"), null, null),
    vista("ejcorto", "< 12 bb", null, 12),
    vista("ejmedio", "12–25 bb", 12, 25),
    vista("ejlargo", "25+ bb", 25, null),
  ]);

  const matriz = (codigo: string, tipo: CeldaResumen["matriz"], leyenda: string) =>
    celda({ tipo: "matriz", codigo, matriz: tipo, texto: leyenda });
  const nombreRangos = t("paginaRangos");
  const cabeceraMatriz = (x: string) => cabecera(x, { alinear: "izquierda" });
  const nombresPropias = [t("propiaApuestaFlop"), t("propiaRespuestaFlop"), t("propiaApuestaTurn")];
  const rangos = pagina(
    "ejrangos",
    nombreRangos,
    [
      [cabeceraMatriz("RFI"), vacia(), cabeceraMatriz("3-Bet"), vacia(), cabeceraMatriz("PFR")],
      [
        matriz("rfi", "manos", t("matrizRfi")),
        vacia(),
        matriz("3bet", "frecuencia", t("matriz3bet")),
        vacia(),
        matriz("pfr", "mixto", t("matrizPfrMixto")),
      ],
      fila(5),
      nota(t("matricesNota"), 5, 5),
      fila(5),
      [cabeceraMatriz(nombresPropias[0]), vacia(), cabeceraMatriz(nombresPropias[1]), vacia(), cabeceraMatriz(nombresPropias[2])],
      [
        matriz(`p:${kIdsPropiasEjemplo[0]}`, "mixto", ""),
        vacia(),
        matriz(`p:${kIdsPropiasEjemplo[1]}`, "mixto", ""),
        vacia(),
        matriz(`p:${kIdsPropiasEjemplo[2]}`, "mixto", ""),
      ],
      fila(5),
      nota(t("matricesPropiasNota"), 5, 5),
    ],
    [0, 16, 0, 16, 0],
  );

  const separador: PaginaResumen = {
    id: "ejseparador",
    nombre: t("separador"),
    separador: true,
    filas: [[vacia()]],
    anchos: [0],
    altos: [0],
    vistas: [],
  };

  const propiasPagina = pagina(
    "ejpropias",
    t("paginaPropias"),
    [
      [texto(t("propiasTitulo"), { span: 3, negrita: true, tamano: 16, color: kAcento, ...sinRejilla }), vacia(), vacia()],
      ...["propias1", "propias2", "propias3"].map((k) => nota(t(k), 3, 3)),
      fila(3),
      [cabecera(t("tuEstadistica"), { alinear: "izquierda" }), stat("", { fondo: kFondoCabecera }), vacia()],
    ],
    [300, 0, 0],
  );

  const propia = (indice: number, clave: string, oportunidad: unknown, hecho: unknown) => ({
    id: kIdsPropiasEjemplo[indice],
    nombre: t(clave),
    descripcion: t(`${clave}Desc`),
    tipo: "filtros",
    oportunidad,
    hecho,
    visible: false,
    resumen: id,
  });
  const propias = [
    propia(0, "propiaApuestaFlop", lineaFlop(["B", "X"]), lineaFlop(["B"])),
    propia(1, "propiaRespuestaFlop", lineaFlop(["F", "C", "R"]), lineaFlop(["R"])),
    propia(2, "propiaApuestaTurn", primeraDelTurn(["check", "bet"]), primeraDelTurn(["bet"])),
  ];

  const nombre = t("nombre");
  return {
    resumen: {
      id,
      nombre,
      minMuestra: 20,
      tamano: 12,
      paginas: [como, preflop, postflop, rangos, separador, propiasPagina],
      ejemplo: kVersionEjemplo,
      ejemploFirma: `${kVersionEjemplo}-${hashTexto(leidos.join("|"))}`,
    },
    propias,
  };
}

// The current example's signature, worked out once per language: every save of the list checks the stored
// example against it, and building the whole example for that cost as much as the rest of a save.
const firmas = new Map<Idioma, string>();
export function firmaEjemplo(): string {
  const idioma = idiomaActual();
  let firma = firmas.get(idioma);
  if (firma === undefined) {
    firma = ejemploResumen("").resumen.ejemploFirma;
    firmas.set(idioma, firma);
  }
  return firma;
}
