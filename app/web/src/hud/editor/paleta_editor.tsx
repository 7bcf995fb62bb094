// The palette on the editor's left: search, groups that fold, items to click or drag onto a cell.
import { useSignal } from "@preact/signals";

import { Icono } from "../../comun/icono";
import { traducir } from "../../textos";
import { gruposPaleta, kGruposAbiertos, type PropiaPaleta } from "./paleta";

export function PaletaEditor(props: {
  nombres: ReadonlyMap<string, string>;
  propias: readonly PropiaPaleta[];
  alPoner: (elemento: string) => void;
  alArrastrar: (elemento: string | null) => void;
}) {
  const busqueda = useSignal("");
  const abiertos = useSignal<ReadonlySet<string>>(new Set(kGruposAbiertos));
  const grupos = gruposPaleta(props.nombres, props.propias, busqueda.value, abiertos.value);
  const alternar = (clave: string) => {
    const nuevo = new Set(abiertos.value);
    if (!nuevo.delete(clave)) nuevo.add(clave);
    abiertos.value = nuevo;
  };

  return (
    <aside class="editor-hud-paleta" aria-label={traducir("hud.paleta")}>
      <h2>{traducir("hud.paleta")}</h2>
      <input
        type="search"
        aria-label={traducir("hud.buscar")}
        placeholder={traducir("hud.buscar")}
        value={busqueda.value}
        onInput={(e) => (busqueda.value = e.currentTarget.value)}
      />
      <p class="editor-hud-pista">{traducir("hud.pistaPaleta")}</p>
      {grupos.map((g) => (
        <section key={g.clave} class="editor-hud-grupo">
          <button type="button" class="editor-hud-carpeta" aria-expanded={g.abierto} onClick={() => alternar(g.clave)}>
            <Icono nombre={g.abierto ? "desplegar" : "plegado"} /> {g.nombre} <span class="editor-hud-cuenta">{g.elementos.length}</span>
          </button>
          {g.abierto && (
            <ul>
              {g.elementos.map((e) => (
                <li key={e.id}>
                  <button
                    type="button"
                    class="editor-hud-elemento"
                    draggable
                    title={e.ayuda}
                    onClick={() => props.alPoner(e.id)}
                    onDragStart={(ev) => {
                      ev.dataTransfer?.setData("text/plain", e.id);
                      props.alArrastrar(e.id);
                    }}
                    onDragEnd={() => props.alArrastrar(null)}
                  >
                    {e.nombre}
                  </button>
                </li>
              ))}
            </ul>
          )}
        </section>
      ))}
      <p class="editor-hud-pista">{traducir("hud.pistaPropias")}</p>
    </aside>
  );
}
