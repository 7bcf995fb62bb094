import type { Traduccion } from "../tipos";
import type es from "../es/previo";

export default {
  nada: "Personne n'est entré (peut ouvrir)",
  limp: "Il y a des limps",
  raise: "Une relance (open)",
  raise2: "3-bet ou plus",
  primero: "Parle en premier",
  check: "On lui checke",
  bet: "On lui mise",
  bet_raise: "Mise et relance",
  ninguno: "N'agit pas sur cette rue",
} satisfies Traduccion<typeof es>;
