// The "Torneos" section: the subject's totals, hand figures, profit graph, a grouped table and the last
// tournaments, all from three requests that go out together.
import "./torneos.css";

import { useEffect } from "preact/hooks";

import type { PropsSeccion } from "../filtros/marco";
import { claseSigno, formatoEntero, formatoFechaHora, formatoNumero, traducir, traducirCantidad } from "../textos";
import { kSinValor } from "../textos/formatos";
import {
  type AgrupacionTorneos,
  crearEstadoTorneos,
  type EstadoTorneos,
  filaTotal,
  kAgrupacionesTorneos,
  sujetoFijado,
} from "./estado_torneos";
import type { FilaInformeTorneos, FilaTorneo } from "./filas";
import { GraficaTorneos } from "./grafica_torneos";
import { textoFichas, textoImporte, textoPorcentaje, textoPorcentajeSigno, textoPuesto } from "./mostrar";

// Kept for the window's life, so that coming back to the section shows the last answer at once.
let estado: EstadoTorneos | null = null;

const clase = (v: number | null | undefined, texto: string) => (v === null || v === undefined ? "" : claseSigno(v, texto));

function Cifra(p: { etiqueta: string; texto: string; signo?: number | null; titulo?: string }) {
  return (
    <div class={`cifra ${clase(p.signo, p.texto)}`.trim()} title={p.titulo}>
      <dt>{p.etiqueta}</dt>
      <dd>{p.texto}</dd>
    </div>
  );
}

// ChipEV per stack against the rake per stack: above or level wins, below loses; nothing without both.
const claseChipevStack = (t: FilaInformeTorneos) =>
  t.chipevStack === null || t.rakeStack === null ? "" : t.chipevStack >= t.rakeStack ? "gana" : "pierde";

function Tarjetas({ total }: { total: FilaInformeTorneos }) {
  const conManos = total.torneosConManos > 0;
  return (
    <>
      <dl class="cifras" aria-label={traducir("secciones.torneos")}>
        <Cifra etiqueta={traducir("torneos.torneos")} texto={formatoEntero(total.torneos)} />
        <Cifra etiqueta={traducir("torneos.coste")} texto={textoImporte(total.coste)} />
        <Cifra etiqueta={traducir("torneos.premios")} texto={textoImporte(total.premios)} />
        <Cifra etiqueta={traducir("torneos.beneficio")} texto={textoImporte(total.beneficio, true)} signo={total.beneficio} />
        <Cifra etiqueta="ROI" texto={textoPorcentaje(total.roi)} signo={total.roi} />
        <Cifra etiqueta="ITM" texto={textoPorcentaje(total.itm)} />
      </dl>
      {conManos && (
        <dl class="cifras">
          <Cifra
            etiqueta={traducir("torneos.fichasTorneo")}
            titulo={traducir("torneos.fichasAyuda")}
            texto={textoFichas(total.fichasPorTorneo)}
            signo={total.fichasPorTorneo}
          />
          <Cifra etiqueta={traducir("torneos.chipev")} titulo={traducir("torneos.chipevAyuda")} texto={textoFichas(total.chipev)} signo={total.chipev} />
          <div class={`cifra ${claseChipevStack(total)}`.trim()} title={traducir("torneos.chipevStackAyuda")}>
            <dt>{traducir("torneos.chipevStack")}</dt>
            <dd>{textoPorcentajeSigno(total.chipevStack)}</dd>
          </div>
          <Cifra etiqueta={traducir("torneos.rakeStack")} titulo={traducir("torneos.rakeStackAyuda")} texto={textoPorcentajeSigno(total.rakeStack)} />
        </dl>
      )}
      {conManos && total.torneosConManos < total.torneos && (
        <p class="nota-torneos">
          {traducir("torneos.fichasParcial", { n: formatoEntero(total.torneosConManos), total: formatoEntero(total.torneos) })}
        </p>
      )}
    </>
  );
}

function etiquetaGrupo(grupo: string | null, agrupacion: AgrupacionTorneos): string {
  if (grupo === null) return traducir("informe.total");
  if (agrupacion === "buyin") return textoImporte(Number(grupo));
  if (agrupacion === "multiplicador") return `${grupo}x`;
  return grupo;
}

const Celda = ({ texto, signo }: { texto: string; signo?: number | null }) => <td class={`num ${clase(signo, texto)}`.trim()}>{texto}</td>;

function TablaAgrupada({ filas, agrupacion, conManos }: { filas: FilaInformeTorneos[]; agrupacion: AgrupacionTorneos; conManos: boolean }) {
  return (
    <div class="tabla-desplazable">
      <table class="tabla-informe">
        <thead>
          <tr>
            <th scope="col">{traducir(`torneos.agrupar.${agrupacion}`)}</th>
            <th scope="col">{traducir("torneos.torneos")}</th>
            <th scope="col">{traducir("torneos.coste")}</th>
            <th scope="col">{traducir("torneos.premios")}</th>
            <th scope="col">{traducir("torneos.beneficio")}</th>
            <th scope="col">ROI</th>
            <th scope="col">ITM</th>
            <th scope="col">{traducir("torneos.puestoMedio")}</th>
            {conManos && (
              <>
                <th scope="col" title={traducir("torneos.chipevAyuda")}>{traducir("torneos.chipev")}</th>
                <th scope="col" title={traducir("torneos.chipevStackAyuda")}>{traducir("torneos.chipevStackCorto")}</th>
                <th scope="col" title={traducir("torneos.rakeStackAyuda")}>{traducir("torneos.rakeStackCorto")}</th>
              </>
            )}
          </tr>
        </thead>
        <tbody>
          {filas.map((f, i) => (
            <tr key={f.grupo ?? `total-${i}`} class={f.grupo === null ? "total" : undefined}>
              <th scope="row">{etiquetaGrupo(f.grupo, agrupacion)}</th>
              <Celda texto={formatoEntero(f.torneos)} />
              <Celda texto={textoImporte(f.coste)} />
              <Celda texto={textoImporte(f.premios)} />
              <Celda signo={f.beneficio} texto={textoImporte(f.beneficio, true)} />
              <Celda signo={f.roi} texto={textoPorcentaje(f.roi)} />
              <Celda texto={textoPorcentaje(f.itm)} />
              <Celda texto={formatoNumero(f.puestoMedio, 2)} />
              {conManos && (
                <>
                  <Celda signo={f.chipev} texto={textoFichas(f.chipev)} />
                  <td class={`num ${claseChipevStack(f)}`.trim()}>{textoPorcentajeSigno(f.chipevStack)}</td>
                  <Celda texto={textoPorcentajeSigno(f.rakeStack)} />
                </>
              )}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}

function Ultimos({ torneos }: { torneos: FilaTorneo[] }) {
  return (
    <section>
      <h3>{traducirCantidad("torneos.ultimos", torneos.length, { n: formatoEntero(torneos.length) })}</h3>
      <div class="tabla-desplazable">
        <table class="tabla-informe">
          <thead>
            <tr>
              <th scope="col">{traducir("manos.fecha")}</th>
              <th scope="col">{traducir("torneos.tipo")}</th>
              <th scope="col">Buy-in</th>
              <th scope="col">{traducir("torneos.bote")}</th>
              <th scope="col">{traducir("torneos.puesto")}</th>
              <th scope="col">{traducir("torneos.premio")}</th>
              <th scope="col">{traducir("torneos.beneficio")}</th>
            </tr>
          </thead>
          <tbody>
            {torneos.map((t) => {
              const beneficio = t.premio - t.buyin - t.fee;
              return (
                <tr key={t.torneoKey}>
                  <td>{formatoFechaHora(t.inicioUtc)}</td>
                  <td>{t.tipoMesa || kSinValor}</td>
                  <Celda texto={textoImporte(t.buyin + t.fee)} />
                  <Celda texto={textoImporte(t.bote)} />
                  <Celda texto={textoPuesto(t)} />
                  <Celda texto={textoImporte(t.premio)} />
                  <Celda signo={beneficio} texto={textoImporte(beneficio, true)} />
                </tr>
              );
            })}
          </tbody>
        </table>
      </div>
    </section>
  );
}

export function SeccionTorneos({ principal }: PropsSeccion) {
  estado ??= crearEstadoTorneos();
  const e = estado;
  const { jugador, alias, grupo } = principal.filtro.value;
  const agrupacion = e.agrupacion.value;

  useEffect(() => {
    if (grupo === null) void e.cargar({ jugador, alias });
  }, [jugador, alias, grupo === null, agrupacion]);

  if (grupo !== null) return <p class="vacio">{traducir("torneos.soloJugador")}</p>;
  if (!sujetoFijado({ jugador, alias })) return null;
  if (e.error.value) return <p class="error-panel" role="alert">{e.error.value}</p>;
  const datos = e.datos.value;
  if (!datos) return <p class="vacio">{traducir("informes.cargando")}</p>;
  const total = filaTotal(datos.filas);
  if (!total) return <p class="vacio">{traducir("torneos.sinTorneos")}</p>;
  return (
    <div class="seccion-torneos">
      <Tarjetas total={total} />
      <GraficaTorneos puntos={datos.puntos} />
      <div class="barra-informe">
        <label for="agrupar-torneos">{traducir("informe.agrupar")}</label>
        <select
          id="agrupar-torneos"
          value={agrupacion}
          onChange={(ev) => (e.agrupacion.value = (ev.currentTarget as HTMLSelectElement).value as AgrupacionTorneos)}
        >
          {kAgrupacionesTorneos.map((a) => (
            <option key={a} value={a}>
              {traducir(`torneos.agrupar.${a}`)}
            </option>
          ))}
        </select>
      </div>
      <TablaAgrupada filas={datos.filas} agrupacion={agrupacion} conManos={total.torneosConManos > 0} />
      <Ultimos torneos={datos.ultimos} />
    </div>
  );
}
