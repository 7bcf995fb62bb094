// The page of a hand's own window: its note, its detail or its replayer. Escape closes it; the note window
// first waits for its pending save and stays open, showing the error, when that save fails.
import { useSignal } from "@preact/signals";
import { useEffect, useRef } from "preact/hooks";

import { type ControlNotaMano, EditorNotaMano } from "../../jugadores/notas/editor_nota_mano";
import { api } from "../../nucleo/api";
import { cerrarVentana } from "../../nucleo/nativo";
import type { PropsVista } from "../../nucleo/ruta";
import { formatoFechaHora, traducir } from "../../textos";
import { Replayer } from "../replayer/replayer";
import { DetalleManoVista } from "./detalle_mano_vista";
import { leerDetalle } from "./modelo";

const cerrar = () => cerrarVentana().catch((e: unknown) => console.error("ventana de la mano", e));

// Escape closes the window unless a dialog inside is open: that one takes it first.
function useEscapeCierra(alCerrar: () => void) {
  const actual = useRef(alCerrar);
  actual.current = alCerrar;
  useEffect(() => {
    const tecla = (e: KeyboardEvent) => {
      if (e.key === "Escape" && !e.defaultPrevented && document.querySelector("dialog[open]") === null) actual.current();
    };
    document.addEventListener("keydown", tecla);
    return () => document.removeEventListener("keydown", tecla);
  }, []);
}

interface Nota {
  mesa: string;
  inicioUtc: number | null;
  nota: string | null;
}

function VentanaNota({ handKey }: { handKey: string }) {
  const nota = useSignal<Nota | null>(null);
  const error = useSignal("");
  const control = useRef<ControlNotaMano>({});
  const raiz = useRef<HTMLElement>(null);
  // The text last stored, to tell after a save whether the box still holds something else.
  const guardada = useRef("");

  useEffect(() => {
    api.detalleMano(handKey).then(
      (r) => {
        const mano = leerDetalle(r);
        guardada.current = mano?.nota ?? "";
        nota.value = mano ? { mesa: mano.mesa, inicioUtc: mano.inicioUtc, nota: mano.nota } : { mesa: handKey, inicioUtc: null, nota: null };
      },
      // Without the stored note an empty box would overwrite it: the error is shown instead.
      (e: unknown) => (error.value = e instanceof Error ? e.message : String(e)),
    );
  }, [handKey]);

  useEscapeCierra(async () => {
    await control.current.guardarPendiente?.();
    const caja = raiz.current?.querySelector("textarea");
    if (caja && caja.value.trim() !== guardada.current.trim()) return;
    void cerrar();
  });

  const n = nota.value;
  return (
    <main class="ventana-nota-mano" ref={raiz}>
      <h2>{traducir("notaMano.titulo")}</h2>
      {error.value && (
        <p class="error-panel" role="alert">
          {error.value}
        </p>
      )}
      {n && (
        <>
          <p class="suave">{n.inicioUtc === null ? n.mesa : `${n.mesa} · ${formatoFechaHora(n.inicioUtc)}`}</p>
          <EditorNotaMano
            handKey={handKey}
            nota={n.nota}
            siempreVisible
            enfocar
            control={control.current}
            oncambio={(texto) => (guardada.current = texto ?? "")}
          />
        </>
      )}
    </main>
  );
}

function VentanaDetalle({ handKey, sujeto }: { handKey: string; sujeto: string | null }) {
  useEscapeCierra(() => void cerrar());
  return (
    <main class="ventana-detalle-mano">
      <DetalleManoVista
        handKey={handKey}
        sujeto={sujeto}
        enVentana
        onreplay={() => void api.abrirVentanaMano("replayer", handKey, sujeto).catch((e: unknown) => console.error("replayer", e))}
      />
    </main>
  );
}

// The replayer takes Escape itself: an open menu of its HUD closes first.
function VentanaReplayer({ handKey, sujeto }: { handKey: string; sujeto: string | null }) {
  return (
    <main class="ventana-replayer">
      <Replayer
        handKey={handKey}
        sujeto={sujeto}
        oncerrar={() => void cerrar()}
        ondetalle={() => void api.abrirVentanaMano("detalle", handKey, sujeto).catch((e: unknown) => console.error("detalle", e))}
      />
    </main>
  );
}

export function VentanaMano({ ruta }: PropsVista) {
  const handKey = ruta.mano ?? "";
  if (ruta.vista === "nota") return <VentanaNota handKey={handKey} />;
  if (ruta.vista === "replayer") return <VentanaReplayer handKey={handKey} sujeto={ruta.sujeto} />;
  return <VentanaDetalle handKey={handKey} sujeto={ruta.sujeto} />;
}
