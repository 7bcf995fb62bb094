// The nick box of "Otro jugador…": the subject follows the box once the typing pauses, not at every key (each
// subject asks the statistics page for its reports), and only to a nick some player of the base has; until then
// the box tells the window which name it holds that nobody has. The nicks of the base that hold the text are
// offered.
import { useSignal } from "@preact/signals";
import { useEffect, useRef } from "preact/hooks";

import { filtroPorDefecto, normalizarFiltro } from "../filtros/filtro";
import { nicksSugeridos } from "../filtros/sujeto";
import { leerCuentas } from "../jugadores/alias/modelo";
import { api } from "../nucleo/api";
import { traducir } from "../textos";

const kMaximoNick = 100;
// The players view's pause.
const kEspera = 250;
const kSugerencias = 12;

interface Props {
  jugador: string;
  oncambio: (jugador: string) => void;
  // The nick typed that no player has, or null.
  onsinjugador: (nick: string | null) => void;
}

export function NickOtro({ jugador, oncambio, onsinjugador }: Props) {
  const texto = useSignal(jugador);
  const sugeridos = useSignal<string[]>([]);
  const pedido = useRef(0);
  // Another change of the subject (the list, a link) shows in the box.
  useEffect(() => {
    texto.value = jugador;
  }, [jugador]);
  useEffect(() => () => onsinjugador(null), []);

  useEffect(() => {
    const escrito = texto.value;
    const este = ++pedido.current;
    const vigente = () => este === pedido.current;
    if (escrito === jugador) {
      onsinjugador(null);
      return;
    }
    const reloj = setTimeout(() => {
      if (escrito.trim() === "") {
        sugeridos.value = [];
        onsinjugador(null);
        oncambio(escrito);
        return;
      }
      api.buscarCuentas(escrito.trim(), false, 40).then(
        (r) => {
          if (vigente()) sugeridos.value = nicksSugeridos(leerCuentas(r), escrito, kSugerencias);
        },
        // Without suggestions the box still works.
        () => undefined,
      );
      // A count that fails cannot tell: the subject follows the box, and the views show what the back end says.
      // Counted in every mode: the nick names a player of the base whatever mode is shown.
      api.contarJugadores(normalizarFiltro({ ...filtroPorDefecto(escrito), todosLosModos: true })).then(
        (r) => {
          if (!vigente()) return;
          const tiene = Array.isArray(r) && typeof r[1] === "number" && r[1] > 0;
          onsinjugador(tiene ? null : escrito);
          if (tiene) oncambio(escrito);
        },
        () => {
          if (!vigente()) return;
          onsinjugador(null);
          oncambio(escrito);
        },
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
        data-maximo={kMaximoNick}
        value={texto.value}
        onInput={(e) => (texto.value = (e.currentTarget as HTMLInputElement).value)}
      />
      <datalist id="nicks-sugeridos">
        {sugeridos.value.map((n) => (
          <option key={n} value={n} />
        ))}
      </datalist>
    </>
  );
}
