// The watched folders as the back end lists them, and when the PT4 folder is still worth offering.
export interface CarpetaVigilada {
  ruta: string;
  existe: boolean;
  importados: number;
}

export function leerCarpetas(valor: unknown): CarpetaVigilada[] {
  if (!Array.isArray(valor)) return [];
  return valor.flatMap((c) => {
    if (typeof c !== "object" || c === null || typeof (c as { ruta?: unknown }).ruta !== "string") return [];
    const { ruta, existe, importados } = c as Record<string, unknown>;
    return [
      {
        ruta: ruta as string,
        existe: existe === true,
        importados: typeof importados === "number" && Number.isFinite(importados) && importados > 0 ? importados : 0,
      },
    ];
  });
}

export function leerRuta(valor: unknown): string | null {
  return typeof valor === "string" && valor !== "" ? valor : null;
}

// The PT4 folder is offered while no watched folder is it, whatever the letter case.
export function ofrecerPt4(pt4: string | null, carpetas: readonly CarpetaVigilada[]): boolean {
  if (pt4 === null) return false;
  const buscada = pt4.toLowerCase();
  return !carpetas.some((c) => c.ruta.toLowerCase() === buscada);
}
