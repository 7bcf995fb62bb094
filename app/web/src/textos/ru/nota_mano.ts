import type es from "../es/nota_mano";
import type { Traduccion } from "../tipos";

export default {
  titulo: "Заметка о раздаче",
  mostrar: "Показать заметку о раздаче",
  ocultar: "Скрыть заметку о раздаче",
  placeholder: "Что хотите запомнить об этой раздаче: о чём думали, что разобрать…",
  guardando: "Сохранение…",
  guardada: "Сохранено",
  conNota: "●",
  tiene: "У этой раздачи есть заметка",
  boton: "Заметка",
  abrir: "Открыть заметку об этой раздаче в отдельном окне",
} satisfies Traduccion<typeof es>;
