// The notice of a downloaded update: "Reiniciar" installs it and the program is replaced.
import { traducir } from "../textos";
import type { Principal } from "./estado";

export function AvisoActualizacion({ principal }: { principal: Principal }) {
  const version = principal.versionLista.value;
  if (version === null) return null;
  const instalando = principal.instalando.value;
  return (
    <div class="aviso-actualizacion" role="status">
      <span>{traducir("actualizacion.lista", { version })}</span>
      <button
        type="button"
        class="primario"
        disabled={instalando}
        onClick={() => void principal.instalarActualizacion()}
      >
        {traducir(instalando ? "actualizacion.instalando" : "actualizacion.reiniciar")}
      </button>
    </div>
  );
}
