import type { Traduccion } from "../tipos";
import type es from "../es/torneos";

export default {
  soloJugador: "Результаты турниров относятся к одному игроку: выберите «Вы» или «Другой игрок».",
} satisfies Traduccion<typeof es>;
