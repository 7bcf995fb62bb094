// Where a floating popup or menu goes beside the cell it belongs to, kept inside the window.
export const kMargenFlotante = 4;
const kSeparacion = 2;
export const kAnchoListaFlotante = 360;
export const kAnchoPopupDisposicion = 480;

export interface Ancla {
  izquierda: number;
  arriba: number;
  abajo: number;
}

export interface Tamano {
  ancho: number;
  alto: number;
}

// Below the cell, moved left to fit the window; above it when below would pass the window's bottom.
export function colocarFlotante(ancla: Ancla, flotante: Tamano, ventana: Tamano): { izquierda: number; arriba: number } {
  const m = kMargenFlotante;
  const izquierda = Math.max(m, Math.min(ancla.izquierda, ventana.ancho - flotante.ancho - m));
  let arriba = ancla.abajo + kSeparacion;
  if (arriba + flotante.alto > ventana.alto - m) arriba = Math.max(m, ancla.arriba - kSeparacion - flotante.alto);
  return { izquierda, arriba };
}
