import type { Traduccion } from "../tipos";
import type es from "../es/paneles";

export default {
  fijar: "Pin",
  fijarAyuda: "Keeps this filter as a panel on the left and you go on in the next one: the whole chain stays in view (up to {max} panels).",
  soltarTodos: "Unpin all",
  soltarTodosAyuda: "Removes every pinned panel",
  volver: "Go on from here",
  volverAyuda: "This filter becomes the current one (this panel and those to its right are removed)",
  quitar: "Remove this panel",
  actual: "Current",
} satisfies Traduccion<typeof es>;
