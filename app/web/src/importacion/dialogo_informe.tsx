import "./importacion.css";

import { useState } from "preact/hooks";

import { Dialogo } from "../filtros/dialogo";
import { traducir } from "../textos";
import type { InformeImportacion } from "./progreso";
import { partesInforme, textoListaFallos, textoOmitidos, textoResumen } from "./rotulos";

interface Props {
  informe: InformeImportacion;
  alCerrar: () => void;
}

// An import's whole report: each count in words, then what was not imported, file by file, in a list that
// scrolls and copies as text.
export function DialogoInforme({ informe, alCerrar }: Props) {
  const [copia, setCopia] = useState("");
  const copiar = async () => {
    try {
      await navigator.clipboard.writeText(textoListaFallos(informe));
      setCopia(traducir("importar.informe.copiada"));
    } catch {
      setCopia(traducir("importar.informe.noCopiada"));
    }
  };
  return (
    <Dialogo titulo={traducir("importar.informe.titulo")} oncerrar={alCerrar} clase="dialogo-informe">
      <ul class="informe-partes">
        <li>{textoResumen(informe)}</li>
        {partesInforme(informe).map((p) => (
          <li key={p.texto} class={p.pierde ? "pierde" : undefined}>
            {p.texto}
          </li>
        ))}
      </ul>
      {informe.fallos.length > 0 && (
        <>
          <h3>{traducir("importar.informe.lista")}</h3>
          <div class="lista-fallos" role="region" tabIndex={0} aria-label={traducir("importar.informe.lista")}>
            {informe.fallos.map((f, i) => (
              <section key={i}>
                <h4>{f.archivo}</h4>
                <ul>
                  {f.lineas.map((l, j) => (
                    <li key={j}>{l}</li>
                  ))}
                </ul>
              </section>
            ))}
            {informe.fallosOmitidos > 0 && <p>{textoOmitidos(informe)}</p>}
          </div>
          <footer>
            <span role="status">{copia}</span>
            <button type="button" onClick={() => void copiar()}>
              {traducir("importar.informe.copiar")}
            </button>
          </footer>
        </>
      )}
    </Dialogo>
  );
}
