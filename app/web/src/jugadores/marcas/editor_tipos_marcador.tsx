import { useSignal } from "@preact/signals";

import { api } from "../../nucleo/api";
import { formatoEntero, traducir, traducirCantidad } from "../../textos";
import { ErrorEditor, FilaMarca, FilaNueva, useEditorMarcas } from "./editor_marcas";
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

// The settings' marker types: rename, recolour, regular or fish, create and delete.
export function EditorTiposMarcador() {
  const editor = useEditorMarcas(cargarTiposMarcador, "marcadores.error");
  const nuevo = useSignal("");
  const colorNuevo = useSignal(kColoresMarcador[0]);
  const regularNuevo = useSignal(false);

  const cambiar = (t: TipoMarcador, cambios: { texto?: string; color?: string; regular?: boolean }) => {
    const nombre = cambios.texto === undefined ? t.nombre : nombreParaGuardar(t, cambios.texto);
    const color = cambios.color ?? t.color;
    const regular = cambios.regular ?? t.regular;
    if (nombre === t.nombre && color === t.color && regular === t.regular) return editor.redibujar();
    void editor.guardar(() => api.guardarTipoMarcador(t.codigo, nombre, color, regular));
  };

  const crear = async () => {
    const nombre = nuevo.value.trim();
    if (nombre === "") return;
    if (await editor.guardar(() => api.guardarTipoMarcador(null, nombre, colorNuevo.value, regularNuevo.value)))
      nuevo.value = "";
  };

  const borrar = (t: TipoMarcador) =>
    editor.borrar(
      t.jugadores > 0
        ? traducir("marcadores.borrarPregunta", { nombre: nombreTipo(t), n: formatoEntero(t.jugadores) })
        : null,
      () => api.borrarTipoMarcador(t.codigo),
    );

  return (
    <div class="editor-marcas">
      {marcas.tipos.value.lista.map((t) => {
        const nombre = nombreTipo(t);
        const id = `cuenta-${t.codigo}`;
        return (
          <FilaMarca
            key={`${t.codigo}-${editor.version.value}`}
            color={t.color}
            nombre={nombre}
            maximo={kMaximoNombreMarcador}
            etiquetaColor={traducir("marcadores.color", { nombre })}
            etiquetaNombre={traducir("marcadores.nombre")}
            cuenta={traducirCantidad("marcadores.jugadores", t.jugadores, { n: formatoEntero(t.jugadores) })}
            etiquetaBorrar={traducir("marcadores.borrar", { nombre })}
            alCambiarColor={(color) => cambiar(t, { color })}
            alCambiarNombre={(texto) => cambiar(t, { texto })}
            alBorrar={() => void borrar(t)}
          >
            <label for={id}>{traducir("marcadores.cuentaComo", { nombre })}</label>
            <SelectorCuenta id={id} regular={t.regular} alCambiar={(regular) => cambiar(t, { regular })} />
          </FilaMarca>
        );
      })}
      <FilaNueva
        nombre={nuevo}
        color={colorNuevo}
        maximo={kMaximoNombreMarcador}
        etiquetaColor={traducir("marcadores.colorNuevo")}
        etiquetaNombre={traducir("marcadores.nuevo")}
        textoCrear={traducir("marcadores.crear")}
        crear={() => void crear()}
      >
        <label for="cuenta-nuevo">{traducir("marcadores.cuentaComoNuevo")}</label>
        <SelectorCuenta id="cuenta-nuevo" regular={regularNuevo.value} alCambiar={(r) => (regularNuevo.value = r)} />
      </FilaNueva>
      <ErrorEditor error={editor.error.value} />
    </div>
  );
}
