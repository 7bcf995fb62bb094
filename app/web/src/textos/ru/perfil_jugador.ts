import type es from "../es/perfil_jugador";
import type { Traduccion } from "../tipos";

export default {
  titulo: "Профиль: {jugador}",
  nota: "По всем его раздачам в базе, кэш и турниры, без фильтров программы.",
  abrir: "Открыть профиль: {jugador}",
} satisfies Traduccion<typeof es>;
