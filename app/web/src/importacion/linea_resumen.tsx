import "./importacion.css";

import { useEffect, useState } from "preact/hooks";

import { traducir } from "../textos";
import { DialogoInforme } from "./dialogo_informe";
import type { AvisoImportacion } from "./estado";
import { partesInforme, textoErrores, textoResumen } from "./rotulos";

interface Props {
  aviso: AvisoImportacion;
  alCerrar: () => void;
  // Whether the user is reading it (the pointer or the focus on it, its details open): it then stays.
  alSostener: (si: boolean) => void;
  // Once read it keeps to one line.
  leido: boolean;
  alLeer: () => void;
}

// The last import's notice above the main area, one line: what came in and each thing left out apart; the
// details, with every failure, in a dialog.
export function LineaResumen({ aviso, alCerrar, alSostener, leido, alLeer }: Props) {
  const [detalles, setDetalles] = useState(false);
  const [encima, setEncima] = useState(false);
  const [enfocada, setEnfocada] = useState(false);
  const sostenida = detalles || encima || enfocada;
  useEffect(() => alSostener(sostenida), [sostenida]);
  useEffect(() => () => alSostener(false), []);
  const { resumen, informe } = aviso;
  const partes = informe ? partesInforme(informe) : [];
  const verDetalles = () => {
    alLeer();
    setDetalles(true);
  };
  return (
    <>
      <div
        class={`linea-resumen${leido ? " leida" : ""}`}
        role="status"
        onPointerEnter={() => setEncima(true)}
        onPointerLeave={() => {
          setEncima(false);
          alLeer();
        }}
        onFocusIn={() => setEnfocada(true)}
        onFocusOut={(e) => setEnfocada(e.currentTarget.contains(e.relatedTarget as Node | null))}
      >
        <div class="linea-resumen-fila">
          <p class="linea-resumen-texto" title={leido ? [textoResumen(resumen), ...partes.map((p) => p.texto)].join(" · ") : undefined}>
            <span>{textoResumen(resumen)}</span>
            {partes.map((p) => (
              <span key={p.texto} class={`parte${p.pierde ? " pierde" : ""}`}>
                {p.texto}
              </span>
            ))}
            {!informe && resumen.errores > 0 && <span class="parte pierde">{textoErrores(resumen.errores)}</span>}
          </p>
          {partes.length > 0 && (
            <button type="button" class="enlace" onClick={verDetalles}>
              {traducir("importar.informe.detalles")}
            </button>
          )}
          <button type="button" class="cerrar" aria-label={traducir("comun.cerrar")} title={traducir("comun.cerrar")} onClick={alCerrar}>
            ×
          </button>
        </div>
      </div>
      {detalles && informe && <DialogoInforme informe={informe} alCerrar={() => setDetalles(false)} />}
    </>
  );
}
