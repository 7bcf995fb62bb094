// Which rows of a long list are drawn: those in view plus a margin on each side; the rest stand in as two
// spacers of their height, so the scroll bar and the position of every row stay as with the whole list.

export interface VentanaLista {
  desde: number;
  // One past the last drawn row.
  hasta: number;
  altoAntes: number;
  altoDespues: number;
}

export function calcularVentana(
  total: number,
  altoFila: number,
  desplazado: number,
  altoVisible: number,
  margen: number,
): VentanaLista {
  const alto = altoFila > 0 ? altoFila : 1;
  // A scroll beyond the end (the list got shorter under it) still shows the list's last view.
  const enVista = Math.ceil(Math.max(0, altoVisible) / alto);
  const primera = Math.min(Math.floor(Math.max(0, desplazado) / alto), Math.max(0, total - enVista));
  const desde = Math.min(total, Math.max(0, primera - margen));
  const ultima = Math.ceil((Math.max(0, desplazado) + Math.max(0, altoVisible)) / alto);
  const hasta = Math.max(desde, Math.min(total, ultima + margen));
  return { desde, hasta, altoAntes: desde * alto, altoDespues: (total - hasta) * alto };
}
