// The notice of the last filter link: it replaced the filter (which can be taken back) or could not be used.
// It stays while the filter it left in place does.
import { traducir } from "../textos";
import type { Principal } from "./estado";

export function AvisoEnlace({ principal }: { principal: Principal }) {
  const aviso = principal.avisoEnlace.value;
  if (!aviso || aviso.puesto !== principal.filtro.value) return null;
  return (
    <p class={aviso.anterior ? "aviso-enlace" : "aviso-enlace pierde"} role="status">
      <span>{aviso.texto}</span>
      {aviso.anterior && (
        <button type="button" onClick={principal.deshacerEnlace}>
          {traducir("filtros.enlaceDeshacer")}
        </button>
      )}
      <button type="button" class="cerrar-aviso" aria-label={traducir("comun.cerrar")} onClick={principal.cerrarAvisoEnlace}>
        ×
      </button>
    </p>
  );
}
