import type es from "../es/perfil_jugador";
import type { Traduccion } from "../tipos";

export default {
  titulo: "Profile of {jugador}",
  nota: "With all his hands in the database, cash and tournament, without the app's filters.",
  abrir: "View the profile of {jugador}",
} satisfies Traduccion<typeof es>;
