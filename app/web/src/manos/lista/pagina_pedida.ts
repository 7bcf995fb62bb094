// The hand list's pages as asked of the back end: a request equal to one on its way shares its answer. The
// hands tab asks the first page as it is pressed, before the list is drawn (which waits for the page's
// header totals), and the list finds that request on its way instead of sending its own.
import { enReposo } from "../../comun/en_reposo";
import { api } from "../../nucleo/api";
import { consultas } from "../../filtros/consultas";
import { type FiltroEditable, normalizarFiltro } from "../../filtros/filtro";
import { filtroConSujeto, kOrdenInicial, kTamanoPagina, type OrdenManos } from "./modelo";

const enCamino = new Map<string, Promise<unknown>>();

export function pedirPaginaManos(filtro: FiltroEditable, pagina: number, orden: OrdenManos): Promise<unknown> {
  // By the record the back end gets: copies of a filter, and the game mode it is sent with, count.
  const clave = JSON.stringify([normalizarFiltro(filtro), pagina, orden]);
  const yaPedida = enCamino.get(clave);
  if (yaPedida) return yaPedida;
  precarga?.abort();
  precarga = null;
  const peticion = consultas.listaManos(filtro, kTamanoPagina, pagina * kTamanoPagina, orden);
  enCamino.set(clave, peticion);
  const quitar = () => enCamino.delete(clave);
  peticion.then(quitar, quitar);
  return peticion;
}

// The page the list asks first for this filter; a failure is left for the list's own request to show.
export function adelantarPrimeraPagina(filtro: FiltroEditable): void {
  if (filtroConSujeto(filtro)) pedirPaginaManos(filtro, 0, kOrdenInicial).catch(() => undefined);
}

// The program loads the columns the list's windows read while the list is idle, once in the window's life: a window
// of another order or filter reads them all over the base, from the database file the first time. A page of the
// list asked meanwhile stops the load (the next idle time asks it again), so that no click waits behind it.
let precarga: AbortController | null = null;
let precargada = false;

// Gives back the cancellation for the list that asked, when it goes away before the load ends.
export function precargarVentanas(): () => void {
  if (precargada || precarga) return () => undefined;
  const control = new AbortController();
  precarga = control;
  const dejarReposo = enReposo(() => {
    if (control.signal.aborted) return;
    api
      .precargarListaManos(control.signal)
      .then(
        () => (precargada = true),
        () => undefined,
      )
      .finally(() => {
        if (precarga === control) precarga = null;
      });
  });
  return () => {
    dejarReposo();
    control.abort();
    if (precarga === control) precarga = null;
  };
}
