import type es from "../es/notas_rapidas";
import type { Traduccion } from "../tipos";

export default {
  titulo: "Быстрые заметки",
  ayuda: "Короткие фразы, которые добавляются в заметку об игроке одним щелчком и которые можно поставить игроку из HUD.",
  texto: "Текст быстрой заметки {n}",
  subir: "Поднять «{texto}»",
  bajar: "Опустить «{texto}»",
  ninguna: "Быстрых заметок нет.",
  nueva: "Новая быстрая заметка…",
  crear: "Создать",
  cuantas: "{n} из {max}",
  repetida: "Быстрая заметка с таким текстом уже есть.",
  vacia: "Быстрая заметка не может быть пустой.",
  llena: "Не больше {max} быстрых заметок.",
} satisfies Traduccion<typeof es>;
