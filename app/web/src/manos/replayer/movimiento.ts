// How long things move: nothing when the system asks for reduced motion.
const kCurvaSalida = "cubic-bezier(0.33, 1, 0.68, 1)";
const kCurvaEntrada = "cubic-bezier(0.32, 0, 0.67, 0)";

export const curvas = { salida: kCurvaSalida, entrada: kCurvaEntrada } as const;

export function movimientoReducido(): boolean {
  return typeof window.matchMedia === "function" && window.matchMedia("(prefers-reduced-motion: reduce)").matches;
}

export const duracion = (ms: number) => (movimientoReducido() ? 0 : ms);
