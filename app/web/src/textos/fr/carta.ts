import type es from "../es/carta";
import type { Traduccion } from "../tipos";

export default {
  nombre: "{valor} de {palo}",
  oculta: "Carte cachée",
  "valor.A": "As",
  "valor.K": "Roi",
  "valor.Q": "Dame",
  "valor.J": "Valet",
  "valor.T": "Dix",
  "valor.9": "Neuf",
  "valor.8": "Huit",
  "valor.7": "Sept",
  "valor.6": "Six",
  "valor.5": "Cinq",
  "valor.4": "Quatre",
  "valor.3": "Trois",
  "valor.2": "Deux",
  "palo.c": "trèfle",
  "palo.d": "carreau",
  "palo.h": "cœur",
  "palo.s": "pique",
} satisfies Traduccion<typeof es>;
