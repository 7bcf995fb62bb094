import type es from "../es/manos";
import type { Traduccion } from "../tipos";

export default {
  pagina: "Страница {pagina} из {paginas}",
  leyenda: "Щелчок по раздаче открывает её в реплеере; правая кнопка — больше. Заголовки сортируют.",
  fecha: "Дата",
  posicion: "Поз.",
  cartas: "Карты",
  board: "Борд",
  linea: "Линия",
  abrir: "Открыть в реплеере",
  detalles: "Подробно",
  leyendaDetalles: "F фолд · X чек · C колл · B бет · R рейз, в bb; ' = олл-ин; подчёркнуты ваши.",
  accionesPreflop: "Префлоп",
  bote: "Банк (bb)",
  acciones: "Действия",
  ev: "EV (bb)",
  evIgual: "Нет олл-инов для поправки: EV равен реальному результату.",
  evAjustado: "С EV олл-инов: {ev} (реально: {neto})",
  abrirVista: "Щелчок: сводка рядом · двойной щелчок или Enter: реплеер · правая кнопка: больше",
  ciegas: "Блайнды",
  ciegasAyuda: "Малый блайнд / большой блайнд и в скобках анте.",
  difEv: "Разн. EV",
  difEvAyuda: "EV в bb минус результат в bb: везение олл-инов в раздаче.",
} satisfies Traduccion<typeof es>;
