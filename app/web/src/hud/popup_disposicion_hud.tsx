import { useSignal } from "@preact/signals";
import { useEffect } from "preact/hooks";

import { traducir } from "../textos";
import { cumpleCondiciones } from "./consultas_config";
import type { ContextoHud } from "./contexto_hud";
import { datosPopupHud } from "./datos_pagina";
import type { FilaHud } from "./fila_hud";
import type { Disposicion } from "./modelo";
import { TablaBloqueHud } from "./tabla_bloque_hud";

export interface PropsPopupDisposicionHud {
  disposicion: Disposicion;
  // A table's context: its `mesa` names the player and carries the popups' design, filter and mode.
  contexto: ContextoHud;
  nick: string;
  nombres?: ReadonlyMap<string, string>;
}

type Estado =
  | { tipo: "cargando" }
  | { tipo: "error"; detalle: string }
  | { tipo: "listo"; codigos: string[]; fila: FilaHud | undefined };

// A popup layout drawn for one player with its own numbers; nothing opens from inside it.
export function PopupDisposicionHud({ disposicion, contexto, nick, nombres }: PropsPopupDisposicionHud) {
  const estado = useSignal<Estado>({ tipo: "cargando" });
  const mesa = contexto.mesa;
  const popups = mesa?.popups;

  // Hosts build the context afresh at every redraw (the replayer at every frame of its animations): the request
  // follows what it asks, not the objects that carry it.
  useEffect(() => {
    if (!mesa || !popups) return;
    let vigente = true;
    estado.value = { tipo: "cargando" };
    datosPopupHud(mesa.jugador, popups.config, disposicion, popups.filtro, popups.modo).then(
      ({ codigos, fila }) => {
        if (vigente) estado.value = { tipo: "listo", codigos, fila };
      },
      (e: unknown) => {
        if (vigente) estado.value = { tipo: "error", detalle: e instanceof Error ? e.message : String(e) };
      },
    );
    return () => {
      vigente = false;
    };
  }, [disposicion, mesa?.jugador, popups?.config, popups?.modo, JSON.stringify(popups?.filtro)]);

  const e = estado.value;
  let contenido;
  if (e.tipo === "cargando") contenido = <p class="suave">{traducir("detalle.cargando")}</p>;
  else if (e.tipo === "error") {
    contenido = (
      <p class="pierde" role="alert">
        {traducir("hud.popupError", { detalle: e.detalle })}
      </p>
    );
  } else if (!e.fila) contenido = <p class="suave">{traducir("detalle.sinManos")}</p>;
  else {
    const propio: ContextoHud = { ...contexto, manos: e.fila.manos, mesa: mesa && { ...mesa, popups: undefined } };
    const bloques = disposicion.bloques.filter((b) => cumpleCondiciones(b.condiciones, propio));
    contenido =
      bloques.length === 0 ? (
        <p class="suave">{traducir("hud.popupVacio")}</p>
      ) : (
        <div class="bloques-popup-hud">
          {bloques.map((b) => (
            <TablaBloqueHud
              key={b.id}
              bloque={b}
              fila={e.fila}
              codigos={e.codigos}
              contexto={propio}
              nick={nick}
              nombres={nombres}
            />
          ))}
        </div>
      );
  }
  return <section aria-label={disposicion.nombre}>{contenido}</section>;
}
