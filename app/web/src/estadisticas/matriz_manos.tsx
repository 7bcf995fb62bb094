// The 13×13 hand matrix coloured by a metric of the report grouped by hand, and the action mix per hand.
import type { CSSProperties } from "preact";
import { useRef, useState } from "preact/hooks";

import { kRangos, manoDeCelda } from "../comun/clases_mano";
import { formatoEntero, formatoNumero, traducir, traducirCantidad } from "../textos";
import { AccionesRango } from "./acciones_rango";
import { useAnchoRejilla } from "./ancho_rejilla";
import type { EntradaEstadistica, FilaInforme } from "./informe";
import {
  bandaReparto,
  colorCelda,
  decimalesMetrica,
  type FilaMezcla,
  kLetrasMezcla,
  type LetraMezcla,
  opacidadReparto,
  type Reparto,
  repartirMezcla,
  valorMetrica,
} from "./matriz";

interface PropsMatriz {
  filas: readonly FilaInforme[] | null;
  estadisticas: readonly EntradaEstadistica[];
  seleccion: readonly string[];
  soloShowdown: boolean;
  metricaInicial?: string;
  indiceBeneficio: number;
  onalternar?: (mano: string) => void;
  // Given, the matrix offers the statistic shown as a range under this name.
  nombreRango?: string;
  // Told each metric chosen: the rows may not count every statistic yet.
  onmetrica?: (metrica: string) => void;
}

const kMetricasFijas = ["bb100", "manos", "beneficio"];
const kCeldas = kRangos.flatMap((_, i) => kRangos.map((__, j) => manoDeCelda(i, j)));

// The 13×13 grid, one row per rank, each cell drawn by `celda`, as large as the room below it allows.
function RejillaManos({ etiqueta, celda }: { etiqueta: string; celda: (mano: string) => preact.JSX.Element }) {
  const rejilla = useRef<HTMLDivElement>(null);
  const ancho = useAnchoRejilla(rejilla);
  return (
    <div ref={rejilla} role="grid" aria-label={etiqueta} class="rejilla-manos" style={ancho === null ? undefined : { width: `${ancho}px` }}>
      {kRangos.map((_, i) => (
        <div role="row" key={i} class="fila-rejilla">
          {kCeldas.slice(i * 13, i * 13 + 13).map((mano) => celda(mano))}
        </div>
      ))}
    </div>
  );
}

interface PropsCeldaMano {
  mano: string;
  // The tooltip, also the cell's name.
  titulo: string;
  clase: string;
  estilo?: CSSProperties;
  // None: the cell shows no value at all.
  valor: string | null;
  elegida?: boolean;
  onClick?: () => void;
}

function CeldaMano(p: PropsCeldaMano) {
  return (
    <div role="gridcell" title={p.titulo} aria-label={p.titulo} aria-selected={p.elegida} class={p.clase} style={p.estilo} onClick={p.onClick}>
      <span class="codigo">{p.mano}</span>
      {p.valor !== null && <span class="valor">{p.valor}</span>}
    </div>
  );
}

export function MatrizManos(p: PropsMatriz) {
  const [metrica, setMetrica] = useState(p.metricaInicial ?? "bb100");
  if (!p.filas) return <p class="vacio">{traducir("informe.cargando")}</p>;
  const porMano = new Map(p.filas.slice(0, -1).filter((f) => f.grupo !== null).map((f) => [f.grupo as string, f]));
  const maximo = Math.max(1, ...[...porMano.values()].map((f) => f.manos));
  const indice = (codigo: string) => p.estadisticas.findIndex((e) => e.codigo === codigo);
  return (
    <section class="matriz">
      <div class="barra-informe">
        <label>
          {traducir("matriz.metrica")}{" "}
          <select
            value={metrica}
            onChange={(e) => {
              const elegida = (e.currentTarget as HTMLSelectElement).value;
              setMetrica(elegida);
              p.onmetrica?.(elegida);
            }}
          >
            <option value="bb100">bb/100</option>
            <option value="manos">{traducir("informe.manos")}</option>
            {p.indiceBeneficio >= 0 && <option value="beneficio">{traducir("matriz.beneficio")}</option>}
            {p.estadisticas.map((e) => (
              <option key={e.codigo} value={e.codigo}>
                {e.nombre} %
              </option>
            ))}
          </select>
        </label>
        {p.onalternar && <span class="pista">{traducir("matriz.pista")}</span>}
        {p.nombreRango !== undefined && (
          <AccionesRango
            filas={p.filas}
            indice={kMetricasFijas.includes(metrica) ? -1 : indice(metrica)}
            nombreEstadistica={p.estadisticas[indice(metrica)]?.nombre ?? ""}
            nombreRango={p.nombreRango}
          />
        )}
      </div>
      {p.soloShowdown && <p class="pista">{traducir("matriz.soloShowdown")}</p>}
      <RejillaManos
        etiqueta={traducir("matriz.titulo")}
        celda={(mano) => {
          const fila = porMano.get(mano);
          const v = valorMetrica(fila, metrica, p.indiceBeneficio, indice);
          const titulo = fila
            ? traducir("matriz.ayuda", { mano, manos: formatoEntero(fila.manos), bb100: formatoNumero(fila.bb100, 1) })
            : traducir("matriz.sinManos", { mano });
          const clases = ["celda-mano", p.seleccion.includes(mano) ? "elegida" : "", fila ? "" : "sin-manos"].filter(Boolean);
          return (
            <CeldaMano
              key={mano}
              mano={mano}
              titulo={titulo}
              clase={clases.join(" ")}
              estilo={{ background: colorCelda(metrica, v, fila?.manos ?? 0, maximo), cursor: p.onalternar ? "pointer" : undefined }}
              valor={v === null ? "" : metrica === "manos" ? formatoEntero(v) : formatoNumero(v, decimalesMetrica(metrica))}
              elegida={p.seleccion.includes(mano)}
              onClick={p.onalternar ? () => p.onalternar?.(mano) : undefined}
            />
          );
        }}
      />
    </section>
  );
}

const reparto = (r: Reparto) =>
  kLetrasMezcla
    .filter((l) => r.veces[l] > 0)
    .map((l) => `${traducir(`mezcla.accion.${l}`)} ${formatoNumero((100 * r.veces[l]) / r.total, 0)} % (${formatoEntero(r.veces[l])})`)
    .join(", ");

export function MezclaAcciones({ celdas, colores }: { celdas: readonly FilaMezcla[]; colores: Readonly<Record<LetraMezcla, string>> }) {
  const { porMano, total } = repartirMezcla(celdas);
  if (total.total === 0) return <p class="vacio">{traducir("mezcla.sinDatos")}</p>;
  return (
    <section class="mezcla">
      <div class="leyenda-mezcla" aria-label={traducir("mezcla.leyenda")}>
        {kLetrasMezcla
          .filter((l) => total.veces[l] > 0)
          .map((l) => (
            <span key={l}>
              <span class="muestra" style={{ background: colores[l] }} /> {traducir(`mezcla.accion.${l}`)}{" "}
              {formatoNumero((100 * total.veces[l]) / total.total, 0)} %
            </span>
          ))}
        <span>{traducirCantidad("mezcla.veces", total.total, { n: formatoEntero(total.total) })}</span>
      </div>
      <RejillaManos
        etiqueta={traducir("mezcla.titulo")}
        celda={(mano) => {
          const r = porMano.get(mano);
          const titulo = r
            ? traducir("mezcla.ayuda", { mano, veces: formatoEntero(r.total), reparto: reparto(r) })
            : traducir("matriz.sinManos", { mano });
          return (
            <CeldaMano
              key={mano}
              mano={mano}
              titulo={titulo}
              clase={"celda-mano" + (r ? "" : " sin-manos")}
              estilo={r ? { background: bandaReparto(r, colores), opacity: opacidadReparto(r.total) } : undefined}
              valor={r ? formatoEntero(r.total) : null}
            />
          );
        }}
      />
    </section>
  );
}
