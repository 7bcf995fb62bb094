// Handing an interchange object to the notes application: sent by its link when it is installed and the code
// fits, else copied to the clipboard for the user to paste.
import { traducir } from "../textos";
import { codigoIntercambio } from "./constructores";
import { TalvexFormato } from "./formato-talvex";

export type ResultadoCompartir = "enviada" | "sinApp" | "grande";

// The program's own one is in salida_note.tsx.
export interface SalidaNote {
  enviar(codigo: string): Promise<unknown>;
  copiar(texto: string): Promise<void>;
}

// Only a finished clipboard write reports "sinApp" or "grande"; a refused one throws like any other failure.
export async function compartirNota(objeto: unknown, salida: SalidaNote): Promise<ResultadoCompartir> {
  const valido = TalvexFormato.validar(objeto);
  const codigo = codigoIntercambio(valido);
  if (codigo !== null && (await salida.enviar(codigo)) === true) return "enviada";
  await salida.copiar(valido.talvex === "nota" ? String(valido.texto) + "\n" : TalvexFormato.bloqueNote(valido));
  return codigo === null ? "grande" : "sinApp";
}

// The notice to show for a sharing: its outcome, or the error text when the object could not be gathered, made or
// handed over (the error itself goes to the console).
export async function avisoCompartirNota(crear: () => unknown, salida: SalidaNote): Promise<string> {
  try {
    return traducir("note.aviso." + (await compartirNota(await crear(), salida)));
  } catch (error) {
    console.error("note", error);
    return traducir("note.aviso.error");
  }
}
