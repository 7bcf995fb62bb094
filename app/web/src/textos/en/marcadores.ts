import type es from "../es/marcadores";
import type { Traduccion } from "../tipos";

export default {
  titulo: "Player markers",
  ayuda:
    "A marker is a coloured dot beside a player's name that overrides the automatic classification. Set it from any player's dot; here you choose the markers' names, colours and whether each counts as a regular or as a fish.",
  color: "Colour of “{nombre}”",
  colorNuevo: "Colour of the new marker",
  nombre: "Marker name",
  cuentaComo: "“{nombre}” counts as",
  cuentaComoNuevo: "The new marker counts as",
  jugadores: "{n} players",
  "jugadores.uno": "{n} player",
  borrar: "Delete “{nombre}”",
  borrarPregunta: "Delete the marker “{nombre}”? It will be removed from its {n} players, who go back to the automatic criterion.",
  nuevo: "New marker",
  crear: "Create",
  error: "Could not save (name repeated or empty?): {detalle}",
} satisfies Traduccion<typeof es>;
