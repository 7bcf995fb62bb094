import type es from "../es/nota_mano";
import type { Traduccion } from "../tipos";

export default {
  titulo: "Hand note",
  mostrar: "Show the hand note",
  ocultar: "Hide the hand note",
  placeholder: "Whatever you want to remember about this hand: what you were thinking, what to review…",
  guardando: "Saving…",
  guardada: "Saved",
  conNota: "●",
  tiene: "This hand has a note",
  boton: "Note",
  abrir: "Open this hand's note in its own window",
} satisfies Traduccion<typeof es>;
