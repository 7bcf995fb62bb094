import type { Traduccion } from "../tipos";
import type es from "../es/columnas";

export default {
  titulo: "Report columns",
  elegidas: "{n} of {total} chosen",
  buscar: "Search statistic by name or description…",
  todas: "All",
  ninguna: "None",
  sinResultados: "No statistic matches the search.",
  porDefecto: "Default",
  aplicar: "Apply",
  disponibles: "Statistics",
  orden: "Columns in order",
  ordenAyuda: "Tick statistics on the left to add them at the end; here, ↑ ↓ change the order and × removes them.",
  subir: "Move {nombre} up",
  bajar: "Move {nombre} down",
  quitar: "Remove {nombre}",
  ningunaElegida: "No column chosen.",
} satisfies Traduccion<typeof es>;
