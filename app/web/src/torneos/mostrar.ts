// How the tournament views write their values and group labels in the current language.
import { formatoEntero, formatoFechaHora, formatoImporte, formatoNumero, idiomaActual, traducir } from "../textos";
import { kSinValor } from "../textos/formatos";
import type { Agrupacion } from "./informes_guardados";
import type { MetricaTorneo } from "./metricas";

const hay = (v: number | null | undefined): v is number => v !== null && v !== undefined && Number.isFinite(v);

export const textoPorcentaje = (v: number | null | undefined) => (hay(v) ? `${formatoNumero(v, 1)} %` : kSinValor);

export const textoPorcentajeSigno = (v: number | null | undefined) =>
  hay(v) ? `${v > 0 ? "+" : ""}${formatoNumero(v, 1)} %` : kSinValor;

// Chips in hundredths, shown as whole chips with their sign.
export function textoFichas(v: number | null | undefined): string {
  if (!hay(v)) return kSinValor;
  const n = Math.round(v / 100);
  return `${n > 0 ? "+" : ""}${formatoEntero(n)}`;
}

export const textoImporte = (v: number | null | undefined, signo = false) => (hay(v) ? formatoImporte(v, signo) : kSinValor);

// "{h} h {mm} min" from the hours rounded to whole minutes.
export function textoHoras(horas: number): string {
  const minutos = Math.round(horas * 60);
  return `${Math.floor(minutos / 60)} h ${String(minutos % 60).padStart(2, "0")} min`;
}

// A finishing place, "3 / 180" with the entrants when they are known. An iPoker session names only the seats of
// its table, stored where the other rooms' summaries put the entrants: "102 / 9" would read as a place beyond
// the field, so the place stands alone there, as it does whenever the count cannot be the field's.
export function textoPuesto(t: { puesto: number; jugadores: number; sala: string }): string {
  const conCampo = t.sala.toLowerCase() !== "ipoker" && t.jugadores >= t.puesto && t.jugadores > 0;
  return conCampo ? `${formatoEntero(t.puesto)} / ${formatoEntero(t.jugadores)}` : formatoEntero(t.puesto);
}

export function textoCelda(metrica: MetricaTorneo, v: number | null): string {
  if (!hay(v)) return kSinValor;
  if (metrica.mostrar) return metrica.mostrar(v);
  switch (metrica.formato) {
    case "entero":
      return formatoEntero(v);
    case "dinero":
      return formatoImporte(Math.round(v));
    case "dineroSigno":
      return formatoImporte(Math.round(v), true);
    case "porcentaje":
      return `${formatoNumero(v, 1)} %`;
    case "decimalSigno":
      return `${v > 0 ? "+" : ""}${formatoNumero(v, 1)}`;
    case "decimal":
      return formatoNumero(v, 1);
    case "horas":
      return textoHoras(v);
    case "minutos":
      return `${formatoNumero(v, 0)} min`;
  }
}

export const conColorDeSigno = (m: MetricaTorneo) => m.formato === "dineroSigno";

// A local calendar date "YYYY-MM-DD" as a Date at its noon, clear of any change of time.
function fecha(texto: string): Date | null {
  const p = /^(\d{4})-(\d{2})(?:-(\d{2}))?$/.exec(texto);
  return p ? new Date(Number(p[1]), Number(p[2]) - 1, Number(p[3] ?? "1"), 12) : null;
}

const fechaCon = (texto: string, opciones: Intl.DateTimeFormatOptions) => {
  const f = fecha(texto);
  return f ? new Intl.DateTimeFormat(idiomaActual(), opciones).format(f) : texto;
};

export function etiquetaGrupoInforme(grupo: string | null, agrupacion: Agrupacion): string {
  if (grupo === null) return traducir("informe.total");
  switch (agrupacion) {
    case "dia":
      return fechaCon(grupo, { weekday: "short", day: "numeric", month: "short", year: "numeric" });
    case "semana":
      return traducir("informes.semanaDel", { dia: fechaCon(grupo, { day: "numeric", month: "short", year: "numeric" }) });
    case "mes":
      return fechaCon(grupo, { month: "long", year: "numeric" });
    case "sesion":
      return formatoFechaHora(Number(grupo));
    case "dia_semana":
      // 2024-01-01 was a Monday.
      return new Intl.DateTimeFormat(idiomaActual(), { weekday: "long" }).format(new Date(2024, 0, Number(grupo), 12));
    case "hora": {
      const h = grupo.padStart(2, "0");
      return `${h}:00–${h}:59`;
    }
    case "buyin":
      return formatoImporte(Number(grupo));
    case "multiplicador":
      return `×${grupo}`;
    case "jugadores":
      return traducir("informe.jugadoresMesa", { n: grupo });
    case "puesto":
      return traducir("informes.puestoN", { n: grupo });
    default:
      return grupo;
  }
}
