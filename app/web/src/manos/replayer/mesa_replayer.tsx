// The drawn table at one step: felt, board, pot, and each player's plate, cards and bet on the ellipse.
import type { ComponentChildren } from "preact";
import { useEffect, useLayoutEffect, useRef, useState } from "preact/hooks";

import { aislado } from "../../comun/aislado";
import { CartaImagen } from "../../comun/cartas/carta_imagen";
import { Nick } from "../../comun/nick";
import { MenuMarcador } from "../../jugadores/marcas/menu_marcador";
import { BotonNotasJugador } from "../../jugadores/notas/boton_notas_jugador";
import { claseSigno, formatoNumero, partirCartas, traducir } from "../../textos";
import { cantidadAccion, type DetalleMano, type JugadorDetalle } from "../detalle/modelo";
import { type FormaImporte, Importe, textoImporte } from "./importe";
import {
  anguloAsiento,
  cartasBoard,
  type EstadoJugadorMesa,
  type EstadoMesa,
  fichasApuesta,
  indiceAbajo,
  pasosDesdeAbajo,
  puntoElipse,
  suavizarSalida,
} from "./modelo";
import { curvas, duracion } from "./movimiento";

const kAltoBoard = 54;
const kAltoMano = 50;
// From seven seats on, the seats at the sides sit close above one another: the table grows taller and the hole
// cards smaller, so that a HUD block under one plate leaves the next seat's cards clear.
const kAsientosApretados = 7;
const kAltoManoApretada = 40;
const kRadioPlaca = 1;
const kRadioApuesta = 0.56;
const kBote = { left: 50, top: 48 };
// Stands for the amount inside a text, drawn as a button of its own.
const kMarca = "\u0001";

export interface PropsMesa {
  mano: DetalleMano;
  estado: EstadoMesa;
  terminada: boolean;
  sujeto: string | null;
  nombre: (j: JugadorDetalle) => string;
  forma: FormaImporte;
  onperfil: (j: JugadorDetalle) => void;
  onmarcador: (jugador: string, marcador: string | null) => void;
  // What the HUD draws at a seat, given the seat's index counted from the bottom one.
  hud?: (j: JugadorDetalle, pasos: number) => ComponentChildren;
}

const kVacio: EstadoJugadorMesa = { puesto: 0, apuesta: 0, tirado: false, allIn: false, accion: null };

// The pot shown eases towards its new value; with reduced motion it is there at once.
function useValorSuave(objetivo: number, ms: number): number {
  const [valor, setValor] = useState(objetivo);
  const actual = useRef(objetivo);
  useEffect(() => {
    const desde = actual.current;
    const total = duracion(ms);
    if (total === 0 || desde === objetivo) {
      actual.current = objetivo;
      setValor(objetivo);
      return;
    }
    const inicio = performance.now();
    let marco = requestAnimationFrame(function paso(ahora) {
      const t = (ahora - inicio) / total;
      actual.current = Math.round(desde + (objetivo - desde) * suavizarSalida(t));
      setValor(actual.current);
      if (t < 1) marco = requestAnimationFrame(paso);
    });
    return () => cancelAnimationFrame(marco);
  }, [objetivo, ms]);
  return valor;
}

const enPorcentaje = (p: { left: number; top: number }) => ({ left: `${p.left}%`, top: `${p.top}%` });

// The pot on its own, so that its easing redraws this line and not the seats with their HUD blocks.
function BoteMesa({ objetivo, forma }: { objetivo: number; forma: FormaImporte }) {
  const bote = useValorSuave(objetivo, 420);
  const [antes = "", despues = ""] = traducir("replayer.bote", { bote: kMarca }).split(kMarca);
  return (
    <div class="bote-mesa" aria-live="polite">
      {antes}
      <Importe forma={forma} centesimas={bote} />
      {despues}
    </div>
  );
}

// A bet arrives from its player's plate.
function Apuesta(p: { desde: { left: number; top: number }; hasta: { left: number; top: number }; fichas: number; children: ComponentChildren }) {
  const raiz = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    const ms = duracion(320);
    if (ms === 0 || !raiz.current?.animate) return;
    raiz.current.animate(
      [
        { ...enPorcentaje(p.desde), opacity: 0.3 },
        { ...enPorcentaje(p.hasta), opacity: 1 },
      ],
      { duration: ms, easing: curvas.salida },
    );
  }, []);
  return (
    <div class="apuesta-replayer" ref={raiz} style={enPorcentaje(p.hasta)}>
      <span class="pila-fichas" style={{ height: `${18 + 3 * (p.fichas - 1)}px` }}>
        {Array.from({ length: p.fichas }, (_, i) => (
          <span key={i} class="ficha" style={{ bottom: `${3 * i}px` }} />
        ))}
      </span>
      {p.children}
    </div>
  );
}

interface Saliente {
  id: number;
  desde: { left: number; top: number };
  fichas: number;
}

// A bet swept into the pot at the end of a street slides there and fades.
function ApuestaSaliente({ s, alFin }: { s: Saliente; alFin: (id: number) => void }) {
  const raiz = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    const ms = duracion(380);
    if (ms === 0 || !raiz.current?.animate) {
      alFin(s.id);
      return;
    }
    const animacion = raiz.current.animate(
      [
        { ...enPorcentaje(s.desde), opacity: 1 },
        { ...enPorcentaje(kBote), opacity: 0 },
      ],
      { duration: ms, easing: curvas.entrada, fill: "forwards" },
    );
    animacion.onfinish = () => alFin(s.id);
  }, []);
  return (
    <div class="apuesta-replayer saliente" ref={raiz} aria-hidden="true" style={enPorcentaje(s.desde)}>
      <span class="pila-fichas" style={{ height: `${18 + 3 * (s.fichas - 1)}px` }}>
        {Array.from({ length: s.fichas }, (_, i) => (
          <span key={i} class="ficha" style={{ bottom: `${3 * i}px` }} />
        ))}
      </span>
    </div>
  );
}

export function MesaReplayer(p: PropsMesa) {
  const { mano, estado, terminada } = p;
  const n = mano.jugadores.length;
  const h = indiceAbajo(
    mano.jugadores.map((j) => j.nombre),
    p.sujeto,
  );
  const board = cartasBoard(mano.board, estado.calle, terminada);
  const bb = mano.ciegaGrande;
  const importe = (centesimas: number, signo = false) => <Importe forma={p.forma} centesimas={centesimas} signo={signo} />;

  // Bets present before and gone now, because the street closed, go to the middle.
  const previas = useRef(new Map<string, number>());
  const [salientes, setSalientes] = useState<Saliente[]>([]);
  const contador = useRef(0);
  useLayoutEffect(() => {
    const nuevas: Saliente[] = [];
    mano.jugadores.forEach((j, i) => {
      const antes = previas.current.get(j.nombre) ?? 0;
      const ahora = terminada ? 0 : (estado.jugadores.get(j.nombre)?.apuesta ?? 0);
      if (antes > 0 && ahora === 0 && (terminada || estado.bote > 0)) {
        nuevas.push({ id: ++contador.current, desde: puntoElipse(anguloAsiento(i, h, n), kRadioApuesta), fichas: fichasApuesta(antes, bb) });
      }
    });
    previas.current = new Map(mano.jugadores.map((j) => [j.nombre, terminada ? 0 : (estado.jugadores.get(j.nombre)?.apuesta ?? 0)]));
    if (nuevas.length > 0) setSalientes((s) => [...s, ...nuevas]);
  }, [estado, terminada]);
  const quitarSaliente = (id: number) => setSalientes((s) => s.filter((x) => x.id !== id));

  return (
    <div class={n >= kAsientosApretados ? "mesa-replayer apretada" : "mesa-replayer"}>
      <svg class="tapete" viewBox="0 0 560 300" preserveAspectRatio="none" aria-hidden="true">
        <ellipse cx="280" cy="150" rx="278" ry="148" class="borde-tapete" />
        <ellipse cx="280" cy="150" rx="256" ry="126" class="linea-tapete" />
        <text x="280" y="200" text-anchor="middle" class="logo-tapete">
          Talvex
        </text>
      </svg>
      <div class="centro-mesa">
        <BoteMesa objetivo={terminada ? mano.bote : estado.bote} forma={p.forma} />
        <div class="board-mesa">
          {board.map((c, i) => (
            <span key={i} class="carta-board" style={{ animationDelay: `${duracion(i < 3 ? i * 110 : 0)}ms` }}>
              <CartaImagen codigo={c} alto={kAltoBoard} />
            </span>
          ))}
        </div>
      </div>
      {mano.jugadores.map((j, i) => {
        const angulo = anguloAsiento(i, h, n);
        const e = estado.jugadores.get(j.nombre) ?? kVacio;
        const placa = puntoElipse(angulo, kRadioPlaca);
        const apuesta = puntoElipse(angulo, kRadioApuesta);
        const actuando = !terminada && estado.ultima?.jugador === j.nombre;
        const clases = [
          "placa-replayer",
          j.nombre === p.sujeto ? "sujeto" : "",
          e.tirado ? "tirado" : "",
          actuando ? "actuando" : "",
          terminada && j.ganado > 0 ? "ganador" : "",
        ];
        const visible = p.nombre(j);
        const conocidas = (j.esHeroe || terminada) && j.cartas !== "";
        const cartas = conocidas ? partirCartas(j.cartas) : e.tirado ? [] : ["??", "??"];
        return (
          <div key={j.nombre}>
            {!terminada && e.apuesta > 0 && (
              <Apuesta key={`${j.nombre}-${estado.calle}`} desde={placa} hasta={apuesta} fichas={fichasApuesta(e.apuesta, bb)}>
                {importe(e.apuesta)}
              </Apuesta>
            )}
            <div class={clases.filter(Boolean).join(" ")} style={enPorcentaje(placa)} data-jugador={j.nombre}>
              <div class={conocidas ? "mano-replayer vista" : "mano-replayer"} key={conocidas ? "vista" : "oculta"}>
                {cartas.map((c, k) => (
                  <span
                    key={k}
                    class="carta-mano"
                    style={{ animationDelay: `${duracion(conocidas && !j.esHeroe ? k * 80 : 0)}ms` }}
                  >
                    <CartaImagen codigo={c} alto={n >= kAsientosApretados ? kAltoManoApretada : kAltoMano} />
                  </span>
                ))}
              </div>
              <div class="linea-placa">
                <span class="posicion-placa">{j.posicion ?? "?"}</span>
                {!j.esHeroe && (
                  <MenuMarcador
                    jugador={j.nombre}
                    marcador={j.marcador}
                    tipo={j.tipo}
                    oncambio={(m) => p.onmarcador(j.nombre, m)}
                  />
                )}
                <button
                  type="button"
                  class="enlace nombre-jugador"
                  title={traducir("perfilJugador.abrir", { jugador: aislado(visible) })}
                  onClick={() => p.onperfil(j)}
                >
                  <Nick nombre={visible} />
                </button>
                {!j.esHeroe && (
                  <>
                    <BotonNotasJugador jugador={j.nombre} />
                    <BotonNotasJugador jugador={j.nombre} mano={mano.handKey} />
                  </>
                )}
              </div>
              <div class="linea-placa segunda">
                {terminada ? (
                  <>
                    <span class={claseSigno(j.neto, textoImporte(p.forma, j.neto, true))}>{importe(j.neto, true)}</span>
                    {j.equityAllin !== null && (
                      <span class={`ev-placa ${claseSigno(j.netoEv, textoImporte(p.forma, j.netoEv, true))}`} title={traducir("informe.evAyuda")}>
                        {"EV "}
                        {importe(j.netoEv, true)}
                      </span>
                    )}
                  </>
                ) : (
                  <>
                    {importe(j.stack - e.puesto)}
                    {e.accion && (
                      <span class="accion-placa" key={estado.ultima === e.accion ? "nueva" : "vieja"}>
                        {traducir(`replayer.corta.${e.accion.tipo}`, { cantidad: textoImporte(p.forma, cantidadAccion(e.accion)) })}
                        {e.allIn && ` · ${traducir("replayer.allIn")}`}
                      </span>
                    )}
                  </>
                )}
              </div>
              {terminada && j.equityAllin !== null && !e.tirado && (
                <div class="equity-placa" title={traducir("replayer.equityAyuda")}>
                  {traducir("replayer.equity", { equity: formatoNumero(j.equityAllin * 100, 1) })}
                </div>
              )}
            </div>
            <div class="hud-replayer-sitio" style={enPorcentaje(placa)}>
              {p.hud?.(j, pasosDesdeAbajo(i, h, n))}
            </div>
          </div>
        );
      })}
      {salientes.map((s) => (
        <ApuestaSaliente key={s.id} s={s} alFin={quitarSaliente} />
      ))}
    </div>
  );
}
