import type { Traduccion } from "../tipos";
import type es from "../es/paneles";

export default {
  fijar: "Épingler",
  fijarAyuda: "Garde ce filtre comme panneau à gauche et vous continuez dans le suivant : toute la chaîne reste visible (jusqu’à {max} panneaux).",
  soltarTodos: "Tout désépingler",
  soltarTodosAyuda: "Retire tous les panneaux épinglés",
  volver: "Continuer d’ici",
  volverAyuda: "Ce filtre devient l’actuel (ce panneau et ceux à sa droite sont retirés)",
  quitar: "Retirer ce panneau",
  actual: "Actuel",
} satisfies Traduccion<typeof es>;
