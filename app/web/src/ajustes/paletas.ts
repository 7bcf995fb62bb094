// The two palettes of the poker content: hand-value classes, and actions and sizes in mixed tables; the
// grouping of raw action-and-size counts into the options a mixed table shows, their labels and colours.
import { formatoEntero, traducir } from "../textos";
import type { Paleta } from "./preferencias";

// Hand-value classes, weakest first; the first six are the hands without a pair ("weak").
export const kClasesValor = [
  "trash", "kq_kj_qj", "ace_high", "overcards", "gutshot", "draw", "draw_pair", "low_pockets", "low_pair",
  "middle_pair", "tpwk", "tpgk", "overpair", "set", "two_pair_plus",
] as const;
export type ClaseValor = (typeof kClasesValor)[number];
export const kClasesDebiles: readonly ClaseValor[] = kClasesValor.slice(0, 6);

export const kPaletasValor: Record<Paleta, Record<ClaseValor, string>> = {
  talvex: {
    trash: "#666d74", kq_kj_qj: "#7d848c", ace_high: "#979ea6", overcards: "#b4bac0", gutshot: "#3f9aa8",
    draw: "#00c8e0", draw_pair: "#5fb7a0", low_pockets: "#946c48", low_pair: "#b07a45", middle_pair: "#d09a60",
    tpwk: "#ffb785", tpgk: "#ff8e40", overpair: "#ff6a00", set: "#e5484d", two_pair_plus: "#ff2e72",
  },
  clasica: {
    trash: "#a5d39a", kq_kj_qj: "#4e9a2e", ace_high: "#78b33c", overcards: "#93c94a", gutshot: "#27a9e1",
    draw: "#3b62c4", draw_pair: "#5a5fb0", low_pockets: "#6a4c9c", low_pair: "#7e57c2", middle_pair: "#4a2c7a",
    tpwk: "#c9b21a", tpgk: "#d9731a", overpair: "#8d6e63", set: "#c2185b", two_pair_plus: "#e57373",
  },
  pio: {
    trash: "#858687", kq_kj_qj: "#999999", ace_high: "#83a2b7", overcards: "#6da2c0", gutshot: "#a9cca6",
    draw: "#8fbc8b", draw_pair: "#6f9f6b", low_pockets: "#b3b373", low_pair: "#cccc4d", middle_pair: "#e6e627",
    tpwk: "#ffff00", tpgk: "#e9967a", overpair: "#cf7d65", set: "#b15b4a", two_pair_plus: "#9f4236",
  },
};

export interface PaletaMixta {
  allin: string;
  tamanos: readonly [string, string, string, string, string];
  C: string;
  X: string;
  F: string;
  N: string;
  // The plain action mix's raise and bet.
  R: string;
  B: string;
}

export const kPaletasMixtas: Record<Paleta, PaletaMixta> = {
  talvex: {
    allin: "#8f1400",
    tamanos: ["#d42a00", "#ff6a00", "#ff9a52", "#ffbe85", "#ffd9b8"],
    C: "#5aa469", X: "#9c9c9c", F: "#454545", N: "#5c5c5c", R: "#ff6a00", B: "#ff9a52",
  },
  clasica: {
    allin: "#7f0000",
    tamanos: ["#b71c1c", "#e53935", "#ef5350", "#e57373", "#ef9a9a"],
    C: "#43a047", X: "#9e9e9e", F: "#1e88e5", N: "#5c5c5c", R: "#e53935", B: "#ef5350",
  },
  pio: {
    allin: "#7a2e24",
    tamanos: ["#9f4236", "#b15b4a", "#cf7d65", "#e9967a", "#f2b9a3"],
    C: "#8fbc8b", X: "#a9cca6", F: "#6da2c0", N: "#858687", R: "#cf7d65", B: "#e9967a",
  },
};

export function colorValor(clase: ClaseValor, paleta: Paleta): string {
  return kPaletasValor[paleta][clase];
}

// Action letters of the mixed tables, in display order: all-in, raise, bet, call, check, fold, not done.
export const kLetrasMezcla = ["A", "R", "B", "C", "X", "F", "N"] as const;
export type LetraMezcla = (typeof kLetrasMezcla)[number];

export interface FilaMezcla {
  mano: string;
  accion: string;
  tamano?: number | null;
  veces: number;
}

export interface OpcionMezcla {
  clave: string;
  accion: LetraMezcla;
  tamano: number | null;
}

export interface RepartoMezcla {
  total: number;
  veces: Record<string, number>;
}

export interface MezclaAgrupada {
  opciones: OpcionMezcla[];
  porMano: Map<string, RepartoMezcla>;
  total: RepartoMezcla;
}

const conTamano = (letra: LetraMezcla) => letra === "R" || letra === "B";

function opcionDe(fila: FilaMezcla): OpcionMezcla {
  const accion = fila.accion as LetraMezcla;
  if (!conTamano(accion)) return { clave: accion, accion, tamano: null };
  const tamano = typeof fila.tamano === "number" && Number.isFinite(fila.tamano) ? fila.tamano : null;
  return { clave: `${accion}:${tamano ?? ""}`, accion, tamano };
}

const distancia = (a: number, b: number) => Math.abs(Math.log(Math.max(a, 0.01)) - Math.log(Math.max(b, 0.01)));

// Raw action-and-size counts grouped into the few options a mixed table shows: the all-in and the k sizes
// used most are kept, every other size joins its nearest kept size on a log scale.
export function agruparMezcla(filas: readonly FilaMezcla[], k = 4): MezclaAgrupada {
  const validas = filas.filter(
    (f) => (kLetrasMezcla as readonly string[]).includes(f.accion) && typeof f.veces === "number" && f.veces > 0,
  );
  const cuentas = new Map<string, { opcion: OpcionMezcla; veces: number }>();
  for (const f of validas) {
    const opcion = opcionDe(f);
    const c = cuentas.get(opcion.clave);
    if (c) c.veces += f.veces;
    else cuentas.set(opcion.clave, { opcion, veces: f.veces });
  }

  const tamanoOrden = (o: OpcionMezcla) => (o.accion === "A" ? Infinity : (o.tamano as number));
  const retenidas = [...cuentas.values()]
    .filter(({ opcion: o }) => o.accion === "A" || (conTamano(o.accion) && o.tamano !== null))
    .sort((a, b) => b.veces - a.veces || tamanoOrden(a.opcion) - tamanoOrden(b.opcion))
    .slice(0, Math.max(0, k))
    .map((c) => c.opcion);
  const retenidasConTamano = retenidas.filter((o) => o.accion !== "A");

  const cercana = (tamano: number, candidatas: OpcionMezcla[]) => {
    let mejor: OpcionMezcla | null = null;
    for (const o of candidatas) {
      if (mejor === null || distancia(tamano, o.tamano as number) < distancia(tamano, mejor.tamano as number)) mejor = o;
    }
    return mejor;
  };

  const destino = (o: OpcionMezcla): OpcionMezcla => {
    if (!conTamano(o.accion) || retenidas.some((r) => r.clave === o.clave)) return o;
    const mismaLetra = retenidasConTamano.filter((r) => r.accion === o.accion);
    if (o.tamano === null) return mismaLetra[0] ?? o;
    return (
      cercana(o.tamano, mismaLetra) ??
      cercana(o.tamano, retenidasConTamano) ??
      retenidas.find((r) => r.accion === "A") ??
      o
    );
  };

  const destinos = new Map<string, OpcionMezcla>();
  for (const { opcion } of cuentas.values()) destinos.set(opcion.clave, destino(opcion));
  const opciones = [...new Map([...destinos.values()].map((o) => [o.clave, o])).values()].sort(
    (a, b) =>
      kLetrasMezcla.indexOf(a.accion) - kLetrasMezcla.indexOf(b.accion) ||
      (b.tamano ?? -Infinity) - (a.tamano ?? -Infinity),
  );

  const porMano = new Map<string, RepartoMezcla>();
  const total: RepartoMezcla = { total: 0, veces: {} };
  for (const f of validas) {
    const clave = (destinos.get(opcionDe(f).clave) as OpcionMezcla).clave;
    let mano = porMano.get(f.mano);
    if (!mano) porMano.set(f.mano, (mano = { total: 0, veces: {} }));
    for (const r of [mano, total]) {
      r.total += f.veces;
      r.veces[clave] = (r.veces[clave] ?? 0) + f.veces;
    }
  }
  return { opciones, porMano, total };
}

export function coloresOpciones(opciones: readonly OpcionMezcla[], paleta: Paleta = "talvex"): string[] {
  const p = kPaletasMixtas[paleta];
  let siguiente = 0;
  return opciones.map((o) => {
    switch (o.accion) {
      case "A":
        return p.allin;
      case "R":
      case "B":
        return p.tamanos[Math.min(siguiente++, p.tamanos.length - 1)];
      default:
        return p[o.accion];
    }
  });
}

// Preflop in big blinds ("2.5bb"), later streets in percent of the pot ("75%").
export function rotuloTamano(tamano: number, calle: number): string {
  if (calle === 0) return `${Math.round(tamano * 100) / 100}bb`;
  return `${Math.round(tamano)}%`;
}

// One option's stretch of a hand's band, from `desde` to `hasta` in fractions of its width.
export interface TramoMezcla {
  color: string;
  desde: number;
  hasta: number;
}

// A left-to-right band of the options' shares, each option with a count in order; a missing colour is grey.
export function tramosMezcla(reparto: RepartoMezcla, opciones: readonly OpcionMezcla[], colores: readonly string[]): TramoMezcla[] {
  if (!(reparto.total > 0)) return [];
  const tramos: TramoMezcla[] = [];
  let acumulado = 0;
  opciones.forEach((o, i) => {
    const veces = reparto.veces[o.clave] ?? 0;
    if (veces <= 0) return;
    const desde = acumulado / reparto.total;
    acumulado += veces;
    tramos.push({ color: colores[i] ?? "#888", desde, hasta: acumulado / reparto.total });
  });
  return tramos;
}

const kRotulosLetra: Record<LetraMezcla, string> = {
  A: "resumenes.mixtoAllin",
  R: "mezcla.accion.R",
  B: "mezcla.accion.B",
  C: "mezcla.accion.C",
  X: "mezcla.accion.X",
  F: "mezcla.accion.F",
  N: "resumenes.mixtoNoLoHace",
};

// The letter's label, then the size's when it has one ("Raise 2.5bb").
export function rotuloOpcion(opcion: OpcionMezcla, calle: number): string {
  const letra = traducir(kRotulosLetra[opcion.accion]);
  return opcion.tamano === null ? letra : `${letra} ${rotuloTamano(opcion.tamano, calle)}`;
}

// The tooltip of a hand's cell in a mixed table: its count and each option's share and count.
export function ayudaCeldaMezcla(
  mano: string,
  reparto: RepartoMezcla,
  opciones: readonly OpcionMezcla[],
  calle: number,
): string {
  const partes = opciones.flatMap((o) => {
    const veces = reparto.veces[o.clave] ?? 0;
    if (veces <= 0) return [];
    const parte = Math.round((100 * veces) / reparto.total);
    return [`${rotuloOpcion(o, calle)} ${parte} % (${formatoEntero(veces)})`];
  });
  return traducir("mezcla.ayuda", { mano, veces: formatoEntero(reparto.total), reparto: partes.join(", ") });
}
