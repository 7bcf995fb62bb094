import type { Traduccion } from "../tipos";
import type es from "../es/torneos";

export default {
  torneos: "Турниры",
  torneo: "Турнир",
  coste: "Стоимость",
  premios: "Призовые",
  premio: "Приз",
  beneficio: "Прибыль",
  beneficioEv: "Прибыль с поправкой на EV",
  beneficioEvAyuda:
    "Накопленная прибыль по турнирам; пунктирная линия заменяет выигрыш или проигрыш в олл-инах стоимостью вашего эквити по денежной цене каждой фишки.",
  puestoMedio: "Среднее место",
  puesto: "Место",
  bote: "Призовой фонд",
  tipo: "Тип",
  ultimos: "Последние турниры: {n}",
  "ultimos.uno": "Последний турнир",
  sinTorneos: "У этого игрока нет турниров: импортируйте папку со сводками турниров (файлы «Summary» из PT4).",
  soloJugador: "Результаты турниров относятся к одному игроку: выберите «Вы» или «Другой игрок».",
  "agrupar.buyin": "Бай-ин",
  "agrupar.multiplicador": "Множитель призового фонда",
  "agrupar.dia": "День",
  fichasTorneo: "Фишек за турнир",
  fichasAyuda: "Среднее число выигранных или проигранных фишек в каждом турнире с импортированными раздачами.",
  chipev: "ChipEV",
  chipevAyuda: "Средние фишки за турнир с поправкой на эквити олл-инов: ваш выигрыш без везения в олл-инах.",
  chipevStack: "ChipEV к стартовому стеку",
  chipevStackCorto: "ChipEV/стек",
  chipevStackAyuda:
    "ChipEV каждого турнира в процентах от вашего стека в первой раздаче, в среднем. Чтобы зарабатывать, он должен превышать рейк к стеку.",
  rakeStack: "Рейк к стеку",
  rakeStackCorto: "Рейк/стек",
  rakeStackAyuda: "Комиссия в процентах от бай-ина: столько должен превышать ваш ChipEV к стеку, чтобы вы зарабатывали.",
  fichasParcial: "Фишки и ChipEV по {n} из {total} турниров: у остальных нет импортированных раздач.",
} satisfies Traduccion<typeof es>;
