// The nick box of "Otro jugador…": the subject follows the box once the typing pauses, not at every key (each
// subject asks the statistics page for its reports), and the nicks of the base that hold the text are offered.
import { useSignal } from "@preact/signals";
import { useEffect, useRef } from "preact/hooks";

import { nicksSugeridos } from "../filtros/sujeto";
import { leerCuentas } from "../jugadores/alias/modelo";
import { api } from "../nucleo/api";
import { traducir } from "../textos";

const kMaximoNick = 100;
// The players view's pause.
const kEspera = 250;
const kSugerencias = 12;

export function NickOtro({ jugador, oncambio }: { jugador: string; oncambio: (jugador: string) => void }) {
  const texto = useSignal(jugador);
  const sugeridos = useSignal<string[]>([]);
  const pedido = useRef(0);
  // Another change of the subject (the list, a link) shows in the box.
  useEffect(() => {
    texto.value = jugador;
  }, [jugador]);

  useEffect(() => {
    const escrito = texto.value;
    const este = ++pedido.current;
    if (escrito === jugador) return;
    const reloj = setTimeout(() => {
      oncambio(escrito);
      if (escrito.trim() === "") {
        sugeridos.value = [];
        return;
      }
      api.buscarCuentas(escrito.trim(), false, 40).then(
        (r) => {
          if (este === pedido.current) sugeridos.value = nicksSugeridos(leerCuentas(r), escrito, kSugerencias);
        },
        // Without suggestions the box still works.
        () => undefined,
      );
    }, kEspera);
    return () => clearTimeout(reloj);
  }, [texto.value]);

  return (
    <>
      <input
        type="text"
        list="nicks-sugeridos"
        aria-label={traducir("cabecera.nick")}
        placeholder={traducir("cabecera.nick")}
        maxLength={kMaximoNick}
        value={texto.value}
        onInput={(e) => (texto.value = (e.currentTarget as HTMLInputElement).value.slice(0, kMaximoNick))}
      />
      <datalist id="nicks-sugeridos">
        {sugeridos.value.map((n) => (
          <option key={n} value={n} />
        ))}
      </datalist>
    </>
  );
}
