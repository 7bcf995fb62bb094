// The notice of the last filter link: it replaced the filter (which can be taken back) or could not be used.
// It stays while the conditions it left in place do (the subject may change meanwhile: the base load sets it).
import { mismoFiltro } from "../filtros/filtro";
import { traducir } from "../textos";
import type { Principal } from "./estado";

export function AvisoEnlace({ principal }: { principal: Principal }) {
  const aviso = principal.avisoEnlace.value;
  if (!aviso || !mismoFiltro(aviso.puesto, principal.filtro.value)) return null;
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
