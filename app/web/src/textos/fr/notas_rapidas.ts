import type es from "../es/notas_rapidas";
import type { Traduccion } from "../tipos";

export default {
  titulo: "Notes rapides",
  ayuda:
    "Des phrases courtes qui s’ajoutent à une note de joueur en un clic, et que vous pouvez attribuer à un joueur depuis le HUD.",
  texto: "Texte de la note rapide {n}",
  subir: "Monter «{texto}»",
  bajar: "Descendre «{texto}»",
  ninguna: "Aucune note rapide.",
  nueva: "Nouvelle note rapide…",
  crear: "Créer",
  cuantas: "{n} sur {max}",
  repetida: "Une note rapide avec ce texte existe déjà.",
  vacia: "Une note rapide ne peut pas être vide.",
  llena: "{max} notes rapides au maximum.",
} satisfies Traduccion<typeof es>;
