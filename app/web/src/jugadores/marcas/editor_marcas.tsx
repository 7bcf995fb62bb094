// What the settings' tag and marker-type editors share: the list read again after every attempt, so a name
// that was not saved never stays on screen; the rows of colour, name and count; the row that creates one.
import "./marcas.css";

import { type Signal, useSignal } from "@preact/signals";
import type { ComponentChildren } from "preact";
import { useEffect } from "preact/hooks";

import { preguntar } from "../../nucleo/nativo";
import { traducir } from "../../textos";

// Enter commits a name box the way leaving it does.
export function confirmarConEnter(e: KeyboardEvent): void {
  if (e.key === "Enter") (e.currentTarget as HTMLInputElement).blur();
}

// `cargar` reads the list; a failed save shows `claveError` with the back end's text.
export function useEditorMarcas(cargar: () => Promise<void>, claveError: string) {
  const error = useSignal("");
  // Rows are drawn anew after each reload, so their boxes show what is stored.
  const version = useSignal(0);

  const recargar = async () => {
    await cargar();
    version.value++;
  };

  useEffect(() => void recargar(), []);

  const guardar = async (accion: () => Promise<unknown>) => {
    try {
      await accion();
      error.value = "";
      return true;
    } catch (e) {
      error.value = traducir(claveError, { detalle: String(e) });
      return false;
    } finally {
      await recargar();
    }
  };

  // `pregunta`, when there is one, is asked first: something still uses what goes.
  const borrar = async (pregunta: string | null, accion: () => Promise<unknown>) => {
    if (pregunta !== null) {
      const si = await preguntar(pregunta, { kind: "warning" }).catch(() => false);
      if (!si) return;
    }
    try {
      await accion();
      error.value = "";
    } catch (e) {
      error.value = String(e);
    }
    await recargar();
  };

  return {
    error,
    version,
    guardar,
    borrar,
    // A change that changes nothing: the row shows the stored values again.
    redibujar: () => void version.value++,
  };
}

interface PropsFila {
  color: string;
  nombre: string;
  maximo: number;
  etiquetaColor: string;
  etiquetaNombre: string;
  cuenta: string;
  etiquetaBorrar: string;
  alCambiarColor: (color: string) => void;
  alCambiarNombre: (texto: string) => void;
  alBorrar: () => void;
  // Between the name and the count.
  children?: ComponentChildren;
}

export function FilaMarca(p: PropsFila) {
  return (
    <div class="fila">
      <input
        type="color"
        value={p.color}
        aria-label={p.etiquetaColor}
        onChange={(e) => p.alCambiarColor(e.currentTarget.value)}
      />
      <input
        type="text"
        class="nombre"
        data-maximo={p.maximo}
        defaultValue={p.nombre}
        aria-label={p.etiquetaNombre}
        onChange={(e) => p.alCambiarNombre(e.currentTarget.value)}
        onKeyDown={confirmarConEnter}
      />
      {p.children}
      <span class="suave numero">{p.cuenta}</span>
      <button type="button" aria-label={p.etiquetaBorrar} title={p.etiquetaBorrar} onClick={p.alBorrar}>
        ×
      </button>
    </div>
  );
}

interface PropsFilaNueva {
  nombre: Signal<string>;
  color: Signal<string>;
  maximo: number;
  etiquetaColor: string;
  etiquetaNombre: string;
  textoCrear: string;
  crear: () => void;
  // Between the name and the button.
  children?: ComponentChildren;
}

export function FilaNueva(p: PropsFilaNueva) {
  return (
    <div class="fila">
      <input
        type="color"
        value={p.color.value}
        aria-label={p.etiquetaColor}
        onChange={(e) => (p.color.value = e.currentTarget.value)}
      />
      <input
        type="text"
        class="nombre"
        data-maximo={p.maximo}
        placeholder={p.etiquetaNombre}
        aria-label={p.etiquetaNombre}
        value={p.nombre.value}
        onInput={(e) => (p.nombre.value = e.currentTarget.value)}
        onKeyDown={(e) => {
          if (e.key === "Enter") p.crear();
        }}
      />
      {p.children}
      <button type="button" disabled={p.nombre.value.trim() === ""} onClick={p.crear}>
        {p.textoCrear}
      </button>
    </div>
  );
}

export function ErrorEditor({ error }: { error: string }) {
  return error ? (
    <p class="pierde" role="alert">
      {error}
    </p>
  ) : null;
}
