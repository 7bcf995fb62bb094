// The quick-filter panel's catalogue: statistics done (or not done), quick-filter names, showdown.
import type { CondicionEstadistica } from "./filtro";
import type { Modo, NombreRapido } from "./constantes";

export type EntradaRapida =
  | { clave: string; tipo: "estadistica"; codigo: string }
  | { clave: string; tipo: "estadisticaNo"; codigo: string }
  | { clave: NombreRapido; tipo: "rapido" }
  | { clave: string; tipo: "showdown"; valor: boolean };

export interface GrupoRapidos {
  grupo: "preflop" | "postflop" | "resultado" | "sesion" | "torneo";
  entradas: EntradaRapida[];
}

const estadistica = (clave: string): EntradaRapida => ({ clave, tipo: "estadistica", codigo: clave });
const rapido = (clave: NombreRapido): EntradaRapida => ({ clave, tipo: "rapido" });

export const kGruposRapidos: readonly GrupoRapidos[] = [
  {
    grupo: "preflop",
    entradas: [
      ...["vpip", "rfi", "call_open", "3bet", "c3bet", "4bet", "squeeze", "squeeze2", "cold4bet", "iso", "robo", "limp"].map(
        estadistica,
      ),
      rapido("allin_preflop"),
    ],
  },
  {
    grupo: "postflop",
    entradas: [
      ...["cbet_f", "cbet_t", "cbet_r", "ccbet_f", "rcbet_f", "donk_t"].map(estadistica),
      { clave: "missed_cbet_f", tipo: "estadisticaNo", codigo: "cbet_f" },
      rapido("allin_flop"),
    ],
  },
  {
    grupo: "resultado",
    entradas: [
      { clave: "sd_si", tipo: "showdown", valor: true },
      { clave: "sd_no", tipo: "showdown", valor: false },
      rapido("fold_antes_sd"),
      rapido("gana"),
      rapido("pierde"),
    ],
  },
  { grupo: "sesion", entradas: [rapido("ultima_sesion")] },
  { grupo: "torneo", entradas: [rapido("primera_mano"), rapido("eliminado")] },
];

export function rapidosDelModo(modo: Modo): readonly GrupoRapidos[] {
  return modo === "cash" ? kGruposRapidos.filter((g) => g.grupo !== "torneo") : kGruposRapidos;
}

interface FiltroRapidos {
  estadisticas: CondicionEstadistica[];
  rapidos: NombreRapido[];
  showdown: boolean | null;
}

export function rapidoActivo(filtro: FiltroRapidos, entrada: EntradaRapida): boolean {
  switch (entrada.tipo) {
    case "estadistica":
    case "estadisticaNo": {
      const estado = entrada.tipo === "estadistica" ? "hecho" : "no";
      return filtro.estadisticas.some((e) => e.codigo === entrada.codigo && e.estado === estado);
    }
    case "rapido":
      return filtro.rapidos.includes(entrada.clave);
    case "showdown":
      return filtro.showdown === entrada.valor;
  }
}

// In place.
export function alternarRapido(filtro: FiltroRapidos, entrada: EntradaRapida): void {
  const activo = rapidoActivo(filtro, entrada);
  switch (entrada.tipo) {
    case "estadistica":
    case "estadisticaNo":
      filtro.estadisticas = filtro.estadisticas.filter((e) => e.codigo !== entrada.codigo);
      if (!activo) {
        filtro.estadisticas.push({ codigo: entrada.codigo, estado: entrada.tipo === "estadistica" ? "hecho" : "no" });
      }
      break;
    case "rapido":
      filtro.rapidos = activo ? filtro.rapidos.filter((n) => n !== entrada.clave) : [...filtro.rapidos, entrada.clave];
      break;
    case "showdown":
      filtro.showdown = activo ? null : entrada.valor;
      break;
  }
}
