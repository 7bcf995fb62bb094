// The hand's actions in order, street by street; a click on one shows the table right after it.
import { useEffect, useRef } from "preact/hooks";

import { Nick, TextoConNick } from "../../comun/nick";
import { traducir } from "../../textos";
import { cantidadAccion, type DetalleMano, type JugadorDetalle } from "../detalle/modelo";
import { type FormaImporte, textoImporte } from "./importe";
import { entradasRegistro } from "./modelo";

export interface PropsRegistro {
  mano: DetalleMano;
  paso: number;
  nombre: (jugador: string) => string;
  forma: FormaImporte;
  onpaso: (paso: number) => void;
}

export function RegistroAcciones({ mano, paso, nombre, forma, onpaso }: PropsRegistro) {
  const lista = useRef<HTMLOListElement>(null);
  const terminada = paso === mano.acciones.length;
  useEffect(() => {
    lista.current?.querySelector(".actual")?.scrollIntoView?.({ block: "nearest" });
  }, [paso]);

  return (
    <aside class="registro-replayer">
      <ol ref={lista} aria-label={traducir("replayer.acciones")}>
        {entradasRegistro(mano.acciones).map((e) =>
          e.tipo === "calle" ? (
            <li key={`calle-${e.calle}`} class="calle-registro" role="presentation">
              {traducir(`replayer.calle.${e.calle}`)}
            </li>
          ) : (
            <li key={e.indice} class={e.indice + 1 === paso ? "actual hecha" : e.indice < paso ? "hecha" : undefined}>
              <button type="button" class="entrada-registro" aria-current={e.indice + 1 === paso ? "step" : undefined} onClick={() => onpaso(e.indice + 1)}>
                <Nick nombre={nombre(e.accion.jugador)} />{" "}
                {traducir(`replayer.accion.${e.accion.tipo}`, { cantidad: textoImporte(forma, cantidadAccion(e.accion)) })}
                {e.accion.allIn && ` (${traducir("replayer.allIn")})`}
              </button>
            </li>
          ),
        )}
      </ol>
      {terminada && (
        <section class="resultado-registro">
          <h4>{traducir("replayer.resultado")}</h4>
          <ul>
            {mano.jugadores
              .filter((j: JugadorDetalle) => j.ganado > 0)
              .map((j) => (
                <li key={j.nombre}>
                  <TextoConNick clave="replayer.gana" nombre={nombre(j.nombre)} parametros={{ cantidad: textoImporte(forma, j.ganado) }} />
                </li>
              ))}
          </ul>
        </section>
      )}
    </aside>
  );
}
