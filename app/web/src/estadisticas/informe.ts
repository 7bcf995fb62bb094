// The report of the statistics page: its rows, the groupings offered, the shown columns, sorting and the
// Markdown copy of the table as shown.
export interface EstadisticaInforme {
  hechos: number;
  oportunidades: number;
  porcentaje: number | null;
  beneficioHecho: number | null;
  beneficioNo: number | null;
  dispersion: number | null;
  netoBbHecho: number;
  netoEvBbHecho: number;
  hechosHeroe: number;
  oportunidadesHeroe: number;
}

export interface FilaInforme {
  grupo: string | null;
  manos: number;
  neto: number;
  netoBb: number;
  bb100: number | null;
  netoEv: number;
  bb100Ev: number | null;
  af: number | null;
  afCalles: (number | null)[];
  afqCalles: (number | null)[];
  ganadas: number;
  showdowns: number;
  ganadasShowdown: number;
  estadisticas: EstadisticaInforme[];
}

// A statistic of the report table's row: its counts, percentage and action profits.
export type EstadisticaTabla = Pick<EstadisticaInforme, "hechos" | "oportunidades" | "porcentaje" | "beneficioHecho" | "beneficioNo">;

// A row of the report table: a whole row, or one asked for the figures the table reads.
export interface FilaTablaInforme extends Omit<FilaInforme, "estadisticas"> {
  estadisticas: readonly EstadisticaTabla[];
}

// The statistics a long report is asked for: every statistic's counts would be a few kilobytes a row as whole
// rows, but the bare counts are a few hundred bytes.
export interface PedidoInforme {
  codigos: readonly string[];
  beneficios: readonly string[];
}

// A row answered to a `PedidoInforme`: hechos, oportunidades of each of `codigos` in its order, one after the
// other in one flat list (parsing a thousand rows of sixty-odd pairs each, and collecting their garbage, took
// longer than drawing the rows in view); the action profits [beneficioHecho, beneficioNo] in the order of
// `beneficios`.
export interface FilaPedida extends Omit<FilaInforme, "estadisticas"> {
  contadores: readonly number[];
  beneficios: readonly (readonly [number | null, number | null])[];
}

// The table's rows from rows asked for the counts of catalogue statistics, and the action profits of the statistics
// at the catalogue places `beneficios`; the percentage is the whole row's (× 100 first). `lugares` are the
// catalogue places of the counted statistics, in the order they were asked (without it, every statistic in
// catalogue order): a statistic not asked has no entry.
// A row's statistics are built when first read: a long report draws a few dozen of its rows, and building every
// row's sixty-odd entries up front took longer than drawing them.
export function filasDeTabla(filas: readonly FilaPedida[], beneficios: readonly number[], lugares?: readonly number[]): FilaTablaInforme[] {
  return filas.map(({ contadores, beneficios: pares, ...fila }) => {
    let estadisticas: EstadisticaTabla[] | null = null;
    return Object.defineProperty(fila, "estadisticas", {
      enumerable: true,
      get: () => (estadisticas ??= estadisticasDeFila(contadores, pares, beneficios, lugares)),
    }) as FilaTablaInforme;
  });
}

function estadisticasDeFila(
  contadores: FilaPedida["contadores"],
  pares: FilaPedida["beneficios"],
  beneficios: readonly number[],
  lugares: readonly number[] | undefined,
): EstadisticaTabla[] {
  const estadisticas: EstadisticaTabla[] = new Array(lugares ? 0 : contadores.length >> 1);
  for (let i = 0; i < contadores.length >> 1; i++) {
    const hechos = contadores[2 * i];
    const oportunidades = contadores[2 * i + 1];
    const porcentaje = oportunidades > 0 ? (hechos * 100) / oportunidades : null;
    estadisticas[lugares ? lugares[i] : i] = { hechos, oportunidades, porcentaje, beneficioHecho: null, beneficioNo: null };
  }
  beneficios.forEach((indice, j) => {
    const e = estadisticas[indice];
    if (e) [e.beneficioHecho, e.beneficioNo] = pares[j] ?? [null, null];
  });
  return estadisticas;
}

// The statistics catalogue as the `estadisticas` command gives it.
export interface EntradaEstadistica {
  codigo: string;
  nombre: string;
  calleTamano?: number | null;
}

// The answer's last row is the total one.
export function filaTotal<F extends { grupo: string | null }>(filas: readonly F[] | null | undefined): F | null {
  return filas && filas.length > 0 ? filas[filas.length - 1] : null;
}

export const COLUMNAS_POR_DEFECTO: readonly string[] = [
  "vpip", "pfr", "rfi", "robo", "3bet", "f3bet", "cbet_f", "fcbet_f", "cbet_t", "bet_f", "bet_t", "bet_r", "wtsd", "wsd",
  "wwsf",
];

// One shown statistic column: a fixed one, or a catalogue statistic by its place.
export type ColumnaInforme = { codigo: "fichas" | "fichas_ev" } | { codigo: string; indice: number };

// The preference's codes that can be shown, in its order; others are skipped (and stay in the preference).
export function columnasMostradas(preferencia: readonly string[], estadisticas: readonly EntradaEstadistica[]): ColumnaInforme[] {
  const indice = new Map(estadisticas.map((e, i) => [e.codigo, i]));
  const columnas: ColumnaInforme[] = [];
  const vistas = new Set<string>();
  for (const codigo of preferencia) {
    if (vistas.has(codigo)) continue;
    vistas.add(codigo);
    if (codigo === "fichas" || codigo === "fichas_ev") columnas.push({ codigo });
    else if (indice.has(codigo)) columnas.push({ codigo, indice: indice.get(codigo) as number });
  }
  return columnas;
}

export const AGRUPACIONES: readonly { grupo: string; valores: readonly string[] }[] = [
  { grupo: "informe.grupo.general", valores: ["posicion", "mano", "jugadores", "stack", "bote_preflop", "dia", "total"] },
  { grupo: "informe.grupo.previos", valores: ["previo_preflop", "previo_flop", "previo_turn", "previo_river"] },
  { grupo: "informe.grupo.lineas", valores: ["linea_preflop", "linea_flop", "linea_turn", "linea_river"] },
  {
    grupo: "informe.grupo.frentes",
    valores: ["frente_preflop", "frente_flop", "frente_turn", "frente_river", "frente_preflop_ult"],
  },
  {
    grupo: "informe.grupo.manoBoard",
    valores: [
      "fuerza_flop", "fuerza_turn", "fuerza_river", "proyecto_flop", "proyecto_turn", "board_palos", "board_pareja",
      "board_alta", "board_conexion",
    ],
  },
  { grupo: "informe.grupo.tamanos", valores: ["tam_flop", "tam_turn", "tam_river"] },
  { grupo: "informe.grupo.propias", valores: ["boards", "gruposMano"] },
];

export interface Orden {
  clave: string;
  desc: boolean;
}

// A header click: a new key starts descending, the group's ascending; a second click flips the direction and a
// third leaves the rows in the grouping's own order again.
export function siguienteOrden(actual: Orden | null, clave: string): Orden | null {
  const inicial = clave !== "grupo";
  if (actual === null || actual.clave !== clave) return { clave, desc: inicial };
  return actual.desc === inicial ? { clave, desc: !inicial } : null;
}

// Groupings whose answer lists the groups by their hand count: their labels have no order of their own, so the
// group column sorts them as text. Every other grouping comes in its natural order (positions in table order,
// stack bands and sizes from small to large, days oldest first...), which the group column keeps.
const kAgrupacionesPorManos = /^(mano|linea_.*|resp_.*|board_palos|board_pareja|board_conexion)$/;

export const ordenNatural = (agrupacion: string) => !kAgrupacionesPorManos.test(agrupacion);

export type ValorOrden = number | string | null | undefined;

// Sorts the group rows by a key; rows without a value go last either way; the total row stays last.
export function ordenarFilas<F extends { grupo: string | null }>(
  filas: readonly F[],
  orden: Orden | null,
  valor: (fila: F) => ValorOrden,
  idioma: string,
): F[] {
  if (filas.length === 0) return [];
  const grupos = filas.slice(0, -1);
  const total = filas[filas.length - 1];
  if (!orden) return [...filas];
  const cotejo = new Intl.Collator(idioma);
  const conValor = grupos.map((fila, i) => ({ fila, i, v: valor(fila) }));
  const hay = (v: ValorOrden) => v !== null && v !== undefined && (typeof v === "string" || Number.isFinite(v));
  conValor.sort((a, b) => {
    const ha = hay(a.v);
    const hb = hay(b.v);
    if (!ha || !hb) return ha === hb ? a.i - b.i : ha ? -1 : 1;
    const comparado =
      typeof a.v === "string" || typeof b.v === "string"
        ? cotejo.compare(String(a.v), String(b.v))
        : (a.v as number) - (b.v as number);
    return (orden.desc ? -comparado : comparado) || a.i - b.i;
  });
  return [...conValor.map((x) => x.fila), total];
}

// A row's value under a sort key of the report table.
export function valorColumna(fila: FilaTablaInforme, clave: string): ValorOrden {
  switch (clave) {
    case "manos":
      return fila.manos;
    case "neto":
    case "fichas":
      return fila.neto;
    case "fichas_ev":
      return fila.netoEv;
    case "bb100":
      return fila.bb100;
    case "bb100Ev":
      return fila.bb100Ev;
    case "af":
      return fila.af;
    default:
      if (/^e\d+$/.test(clave)) return fila.estadisticas[Number(clave.slice(1))]?.porcentaje;
      return undefined;
  }
}

function celdaMarkdown(texto: string): string {
  // A backslash is doubled first, so that one ending a cell cannot escape the bar written after it.
  return texto.replace(/[▲▼]/g, "").replace(/\s+/g, " ").trim().replace(/\\/g, "\\\\").replace(/\|/g, "\\|");
}

// The table as shown, as a Markdown table; the filter's link below it when there is one.
export function tablaMarkdown(
  cabecera: readonly string[],
  filas: readonly (readonly string[])[],
  enlace: string | null,
  textoEnlace: string,
): string {
  const ancho = Math.max(cabecera.length, ...filas.map((f) => f.length));
  const linea = (celdas: readonly string[]) => {
    const completas = Array.from({ length: ancho }, (_, i) => celdaMarkdown(celdas[i] ?? ""));
    return `| ${completas.join(" | ")} |`;
  };
  const alineacion = `| ${Array.from({ length: ancho }, (_, i) => (i === 0 ? ":---" : "---:")).join(" | ")} |`;
  let texto = [linea(cabecera), alineacion, ...filas.map(linea)].join("\n") + "\n";
  if (enlace) texto += `\n[${textoEnlace}](${enlace})\n`;
  return texto;
}
