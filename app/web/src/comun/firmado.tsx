// A signed figure with its colour: gain, loss, or neutral when it shows as zero.
import { claseSigno, formatoNumero } from "../textos";

export function Firmado({ valor, decimales = 2 }: { valor: number | null | undefined; decimales?: number }) {
  const texto = formatoNumero(valor ?? null, decimales);
  return <span class={valor === null || valor === undefined ? "" : claseSigno(valor, texto)}>{texto}</span>;
}
