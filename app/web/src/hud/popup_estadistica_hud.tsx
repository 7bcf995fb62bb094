import "../manos/lista/lista.css";

import { useSignal } from "@preact/signals";
import { useEffect } from "preact/hooks";

import { CartaImagen } from "../comun/cartas/carta_imagen";
import { fichas } from "../comun/fichas";
import { Firmado } from "../comun/firmado";
import { celdasDetalle, type FilaMano, leerFilas } from "../comun/fila_mano";
import { Nick } from "../comun/nick";
import { filaTotal, type FilaInforme } from "../estadisticas/informe";
import { consultas } from "../filtros/consultas";
import { leerCatalogo } from "../filtros/datos_base";
import { api } from "../nucleo/api";
import { formatoEntero, formatoNumero, kSinValor, partirCartas, traducir } from "../textos";
import type { FiltroHudDto, ModoHud } from "./opciones";
import { beneficiosPopup, filtrosPopup, metricasHecho } from "./popup_estadistica";
import type { ValorCelda } from "./valores";

export interface PropsPopupEstadisticaHud {
  jugador: string;
  nick: string;
  codigo: string;
  nombre: string;
  descripcion?: string;
  valor: ValorCelda;
  modo: ModoHud;
  filtro: FiltroHudDto | null;
}

interface Cargado {
  oportunidad: FilaInforme | null;
  hecho: FilaInforme | null;
  manos: FilaMano[];
  catalogo: string[];
}

type Estado = { tipo: "cargando" } | { tipo: "error"; detalle: string } | ({ tipo: "listo" } & Cargado);

let catalogo: Promise<string[]> | null = null;

// The catalogue's order places each statistic in a report row; asked once per page, again after a failure.
function codigosCatalogo(): Promise<string[]> {
  catalogo ??= api.estadisticas().then(
    (r) => leerCatalogo(r).map((e) => e.codigo),
    (e: unknown) => {
      catalogo = null;
      throw e;
    },
  );
  return catalogo;
}

const texto = (e: unknown) => (e instanceof Error ? e.message : String(e));

function Cartas({ cartas }: { cartas: string[] }) {
  return (
    <>
      {cartas.map((c, i) => (
        <CartaImagen key={i} codigo={c} alto={18} />
      ))}
    </>
  );
}

function ManoShowdown({ fila }: { fila: FilaMano }) {
  const { preflop, calles } = celdasDetalle(fila);
  return (
    <li class="mano-popup-hud">
      <Cartas cartas={partirCartas(fila.cartas)} />
      {fichas(preflop)}
      {calles
        .filter((c) => c.cartas.length > 0 || c.fichas.length > 0)
        .map((c, i) => (
          <span key={i} class="mano-popup-hud">
            <Cartas cartas={c.cartas} />
            {fichas(c.fichas)}
          </span>
        ))}
      <Firmado valor={fila.netoBb} decimales={1} />
    </li>
  );
}

const pct0 = (v: number | null) => (v === null ? kSinValor : formatoNumero(v, 0));

// One statistic of one player: its value and counts, what doing it earns, and his last showdowns doing it.
export function PopupEstadisticaHud(p: PropsPopupEstadisticaHud) {
  const estado = useSignal<Estado>({ tipo: "cargando" });

  useEffect(() => {
    let vigente = true;
    estado.value = { tipo: "cargando" };
    const { oportunidad, hecho } = filtrosPopup(p.jugador, p.codigo, p.filtro);
    Promise.all([
      consultas.informe(oportunidad, "total", p.modo),
      consultas.informe(hecho, "total", p.modo),
      consultas.listaManos({ ...hecho, showdown: true }, 5, 0, null, p.modo),
      codigosCatalogo(),
    ]).then(
      ([op, he, manos, codigos]) => {
        if (!vigente) return;
        estado.value = {
          tipo: "listo",
          oportunidad: filaTotal(op as FilaInforme[]),
          hecho: filaTotal(he as FilaInforme[]),
          manos: leerFilas(manos),
          catalogo: codigos,
        };
      },
      (e: unknown) => {
        if (vigente) estado.value = { tipo: "error", detalle: texto(e) };
      },
    );
    return () => {
      vigente = false;
    };
  }, [p.jugador, p.codigo, p.modo, JSON.stringify(p.filtro)]);

  const { valor } = p;
  const contra = valor.contra;
  const e = estado.value;
  return (
    <div class="popup-estadistica">
      <h3>
        <b>{p.nombre}</b> · <Nick nombre={p.nick} /> · {traducir(`modo.${p.modo}`)}
      </h3>
      {p.descripcion && <p class="suave">{p.descripcion}</p>}
      <div class="cifras-popup-hud">
        <span>{traducir("detalle.valor")}</span>
        <span>
          {formatoNumero(valor.valor, 1)} ({formatoEntero(valor.hechos)}/{formatoEntero(valor.oportunidades)})
        </span>
        {contra && contra.oportunidades > 0 && (
          <>
            <span>{traducir("detalle.vsTu")}</span>
            <span>
              {formatoNumero(contra.valor, 1)} ({formatoEntero(contra.hechos)}/{formatoEntero(contra.oportunidades)})
            </span>
          </>
        )}
      </div>
      {e.tipo === "cargando" && <p class="suave">{traducir("detalle.cargando")}</p>}
      {e.tipo === "error" && (
        <p class="pierde" role="alert">
          {traducir("hud.popupError", { detalle: e.detalle })}
        </p>
      )}
      {e.tipo === "listo" && <Resultados cargado={e} codigo={p.codigo} />}
    </div>
  );
}

function Resultados({ cargado, codigo }: { cargado: Cargado; codigo: string }) {
  const beneficios = beneficiosPopup(cargado.oportunidad, cargado.catalogo, codigo);
  const metricas = metricasHecho(cargado.hecho);
  return (
    <>
      {(beneficios || metricas) && (
        <div class="cifras-popup-hud">
          {beneficios && (
            <>
              <span>{traducir("detalle.actionProfit")}</span>
              <Firmado valor={beneficios.hecho} decimales={2} />
              <span>{traducir("detalle.actionProfitNo")}</span>
              <Firmado valor={beneficios.no} decimales={2} />
            </>
          )}
          {metricas && (
            <>
              <span>{traducir("detalle.wonHand")}</span>
              <span>{pct0(metricas.ganadas)}</span>
              <span>WTSD</span>
              <span>{pct0(metricas.wtsd)}</span>
              <span>W$SD</span>
              <span>{pct0(metricas.wsd)}</span>
            </>
          )}
        </div>
      )}
      <h3>{traducir("hud.popupShowdowns")}</h3>
      {cargado.manos.length === 0 ? (
        <p class="suave">{traducir("hud.popupSinShowdowns")}</p>
      ) : (
        <ul class="notas-hud">
          {cargado.manos.map((f) => (
            <ManoShowdown key={f.handKey} fila={f} />
          ))}
        </ul>
      )}
    </>
  );
}
