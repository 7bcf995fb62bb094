// The main window's "→ Cuaderno": what the current filter shows, gathered from the back end and handed to the
// notes application as the session note (the user himself) or the rival note (another player).
import { consultas } from "../filtros/consultas";
import { codificarEnlaceFiltro } from "../filtros/enlace";
import { rangoFechaAtajo } from "../filtros/fechas";
import type { FiltroEditable } from "../filtros/filtro";
import { type EntradaCatalogo, textoFiltro } from "../filtros/textos_filtro";
import { formatoEntero, formatoNumero, traducir } from "../textos";
import { avisoCompartirNota, type SalidaNote } from "./compartir";
import {
  diaDeRango,
  type FormatosNota,
  type ManoMarcadaNota,
  notaRival,
  notaSesion,
  type TotalNota,
} from "./notas_cuaderno";

const kMarcadas = 15;
const kEstadisticasRival = ["vpip", "pfr", "3bet", "wtsd", "wsd", "rfi", "f3bet", "wwsf"];

const fmt: FormatosNota = { numero: (v, d) => formatoNumero(v ?? null, d), entero: formatoEntero };

interface FilaInformeNota {
  grupo: string | null;
  manos: number;
  netoBb: number | null;
  bb100: number | null;
  bb100Ev: number | null;
  estadisticas?: { porcentaje: number | null }[];
}

const filas = (valor: unknown) => (Array.isArray(valor) ? (valor as FilaInformeNota[]) : []);

// The filter's days: its range's first day and the last one it reaches (its end is exclusive).
export function diaDeFiltro(filtro: FiltroEditable, ahora: Date = new Date()): string {
  let desde = filtro.desdeUtc;
  let hasta = filtro.hastaUtc;
  if (filtro.fechaAtajo) ({ desde, hasta } = rangoFechaAtajo(filtro.fechaAtajo, ahora));
  const fecha = (segundos: number | null) => (segundos === null ? null : new Date(segundos * 1000));
  return diaDeRango(fecha(desde), fecha(hasta === null ? null : hasta - 1), ahora);
}

async function totalDe(filtro: FiltroEditable): Promise<FilaInformeNota> {
  const total = filas(await consultas.informe(filtro, "total")).at(-1);
  return total ?? { grupo: null, manos: 0, netoBb: null, bb100: null, bb100Ev: null };
}

const resumen = (f: FilaInformeNota): TotalNota => ({ manos: f.manos, netoBb: f.netoBb, bb100: f.bb100, bb100Ev: f.bb100Ev });

export function compartirNotaSesion(
  filtro: FiltroEditable,
  catalogo: readonly EntradaCatalogo[],
  salida: SalidaNote,
): Promise<string> {
  return avisoCompartirNota(async () => {
    const [total, posiciones, marcadas] = await Promise.all([
      totalDe(filtro),
      consultas.informe(filtro, "posicion"),
      consultas.listaManos({ ...filtro, marcadas: true }, kMarcadas, 0),
    ]);
    return notaSesion({
      t: traducir,
      fmt,
      dia: diaDeFiltro(filtro),
      filtro: textoFiltro(filtro, catalogo),
      total: resumen(total),
      porPosicion: filas(posiciones),
      marcadas: (Array.isArray(marcadas) ? (marcadas as ManoMarcadaNota[]) : []).slice(0, kMarcadas),
      enlaceFiltro: codificarEnlaceFiltro(filtro),
    });
  }, salida);
}

export function compartirNotaRival(
  filtro: FiltroEditable,
  catalogo: readonly EntradaCatalogo[],
  nick: string,
  salida: SalidaNote,
): Promise<string> {
  return avisoCompartirNota(async () => {
    const total = await totalDe(filtro);
    return notaRival({
      t: traducir,
      fmt,
      dia: diaDeFiltro(filtro),
      filtro: textoFiltro(filtro, catalogo),
      total: resumen(total),
      nick,
      estadisticas: kEstadisticasRival.map((codigo) => {
        const indice = catalogo.findIndex((e) => e.codigo === codigo);
        const valor = indice < 0 ? null : (total.estadisticas?.[indice]?.porcentaje ?? null);
        return { nombre: indice < 0 ? codigo : catalogo[indice].nombre, valor };
      }),
    });
  }, salida);
}
