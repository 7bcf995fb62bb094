import type { Traduccion } from "../tipos";
import type es from "../es/cabecera";

export default {
  jugador: "Игрок",
  enBase: "Раздач в базе: {manos}",
  yo: "Вы ({nick})",
  otro: "Другой игрок…",
  grupo: "Группа игроков…",
  yoAlias: "Вы ({alias})",
  alias: "Псевдоним: {alias}",
  gestionarAlias: "Управление псевдонимами…",
  nick: "Ник игрока",
  sinJugador: "В базе нет игрока с ником «{nick}». Введите ник полностью или выберите его из списка.",
  ev: "bb/100 EV",
  titulo: "Показатели фильтра",
  hit: "Раздачи спота",
  oportunidades: "Возможности",
  por1000: "На 1000 раздач",
  por1000Ayuda: "Сколько раз этот спот встречается на 1000 раздач игрока: какой вес он имеет в его игре.",
  apTotal: "Action Profit (bb)",
  apMano: "Action Profit (bb/раздачу)",
  difEv: "Разница с EV",
  difEvAyuda: "Итог с EV олл-инов минус реальный итог: положительное значение = ожидаемый EV был выше итога.",
  callProfit: "bb/раздачу при колле",
  callProfitAyuda:
    "Сколько вы в среднем выигрываете, когда коллируете ({call}) в тех же ситуациях вместо этого действия. Сравните с прибылью спота на раздачу.",
  leSuben: "Рейз в ответ",
  respuestasAyuda: "Что сделали соперники сразу после вашего действия (% раздач спота).",
  grupoGuardado: "Группа: {grupo}",
} satisfies Traduccion<typeof es>;
