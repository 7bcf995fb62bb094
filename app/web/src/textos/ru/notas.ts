import type es from "../es/notas";
import type { Traduccion } from "../tipos";

export default {
  titulo: "Заметки об игроке {jugador}",
  plantillas: "Быстрые заметки",
  "plantilla.tilt": "Тильтует после проигрыша",
  "plantilla.pagaMucho": "Слишком много коллирует",
  "plantilla.farolRiver": "Блефует на ривере",
  "plantilla.tight": "Очень тайтовый",
  "plantilla.sobreapuesta": "Овербетит в вэлью",
  "plantilla.limpa": "Часто лимпит",
  "plantilla.slowplay": "Слоуплеит сильные руки",
  "plantilla.noFolda": "Не фолдит на 3-бет",
  placeholder: "Напишите заметку…",
  texto: "Текст заметки",
  estadistica: "О чём",
  sinEstadistica: "Общее",
  conMano: "Со ссылкой на эту раздачу",
  anadir: "Добавить заметку",
  guardar: "Сохранить изменения",
  ninguna: "Заметок об этом игроке пока нет.",
  verMano: "Открыть раздачу",
  cambiar: "Изменить",
  borrar: "Удалить",
  error: "Не удалось сохранить: {detalle}",
  ver: "Заметки об игроке {jugador} ({n})",
  nueva: "Добавить заметку об игроке {jugador}",
  anadirDesdeMano: "Добавить эту раздачу в заметки об игроке {jugador}",
  guardarPlantilla: "+ Сохранить как быструю заметку",
  guardarPlantillaAyuda:
    "Сохраняет написанный текст (до {max} символов) как быструю заметку для других заметок и HUD.",
  quitarPlantilla: "Удалить быструю заметку «{texto}»",
} satisfies Traduccion<typeof es>;
