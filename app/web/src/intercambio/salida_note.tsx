// The program's way to the notes application: its link through the back end, else this window's clipboard.
import { api } from "../nucleo/api";
import type { SalidaNote } from "./compartir";

export const salidaNote: SalidaNote = {
  enviar: (codigo) => api.enviarANote(codigo),
  copiar: (texto) => navigator.clipboard.writeText(texto),
};
