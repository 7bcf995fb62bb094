import type es from "../es/nota_mano";
import type { Traduccion } from "../tipos";

export default {
  titulo: "Note de la main",
  mostrar: "Afficher la note de la main",
  ocultar: "Masquer la note de la main",
  placeholder: "Ce que vous voulez retenir de cette main : ce que vous pensiez, ce qu’il faut revoir…",
  guardando: "Enregistrement…",
  guardada: "Enregistrée",
  conNota: "●",
  tiene: "Cette main a une note",
  boton: "Note",
  abrir: "Ouvrir la note de cette main dans sa fenêtre",
} satisfies Traduccion<typeof es>;
