import { useSignal } from "@preact/signals";
import { useEffect, useRef } from "preact/hooks";

import { kSinSalir } from "../../comun/cerrar_fuera";
import { Icono } from "../../comun/icono";
import {
  alternarEtiqueta,
  asegurarEtiquetas,
  cargarEtiquetas,
  etiquetasDeMano,
  etiquetasMano,
  fondoPunto,
} from "../../filtros/etiquetas";
import { api } from "../../nucleo/api";
import { traducir } from "../../textos";
import { ErrorMarcas, useMenuMarcas } from "./menu_marcas";

interface Props {
  handKey: string;
  ids: readonly number[];
  conNombre?: boolean;
  oncambio?: (ids: number[]) => void;
}

// A hand's tags and the menu that changes them.
export function MarcasMano({ handKey, ids, conNombre = false, oncambio }: Props) {
  const { abierto, error, raiz, cambiar } = useMenuMarcas();
  const actuales = useSignal<readonly number[]>(ids);
  // Toggles run one after the other, each from the list the previous answer left.
  const cola = useRef<Promise<void>>(Promise.resolve());

  useEffect(() => {
    actuales.value = ids;
  }, [ids.join(",")]);
  useEffect(() => {
    void asegurarEtiquetas();
  }, []);

  const alternar = (id: number) => {
    cola.current = cola.current.then(() => {
      const nuevas = alternarEtiqueta(actuales.value, id);
      return cambiar(
        () => api.etiquetarMano(handKey, nuevas),
        () => {
          actuales.value = nuevas;
          oncambio?.(nuevas);
          void cargarEtiquetas();
        },
      );
    });
  };

  const lista = etiquetasMano.etiquetas.value.lista;
  const puestas = etiquetasDeMano(actuales.value, lista);
  const nombres = puestas.map((e) => e.nombre).join(", ");
  return (
    <span class="marcas-mano" ref={raiz} {...kSinSalir}>
      {conNombre
        ? puestas.map((e) => (
            <span key={e.id} class="chip-etiqueta" style={{ borderColor: e.color, color: e.color }}>
              {e.nombre}
            </span>
          ))
        : puestas.length > 0 && (
            <span
              class="punto-etiquetas"
              role="img"
              aria-label={nombres}
              title={nombres}
              style={{ background: fondoPunto(puestas.map((e) => e.color)) }}
            />
          )}
      <button
        type="button"
        class="boton-marcar"
        title={traducir("marcas.marcar")}
        aria-label={conNombre ? undefined : traducir("marcas.marcar")}
        aria-expanded={abierto.value}
        aria-haspopup="true"
        onClick={() => (abierto.value = !abierto.value)}
      >
        {conNombre ? traducir("marcas.marcar") : <Icono nombre="mas" />}
      </button>
      {abierto.value && (
        <div class="menu-marcas" role="group" aria-label={traducir("marcas.marcar")}>
          {lista.length === 0 ? (
            <p class="suave">{traducir("marcas.ninguna")}</p>
          ) : (
            lista.map((e) => (
              <label key={e.id} class="opcion-etiqueta">
                <input type="checkbox" checked={actuales.value.includes(e.id)} onChange={() => alternar(e.id)} />
                <span class="punto-etiquetas" style={{ background: e.color }} />
                {e.nombre}
              </label>
            ))
          )}
          <p class="suave pista">{traducir("marcas.gestionar")}</p>
        </div>
      )}
      <ErrorMarcas error={error.value} />
    </span>
  );
}
