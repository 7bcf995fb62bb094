// The subject's profile under the filter: results, preflop by position, defence, postflop by street, the
// response to a flop c-bet by pot type, the c-bets not made and the showdown figures.
import { useSignal } from "@preact/signals";
import { useEffect, useRef } from "preact/hooks";

import { consultas } from "../filtros/consultas";
import { copiarFiltro, type FiltroEditable } from "../filtros/filtro";
import { modoJuego } from "../filtros/modo";
import { formatoEntero, formatoNumero, traducir } from "../textos";
import { Cifra } from "./cifras";
import { type EntradaEstadistica, type FilaInforme, filaTotal } from "./informe";
import { contadorCargas, tieneSujeto } from "./pagina";
import { callContraCbet, figura, kColorPosicion, kFilasPreflop, kPosicionesPerfil } from "./perfil";

interface PropsPerfil {
  filtro: FiltroEditable;
  estadisticas: readonly EntradaEstadistica[];
  ondetalle?: (estadistica: EntradaEstadistica, filtro: FiltroEditable, fila: string | null) => void;
}

type Donde = { posicion: string } | { bote: string } | null;

interface Columna {
  texto: string;
  titulo?: string;
  estilo?: string;
}

type FilaCodigos = readonly [clave: string, codigos: readonly (string | null)[]];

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
    const control = new AbortController();
    Promise.all([
      consultas.informe(p.filtro, "posicion", undefined, control.signal),
      consultas.informe(p.filtro, "bote_preflop", undefined, control.signal),
    ]).then(
      ([pos, bote]) => {
        if (!cargas.current.vigente(n)) return;
        porPosicion.value = pos as FilaInforme[];
        porBote.value = bote as FilaInforme[];
        error.value = "";
        cargando.value = false;
      },
      (e: unknown) => {
        if (!cargas.current.vigente(n) || control.signal.aborted) return;
        error.value = String(e);
        cargando.value = false;
      },
    );
    return () => control.abort();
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
  const cabecera = (columnas: readonly (string | Columna)[]) => (
    <thead>
      <tr>
        <th scope="col" />
        {columnas.map((c) => {
          const { texto, titulo, estilo } = typeof c === "string" ? { texto: c } : c;
          return (
            <th key={texto} scope="col" title={titulo} style={estilo}>
              {texto}
            </th>
          );
        })}
      </tr>
    </thead>
  );
  const cabeceraPos = (lista: readonly string[], conTotal: boolean) =>
    cabecera([
      ...(conTotal ? [traducir("informe.total")] : []),
      ...lista.map((x) => ({ texto: x, estilo: `color: var(${kColorPosicion[x] ?? "--pos-ep"})` })),
    ]);
  const filaDe = (etiqueta: string, titulo: string | undefined, celdas: preact.ComponentChildren) => (
    <tr key={etiqueta}>
      <th scope="row" title={titulo}>
        {etiqueta}
      </th>
      {celdas}
    </tr>
  );
  // Rows of the total's figures: a label's key and one code per column (null: no figure there).
  const filasTotal = (filas: readonly FilaCodigos[]) =>
    filas.map(([clave, codigos]) => filaDe(traducir(clave), undefined, codigos.map((c) => celda(c, total, null))));
  // Rows named after their statistic, the total first and then by position.
  const filasPorPosicion = (codigos: readonly string[], lista: readonly string[]) =>
    codigos.map((c) =>
      filaDe(nombre(c), traducir(`desc.${c}`), [celda(c, total, null), ...lista.map((x) => celda(c, filaPos.get(x), { posicion: x }))]),
    );
  const resta = (codigo: string) => {
    const fig = figura(total, indice(codigo));
    return <td class="num">{fig ? formatoNumero(100 - fig.valor, 1) : "–"}</td>;
  };

  const robo = posiciones.filter((x) => ["CO", "BTN", "SB"].includes(x));
  const ciegas = posiciones.filter((x) => x === "SB" || x === "BB");
  const calles = (prefijo: string) => ["f", "t", "r"].map((x) => `${prefijo}_${x}`);
  const soloFlop = (codigo: string) => [codigo, null, null];

  return (
    <div class="perfil">
      <section>
        <h3>{traducir("perfil.general")}</h3>
        <dl class="grupo-cifras">
          <Cifra etiqueta={traducir("informe.manos")} texto={formatoEntero(total.manos)} />
          <Cifra etiqueta="bb/100" signo={total.bb100} texto={formatoNumero(total.bb100, 1)} />
          <Cifra etiqueta={traducir("informe.bb100Ev")} texto={formatoNumero(total.bb100Ev, 1)} />
          <Cifra etiqueta="AF" texto={formatoNumero(total.af, 1)} />
        </dl>
        <table class="tabla-perfil">
          <tbody>{filasPorPosicion(["vpip", "pfr"], [])}</tbody>
        </table>
      </section>
      <section>
        <h3>{traducir("perfil.preflop")}</h3>
        <table class="tabla-perfil">
          {cabeceraPos(posiciones, true)}
          <tbody>{filasPorPosicion(kFilasPreflop, posiciones)}</tbody>
        </table>
        {robo.length > 0 && (
          <table class="tabla-perfil">
            {cabeceraPos(robo, true)}
            <tbody>{filasPorPosicion(["robo"], robo)}</tbody>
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
          {cabecera([
            traducir("informe.total"),
            { texto: traducir("perfil.ip"), titulo: traducir("perfil.ipAyuda") },
            { texto: traducir("perfil.oop"), titulo: traducir("perfil.oopAyuda") },
          ])}
          <tbody>
            {filasTotal([
              ["perfil.fold", ["f3bet", "f3bet_ip", "f3bet_oop"]],
              ["perfil.call", ["c3bet", "c3bet_ip", "c3bet_oop"]],
              ["perfil.cuatroBet", ["4bet3", "4bet3_ip", "4bet3_oop"]],
            ])}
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
            {filasTotal([
              ["perfil.fold", ["f5bet"]],
              ["perfil.call", ["c5bet"]],
            ])}
          </tbody>
        </table>
      </section>
      <section>
        <h3>{traducir("perfil.postflop")}</h3>
        <table class="tabla-perfil">
          {cabecera(["Flop", "Turn", "River"])}
          <tbody>
            {filasTotal([
              ["perfil.bet", calles("bet")],
              ["perfil.check", calles("check")],
              ["perfil.cbet", calles("cbet")],
              ["perfil.cbetIp", soloFlop("cbet_f_ip")],
              ["perfil.cbetOop", soloFlop("cbet_f_oop")],
              ["perfil.fcbet", calles("fcbet")],
              ["perfil.ccbet", calles("ccbet")],
              ["perfil.rcbet", soloFlop("rcbet_f")],
              ["perfil.donk", calles("donk")],
              ["perfil.xr", soloFlop("xr_f")],
            ])}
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
          {cabecera([traducir("perfil.fold"), traducir("perfil.call"), traducir("perfil.raise")])}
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
          {cabecera(["Flop", "Turn"])}
          <tbody>
            {filaDe(traducir("perfil.noHecha"), traducir("perfil.noHechaAyuda"), [resta("cbet_f"), resta("cbet_t")])}
            {filaDe(traducir("perfil.noHechaIp"), undefined, [resta("cbet_f_ip"), <td class="num">–</td>])}
            {filaDe(traducir("perfil.noHechaOop"), undefined, [resta("cbet_f_oop"), <td class="num">–</td>])}
            {filasTotal([
              ["perfil.noHechaFold", ["fmcb_f", "fmcb_t"]],
              ["perfil.apuestaNoHecha", ["bmcb_f", "bmcb_t"]],
            ])}
          </tbody>
        </table>
        <h4>{traducir("perfil.showdown")}</h4>
        <table class="tabla-perfil">
          <tbody>{filasPorPosicion(["wtsd", "wsd", "wwsf"], [])}</tbody>
        </table>
      </section>
      <p class="pista">{traducir("perfil.ayuda")}</p>
    </div>
  );
}
