// The quick filters: one chip per name the mode sends, and the panel with every entry of the mode by group.
import { useSignal } from "@preact/signals";

import { traducir } from "../textos";
import { Chip } from "./chip";
import { rapidosEnviados } from "./constantes";
import { Desplegable } from "./desplegable";
import { copiarFiltro, type FiltroEditable } from "./filtro";
import { modoJuego } from "./modo";
import { alternarRapido, rapidoActivo, rapidosDelModo } from "./rapidos";

export interface PropsPanelRapidos {
  filtro: FiltroEditable;
  onfiltro: (filtro: FiltroEditable) => void;
}

export function PanelRapidos(p: PropsPanelRapidos) {
  const abierto = useSignal(false);
  const modo = modoJuego.actual.value;
  const grupos = rapidosDelModo(modo);
  const activos = grupos.flatMap((g) => g.entradas).filter((e) => rapidoActivo(p.filtro, e)).length;
  const cambiar = (cambio: (f: FiltroEditable) => void) => {
    const f = copiarFiltro(p.filtro);
    cambio(f);
    p.onfiltro(f);
  };
  return (
    <div class="rapidos" role="group" aria-label={traducir("rapidos.etiqueta")}>
      <span class="titulo-campo">{traducir("rapidos.etiqueta")}</span>
      {rapidosEnviados(p.filtro.rapidos, modo).map((n) => (
        <Chip key={n} texto={traducir(`rapidos.${n}`)} onquitar={() => cambiar((f) => (f.rapidos = f.rapidos.filter((r) => r !== n)))} />
      ))}
      <Desplegable
        abierto={abierto.value}
        onabierto={(a) => (abierto.value = a)}
        boton={`${traducir("rapidos.boton")}${activos > 0 ? ` (${activos})` : ""} ▾`}
      >
        {grupos.map((g) => (
          <fieldset key={g.grupo}>
            <legend>{traducir(`rapidos.grupo.${g.grupo}`)}</legend>
            {g.entradas.map((e) => (
              <label key={e.clave}>
                <input type="checkbox" checked={rapidoActivo(p.filtro, e)} onChange={() => cambiar((f) => alternarRapido(f, e))} />
                {traducir(`rapidos.${e.clave}`)}
              </label>
            ))}
          </fieldset>
        ))}
        <p class="pista">{traducir("rapidos.ayuda")}</p>
      </Desplegable>
    </div>
  );
}
