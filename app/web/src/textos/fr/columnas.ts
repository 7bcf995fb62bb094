import type { Traduccion } from "../tipos";
import type es from "../es/columnas";

export default {
  titulo: "Colonnes du rapport",
  elegidas: "{n} sur {total} choisies",
  buscar: "Chercher une statistique par nom ou description…",
  todas: "Toutes",
  ninguna: "Aucune",
  sinResultados: "Aucune statistique ne correspond à la recherche.",
  porDefecto: "Par défaut",
  aplicar: "Appliquer",
  disponibles: "Statistiques",
  orden: "Colonnes dans l’ordre",
  ordenAyuda: "Cochez des statistiques à gauche pour les ajouter à la fin ; ici, ↑ ↓ changent l’ordre et × les retire.",
  subir: "Monter {nombre}",
  bajar: "Descendre {nombre}",
  quitar: "Retirer {nombre}",
  ningunaElegida: "Aucune colonne choisie.",
} satisfies Traduccion<typeof es>;
