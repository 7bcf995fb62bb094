// The statistics page's "→ Cuaderno": the session note for the user, the rival note for anyone else, and the
// outcome shown beside the button for a few seconds.
import { useSignal } from "@preact/signals";
import { useEffect, useRef } from "preact/hooks";

import type { FiltroEditable } from "../filtros/filtro";
import type { EntradaCatalogo } from "../filtros/textos_filtro";
import { traducir } from "../textos";
import { compartirNotaRival, compartirNotaSesion } from "./notas_principal";
import { salidaNote } from "./salida_note";

const kDuracionAviso = 6000;

export interface PropsBotonCuaderno {
  filtro: FiltroEditable;
  catalogo: readonly EntradaCatalogo[];
  esYo: boolean;
  // The subject's display name for the rival note (the alias's or the player's, or the anonymous word).
  nombre: string;
}

export function BotonCuaderno(p: PropsBotonCuaderno) {
  const aviso = useSignal("");
  const ocupado = useSignal(false);
  const reloj = useRef<number | undefined>(undefined);
  useEffect(() => () => window.clearTimeout(reloj.current), []);

  const pulsar = async () => {
    ocupado.value = true;
    const texto = p.esYo
      ? await compartirNotaSesion(p.filtro, p.catalogo, salidaNote)
      : await compartirNotaRival(p.filtro, p.catalogo, p.nombre, salidaNote);
    ocupado.value = false;
    aviso.value = texto;
    window.clearTimeout(reloj.current);
    reloj.current = window.setTimeout(() => (aviso.value = ""), kDuracionAviso);
  };

  return (
    <>
      <button
        type="button"
        disabled={ocupado.value}
        title={traducir(p.esYo ? "note.sesion.ayuda" : "note.rival.ayuda")}
        onClick={pulsar}
      >
        {traducir("note.boton")}
      </button>
      <span class="aviso-cuaderno" role="status">
        {aviso.value}
      </span>
    </>
  );
}
