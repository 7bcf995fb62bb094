// The rectangles of an overlay window that take the pointer, as the back end wants them, and their reporting:
// a list goes out only when it differs from the last one sent, and a failed report is sent again next time.

export interface Zona {
  x: number;
  y: number;
  ancho: number;
  alto: number;
}

export interface Rectangulo {
  left: number;
  top: number;
  width: number;
  height: number;
}

// None for an empty rectangle; otherwise it covers every pixel the element touches.
export function zonaDe(r: Rectangulo): Zona | null {
  if (!(r.width > 0 && r.height > 0)) return null;
  return { x: Math.floor(r.left), y: Math.floor(r.top), ancho: Math.ceil(r.width), alto: Math.ceil(r.height) };
}

export function zonasDe(rectangulos: Iterable<Rectangulo>): Zona[] {
  const zonas: Zona[] = [];
  for (const r of rectangulos) {
    const z = zonaDe(r);
    if (z) zonas.push(z);
  }
  return zonas;
}

export interface InformeZonas {
  informar(zonas: readonly Zona[]): void;
}

export function crearInformeZonas(enviar: (zonas: Zona[]) => Promise<unknown>): InformeZonas {
  let ultima: string | null = null;
  return {
    informar(zonas) {
      const texto = JSON.stringify(zonas);
      if (texto === ultima) return;
      ultima = texto;
      enviar([...zonas]).catch(() => {
        if (ultima === texto) ultima = null;
      });
    },
  };
}
