// The quick notes in the settings view (its block gives the heading and help): change, reorder, remove and
// create them.
import "./notas.css";

import { useState } from "preact/hooks";

import { BotonBorrar } from "../../comun/boton_borrar";
import { traducir } from "../../textos";
import { notasRapidas } from "./estado_notas";
import { kMaxNotasRapidas, kMaxTextoNotaRapida, recortarNotaRapida } from "./notas_rapidas";

export function EditorNotasRapidas() {
  const rapidas = notasRapidas();
  const lista = rapidas.lista.value;
  const [nueva, ponerNueva] = useState("");
  const [aviso, ponerAviso] = useState("");

  const cambiar = (indice: number, caja: HTMLInputElement) => {
    if (caja.value === lista[indice]) return;
    if (rapidas.cambiarNotaRapida(indice, caja.value)) {
      ponerAviso("");
      caja.value = rapidas.lista.value[indice] ?? "";
      return;
    }
    ponerAviso(traducir(recortarNotaRapida(caja.value) === "" ? "notasRapidas.vacia" : "notasRapidas.repetida"));
    caja.value = lista[indice] ?? "";
  };

  const crear = () => {
    if (recortarNotaRapida(nueva) === "") return;
    if (rapidas.anadirNotaRapida(nueva)) {
      ponerNueva("");
      ponerAviso("");
      return;
    }
    const llena = rapidas.lista.value.length >= kMaxNotasRapidas;
    ponerAviso(llena ? traducir("notasRapidas.llena", { max: kMaxNotasRapidas }) : traducir("notasRapidas.repetida"));
  };

  return (
    <section class="notas-rapidas-editor">
      {lista.length === 0 ? (
        <p class="vacio">{traducir("notasRapidas.ninguna")}</p>
      ) : (
        <ol>
          {lista.map((texto, i) => (
            <li key={i + "\u0000" + texto}>
              <input
                type="text"
                value={texto}
                data-maximo={kMaxTextoNotaRapida}
                aria-label={traducir("notasRapidas.texto", { n: i + 1 })}
                onChange={(e) => cambiar(i, e.currentTarget)}
                onKeyDown={(e) => {
                  if (e.key === "Enter") e.currentTarget.blur();
                }}
              />
              <button
                type="button"
                disabled={i === 0}
                aria-label={traducir("notasRapidas.subir", { texto })}
                title={traducir("notasRapidas.subir", { texto })}
                onClick={() => rapidas.moverNotaRapida(i, -1)}
              >
                ↑
              </button>
              <button
                type="button"
                disabled={i === lista.length - 1}
                aria-label={traducir("notasRapidas.bajar", { texto })}
                title={traducir("notasRapidas.bajar", { texto })}
                onClick={() => rapidas.moverNotaRapida(i, 1)}
              >
                ↓
              </button>
              <BotonBorrar
                texto="×"
                etiqueta={traducir("notas.quitarPlantilla", { texto })}
                etiquetaArmado={`${traducir("comun.borrarConfirmar")} «${texto}»`}
                titulo={traducir("notas.quitarPlantilla", { texto })}
                onborrar={() => rapidas.quitarNotaRapida(texto)}
              />
            </li>
          ))}
        </ol>
      )}
      <div class="nueva-nota-rapida">
        <input
          type="text"
          value={nueva}
          data-maximo={kMaxTextoNotaRapida}
          aria-label={traducir("notasRapidas.nueva")}
          placeholder={traducir("notasRapidas.nueva")}
          onInput={(e) => ponerNueva(e.currentTarget.value)}
          onKeyDown={(e) => {
            if (e.key === "Enter") crear();
          }}
        />
        <button
          type="button"
          disabled={nueva.trim() === "" || lista.length >= kMaxNotasRapidas}
          onClick={crear}
        >
          {traducir("notasRapidas.crear")}
        </button>
        <span class="cuantas">{traducir("notasRapidas.cuantas", { n: lista.length, max: kMaxNotasRapidas })}</span>
      </div>
      {aviso !== "" && (
        <p class="aviso" role="alert">
          {aviso}
        </p>
      )}
    </section>
  );
}
