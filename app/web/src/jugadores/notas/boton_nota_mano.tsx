// "✎ Nota" of a hand: opens the hand's note window; follows the note when another window saves it.
import { useEffect } from "preact/hooks";

import { Icono } from "../../comun/icono";
import { api } from "../../nucleo/api";
import { traducir } from "../../textos";
import { seguirAvisosNotaMano } from "./estado_notas";

export interface PropsBotonNotaMano {
  handKey: string;
  nota: string | null;
  sujeto?: string | null;
  // The hand's note as another window saved it.
  oncambio?: (texto: string | null) => void;
}

export function BotonNotaMano({ handKey, nota, sujeto, oncambio }: PropsBotonNotaMano) {
  useEffect(
    () =>
      seguirAvisosNotaMano((aviso) => {
        if (aviso.handKey === handKey) oncambio?.(aviso.texto);
      }),
    [handKey, oncambio],
  );
  const conNota = nota !== null && nota !== "";
  const abrir = (e: MouseEvent) => {
    e.stopPropagation();
    api.abrirVentanaMano("nota", handKey, sujeto ?? null).catch((error: unknown) => console.error("nota", error));
  };
  return (
    <button
      type="button"
      class={conNota ? "boton-nota-mano con-nota" : "boton-nota-mano"}
      title={conNota ? (nota ?? "") : traducir("notaMano.abrir")}
      onClick={abrir}
    >
      <Icono nombre="lapiz" /> {traducir("notaMano.boton") + (conNota ? " " + traducir("notaMano.conNota") : "")}
    </button>
  );
}
