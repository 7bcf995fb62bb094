import type es from "../es/tipo";
import type { Traduccion } from "../tipos";

export default {
  reg: "Регуляр",
  fish: "Фиш",
  nuevo: "Без класса (мало раздач)",
  heroe: "Вы",
} satisfies Traduccion<typeof es>;
