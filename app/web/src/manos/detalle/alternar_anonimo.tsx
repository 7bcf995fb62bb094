import { preferencias } from "../../ajustes";
import { traducir } from "../../textos";

// The "Anónimo" toggle of a hand's windows: it switches the stored preference, so every window follows it.
export function AlternarAnonimo() {
  const anonimos = preferencias.nombresAnonimos.value;
  return (
    <button
      type="button"
      class="alternar-anonimo"
      aria-pressed={anonimos}
      title={traducir("config.anonimoAyuda")}
      onClick={() => preferencias.fijarNombresAnonimos(!anonimos)}
    >
      {traducir("detalleMano.anonimo")}
    </button>
  );
}
