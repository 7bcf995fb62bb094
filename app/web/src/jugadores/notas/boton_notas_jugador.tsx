// "✎" beside a player's name: opens his notes window, with the hand to add when there is one.
import { Icono } from "../../comun/icono";
import { api } from "../../nucleo/api";
import { traducir } from "../../textos";
import { cuentasNotas } from "./estado_notas";

export interface PropsBotonNotasJugador {
  jugador: string;
  mano?: string | null;
}

const parar = (e: Event) => e.stopPropagation();

export function BotonNotasJugador({ jugador, mano }: PropsBotonNotasJugador) {
  const n = cuentasNotas.cuentas.value.get(jugador) ?? 0;
  const conMano = mano !== undefined && mano !== null && mano !== "";
  const texto = conMano
    ? traducir("notas.anadirDesdeMano", { jugador })
    : n > 0
      ? traducir("notas.ver", { jugador, n })
      : traducir("notas.nueva", { jugador });
  const abrir = (e: MouseEvent) => {
    e.stopPropagation();
    api.abrirNotasJugador(jugador, conMano ? mano : null).catch((error: unknown) => console.error("notas", error));
  };
  return (
    <button
      type="button"
      class={n > 0 ? "boton-notas con-notas" : "boton-notas"}
      title={texto}
      aria-label={texto}
      onClick={abrir}
      onDblClick={parar}
      onKeyDown={parar}
    >
      <Icono nombre="lapiz" />
      {conMano ? "+" : n > 0 ? String(n) : ""}
    </button>
  );
}
