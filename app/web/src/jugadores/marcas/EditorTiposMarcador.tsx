import "./marcas.css";

import { useSignal } from "@preact/signals";
import { useEffect } from "preact/hooks";

import { api } from "../../nucleo/api";
import { preguntar } from "../../nucleo/nativo";
import { formatoEntero, traducir } from "../../textos";
import { confirmarConEnter } from "./EditorEtiquetas";
import {
  cargarTiposMarcador,
  kColoresMarcador,
  kMaximoNombreMarcador,
  marcas,
  nombreParaGuardar,
  nombreTipo,
  type TipoMarcador,
} from "./modelo";

function SelectorCuenta({ id, regular, alCambiar }: { id: string; regular: boolean; alCambiar: (r: boolean) => void }) {
  return (
    <select id={id} value={regular ? "reg" : "fish"} onChange={(e) => alCambiar(e.currentTarget.value === "reg")}>
      <option value="reg">{traducir("tipo.reg")}</option>
      <option value="fish">{traducir("tipo.fish")}</option>
    </select>
  );
}

// The settings' marker types: rename, recolour, regular or fish, create and delete. Read again after every
// attempt.
export function EditorTiposMarcador() {
  const error = useSignal("");
  const nuevo = useSignal("");
  const colorNuevo = useSignal(kColoresMarcador[0]);
  const regularNuevo = useSignal(false);
  const version = useSignal(0);

  const recargar = async () => {
    await cargarTiposMarcador();
    version.value++;
  };

  useEffect(() => void recargar(), []);

  const guardar = async (codigo: string | null, nombre: string | null, color: string, regular: boolean) => {
    try {
      await api.guardarTipoMarcador(codigo, nombre, color, regular);
      error.value = "";
      return true;
    } catch (e) {
      error.value = traducir("marcadores.error", { detalle: String(e) });
      return false;
    } finally {
      await recargar();
    }
  };

  const cambiar = (t: TipoMarcador, cambios: { texto?: string; color?: string; regular?: boolean }) => {
    const nombre = cambios.texto === undefined ? t.nombre : nombreParaGuardar(t, cambios.texto);
    const color = cambios.color ?? t.color;
    const regular = cambios.regular ?? t.regular;
    if (nombre === t.nombre && color === t.color && regular === t.regular) {
      version.value++;
      return;
    }
    void guardar(t.codigo, nombre, color, regular);
  };

  const crear = async () => {
    const nombre = nuevo.value.trim();
    if (nombre === "") return;
    if (await guardar(null, nombre, colorNuevo.value, regularNuevo.value)) nuevo.value = "";
  };

  const borrar = async (t: TipoMarcador) => {
    if (t.jugadores > 0) {
      const si = await preguntar(
        traducir("marcadores.borrarPregunta", { nombre: nombreTipo(t), n: formatoEntero(t.jugadores) }),
        { kind: "warning" },
      ).catch(() => false);
      if (!si) return;
    }
    try {
      await api.borrarTipoMarcador(t.codigo);
      error.value = "";
    } catch (e) {
      error.value = String(e);
    }
    await recargar();
  };

  return (
    <div class="editor-marcas">
      {marcas.tipos.value.lista.map((t) => {
        const nombre = nombreTipo(t);
        const id = `cuenta-${t.codigo}`;
        return (
          <div class="fila" key={`${t.codigo}-${version.value}`}>
            <input
              type="color"
              value={t.color}
              aria-label={traducir("marcadores.color", { nombre })}
              onChange={(e) => cambiar(t, { color: e.currentTarget.value })}
            />
            <input
              type="text"
              class="nombre"
              maxLength={kMaximoNombreMarcador}
              defaultValue={nombre}
              aria-label={traducir("marcadores.nombre")}
              onChange={(e) => cambiar(t, { texto: e.currentTarget.value })}
              onKeyDown={confirmarConEnter}
            />
            <label for={id}>{traducir("marcadores.cuentaComo", { nombre })}</label>
            <SelectorCuenta id={id} regular={t.regular} alCambiar={(regular) => cambiar(t, { regular })} />
            <span class="suave numero">{traducir("marcadores.jugadores", { n: formatoEntero(t.jugadores) })}</span>
            <button
              type="button"
              aria-label={traducir("marcadores.borrar", { nombre })}
              title={traducir("marcadores.borrar", { nombre })}
              onClick={() => void borrar(t)}
            >
              ×
            </button>
          </div>
        );
      })}
      <div class="fila">
        <input
          type="color"
          value={colorNuevo.value}
          aria-label={traducir("marcadores.colorNuevo")}
          onChange={(e) => (colorNuevo.value = e.currentTarget.value)}
        />
        <input
          type="text"
          class="nombre"
          maxLength={kMaximoNombreMarcador}
          placeholder={traducir("marcadores.nuevo")}
          aria-label={traducir("marcadores.nuevo")}
          value={nuevo.value}
          onInput={(e) => (nuevo.value = e.currentTarget.value)}
          onKeyDown={(e) => {
            if (e.key === "Enter") void crear();
          }}
        />
        <label for="cuenta-nuevo">{traducir("marcadores.cuentaComoNuevo")}</label>
        <SelectorCuenta id="cuenta-nuevo" regular={regularNuevo.value} alCambiar={(r) => (regularNuevo.value = r)} />
        <button type="button" disabled={nuevo.value.trim() === ""} onClick={() => void crear()}>
          {traducir("marcadores.crear")}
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
