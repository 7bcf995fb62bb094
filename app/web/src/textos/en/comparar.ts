import type { Traduccion } from "../tipos";
import type es from "../es/comparar";

export default {
  fijado: "Pinned",
  abrir: "Compare with a Talvex Sendero set",
  ocultar: "Hide the comparison",
  titulo: "Your range against your set",
  ayuda:
    "Compares how you play each hand with a table of your Talvex Sendero sets. The real play comes from the current filter: pick the spot first (e.g. position BTN and the RFI statistic).",
  set: "Set",
  tabla: "Table",
  estadistica: "Statistic",
  cuentaComo: "Set legends that count as “{estadistica}”",
  matriz: "Comparison with {tabla}",
  coincidencia: "Decisions like the set",
  juzgadas: "Hands with a sample",
  colores: "Colours",
  "estado.de_mas": "You do it too often",
  "estado.de_menos": "You do it too seldom",
  "estado.bien": "Like the set",
  "estado.pocas": "Too few hands to judge",
  "estado.sin_datos": "No hands",
  "estado.no_llega": "Does not get here in the set (N/A)",
  cifras: "In each cell: your % / the set's.",
  real: "you {real} % ({hechos} of {n})",
  enSet: "set {set} %",
  fugas: "Biggest leaks",
  sinFugas: "No hand with a sample strays from the set. Well done!",
  fugaDeMas: "{mano}: {real} % where the set says {set} % ({n} hands)",
  fugaDeMenos: "{mano}: {real} % where the set says {set} % ({n} hands)",
  practicar: "Practise this table in Talvex Sendero",
  practicarAyuda: "Opens the web practice with this table chosen. Go over the hands of the list above all.",
  practicarFugas: "Practise only the leaks",
  practicarFugasAyuda:
    "Opens the web practice with this table and only the hands you do not follow (focus mode: it does not count for the ELO)",
  fugasAbiertas: "Practice opened in the browser with {n} hands you do not follow.",
  fugasRecortadas:
    "Practice opened with {n} hands: the ones you played most; the other {quitadas} are left out (160 at most per practice).",
  fueraSet: "See the hands that do not follow the set",
  fueraSetAyuda:
    "Sets the filter “Does not follow my set” and opens the hand list: only the hands where your decision leaves this table (from there, the replayer)",
  planNote: "Study plan → Cuaderno",
  planNoteAyuda: "Sends Talvex Cuaderno a study plan with these leaks and the links to practise them (Estudio folder)",
  copia: "Offline: the last stored copy of the set is used.",
  sinConexion: "Talvex cannot be reached and there is no stored copy of this set.",
  error: "The set could not be loaded: {detalle}",
  soloShowdown: "Of opponents only the hands that reach showdown are seen: the comparison is a rough guide.",
} satisfies Traduccion<typeof es>;
