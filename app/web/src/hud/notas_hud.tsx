import { useSignal } from "@preact/signals";
import { useEffect, useRef } from "preact/hooks";

import { aislado } from "../comun/aislado";
import { useCerrarFuera } from "../comun/cerrar_fuera";
import { TextoConNick } from "../comun/nick";
import { notaRapidaAJugador, notasRapidas } from "../jugadores/notas/estado_notas";
import { api } from "../nucleo/api";
import { traducir } from "../textos";
import { Flotante } from "./flotante";

interface PropsListaNotas {
  jugador: string;
  ancla: HTMLElement;
  oncerrar: () => void;
}

// The player's notes while the pointer is on his notes cell; a failed list just closes.
export function ListaNotasHud({ jugador, ancla, oncerrar }: PropsListaNotas) {
  const textos = useSignal<string[] | null>(null);
  useEffect(() => {
    let vigente = true;
    api.listarNotas(jugador).then(
      (notas) => {
        if (!vigente) return;
        textos.value = Array.isArray(notas)
          ? notas.flatMap((n) => (typeof n?.texto === "string" ? [n.texto as string] : []))
          : [];
      },
      () => {
        if (vigente) oncerrar();
      },
    );
    return () => {
      vigente = false;
    };
  }, [jugador]);

  return (
    <Flotante ancla={ancla} clase="lista-hud" role="tooltip" etiqueta={traducir("notas.titulo", { jugador: aislado(jugador) })}>
      <h3>
        <TextoConNick clave="notas.titulo" nombre={jugador} />
      </h3>
      {textos.value === null ? (
        <p>…</p>
      ) : (
        <ul class="notas-hud">
          {textos.value.map((t, i) => (
            <li key={i}>{t}</li>
          ))}
        </ul>
      )}
    </Flotante>
  );
}

interface PropsMenuNotaRapida {
  jugador: string;
  handKey: string | null;
  ancla: HTMLElement;
  oncerrar: () => void;
}

// The quick notes as buttons: one press puts it on the player. Arrows move among them, Escape or a press
// outside the menu and its cell closes it.
export function MenuNotaRapidaHud({ jugador, handKey, ancla, oncerrar }: PropsMenuNotaRapida) {
  const raiz = useRef<HTMLDivElement>(null);
  const error = useSignal("");
  const lista = notasRapidas().lista.value;
  useCerrarFuera(true, raiz, oncerrar, ancla);

  useEffect(() => {
    raiz.current?.querySelector("button")?.focus();
  }, []);

  const elegir = async (texto: string) => {
    try {
      await notaRapidaAJugador(jugador, texto, handKey);
    } catch (e) {
      error.value = traducir("hud.noGuardado", { detalle: e instanceof Error ? e.message : String(e) });
      return;
    }
    oncerrar();
  };

  const alTeclear = (e: KeyboardEvent) => {
    if (e.key !== "ArrowDown" && e.key !== "ArrowUp") return;
    e.preventDefault();
    const botones = [...(raiz.current?.querySelectorAll("button") ?? [])];
    if (botones.length === 0) return;
    const i = botones.indexOf(document.activeElement as HTMLButtonElement);
    const paso = e.key === "ArrowDown" ? 1 : -1;
    botones[(i + paso + botones.length) % botones.length].focus();
  };

  const etiqueta = traducir("hud.notaRapidaMenu", { jugador });
  return (
    <Flotante ancla={ancla} clase="lista-hud menu-nota-rapida-hud" raiz={raiz} role="menu" etiqueta={etiqueta}>
      <div onKeyDown={alTeclear} onClick={(e) => e.stopPropagation()}>
        {lista.length === 0 ? (
          <p class="suave">{traducir("hud.notaRapidaNinguna")}</p>
        ) : (
          lista.map((t) => (
            <button key={t} type="button" role="menuitem" onClick={() => void elegir(t)}>
              {t}
            </button>
          ))
        )}
        {error.value && (
          <p class="pierde" role="alert">
            {error.value}
          </p>
        )}
      </div>
    </Flotante>
  );
}
