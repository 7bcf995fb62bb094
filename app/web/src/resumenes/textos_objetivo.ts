// The words of a goal card: values in the metric's display, the automatic title, the state line and the
// labels of past periods.
import type { EntradaCatalogo } from "../filtros/datos_base";
import { formatoEntero, formatoNumero, idiomaActual, traducir } from "../textos";
import {
  esRazon,
  type MetricaObjetivo,
  type Objetivo,
  type Periodo,
  type ProgresoObjetivo,
  tiempoQueda,
  tipoValor,
} from "./objetivos";

export function textoValor(metrica: MetricaObjetivo, v: number): string {
  switch (tipoValor(metrica)) {
    case "porcentaje":
      return `${formatoNumero(v, 1)} %`;
    case "decimal1":
      return formatoNumero(v, 1);
    case "decimal2":
      return formatoNumero(v, 2);
    case "conteo":
      return formatoEntero(Math.round(v));
  }
}

export function tituloObjetivo(o: Objetivo, catalogo: readonly EntradaCatalogo[]): string {
  if (o.nombre !== "") return o.nombre;
  const meta = textoValor(o.metrica, o.meta);
  const n = o.metrica === "estadistica" ? `${catalogo.find((e) => e.codigo === o.estadistica)?.nombre ?? o.estadistica} ${meta}` : meta;
  const texto = traducir(`objetivos.auto.${o.metrica}`, { n });
  return o.comparacion === "max" ? traducir("objetivos.comoMucho", { texto }) : texto;
}

export interface ParteEstado {
  texto: string;
  clase?: "gana" | "pierde";
}

const queda = (p: ProgresoObjetivo): ParteEstado => {
  const q = tiempoQueda(p.queda);
  return { texto: traducir(q.clave, { n: formatoEntero(q.n) }) };
};

// The state line as parts joined by " · ".
export function lineaEstado(o: Objetivo, p: ProgresoObjetivo): ParteEstado[] {
  const v = (x: number) => textoValor(o.metrica, x);
  const partes: ParteEstado[] = [];
  if (o.comparacion === "max" || esRazon(o.metrica)) {
    if (p.hecho) partes.push({ texto: `✓ ${traducir("objetivos.conseguido")}` });
    else if (p.cumple) {
      partes.push(
        o.comparacion === "max"
          ? { texto: traducir("objetivos.margen", { n: v(o.meta - p.valor) }), clase: "gana" }
          : { texto: traducir("objetivos.porEncima"), clase: "gana" },
      );
    } else {
      partes.push(
        o.comparacion === "max"
          ? { texto: traducir("objetivos.pasado", { n: v(p.valor - o.meta) }), clase: "pierde" }
          : { texto: traducir("objetivos.porDebajo", { n: v(o.meta - p.valor) }), clase: "pierde" },
      );
    }
    if (!p.terminado) partes.push(queda(p));
    return partes;
  }
  if (p.hecho) {
    partes.push({ texto: `✓ ${traducir("objetivos.conseguido")}` });
    if (p.valor > o.meta) partes.push({ texto: traducir("objetivos.deMas", { n: v(p.valor - o.meta) }) });
    return partes;
  }
  if (p.terminado) return [{ texto: traducir("objetivos.noLlego", { n: v(p.falta) }), clase: "pierde" }];
  partes.push({ texto: traducir("objetivos.falta", { n: v(p.falta), unidad: traducir(`objetivos.unidad.${o.metrica}`) }) });
  if (p.empezado) {
    const ritmo = Math.round(p.ritmo);
    partes.push(
      ritmo >= 0
        ? { texto: traducir("objetivos.porDelante", { n: formatoEntero(ritmo) }), clase: "gana" }
        : { texto: traducir("objetivos.porDetras", { n: formatoEntero(-ritmo) }), clase: "pierde" },
    );
  }
  partes.push(queda(p));
  return partes;
}

export function etiquetaPeriodo(periodo: Objetivo["periodo"], p: Periodo): string {
  const inicio = new Date(p.desde * 1000);
  const con = (opciones: Intl.DateTimeFormatOptions) => new Intl.DateTimeFormat(idiomaActual(), opciones).format(inicio);
  switch (periodo) {
    case "dia":
    case "semana":
      return con({ day: "numeric", month: "numeric" });
    case "mes":
      return con({ month: "short", year: "2-digit" });
    case "trimestre":
      return `T${Math.floor(inicio.getMonth() / 3) + 1} ${inicio.getFullYear()}`;
    case "ano":
      return String(inicio.getFullYear());
    case "personalizado":
      return inicio.toLocaleDateString(idiomaActual());
  }
}
