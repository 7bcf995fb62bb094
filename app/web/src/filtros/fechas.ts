// Date shortcuts and day arithmetic. Days are local calendar days: a day plus k is the local midnight k calendar
// days later, never k × 86,400 seconds, so days across a clock change keep their midnights.
import type { AtajoFecha } from "./constantes";

const segundos = (fecha: Date) => Math.round(fecha.getTime() / 1000);

function medianoche(anio: number, mes: number, dia: number): Date {
  const fecha = new Date(2000, 0, 1);
  fecha.setFullYear(anio, mes, dia);
  return fecha;
}

export function rangoFechaAtajo(
  atajo: AtajoFecha,
  ahora: Date = new Date(),
): { desde: number; hasta: number | null } {
  const a = ahora.getFullYear();
  const m = ahora.getMonth();
  const d = ahora.getDate();
  const dia = (k: number) => segundos(medianoche(a, m, d + k));
  switch (atajo) {
    case "hoy":
      return { desde: dia(0), hasta: dia(1) };
    case "ayer":
      return { desde: dia(-1), hasta: dia(0) };
    case "semana":
      return { desde: dia(-((ahora.getDay() + 6) % 7)), hasta: null };
    case "dias7":
      return { desde: dia(-6), hasta: null };
    case "mes":
      return { desde: segundos(medianoche(a, m, 1)), hasta: null };
    case "mesPasado":
      return { desde: segundos(medianoche(a, m - 1, 1)), hasta: segundos(medianoche(a, m, 1)) };
    case "dias30":
      return { desde: dia(-29), hasta: null };
    case "anio":
      return { desde: segundos(medianoche(a, 0, 1)), hasta: null };
  }
}

const dos = (n: number) => String(n).padStart(2, "0");

export function diaLocal(instante: number): string {
  const f = new Date(instante * 1000);
  return `${String(f.getFullYear()).padStart(4, "0")}-${dos(f.getMonth() + 1)}-${dos(f.getDate())}`;
}

export function inicioDia(texto: string, dias = 0): number | null {
  const partes = /^(\d{4})-(\d{2})-(\d{2})$/.exec(texto);
  if (!partes) return null;
  const [anio, mes, dia] = partes.slice(1).map(Number);
  const fecha = medianoche(anio, mes - 1, dia);
  if (fecha.getFullYear() !== anio || fecha.getMonth() !== mes - 1 || fecha.getDate() !== dia) return null;
  return segundos(medianoche(anio, mes - 1, dia + dias));
}

// The inclusive last day of a range whose end is exclusive: the day of the last second before it.
export function ultimoDia(instante: number): string {
  return diaLocal(instante - 1);
}

export type ModoFecha = "" | AtajoFecha | "desde" | "dia" | "entre";

export function modoFecha(filtro: {
  fechaAtajo: AtajoFecha | null;
  desdeUtc: number | null;
  hastaUtc: number | null;
}): ModoFecha {
  if (filtro.fechaAtajo) return filtro.fechaAtajo;
  if (filtro.desdeUtc === null && filtro.hastaUtc === null) return "";
  if (filtro.hastaUtc === null) return "desde";
  if (filtro.desdeUtc !== null && filtro.hastaUtc === inicioDia(diaLocal(filtro.desdeUtc), 1)) return "dia";
  return "entre";
}
