import type es from "../es/perfil_jugador";
import type { Traduccion } from "../tipos";

export default {
  titulo: "Profil de {jugador}",
  nota: "Avec toutes ses mains de la base, cash et tournois, sans les filtres de l'application.",
  abrir: "Voir le profil de {jugador}",
} satisfies Traduccion<typeof es>;
