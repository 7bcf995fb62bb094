import type es from "../es/carta";
import type { Traduccion } from "../tipos";

export default {
  nombre: "{valor} of {palo}",
  oculta: "Hidden card",
  "valor.A": "Ace",
  "valor.K": "King",
  "valor.Q": "Queen",
  "valor.J": "Jack",
  "valor.T": "Ten",
  "valor.9": "Nine",
  "valor.8": "Eight",
  "valor.7": "Seven",
  "valor.6": "Six",
  "valor.5": "Five",
  "valor.4": "Four",
  "valor.3": "Three",
  "valor.2": "Two",
  "palo.c": "clubs",
  "palo.d": "diamonds",
  "palo.h": "hearts",
  "palo.s": "spades",
} satisfies Traduccion<typeof es>;
