import { useSignal } from "@preact/signals";

import {
  cargarEtiquetas,
  type Etiqueta,
  etiquetasMano,
  kColoresEtiqueta,
  kMaximoNombreEtiqueta,
} from "../../filtros/etiquetas";
import { api } from "../../nucleo/api";
import { formatoEntero, traducir, traducirCantidad } from "../../textos";
import { ErrorEditor, FilaMarca, FilaNueva, useEditorMarcas } from "./editor_marcas";

// The settings' tag list: rename, recolour, create and delete.
export function EditorEtiquetas() {
  const editor = useEditorMarcas(cargarEtiquetas, "marcas.error");
  const nueva = useSignal("");
  const colorNueva = useSignal(kColoresEtiqueta[0]);

  const cambiar = (e: Etiqueta, nombre: string, color: string) => {
    const limpio = nombre.trim();
    if (limpio === e.nombre && color === e.color) return editor.redibujar();
    void editor.guardar(() => api.guardarEtiqueta(e.id, limpio, color));
  };

  const crear = async () => {
    const nombre = nueva.value.trim();
    if (nombre === "") return;
    if (await editor.guardar(() => api.guardarEtiqueta(null, nombre, colorNueva.value))) nueva.value = "";
  };

  const borrar = (e: Etiqueta) =>
    editor.borrar(
      e.manos > 0 ? traducir("marcas.borrarPregunta", { nombre: e.nombre, n: formatoEntero(e.manos) }) : null,
      () => api.borrarEtiqueta(e.id),
    );

  return (
    <div class="editor-marcas">
      {etiquetasMano.etiquetas.value.lista.map((e) => (
        <FilaMarca
          key={`${e.id}-${editor.version.value}`}
          color={e.color}
          nombre={e.nombre}
          maximo={kMaximoNombreEtiqueta}
          etiquetaColor={traducir("marcas.color", { nombre: e.nombre })}
          etiquetaNombre={traducir("marcas.nombre")}
          cuenta={traducirCantidad("marcas.manos", e.manos, { n: formatoEntero(e.manos) })}
          etiquetaBorrar={traducir("marcas.borrar", { nombre: e.nombre })}
          alCambiarColor={(color) => cambiar(e, e.nombre, color)}
          alCambiarNombre={(texto) => cambiar(e, texto, e.color)}
          alBorrar={() => void borrar(e)}
        />
      ))}
      <FilaNueva
        nombre={nueva}
        color={colorNueva}
        maximo={kMaximoNombreEtiqueta}
        etiquetaColor={traducir("marcas.colorNueva")}
        etiquetaNombre={traducir("marcas.nueva")}
        textoCrear={traducir("marcas.crear")}
        crear={() => void crear()}
      />
      <ErrorEditor error={editor.error.value} />
    </div>
  );
}
