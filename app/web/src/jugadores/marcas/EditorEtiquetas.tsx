import "./marcas.css";

import { useSignal } from "@preact/signals";
import { useEffect } from "preact/hooks";

import { api } from "../../nucleo/api";
import { preguntar } from "../../nucleo/nativo";
import { formatoEntero, traducir } from "../../textos";
import { cargarEtiquetas, type Etiqueta, kColoresEtiqueta, kMaximoNombreEtiqueta, marcas } from "./modelo";

// Enter commits a name box the way leaving it does.
export function confirmarConEnter(e: KeyboardEvent): void {
  if (e.key === "Enter") (e.currentTarget as HTMLInputElement).blur();
}

// The settings' tag list: rename, recolour, create and delete. The list is read again after every attempt,
// so a name that was not saved never stays on screen.
export function EditorEtiquetas() {
  const error = useSignal("");
  const nueva = useSignal("");
  const colorNueva = useSignal(kColoresEtiqueta[0]);
  // Rows are drawn anew after each reload, so their boxes show what is stored.
  const version = useSignal(0);

  const recargar = async () => {
    await cargarEtiquetas();
    version.value++;
  };

  useEffect(() => void recargar(), []);

  const guardar = async (id: number | null, nombre: string, color: string) => {
    try {
      await api.guardarEtiqueta(id, nombre, color);
      error.value = "";
      return true;
    } catch (e) {
      error.value = traducir("marcas.error", { detalle: String(e) });
      return false;
    } finally {
      await recargar();
    }
  };

  const cambiar = (e: Etiqueta, nombre: string, color: string) => {
    const limpio = nombre.trim();
    if (limpio === e.nombre && color === e.color) {
      version.value++;
      return;
    }
    void guardar(e.id, limpio, color);
  };

  const crear = async () => {
    const nombre = nueva.value.trim();
    if (nombre === "") return;
    if (await guardar(null, nombre, colorNueva.value)) nueva.value = "";
  };

  const borrar = async (e: Etiqueta) => {
    if (e.manos > 0) {
      const si = await preguntar(
        traducir("marcas.borrarPregunta", { nombre: e.nombre, n: formatoEntero(e.manos) }),
        { kind: "warning" },
      ).catch(() => false);
      if (!si) return;
    }
    try {
      await api.borrarEtiqueta(e.id);
      error.value = "";
    } catch (fallo) {
      error.value = String(fallo);
    }
    await recargar();
  };

  return (
    <div class="editor-marcas">
      {marcas.etiquetas.value.lista.map((e) => (
        <div class="fila" key={`${e.id}-${version.value}`}>
          <input
            type="color"
            value={e.color}
            aria-label={traducir("marcas.color", { nombre: e.nombre })}
            onChange={(ev) => cambiar(e, e.nombre, ev.currentTarget.value)}
          />
          <input
            type="text"
            class="nombre"
            maxLength={kMaximoNombreEtiqueta}
            defaultValue={e.nombre}
            aria-label={traducir("marcas.nombre")}
            onChange={(ev) => cambiar(e, ev.currentTarget.value, e.color)}
            onKeyDown={confirmarConEnter}
          />
          <span class="suave numero">{traducir("marcas.manos", { n: formatoEntero(e.manos) })}</span>
          <button
            type="button"
            aria-label={traducir("marcas.borrar", { nombre: e.nombre })}
            title={traducir("marcas.borrar", { nombre: e.nombre })}
            onClick={() => void borrar(e)}
          >
            ×
          </button>
        </div>
      ))}
      <div class="fila">
        <input
          type="color"
          value={colorNueva.value}
          aria-label={traducir("marcas.colorNueva")}
          onChange={(ev) => (colorNueva.value = ev.currentTarget.value)}
        />
        <input
          type="text"
          class="nombre"
          maxLength={kMaximoNombreEtiqueta}
          placeholder={traducir("marcas.nueva")}
          aria-label={traducir("marcas.nueva")}
          value={nueva.value}
          onInput={(ev) => (nueva.value = ev.currentTarget.value)}
          onKeyDown={(ev) => {
            if (ev.key === "Enter") void crear();
          }}
        />
        <button type="button" disabled={nueva.value.trim() === ""} onClick={() => void crear()}>
          {traducir("marcas.crear")}
        </button>
      </div>
      {error.value && (
        <p class="pierde" role="alert">
          {error.value}
        </p>
      )}
    </div>
  );
}
