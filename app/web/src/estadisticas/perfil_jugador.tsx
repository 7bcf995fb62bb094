// The subject's profile under the filter: results, preflop by position, defence, postflop by street, the
// response to a flop c-bet by pot type, the c-bets not made and the showdown figures.
import { useSignal } from "@preact/signals";
import { useEffect, useRef } from "preact/hooks";

import { copiarFiltro, type FiltroEditable } from "../filtros/filtro";
import { modoJuego } from "../filtros/modo";
import { api } from "../nucleo/api";
import { claseSigno, formatoEntero, formatoNumero, traducir } from "../textos";
import { type EntradaEstadistica, type FilaInforme, filaTotal } from "./informe";
import { contadorCargas, tieneSujeto } from "./pagina";
import { callContraCbet, figura, kColorPosicion, kFilasPreflop, kPosicionesPerfil } from "./perfil";

interface PropsPerfil {
  filtro: FiltroEditable;
  estadisticas: readonly EntradaEstadistica[];
  ondetalle?: (estadistica: EntradaEstadistica, filtro: FiltroEditable, fila: string | null) => void;
}

type Donde = { posicion: string } | { bote: string } | null;

export function PerfilJugador(p: PropsPerfil) {
  const porPosicion = useSignal<FilaInforme[] | null>(null);
  const porBote = useSignal<FilaInforme[] | null>(null);
  const cargando = useSignal(false);
  const error = useSignal("");
  const cargas = useRef(contadorCargas());
  const modo = modoJuego.actual.value;

  useEffect(() => {
    const n = cargas.current.nueva();
    if (!tieneSujeto(p.filtro)) return;
    cargando.value = true;
    Promise.all([api.informe(p.filtro, "posicion"), api.informe(p.filtro, "bote_preflop")]).then(
      ([pos, bote]) => {
        if (!cargas.current.vigente(n)) return;
        porPosicion.value = pos as FilaInforme[];
        porBote.value = bote as FilaInforme[];
        error.value = "";
        cargando.value = false;
      },
      (e: unknown) => {
        if (!cargas.current.vigente(n)) return;
        error.value = String(e);
        cargando.value = false;
      },
    );
  }, [p.filtro, modo]);

  const indice = (codigo: string) => p.estadisticas.findIndex((e) => e.codigo === codigo);
  const total = filaTotal(porPosicion.value);
  if (error.value) return <p class="error-panel" role="alert">{error.value}</p>;
  if (!total) return <p class="vacio">{traducir(cargando.value ? "informe.cargando" : "comun.sinManos")}</p>;

  const filaPos = new Map((porPosicion.value ?? []).slice(0, -1).map((f) => [f.grupo, f]));
  const filaBote = new Map((porBote.value ?? []).slice(0, -1).map((f) => [f.grupo, f]));
  const posiciones = kPosicionesPerfil.filter((x) => filaPos.has(x));

  const abrir = (codigo: string, donde: Donde) => {
    const estadistica = p.estadisticas.find((e) => e.codigo === codigo);
    if (!estadistica || !p.ondetalle) return;
    const f = copiarFiltro(p.filtro);
    let etiqueta: string | null = null;
    if (donde && "posicion" in donde) {
      f.posiciones = [donde.posicion];
      etiqueta = donde.posicion;
    } else if (donde) {
      f.textos = [...f.textos.filter((t) => t.columna !== "bote_preflop"), { columna: "bote_preflop", valores: [donde.bote] }];
      etiqueta = traducir(`bote.${donde.bote}`);
    }
    p.ondetalle(estadistica, f, etiqueta);
  };

  const celda = (codigo: string | null, fila: FilaInforme | undefined, donde: Donde) => {
    const fig = codigo ? figura(fila, indice(codigo)) : null;
    if (!fig || !codigo) return <td class="num">–</td>;
    const titulo = traducir("perfil.veces", { hechos: formatoEntero(fig.hechos), oportunidades: formatoEntero(fig.oportunidades) });
    return (
      <td class="num" title={titulo}>
        {p.ondetalle ? (
          <button type="button" class="enlace" title={titulo} onClick={() => abrir(codigo, donde)}>
            {formatoNumero(fig.valor, 1)}
          </button>
        ) : (
          formatoNumero(fig.valor, 1)
        )}
      </td>
    );
  };
  const nombre = (codigo: string) => p.estadisticas[indice(codigo)]?.nombre ?? codigo;
  const cabeceraPos = (lista: readonly string[], conTotal: boolean) => (
    <thead>
      <tr>
        <th scope="col" />
        {conTotal && <th scope="col">{traducir("informe.total")}</th>}
        {lista.map((x) => (
          <th key={x} scope="col" style={kColorPosicion[x] ? `color: var(${kColorPosicion[x]})` : "color: var(--pos-ep)"}>
            {x}
          </th>
        ))}
      </tr>
    </thead>
  );
  const filaDe = (etiqueta: string, titulo: string | undefined, celdas: preact.ComponentChildren) => (
    <tr>
      <th scope="row" title={titulo}>
        {etiqueta}
      </th>
      {celdas}
    </tr>
  );
  const resta = (codigo: string) => {
    const fig = figura(total, indice(codigo));
    return <td class="num">{fig ? formatoNumero(100 - fig.valor, 1) : "–"}</td>;
  };

  const robo = posiciones.filter((x) => ["CO", "BTN", "SB"].includes(x));
  const ciegas = posiciones.filter((x) => x === "SB" || x === "BB");
  const calles = ["f", "t", "r"];

  return (
    <div class="perfil">
      <section>
        <h3>{traducir("perfil.general")}</h3>
        <dl class="grupo-cifras">
          <div class="cifra">
            <dt>{traducir("informe.manos")}</dt>
            <dd>{formatoEntero(total.manos)}</dd>
          </div>
          <div class={"cifra " + (total.bb100 === null ? "" : claseSigno(total.bb100))}>
            <dt>bb/100</dt>
            <dd>{formatoNumero(total.bb100, 1)}</dd>
          </div>
          <div class="cifra">
            <dt>{traducir("informe.bb100Ev")}</dt>
            <dd>{formatoNumero(total.bb100Ev, 1)}</dd>
          </div>
          <div class="cifra">
            <dt>AF</dt>
            <dd>{formatoNumero(total.af, 1)}</dd>
          </div>
        </dl>
        <table class="tabla-perfil">
          <tbody>
            {["vpip", "pfr"].map((c) => filaDe(nombre(c), traducir(`desc.${c}`), celda(c, total, null)))}
          </tbody>
        </table>
      </section>
      <section>
        <h3>{traducir("perfil.preflop")}</h3>
        <table class="tabla-perfil">
          {cabeceraPos(posiciones, true)}
          <tbody>
            {kFilasPreflop.map((c) => (
              <tr key={c}>
                <th scope="row" title={traducir(`desc.${c}`)}>
                  {nombre(c)}
                </th>
                {celda(c, total, null)}
                {posiciones.map((x) => celda(c, filaPos.get(x), { posicion: x }))}
              </tr>
            ))}
          </tbody>
        </table>
        {robo.length > 0 && (
          <table class="tabla-perfil">
            {cabeceraPos(robo, true)}
            <tbody>
              <tr>
                <th scope="row" title={traducir("desc.robo")}>
                  {nombre("robo")}
                </th>
                {celda("robo", total, null)}
                {robo.map((x) => celda("robo", filaPos.get(x), { posicion: x }))}
              </tr>
            </tbody>
          </table>
        )}
        {ciegas.length > 0 && (
          <>
            <h4>{traducir("perfil.contraRobo")}</h4>
            <table class="tabla-perfil">
              {cabeceraPos(ciegas, false)}
              <tbody>
                {filaDe(
                  traducir("perfil.fold"),
                  undefined,
                  ciegas.map((x) => celda(x === "SB" ? "fsb_robo" : "fbb_robo", filaPos.get(x), { posicion: x })),
                )}
                {filaDe(traducir("perfil.call"), undefined, ciegas.map((x) => celda("c_robo", filaPos.get(x), { posicion: x })))}
                {filaDe("3-Bet", undefined, ciegas.map((x) => celda("3bet_robo", filaPos.get(x), { posicion: x })))}
              </tbody>
            </table>
          </>
        )}
        <h4>{traducir("perfil.contra3bet")}</h4>
        <table class="tabla-perfil">
          <thead>
            <tr>
              <th scope="col" />
              <th scope="col">{traducir("informe.total")}</th>
              <th scope="col" title={traducir("perfil.ipAyuda")}>
                {traducir("perfil.ip")}
              </th>
              <th scope="col" title={traducir("perfil.oopAyuda")}>
                {traducir("perfil.oop")}
              </th>
            </tr>
          </thead>
          <tbody>
            {filaDe(traducir("perfil.fold"), undefined, ["f3bet", "f3bet_ip", "f3bet_oop"].map((c) => celda(c, total, null)))}
            {filaDe(traducir("perfil.call"), undefined, ["c3bet", "c3bet_ip", "c3bet_oop"].map((c) => celda(c, total, null)))}
            {filaDe(traducir("perfil.cuatroBet"), undefined, ["4bet3", "4bet3_ip", "4bet3_oop"].map((c) => celda(c, total, null)))}
            {filaDe(
              traducir("perfil.rango4bet"),
              traducir("perfil.rango4betAyuda"),
              ["4bet3", "4bet3_ip", "4bet3_oop"].map((c) => (
                <td key={c}>
                  {figura(total, indice(c)) && p.ondetalle && (
                    <button type="button" onClick={() => abrir(c, null)}>
                      {traducir("perfil.verRango")}
                    </button>
                  )}
                </td>
              )),
            )}
          </tbody>
        </table>
        <h4>{traducir("perfil.contra5bet")}</h4>
        <table class="tabla-perfil">
          <tbody>
            {filaDe(traducir("perfil.fold"), undefined, celda("f5bet", total, null))}
            {filaDe(traducir("perfil.call"), undefined, celda("c5bet", total, null))}
          </tbody>
        </table>
      </section>
      <section>
        <h3>{traducir("perfil.postflop")}</h3>
        <table class="tabla-perfil">
          <thead>
            <tr>
              <th scope="col" />
              <th scope="col">Flop</th>
              <th scope="col">Turn</th>
              <th scope="col">River</th>
            </tr>
          </thead>
          <tbody>
            {filaDe(traducir("perfil.bet"), undefined, calles.map((x) => celda(`bet_${x}`, total, null)))}
            {filaDe(traducir("perfil.check"), undefined, calles.map((x) => celda(`check_${x}`, total, null)))}
            {filaDe(traducir("perfil.cbet"), undefined, calles.map((x) => celda(`cbet_${x}`, total, null)))}
            {filaDe(traducir("perfil.cbetIp"), undefined, [celda("cbet_f_ip", total, null), celda(null, total, null), celda(null, total, null)])}
            {filaDe(traducir("perfil.cbetOop"), undefined, [celda("cbet_f_oop", total, null), celda(null, total, null), celda(null, total, null)])}
            {filaDe(traducir("perfil.fcbet"), undefined, calles.map((x) => celda(`fcbet_${x}`, total, null)))}
            {filaDe(traducir("perfil.ccbet"), undefined, calles.map((x) => celda(`ccbet_${x}`, total, null)))}
            {filaDe(traducir("perfil.rcbet"), undefined, [celda("rcbet_f", total, null), celda(null, total, null), celda(null, total, null)])}
            {filaDe(traducir("perfil.donk"), undefined, calles.map((x) => celda(`donk_${x}`, total, null)))}
            {filaDe(traducir("perfil.xr"), undefined, [celda("xr_f", total, null), celda(null, total, null), celda(null, total, null)])}
            {filaDe(
              traducir("perfil.af"),
              undefined,
              [0, 1, 2].map((i) => <td key={i} class="num">{formatoNumero(total.afCalles?.[i], 1)}</td>),
            )}
            {filaDe(
              traducir("perfil.afq"),
              traducir("perfil.afqAyuda"),
              [0, 1, 2].map((i) => <td key={i} class="num">{formatoNumero(total.afqCalles?.[i], 1)}</td>),
            )}
          </tbody>
        </table>
        <h4>{traducir("perfil.contraCbet")}</h4>
        <table class="tabla-perfil">
          <thead>
            <tr>
              <th scope="col" />
              <th scope="col">{traducir("perfil.fold")}</th>
              <th scope="col">{traducir("perfil.call")}</th>
              <th scope="col">{traducir("perfil.raise")}</th>
            </tr>
          </thead>
          <tbody>
            {["subido", "3bet"].map((bote) => {
              const fila = filaBote.get(bote);
              const call = callContraCbet(figura(fila, indice("fcbet_f")), figura(fila, indice("rcbet_f")));
              return (
                <tr key={bote}>
                  <th scope="row">{traducir(`bote.${bote}`)}</th>
                  {celda("fcbet_f", fila, { bote })}
                  <td class="num">{formatoNumero(call, 1)}</td>
                  {celda("rcbet_f", fila, { bote })}
                </tr>
              );
            })}
          </tbody>
        </table>
        <h4>{traducir("perfil.cbetNoHecha")}</h4>
        <table class="tabla-perfil">
          <thead>
            <tr>
              <th scope="col" />
              <th scope="col">Flop</th>
              <th scope="col">Turn</th>
            </tr>
          </thead>
          <tbody>
            {filaDe(traducir("perfil.noHecha"), traducir("perfil.noHechaAyuda"), [resta("cbet_f"), resta("cbet_t")])}
            {filaDe(traducir("perfil.noHechaIp"), undefined, [resta("cbet_f_ip"), <td class="num">–</td>])}
            {filaDe(traducir("perfil.noHechaOop"), undefined, [resta("cbet_f_oop"), <td class="num">–</td>])}
            {filaDe(traducir("perfil.noHechaFold"), undefined, [celda("fmcb_f", total, null), celda("fmcb_t", total, null)])}
            {filaDe(traducir("perfil.apuestaNoHecha"), undefined, [celda("bmcb_f", total, null), celda("bmcb_t", total, null)])}
          </tbody>
        </table>
        <h4>{traducir("perfil.showdown")}</h4>
        <table class="tabla-perfil">
          <tbody>
            {["wtsd", "wsd", "wwsf"].map((c) => filaDe(nombre(c), traducir(`desc.${c}`), celda(c, total, null)))}
          </tbody>
        </table>
      </section>
      <p class="pista">{traducir("perfil.ayuda")}</p>
    </div>
  );
}
