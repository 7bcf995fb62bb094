import type { Traduccion } from "../tipos";
import type es from "../es/llevan";

export default {
  titulo: "Что у них на руках",
  veces: "Раз",
  vistas: "С открытыми картами",
  bb100: "bb/100",
  showdown: "Вскрытие",
  valor: "Сила руки",
  rango: "Диапазон",
  sinCartas: "Карты не видны",
} satisfies Traduccion<typeof es>;
