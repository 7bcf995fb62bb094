// The summaries section's state: the shown page and tab, the shown saved computation, the computed data (newest
// request wins), saving a whole computation with its progress, and the file export and import.
import { batch, computed, effect, type ReadonlySignal, signal } from "@preact/signals";

import { textoError } from "../comun/texto_error";
import type { EntradaEstadistica } from "../estadisticas/informe";
import { listaPropias } from "../estadisticas/propias";
import type { EntradaCatalogo } from "../filtros/datos_base";
import type { FiltroEditable } from "../filtros/filtro";
import { textoFiltro } from "../filtros/textos_filtro";
import { api } from "../nucleo/api";
import { idiomaActual, traducir } from "../textos";
import { type AlmacenResumenes, resumenesGuardados } from "./almacen";
import { type Calculo, calculoResumenes } from "./calculo";
import { type DatosPagina, datosDeGuardados } from "./datos";
import { documentoResumen, type ErrorImportarResumen, importarDocumentoResumen } from "./documento";
import { borrarFoto, type FotoResumen, fotosResumenes, guardarFoto, nuevaFoto } from "./fotos";
import type { DocumentoResumen, PaginaResumen, VistaResumen } from "./modelo";
import { aplicarVista } from "./plan";

export const kLargoNombreCalculo = 60;

export const tieneSujeto = (f: FiltroEditable) => f.jugador !== "" || f.grupo !== null || f.alias !== null;

// The page shown: the selected one unless it is a separator, else the first sheet.
export function paginaMostrada(resumen: DocumentoResumen | null, id: string): PaginaResumen | null {
  if (!resumen) return null;
  const elegida = resumen.paginas.find((p) => p.id === id && !p.separador);
  return elegida ?? resumen.paginas.find((p) => !p.separador) ?? null;
}

// The selected tab of a page, else its first; null for a page without tabs.
export function vistaMostrada(pagina: PaginaResumen | null, id: string | undefined): VistaResumen | null {
  if (!pagina || pagina.vistas.length === 0) return null;
  return pagina.vistas.find((v) => v.id === id) ?? pagina.vistas[0];
}

// A saved computation's name: spaces folded, at most 60 characters.
export const limpiarNombreCalculo = (texto: string) => [...texto.replace(/\s+/g, " ").trim()].slice(0, kLargoNombreCalculo).join("");

export interface FuentesSeccion {
  filtro: ReadonlySignal<FiltroEditable>;
  catalogo: ReadonlySignal<EntradaCatalogo[]>;
  esHeroe: () => boolean | null;
}

export function crearSeccionResumenes(
  fuentes: FuentesSeccion,
  almacen: AlmacenResumenes = resumenesGuardados,
  calculo: Calculo = calculoResumenes,
) {
  const resumen = computed(() => {
    const { lista, activo } = almacen.estado.value;
    return lista.find((r) => r.id === activo) ?? null;
  });
  const paginaId = signal("");
  const vistaPorPagina = signal<Record<string, string>>({});
  const fotoId = signal("");
  const datos = signal<DatosPagina | null>(null);
  const cargando = signal(false);
  const error = signal("");
  const mensaje = signal("");
  const importando = signal<number | null>(null);
  const nombrando = signal<string | null>(null);
  const guardando = signal<{ hecho: number; total: number } | null>(null);
  const editando = signal(false);
  // The code whose detail the side panel shows.
  const panel = signal<string | null>(null);
  let cancelado = false;

  // Saved computations follow other windows' writes.
  const versionFotos = signal(0);
  const fotos = computed(() => {
    void versionFotos.value;
    const r = resumen.value;
    return r ? fotosResumenes.lista(r.id) : [];
  });
  const foto = computed<FotoResumen | null>(() => fotos.value.find((f) => f.id === fotoId.value) ?? null);
  const pagina = computed(() => paginaMostrada(resumen.value, paginaId.value));
  const vista = computed(() => vistaMostrada(pagina.value, pagina.value ? vistaPorPagina.value[pagina.value.id] : undefined));

  // The filter the shown numbers are computed over: the saved computation's or the bar's, with the tab applied.
  const filtroEfectivo = computed(() => aplicarVista(foto.value?.filtro ?? fuentes.filtro.value, vista.value));

  const reiniciar = () => {
    paginaId.value = "";
    fotoId.value = "";
    nombrando.value = null;
    panel.value = null;
  };

  // Every change of what is shown asks again; an answer to an older request is dropped.
  let peticion = 0;
  const calcular = () => {
    const esta = ++peticion;
    const pag = pagina.value;
    const f = fuentes.filtro.value;
    const catalogo: readonly EntradaEstadistica[] = fuentes.catalogo.value;
    const guardada = foto.value;
    void listaPropias.value;
    const v = vista.value;
    if (!pag || (!guardada && !tieneSujeto(f))) {
      batch(() => {
        datos.value = null;
        cargando.value = false;
      });
      return;
    }
    if (guardada) {
      const datosGuardados = guardada.paginas[`${pag.id}|${v?.id ?? ""}`];
      batch(() => {
        datos.value = datosGuardados ? datosDeGuardados(datosGuardados) : null;
        cargando.value = false;
      });
      return;
    }
    if (catalogo.length === 0) return;
    cargando.value = true;
    const indice = v ? pag.vistas.indexOf(v) : 0;
    const promesa = calculo.calcularVistas(f, pag, pag.vistas, catalogo, indice)[indice] ?? calculo.calcularPagina(aplicarVista(f, v), pag, catalogo);
    promesa.then(
      (d) => {
        if (esta !== peticion) return;
        batch(() => {
          datos.value = d;
          error.value = "";
          cargando.value = false;
        });
      },
      (e: unknown) => {
        if (esta !== peticion) return;
        batch(() => {
          error.value = textoError(e);
          cargando.value = false;
        });
      },
    );
  };

  const iniciar = () => {
    const dejarFotos = fotosResumenes.seguir(() => versionFotos.value++);
    const dejarCalculo = effect(calcular);
    return () => {
      dejarFotos();
      dejarCalculo();
    };
  };

  const elegirResumen = (id: string) => {
    batch(() => {
      almacen.elegir(id);
      reiniciar();
    });
  };

  const nuevo = () => {
    const id = almacen.nuevo();
    if (id) reiniciar();
  };
  const duplicar = () => {
    const r = resumen.value;
    if (r && almacen.duplicar(r.id)) reiniciar();
  };
  const borrar = () => {
    const r = resumen.value;
    if (r && almacen.borrar(r.id)) reiniciar();
  };

  const exportar = async () => {
    const r = resumen.value;
    if (!r) return;
    try {
      const escrito = await api.exportarResumen(documentoResumen(r, listaPropias.value), r.nombre);
      if (escrito === true) {
        batch(() => {
          mensaje.value = traducir("resumenes.exportado", { nombre: r.nombre });
          error.value = "";
        });
      }
    } catch (e) {
      error.value = textoError(e);
    }
  };

  const importar = async () => {
    let texto: unknown;
    try {
      texto = await api.importarResumen();
    } catch (e) {
      error.value = textoError(e);
      return;
    }
    if (typeof texto !== "string") return;
    importando.value = 0;
    try {
      const resultado = await importarDocumentoResumen(texto, almacen, (f) => (importando.value = f));
      batch(() => {
        if ("error" in resultado) {
          error.value = traducir(`resumenes.errorImportar.${resultado.error satisfies ErrorImportarResumen}`);
          return;
        }
        reiniciar();
        const { resumen: importado, nuevas, reutilizadas } = resultado;
        mensaje.value = traducir("resumenes.importado", { nombre: importado.nombre, nuevas, reutilizadas });
        error.value = "";
      });
    } catch (e) {
      error.value = textoError(e);
    } finally {
      importando.value = null;
    }
  };

  const abrirNombre = () => {
    nombrando.value = limpiarNombreCalculo(textoFiltro(fuentes.filtro.value, fuentes.catalogo.value));
  };

  // The saved computation of this summary with that name (locale lower case), whose id saving reuses.
  const mismoNombre = (nombre: string): FotoResumen | null => {
    const idioma = idiomaActual();
    const buscado = limpiarNombreCalculo(nombre).toLocaleLowerCase(idioma);
    return fotos.value.find((f) => f.nombre.toLocaleLowerCase(idioma) === buscado) ?? null;
  };

  const guardarCalculo = async (nombre: string, filtro: FiltroEditable, esHeroe: boolean | null, id: string | null) => {
    const r = resumen.value;
    if (!r || guardando.value) return;
    cancelado = false;
    batch(() => {
      nombrando.value = null;
      guardando.value = { hecho: 0, total: 0 };
    });
    try {
      const paginas = await calculo.calcularResumen(
        filtro,
        r,
        fuentes.catalogo.value,
        (avance) => (guardando.value = avance),
        () => cancelado,
      );
      if (!paginas) return;
      const hecha = nuevaFoto(nombre, filtro, textoFiltro(filtro, fuentes.catalogo.value), esHeroe, paginas);
      if (id) hecha.id = id;
      const resultado = guardarFoto(r.id, hecha);
      batch(() => {
        versionFotos.value++;
        if ("error" in resultado) error.value = resultado.error;
        else fotoId.value = hecha.id;
      });
    } catch (e) {
      error.value = textoError(e);
    } finally {
      guardando.value = null;
    }
  };

  return {
    resumen,
    lista: computed(() => almacen.estado.value.lista),
    paginaId,
    vistaPorPagina,
    fotoId,
    fotos,
    foto,
    pagina,
    vista,
    datos,
    cargando,
    error,
    mensaje,
    importando,
    nombrando,
    guardando,
    editando,
    panel,
    filtroEfectivo,
    alternarEdicion() {
      batch(() => {
        editando.value = !editando.value;
        panel.value = null;
        nombrando.value = null;
      });
    },
    iniciar,
    elegirResumen,
    nuevo,
    duplicar,
    borrar,
    exportar,
    importar,
    abrirNombre,
    mismoNombre,
    elegirPagina: (id: string) => (paginaId.value = id),
    elegirVista: (pag: string, id: string) => (vistaPorPagina.value = { ...vistaPorPagina.value, [pag]: id }),
    guardarNuevo(nombre: string) {
      const limpio = limpiarNombreCalculo(nombre);
      if (limpio === "") return;
      void guardarCalculo(limpio, fuentes.filtro.value, fuentes.esHeroe(), mismoNombre(limpio)?.id ?? null);
    },
    recalcular() {
      const f = foto.value;
      if (f) void guardarCalculo(f.nombre, f.filtro, f.esHeroe, f.id);
    },
    cancelarCalculo: () => (cancelado = true),
    borrarCalculo() {
      const r = resumen.value;
      const f = foto.value;
      if (!r || !f) return;
      borrarFoto(r.id, f.id);
      batch(() => {
        versionFotos.value++;
        fotoId.value = "";
      });
    },
  };
}

export type SeccionResumenes = ReturnType<typeof crearSeccionResumenes>;
