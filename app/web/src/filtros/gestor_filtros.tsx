// The saved-filters dialog: apply, rename, overwrite with the current filter, delete, and the filters file.
import { useSignal } from "@preact/signals";

import { api } from "../nucleo/api";
import { preguntar } from "../nucleo/nativo";
import { formatoEntero, traducir, traducirCantidad } from "../textos";
import { Dialogo } from "./dialogo";
import { type FiltroEditable, mismoFiltro } from "./filtro";
import {
  borrarFiltro,
  documentoFiltros,
  filtrosGuardados,
  importables,
  importarFiltrosGuardados,
  leerDocumentoFiltros,
  renombrarFiltro,
  sustituirFiltro,
} from "./guardados";
import { type EntradaCatalogo, textoFiltro } from "./textos_filtro";

export interface PropsGestorFiltros {
  filtro: FiltroEditable;
  estadisticas: readonly EntradaCatalogo[];
  onaplicar: (nombre: string) => void;
  oncerrar: () => void;
}

const textoError = (e: unknown) => (typeof e === "string" ? e : e instanceof Error ? e.message : String(e));

// The status line after reading a filters file: the counts and the filters left out, or the document's error.
export function estadoImportacion(texto: string, estadisticas: readonly EntradaCatalogo[]): { texto: string; error: boolean } {
  const leido = leerDocumentoFiltros(texto);
  if ("error" in leido) return { texto: traducir(`filtros.importarError.${leido.error}`), error: true };
  const codigos = estadisticas.length > 0 ? new Set(estadisticas.map((e) => e.codigo)) : undefined;
  const { filtros, rechazados } = importables(leido.filtros, codigos);
  const cuenta = importarFiltrosGuardados(filtros);
  let linea = traducir("filtros.importados", { anadidos: cuenta.anadidos, sustituidos: cuenta.sustituidos });
  if (cuenta.fuera > 0) linea += " " + traducir("filtros.importadosFuera", { n: cuenta.fuera });
  if (rechazados.length > 0) {
    const lista = rechazados.map((r) => traducir("filtros.rechazado", r)).join(", ");
    linea += " " + traducir("filtros.importadosRechazados", { lista });
  }
  return { texto: linea, error: rechazados.length > 0 && filtros.length === 0 };
}

export function GestorFiltros(p: PropsGestorFiltros) {
  const guardados = filtrosGuardados.senal().value;
  const editando = useSignal<string | null>(null);
  const nombre = useSignal("");
  const errorNombre = useSignal("");
  const estado = useSignal<{ texto: string; error: boolean } | null>(null);

  const empezarRenombre = (actual: string) => {
    editando.value = actual;
    nombre.value = actual;
    errorNombre.value = "";
  };
  const cancelarRenombre = () => {
    editando.value = null;
    errorNombre.value = "";
  };
  const renombrar = (anterior: string) => {
    if (renombrarFiltro(anterior, nombre.value)) cancelarRenombre();
    else errorNombre.value = traducir(nombre.value.trim() === "" ? "gestor.nombreVacio" : "gestor.nombreRepetido");
  };
  const eliminar = async (n: string) => {
    const si = await preguntar(traducir("gestor.confirmarBorrar", { nombre: n }), {
      title: traducir("gestor.titulo"),
      kind: "warning",
    }).catch(() => false);
    if (si) borrarFiltro(n);
  };
  const exportar = async () => {
    estado.value = null;
    const n = filtrosGuardados.leer().length;
    try {
      if ((await api.exportarFiltros(documentoFiltros(filtrosGuardados.leer()))) === true) {
        estado.value = { texto: traducirCantidad("filtros.exportados", n, { n: formatoEntero(n) }), error: false };
      }
    } catch (e) {
      estado.value = { texto: textoError(e), error: true };
    }
  };
  const importar = async () => {
    estado.value = null;
    let texto: unknown;
    try {
      texto = await api.importarFiltros();
    } catch (e) {
      estado.value = { texto: textoError(e), error: true };
      return;
    }
    if (typeof texto === "string") estado.value = estadoImportacion(texto, p.estadisticas);
  };

  return (
    <Dialogo titulo={traducir("gestor.titulo")} oncerrar={p.oncerrar} retenerEscape={editando.value !== null} clase="gestor-filtros">
      {guardados.length === 0 ? (
        <p class="vacio">{traducir("gestor.vacio")}</p>
      ) : (
        <ul class="lista-guardados">
          {guardados.map((g) => {
            const esActual = mismoFiltro(g.filtro, p.filtro);
            return (
              <li key={g.nombre} class={esActual ? "actual" : undefined} aria-label={g.nombre}>
                <div class="cabecera-guardado">
                  {editando.value === g.nombre ? (
                    <span class="renombre">
                      <input
                        type="text"
                        data-maximo={60}
                        aria-label={traducir("gestor.nombre")}
                        aria-invalid={errorNombre.value !== ""}
                        value={nombre.value}
                        ref={(el) => el?.focus()}
                        onInput={(e) => (nombre.value = e.currentTarget.value)}
                        onKeyDown={(e) => {
                          if (e.key === "Enter") renombrar(g.nombre);
                          if (e.key === "Escape") {
                            e.preventDefault();
                            cancelarRenombre();
                          }
                        }}
                      />
                      <button type="button" onClick={() => renombrar(g.nombre)}>
                        {traducir("gestor.guardarNombre")}
                      </button>
                      <button type="button" onClick={cancelarRenombre}>
                        {traducir("comun.cancelar")}
                      </button>
                      {errorNombre.value && (
                        <span class="pierde" role="alert">
                          {errorNombre.value}
                        </span>
                      )}
                    </span>
                  ) : (
                    <strong>{g.nombre}</strong>
                  )}
                  {esActual && <span class="marca-actual">{traducir("gestor.esElActual")}</span>}
                </div>
                <span class="resumen-guardado">{textoFiltro(g.filtro, p.estadisticas)}</span>
                <span class="botones-guardado">
                  <button type="button" onClick={() => p.onaplicar(g.nombre)}>
                    {traducir("gestor.aplicar")}
                  </button>
                  <button type="button" onClick={() => empezarRenombre(g.nombre)}>
                    {traducir("gestor.renombrar")}
                  </button>
                  <button
                    type="button"
                    disabled={esActual}
                    title={traducir("gestor.usarActualAyuda")}
                    onClick={() => {
                      sustituirFiltro(g.nombre, p.filtro);
                      estado.value = { texto: traducir("gestor.sustituido", { nombre: g.nombre }), error: false };
                    }}
                  >
                    {traducir("gestor.usarActual")}
                  </button>
                  <button type="button" onClick={() => void eliminar(g.nombre)}>
                    {traducir("gestor.eliminar")}
                  </button>
                </span>
              </li>
            );
          })}
        </ul>
      )}
      <footer>
        <button type="button" disabled={guardados.length === 0} title={traducir("filtros.exportarAyuda")} onClick={() => void exportar()}>
          {traducir("filtros.exportar")}
        </button>
        <button type="button" title={traducir("filtros.importarAyuda")} onClick={() => void importar()}>
          {traducir("filtros.importar")}
        </button>
        <span class={`estado${estado.value?.error ? " pierde" : ""}`} role="status">
          {estado.value?.texto ?? ""}
        </span>
        <button type="button" onClick={p.oncerrar}>
          {traducir("comun.cerrar")}
        </button>
      </footer>
    </Dialogo>
  );
}
