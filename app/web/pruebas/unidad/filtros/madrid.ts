// Imported first by the date tests: the clock of a machine in Madrid, whose days of 2024-03-31 and 2024-10-27
// last 23 and 25 hours. Node re-reads the zone when TZ is assigned, so this holds from here on.
process.env.TZ = "Europe/Madrid";

// Seconds of a UTC wall-clock time (months from 1).
export function utc(anio: number, mes: number, dia: number, hora = 0): number {
  return Date.UTC(anio, mes - 1, dia, hora) / 1000;
}
