import type es from "../es/notas_rapidas";
import type { Traduccion } from "../tipos";

export default {
  titulo: "Quick notes",
  ayuda: "Short phrases added to a player note with one click, which you can also put on a player from the HUD.",
  texto: "Text of quick note {n}",
  subir: "Move «{texto}» up",
  bajar: "Move «{texto}» down",
  ninguna: "There are no quick notes.",
  nueva: "New quick note…",
  crear: "Create",
  cuantas: "{n} of {max}",
  repetida: "There is already a quick note with that text.",
  vacia: "A quick note cannot be empty.",
  llena: "At most {max} quick notes.",
} satisfies Traduccion<typeof es>;
