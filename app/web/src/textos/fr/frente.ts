import type { Traduccion } from "../tipos";
import type es from "../es/frente";

export default {
  fold: "Tout le monde se couche",
  call1: "Un adversaire paie",
  call2: "Deux adversaires paient",
  call3: "Trois ou plus paient",
  raise: "Se fait relancer",
  call_raise: "Squeeze (un paie, un autre relance)",
  check: "Ils checkent",
  bet: "On lui mise",
  ninguno: "Personne n'agit après",
} satisfies Traduccion<typeof es>;
