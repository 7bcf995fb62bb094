import type { Traduccion } from "../tipos";
import type es from "../es/previo";

export default {
  nada: "Никто не вошёл (может открыть)",
  limp: "Есть лимперы",
  raise: "Есть рейз (опен)",
  raise2: "3-бет и выше",
  primero: "Ходит первым",
  check: "Ему чекают",
  bet: "Ему ставят",
  bet_raise: "Ставка и рейз",
  ninguno: "Не действует на этой улице",
} satisfies Traduccion<typeof es>;
