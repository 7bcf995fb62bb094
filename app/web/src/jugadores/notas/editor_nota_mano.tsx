// The note of one hand: saved 800 ms after the last keystroke, when the box is left, or when the host asks.
// Leaving the hand with unsaved text saves it in the background; a failure there keeps the text for the hand.
import { useEffect, useRef, useState } from "preact/hooks";

import { Icono } from "../../comun/icono";
import { api } from "../../nucleo/api";
import { traducir } from "../../textos";
import {
  avisarNotaMano,
  guardarNotaManoDeFondo,
  notaManoVisible,
  notasManoPendientes,
  seguirAvisosNotaMano,
} from "./estado_notas";

const kEsperaGuardado = 800;
const kMaxTexto = 4000;

type Estado = "" | "guardando" | "guardado" | "error";

// Filled by the editor: the host saves pending text through it (before closing its window, say).
export interface ControlNotaMano {
  guardarPendiente?: () => Promise<void>;
}

export interface PropsEditorNotaMano {
  handKey: string;
  nota: string | null;
  siempreVisible?: boolean;
  enfocar?: boolean;
  oncambio?: (texto: string | null) => void;
  control?: ControlNotaMano;
}

export function EditorNotaMano({ handKey, nota, siempreVisible = false, enfocar = false, oncambio, control }: PropsEditorNotaMano) {
  const [texto, ponerTexto] = useState(nota ?? "");
  const [estado, ponerEstado] = useState<Estado>("");
  const [error, ponerError] = useState("");
  const [visible, ponerVisible] = useState(() => notaManoVisible.leer());
  const [guardadoVisto, ponerGuardadoVisto] = useState(nota ?? "");
  // The values the timers and listeners read, always current.
  const actual = useRef({ handKey, texto: nota ?? "", guardado: nota ?? "" });
  const reloj = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const caja = useRef<HTMLTextAreaElement>(null);
  const alCambiar = useRef(oncambio);
  alCambiar.current = oncambio;

  const cambiosSinGuardar = () => actual.current.texto.trim() !== actual.current.guardado.trim();

  const fijarTexto = (nuevo: string) => {
    actual.current.texto = nuevo;
    ponerTexto(nuevo);
  };

  const fijarGuardado = (nuevo: string) => {
    actual.current.guardado = nuevo;
    ponerGuardadoVisto(nuevo);
  };

  const guardar = async () => {
    clearTimeout(reloj.current);
    if (!cambiosSinGuardar()) return;
    const clave = actual.current.handKey;
    const limpio = actual.current.texto.trim();
    ponerEstado("guardando");
    try {
      await api.guardarNotaMano(clave, limpio);
    } catch (e) {
      if (actual.current.handKey !== clave) return;
      ponerEstado("error");
      ponerError(String(e));
      return;
    }
    notasManoPendientes.delete(clave);
    avisarNotaMano(clave, limpio === "" ? null : limpio);
    if (actual.current.handKey !== clave) return;
    fijarGuardado(limpio);
    ponerEstado("guardado");
    alCambiar.current?.(limpio === "" ? null : limpio);
  };

  if (control) control.guardarPendiente = guardar;

  // A new hand: its note, or the text whose background save failed here, with that error.
  useEffect(() => {
    actual.current.handKey = handKey;
    const pendiente = notasManoPendientes.get(handKey);
    fijarGuardado(nota ?? "");
    fijarTexto(pendiente ? pendiente.texto : (nota ?? ""));
    ponerEstado(pendiente ? "error" : "");
    ponerError(pendiente ? pendiente.error : "");
    return () => {
      clearTimeout(reloj.current);
      if (cambiosSinGuardar()) guardarNotaManoDeFondo(handKey, actual.current.texto.trim());
    };
    // The note given for the same hand does not replace text being typed.
  }, [handKey]);

  useEffect(
    () =>
      seguirAvisosNotaMano((aviso) => {
        if (aviso.handKey !== actual.current.handKey || cambiosSinGuardar()) return;
        fijarGuardado(aviso.texto ?? "");
        fijarTexto(aviso.texto ?? "");
        alCambiar.current?.(aviso.texto);
      }),
    [],
  );

  useEffect(() => notaManoVisible.seguir(ponerVisible), []);

  // A window closing with unsaved text: the save goes out kept alive past the page.
  useEffect(() => {
    const alSalir = () => {
      clearTimeout(reloj.current);
      if (cambiosSinGuardar()) guardarNotaManoDeFondo(actual.current.handKey, actual.current.texto.trim());
    };
    window.addEventListener("pagehide", alSalir);
    return () => window.removeEventListener("pagehide", alSalir);
  }, []);

  useEffect(() => {
    if (enfocar) caja.current?.focus();
  }, []);

  const expandido = siempreVisible || visible;
  const escribir = (e: Event) => {
    fijarTexto((e.currentTarget as HTMLTextAreaElement).value);
    ponerEstado("");
    clearTimeout(reloj.current);
    reloj.current = setTimeout(() => void guardar(), kEsperaGuardado);
  };
  const tecla = (e: KeyboardEvent) => {
    if (e.key !== "Escape") e.stopPropagation();
  };
  const alternar = () => {
    notaManoVisible.guardar(!visible);
    ponerVisible(!visible);
  };

  const textoEstado =
    estado === "guardando"
      ? traducir("notaMano.guardando")
      : estado === "guardado"
        ? traducir("notaMano.guardada")
        : estado === "error"
          ? error
          : "";

  return (
    <div class="editor-nota-mano">
      {!siempreVisible && (
        <button
          type="button"
          class="alternar-nota-mano"
          title={traducir(expandido ? "notaMano.ocultar" : "notaMano.mostrar")}
          aria-expanded={expandido}
          onClick={alternar}
        >
          <Icono nombre={expandido ? "desplegar" : "plegado"} />{" "}
          {traducir("notaMano.titulo") +
            (!expandido && guardadoVisto.trim() !== "" ? " " + traducir("notaMano.conNota") : "")}
        </button>
      )}
      {expandido && (
        <>
          <textarea
            ref={caja}
            value={texto}
            data-maximo={kMaxTexto}
            aria-label={traducir("notaMano.titulo")}
            placeholder={traducir("notaMano.placeholder")}
            onInput={escribir}
            onBlur={() => void guardar()}
            onKeyDown={tecla}
          />
          <span class={estado === "error" ? "estado-nota error" : "estado-nota"} role="status">
            {textoEstado}
          </span>
        </>
      )}
    </div>
  );
}
