// The report table: one row per group and the total row, result columns, the chosen statistic columns and
// the aggression factor; grouping, drill-down, sorting, the column chooser and the Markdown copy.
import { Component } from "preact";
import { useEffect, useMemo, useRef, useState } from "preact/hooks";

import { Icono } from "../comun/icono";
import { huecoTabla, ListaVentana } from "../comun/lista_ventana";
import { claseSigno, formatoEntero, formatoImporte, formatoNumero, idiomaActual, traducir } from "../textos";
import {
  AGRUPACIONES,
  type ColumnaInforme,
  columnasMostradas,
  type EntradaEstadistica,
  type FilaTablaInforme,
  filaTotal,
  type Orden,
  ordenarFilas,
  ordenNatural,
  siguienteOrden,
  tablaMarkdown,
  valorColumna,
} from "./informe";
import { mostrarValor } from "./formulas";
import { type EstadisticaPropia, type ValorPropia } from "./propias";
import { SelectorColumnas } from "./selector_columnas";
import type { EstadoSpot } from "./spots";

export interface SpotInforme {
  indice: number;
  nombre: string;
  estado: EstadoSpot;
}

export interface PropsTablaInforme {
  filas: readonly FilaTablaInforme[] | null;
  cargando: boolean;
  estadisticas: readonly EntradaEstadistica[];
  spot: SpotInforme | null;
  columnas: readonly string[];
  oncolumnas?: (codigos: string[]) => void;
  // The shown custom statistics and, by row group, one value per statistic.
  propias?: readonly EstadisticaPropia[];
  valoresPropias?: ReadonlyMap<string | null, readonly ValorPropia[]>;
  enlaceFiltro: string | null;
  agrupacion: string;
  onagrupacion: (agrupacion: string) => void;
  etiqueta: (grupo: string | null) => string;
  onelegir?: (grupo: string) => void;
  onestadistica?: (indice: number, grupo: string | null) => void;
  onpropias?: () => void;
  // A filter-defined custom statistic's figure: its place among the shown ones and the row's group.
  onpropia?: (indice: number, grupo: string | null) => void;
}

// One cell of a row: its text (also what the Markdown copy takes), style and title, and for a link its action.
interface Celda {
  texto: string;
  clase?: string;
  titulo?: string;
  accion?: { titulo: string; pulsar: () => void };
}

const conSigno = (valor: number | null | undefined, texto: string): Celda => ({
  texto,
  clase: "num " + (valor === null || valor === undefined ? "" : claseSigno(valor, texto)),
});

// A filter statistic: its percentage with one decimal and its counts in the title; a formula: its value in its
// format, coloured by sign for amounts.
function celdaPropia(propia: EstadisticaPropia, valor: ValorPropia | undefined, abrir?: () => void): Celda {
  if (propia.tipo === "formula") {
    const v = valor?.valor ?? null;
    const texto = mostrarValor(v, propia.formato, propia.decimales, idiomaActual());
    return v !== null && (propia.formato === "chips" || propia.formato === "bb") ? conSigno(v, texto) : { texto, clase: "num" };
  }
  const conteo = valor && "veces" in valor ? valor : null;
  const titulo = conteo
    ? traducir("perfil.veces", { hechos: formatoEntero(conteo.veces), oportunidades: formatoEntero(conteo.oportunidades) })
    : undefined;
  const celda: Celda = { texto: formatoNumero(valor?.valor ?? null, 1), clase: "num", titulo };
  if (abrir && conteo && conteo.oportunidades > 0) celda.accion = { titulo: `${titulo} · ${traducir("informe.detalle")}`, pulsar: abrir };
  return celda;
}

// A cell's element; a plain function rather than a component, as a long report draws a thousand of them.
function vistaCelda(celda: Celda, j: number, cabecera: boolean) {
  const contenido = celda.accion ? (
    <button type="button" class="enlace" title={celda.accion.titulo} onClick={celda.accion.pulsar}>
      {celda.texto}
    </button>
  ) : (
    celda.texto
  );
  return cabecera ? (
    <th key={j} scope="row">
      {contenido}
    </th>
  ) : (
    <td key={j} class={celda.clase} title={celda.titulo}>
      {contenido}
    </td>
  );
}

interface PropsFilaTabla {
  celdas: readonly Celda[];
  indice: number;
  esTotal: boolean;
}

// A drawn row, redrawn only when its cells or place change: a re-render of the page leaves it alone.
class FilaTabla extends Component<PropsFilaTabla> {
  shouldComponentUpdate(n: PropsFilaTabla) {
    return n.celdas !== this.props.celdas || n.indice !== this.props.indice || n.esTotal !== this.props.esTotal;
  }

  render() {
    const i = this.props.indice;
    return (
      <tr class={this.props.esTotal ? "total" : undefined} data-indice={i} aria-rowindex={i + 2}>
        {this.props.celdas.map((c, j) => vistaCelda(c, j, j === 0))}
      </tr>
    );
  }
}

const kMensajeMs = 4000;
// A row's height before the first one drawn is measured: the sheet's, so that the measure seldom redraws.
const kAltoFila = 22;

export function TablaInforme(p: PropsTablaInforme) {
  const [orden, setOrden] = useState<Orden | null>(null);
  const [eligiendo, setEligiendo] = useState(false);
  const [estado, setEstado] = useState("");
  const tabla = useRef<HTMLTableElement>(null);
  // The latest callbacks, which the cached cells call.
  const actuales = useRef(p);
  actuales.current = p;
  const desplazable = useRef<HTMLDivElement>(null);
  const columnas = useMemo(() => columnasMostradas(p.columnas, p.estadisticas), [p.columnas, p.estadisticas]);
  const total = filaTotal(p.filas);
  const porTotal = p.agrupacion !== "total";
  const propias = useMemo(() => p.propias ?? [], [p.propias]);
  const valorPropia = (f: FilaTablaInforme, i: number) => p.valoresPropias?.get(f.grupo)?.[i];
  const filas = useMemo(() => {
    const clave = orden?.clave ?? "";
    const lugar = new Map((p.filas ?? []).map((f, i) => [f, i]));
    const natural = ordenNatural(p.agrupacion);
    const valor = (f: FilaTablaInforme) => {
      if (clave === "grupo") return natural ? lugar.get(f) : p.etiqueta(f.grupo);
      if (/^p\d+$/.test(clave)) return valorPropia(f, Number(clave.slice(1)))?.valor;
      return valorColumna(f, clave);
    };
    return ordenarFilas(p.filas ?? [], orden, valor, idiomaActual());
  }, [p.filas, orden, p.agrupacion, p.etiqueta, p.valoresPropias]);

  useEffect(() => {
    if (!estado) return;
    const t = setTimeout(() => setEstado(""), kMensajeMs);
    return () => clearTimeout(t);
  }, [estado]);

  const cabecera = (clave: string, texto: string, titulo?: string) => {
    const activa = orden?.clave === clave;
    return (
      <th
        scope="col"
        title={titulo}
        aria-sort={activa ? (orden.desc ? "descending" : "ascending") : undefined}
        class="ordenable"
        onClick={() => setOrden(siguienteOrden(orden, clave))}
      >
        {texto}
        {activa ? (orden.desc ? " ▼" : " ▲") : ""}
      </th>
    );
  };

  const nombreColumna = (c: ColumnaInforme) =>
    "indice" in c ? p.estadisticas[c.indice].nombre : traducir(`informe.col.${c.codigo}`);

  const copiar = async () => {
    const t = tabla.current;
    if (!t) return;
    // The header from the table; the rows from the data, as a long table draws only those in view.
    const cab = [...t.querySelectorAll("thead th")].map((c) => c.textContent ?? "");
    const cuerpo = filas.map((f) => celdasFila(f).map((c) => c.texto));
    try {
      await navigator.clipboard.writeText(tablaMarkdown(cab, cuerpo, p.enlaceFiltro, traducir("informe.abrirEnTracker")));
      setEstado(traducir("informe.markdownCopiado"));
    } catch {
      setEstado(traducir("informe.markdownError"));
    }
  };

  const spot = p.spot;
  const verHecho = spot !== null && spot.estado !== "no";
  const verNo = spot !== null && spot.estado !== "hecho";
  const indiceSpot = spot?.indice ?? null;

  const conElegir = !!p.onelegir;
  const conEstadistica = !!p.onestadistica;
  const conPropia = !!p.onpropia;
  // A row's cells in the order of the header, computed once per row for the rows and the columns shown.
  const celdasFila = useMemo(() => {
    const cache = new Map<FilaTablaInforme, Celda[]>();
    const filtrarPor = traducir("informe.filtrarPor");
    const detalle = traducir("informe.detalle");
    const calcular = (f: FilaTablaInforme): Celda[] => {
      const esTotal = f === total;
      const grupo = f.grupo;
      const celdas: Celda[] = [
        {
          texto: esTotal ? traducir("informe.total") : p.etiqueta(grupo),
          accion:
            !esTotal && porTotal && conElegir && grupo !== null
              ? { titulo: filtrarPor, pulsar: () => actuales.current.onelegir?.(grupo) }
              : undefined,
        },
        { texto: formatoEntero(f.manos), clase: "num" },
      ];
      if (porTotal) {
        const veces = total && total.manos > 0 ? formatoNumero((100 * f.manos) / total.manos, 0) : "–";
        celdas.push({ texto: veces, clase: "num" });
      }
      celdas.push(conSigno(f.neto, formatoImporte(f.neto, true)), conSigno(f.bb100, formatoNumero(f.bb100, 1)), {
        texto: formatoNumero(f.bb100Ev, 1),
        clase: "num",
        titulo: traducir("informe.netoEv", { neto: formatoImporte(f.netoEv, true) }),
      });
      const sp = indiceSpot !== null ? f.estadisticas[indiceSpot] : undefined;
      if (verHecho) celdas.push(conSigno(sp?.beneficioHecho, formatoNumero(sp?.beneficioHecho, 2)));
      if (verNo) celdas.push(conSigno(sp?.beneficioNo, formatoNumero(sp?.beneficioNo, 2)));
      for (const c of columnas) {
        if (!("indice" in c)) {
          const v = c.codigo === "fichas" ? f.neto : f.netoEv;
          celdas.push(conSigno(v, formatoImporte(v, true)));
          continue;
        }
        const e = f.estadisticas[c.indice];
        const titulo = e
          ? traducir("perfil.veces", { hechos: formatoEntero(e.hechos), oportunidades: formatoEntero(e.oportunidades) })
          : undefined;
        const texto = formatoNumero(e && e.oportunidades > 0 ? e.porcentaje : null, 1);
        const accion =
          conEstadistica && e && e.oportunidades > 0
            ? { titulo: `${titulo} · ${detalle}`, pulsar: () => actuales.current.onestadistica?.(c.indice, esTotal ? null : grupo) }
            : undefined;
        celdas.push({ texto, clase: "num", titulo, accion });
      }
      const valores = p.valoresPropias?.get(f.grupo);
      propias.forEach((propia, j) =>
        celdas.push(
          celdaPropia(propia, valores?.[j], conPropia ? () => actuales.current.onpropia?.(j, esTotal ? null : grupo) : undefined),
        ),
      );
      celdas.push({ texto: formatoNumero(f.af, 1), clase: "num" });
      return celdas;
    };
    return (f: FilaTablaInforme): Celda[] => {
      let celdas = cache.get(f);
      if (!celdas) {
        celdas = calcular(f);
        cache.set(f, celdas);
      }
      return celdas;
    };
  }, [p.filas, p.etiqueta, p.valoresPropias, propias, columnas, porTotal, indiceSpot, verHecho, verNo, conElegir, conEstadistica, conPropia]);

  return (
    <section class="informe">
      <div class="barra-informe">
        <label>
          {traducir("informe.agrupar")}{" "}
          <select value={p.agrupacion} onChange={(e) => p.onagrupacion((e.currentTarget as HTMLSelectElement).value)}>
            {AGRUPACIONES.map((g) => (
              <optgroup key={g.grupo} label={traducir(g.grupo)}>
                {g.valores.map((v) => (
                  <option key={v} value={v}>
                    {traducir(`informe.agrupar.${v}`)}
                  </option>
                ))}
              </optgroup>
            ))}
          </select>
        </label>
        {porTotal && <span class="pista">{traducir("informe.pistaClic")}</span>}
        {p.onpropias && (
          <button type="button" title={traducir("propias.ayuda")} onClick={p.onpropias}>
            {traducir("propias.boton")}
          </button>
        )}
        <button type="button" title={traducir("informe.columnasAyuda")} onClick={() => setEligiendo(true)}>
          {traducir("informe.columnas")}
        </button>
        <button
          type="button"
          title={traducir("informe.copiarMarkdownAyuda")}
          disabled={p.cargando || !p.filas || p.filas.length === 0}
          onClick={() => void copiar()}
        >
          <Icono nombre="copiar" /> Markdown
        </button>
        <span class="estado" role="status">
          {estado}
        </span>
      </div>
      {p.cargando ? (
        <p class="vacio">{traducir("informe.cargando")}</p>
      ) : !total ? (
        <p class="vacio">{traducir("comun.sinManos")}.</p>
      ) : (
        <div class="tabla-desplazable" ref={desplazable}>
          <table class="tabla-informe" ref={tabla} aria-rowcount={filas.length + 1}>
            <thead>
              <tr aria-rowindex={1}>
                {cabecera("grupo", traducir(`informe.agrupar.${p.agrupacion}`))}
                {cabecera("manos", traducir("informe.manos"), traducir("desc.manos"))}
                {porTotal && (
                  <th scope="col" title={traducir("desc.veces")}>
                    {traducir("informe.veces")}
                  </th>
                )}
                {cabecera("neto", traducir("informe.neto"), traducir("desc.neto"))}
                {cabecera("bb100", "bb/100", traducir("desc.bb100"))}
                {cabecera("bb100Ev", traducir("informe.bb100Ev"), traducir("informe.evAyuda"))}
                {spot && verHecho && (
                  <th scope="col" title={traducir("informe.beneficioAyuda")}>
                    {traducir("informe.beneficioHecho", { spot: spot.nombre })}
                  </th>
                )}
                {spot && verNo && (
                  <th scope="col" title={traducir("informe.beneficioAyuda")}>
                    {traducir("informe.beneficioNo", { spot: spot.nombre })}
                  </th>
                )}
                {columnas.map((c) =>
                  "indice" in c
                    ? cabecera(`e${c.indice}`, nombreColumna(c), traducir(`desc.${c.codigo}`))
                    : cabecera(c.codigo, nombreColumna(c), traducir(`desc.${c.codigo}`)),
                )}
                {propias.map((propia, i) =>
                  cabecera(`p${i}`, propia.nombre, propia.descripcion || traducir("propias.columnaAyuda")),
                )}
                {cabecera("af", "AF", traducir("desc.af"))}
              </tr>
            </thead>
            <tbody>
              <ListaVentana
                total={filas.length}
                contenedor={desplazable}
                altoFila={kAltoFila}
                fila={(i) => {
                  // Keyed by its place: after a sort the drawn rows keep their elements and only their texts
                  // change, where most rows in view of a long report would otherwise be built anew.
                  const f = filas[i];
                  return <FilaTabla key={i} celdas={celdasFila(f)} indice={i} esTotal={f === total} />;
                }}
                hueco={huecoTabla(celdasFila(filas[0]).length)}
              />
            </tbody>
          </table>
        </div>
      )}
      {eligiendo && (
        <SelectorColumnas
          ofrecidas={[
            { codigo: "fichas", nombre: traducir("informe.col.fichas") },
            { codigo: "fichas_ev", nombre: traducir("informe.col.fichas_ev") },
            ...p.estadisticas.map((e) => ({ codigo: e.codigo, nombre: e.nombre })),
          ]}
          inicial={p.columnas}
          onaplicar={(lista) => p.oncolumnas?.(lista)}
          oncerrar={() => setEligiendo(false)}
        />
      )}
    </section>
  );
}
