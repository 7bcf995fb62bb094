import { memo } from "preact/compat";

import { imagenCarta } from "../../comun/cartas/carta_imagen";
import { type Dibujo, dibujosJuego, type Juego } from "../../comun/cartas/modelo";
import { chipsFichas } from "../../comun/fichas";
import { celdasDetalle, type FilaMano, type Ficha, textoCiegas } from "../../comun/fila_mano";
import { textoLinea } from "../../filtros/textos_filtro";
import { MarcasMano } from "../../jugadores/marcas/marcas_mano";
import { claseSigno, formatoFechaHora, formatoImporte, formatoNumero, kSinValor, partirCartas, traducir } from "../../textos";
import { evAjustado, textoDifEv } from "./modelo";

export const kAltoCarta = 26;
// Every row is this high (the cards' height and a little), whatever its cells hold: the windowed list places
// the rows out of view by it.
export const kAltoFila = 30;

// How the list draws a card code: its drawing in the set shown, and the classes of its face on the set's
// sheet of bitmap faces once that is drawn (else null, and the card is its image).
export interface CartaLista {
  dibujo: Dibujo;
  clase: string | null;
}
export type DibujarCarta = (codigo: string) => CartaLista;

// Made once per set, sheet and language; each code's drawing at its first use.
export function dibujanteLista(juego: Juego, hoja: string | null): DibujarCarta {
  const dibujos = dibujosJuego(juego, kAltoCarta);
  const hechas = new Map<string, CartaLista>();
  return (codigo) => {
    let carta = hechas.get(codigo);
    if (carta === undefined) {
      const dibujo = dibujos(codigo);
      carta = { dibujo, clase: hoja !== null && dibujo.tipo === "cara" ? `carta-hoja ${hoja} c-${codigo}` : null };
      hechas.set(codigo, carta);
    }
    return carta;
  };
}

// Plain elements straight in the cell, a row's cards in their places: a page turn changes the class of the
// faces it has.
function cartas(codigos: readonly string[], dibujar: DibujarCarta) {
  return codigos.map((codigo, i) => {
    const { dibujo, clase } = dibujar(codigo);
    return clase === null ? (
      imagenCarta(dibujo, kAltoCarta, i)
    ) : (
      <span key={i} class={clase} role="img" aria-label={dibujo.nombre} title={dibujo.nombre} />
    );
  });
}

// What a row does with the list: one object for the list's life, so that a row is redrawn only when its own
// data or look change.
export interface AccionesFila {
  pulsar(fila: FilaMano): void;
  abrir(fila: FilaMano): void;
  mover(e: KeyboardEvent, indice: number): void;
  menu(e: MouseEvent, fila: FilaMano): void;
  etiquetas(handKey: string, ids: number[]): void;
}

interface Props {
  fila: FilaMano;
  indice: number;
  detalles: boolean;
  vistaPrevia: boolean;
  elegida: boolean;
  acciones: AccionesFila;
  dibujar: DibujarCarta;
}

// A line of chips longer than its column is cut: the cell's tooltip holds it whole.
const textoFichas = (lista: readonly Ficha[]) => (lista.length > 0 ? lista.map((f) => f.texto).join(" ") : undefined);

function celdasCalles(fila: FilaMano, dibujar: DibujarCarta) {
  const { preflop, calles } = celdasDetalle(fila);
  return (
    <>
      <td class="celda-fichas" title={textoFichas(preflop)}>
        {chipsFichas(preflop)}
      </td>
      {calles.map((c, i) => [
        <td key={`c${i}`}>{cartas(c.cartas, dibujar)}</td>,
        <td key={`b${i}`} class="numero">
          {c.bote}
        </td>,
        <td key={`a${i}`} class="celda-fichas" title={textoFichas(c.fichas)}>
          {chipsFichas(c.fichas)}
        </td>,
      ])}
    </>
  );
}

// One hand of the list. A page turn or a new answer redraws every row in place; anything else only the rows it
// changed.
export const FilaLista = memo(function FilaLista({ fila: f, indice, detalles, vistaPrevia, elegida, acciones, dibujar }: Props) {
  const ajustado = evAjustado(f);
  const neto = formatoImporte(f.neto, true);
  const netoBb = formatoNumero(f.netoBb, 1);
  const netoEvBb = formatoNumero(f.netoEvBb, 1);
  const difEv = textoDifEv(f);
  const ayudaEv = ajustado
    ? traducir("manos.evAjustado", { ev: formatoImporte(f.netoEv, true), neto })
    : traducir("manos.evIgual");
  const dif = f.netoEvBb - f.netoBb;
  const ciegas = textoCiegas(f);
  return (
    <tr
      data-indice={indice}
      aria-rowindex={indice + 2}
      tabIndex={0}
      class={elegida ? "elegida" : undefined}
      aria-selected={vistaPrevia ? elegida : undefined}
      title={traducir(vistaPrevia ? "manos.abrirVista" : "manos.abrir")}
      onClick={() => acciones.pulsar(f)}
      onDblClick={() => vistaPrevia && acciones.abrir(f)}
      onKeyDown={(e) => {
        if (e.target !== e.currentTarget) return;
        if (e.key === "Enter") acciones.abrir(f);
        else if (vistaPrevia && e.key === "ArrowDown") acciones.mover(e, indice + 1);
        else if (vistaPrevia && e.key === "ArrowUp") acciones.mover(e, indice - 1);
      }}
      onContextMenu={(e) => acciones.menu(e, f)}
    >
      <td class="marcas">
        {/* Keyed by the hand: its open menu or last error belongs to that hand, not to the row's place. */}
        <MarcasMano key={f.handKey} handKey={f.handKey} ids={f.etiquetas} oncambio={(ids) => acciones.etiquetas(f.handKey, ids)} />
        {f.nota !== null && (
          <span class="con-nota" title={f.nota} aria-label={traducir("notaMano.tiene")}>
            ✎
          </span>
        )}
      </td>
      <td>{formatoFechaHora(f.inicioUtc)}</td>
      <td class="cortable" title={ciegas}>
        {ciegas}
      </td>
      <td>{f.posicion ?? kSinValor}</td>
      <td>{cartas(partirCartas(f.cartas), dibujar)}</td>
      {detalles ? (
        celdasCalles(f, dibujar)
      ) : (
        <>
          <td>{cartas(partirCartas(f.board), dibujar)}</td>
          <td class="cortable" title={f.linea ? textoLinea(f.linea) : undefined}>
            {f.linea || kSinValor}
          </td>
        </>
      )}
      <td class={`numero ${claseSigno(f.neto, neto)}`}>{neto}</td>
      <td class={`numero ${claseSigno(f.netoBb, netoBb)}`}>{netoBb}</td>
      <td class={`numero ${claseSigno(f.netoEvBb, netoEvBb)} ${ajustado ? "ajustado" : ""}`} title={ayudaEv}>
        {netoEvBb}
      </td>
      <td class={`numero ${ajustado ? claseSigno(dif, difEv) : ""}`}>{difEv}</td>
      <td>{f.showdown ? "●" : ""}</td>
    </tr>
  );
});
