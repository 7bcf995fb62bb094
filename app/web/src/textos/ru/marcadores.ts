import type es from "../es/marcadores";
import type { Traduccion } from "../tipos";

export default {
  titulo: "Маркеры игроков",
  ayuda:
    "Маркер — цветная точка рядом с именем игрока, которая важнее автоматической классификации. Ставьте его с точки любого игрока; здесь вы выбираете названия, цвета и то, считается ли маркер регуляром или фишем.",
  color: "Цвет «{nombre}»",
  colorNuevo: "Цвет нового маркера",
  nombre: "Название маркера",
  cuentaComo: "«{nombre}» считается",
  cuentaComoNuevo: "Новый маркер считается",
  jugadores: "Игроков: {n}",
  "jugadores.uno": "Игроков: {n}",
  borrar: "Удалить «{nombre}»",
  borrarPregunta: "Удалить маркер «{nombre}»? Он будет снят с {n} игроков, и они вернутся к автоматическому критерию.",
  nuevo: "Новый маркер",
  crear: "Создать",
  error: "Не удалось сохранить (имя повторяется или пустое?): {detalle}",
} satisfies Traduccion<typeof es>;
