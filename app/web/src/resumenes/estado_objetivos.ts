// The goals section's state: the stored goals, the last progress answer of each, and one progress call per
// refresh whose answer applies only when no newer call went out meanwhile.
import { batch, signal } from "@preact/signals";

import { textoError } from "../comun/texto_error";
import { consultas } from "../filtros/consultas";
import {
  claveObjetivos,
  kMaximoObjetivos,
  leerObjetivo,
  moverObjetivo,
  type Objetivo,
  type Periodo,
  planObjetivos,
} from "./objetivos";

export interface ResultadoObjetivo {
  periodos: Periodo[];
  valores: (number | null)[];
}

export function crearEstadoObjetivos() {
  const objetivos = signal<Objetivo[]>(claveObjetivos.leer());
  const resultados = signal<ReadonlyMap<string, ResultadoObjetivo>>(new Map());
  const error = signal("");
  const editando = signal<{ objetivo: Objetivo; nuevo: boolean } | null>(null);
  let vez = 0;

  const refrescar = async (ahora: Date, huecoMin: number, codigos: ReadonlySet<string>) => {
    const esta = ++vez;
    const lista = objetivos.value;
    const plan = planObjetivos(lista, ahora, huecoMin, codigos);
    if (plan.peticiones.length === 0) return;
    try {
      const respuesta = await consultas.progresoObjetivos(plan.peticiones);
      if (esta !== vez) return;
      const valores = Array.isArray(respuesta) ? respuesta : [];
      const mapa = new Map<string, ResultadoObjetivo>();
      lista.forEach((o, i) => {
        const periodos = plan.porObjetivo[i];
        if (periodos.length === 0) return;
        mapa.set(o.id, {
          periodos: periodos.map((p) => p.periodo),
          valores: periodos.map((p) => (typeof valores[p.indice] === "number" ? (valores[p.indice] as number) : null)),
        });
      });
      batch(() => {
        resultados.value = mapa;
        error.value = "";
      });
    } catch (e) {
      if (esta === vez) error.value = textoError(e);
    }
  };

  // Every change stores the whole list; a write the store refuses leaves the list shown as it is.
  const guardarLista = (lista: readonly Objetivo[]) => {
    const limpia = lista.flatMap((o) => leerObjetivo(o) ?? []).slice(0, kMaximoObjetivos);
    objetivos.value = limpia;
    try {
      claveObjetivos.guardar(limpia);
    } catch {
      // the next change writes the list again
    }
  };

  const guardar = (objetivo: Objetivo) => {
    const limpio = leerObjetivo(objetivo);
    if (!limpio) return;
    const lista = objetivos.value;
    const existe = lista.some((o) => o.id === limpio.id);
    if (!existe && lista.length >= kMaximoObjetivos) return;
    guardarLista(existe ? lista.map((o) => (o.id === limpio.id ? limpio : o)) : [...lista, limpio]);
    editando.value = null;
  };

  return {
    objetivos,
    resultados,
    error,
    editando,
    refrescar,
    guardar,
    borrar: (id: string) => guardarLista(objetivos.value.filter((o) => o.id !== id)),
    mover: (id: string, paso: -1 | 1) =>
      guardarLista(moverObjetivo(objetivos.value, objetivos.value.findIndex((o) => o.id === id), paso)),
    seguir: () => claveObjetivos.seguir((lista) => (objetivos.value = lista)),
  };
}

export type EstadoObjetivos = ReturnType<typeof crearEstadoObjetivos>;
