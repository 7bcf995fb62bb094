// The display conditions of a block or a cell; each control replaces one field of the value.
import { traducir } from "../../textos";
import { type CondicionesHud, kPosiciones, type Quien } from "../modelo";
import { limiteTecleado } from "./edicion";

type Limite = "manosMin" | "manosMax" | "stackMin" | "stackMax";

export function EditorCondicionesHud({
  valor,
  alCambiar,
}: {
  valor: CondicionesHud;
  alCambiar: (c: CondicionesHud) => void;
}) {
  const poner = (cambio: Partial<CondicionesHud>) => alCambiar({ ...valor, ...cambio });
  const posiciones = (campo: "posiciones" | "misPosiciones", clave: string) => (
    <div class="editor-hud-posiciones" role="group" aria-label={traducir(clave)}>
      <span>{traducir(clave)}</span>
      {kPosiciones.map((p) => {
        const esta = valor[campo].includes(p);
        return (
          <button
            key={p}
            type="button"
            aria-pressed={esta}
            onClick={() => poner({ [campo]: esta ? valor[campo].filter((x) => x !== p) : [...valor[campo], p] })}
          >
            {p}
          </button>
        );
      })}
    </div>
  );
  const limite = (campo: Limite, etiqueta: string, pista: string) => (
    <input
      type="text"
      inputMode="decimal"
      class="editor-hud-corto"
      aria-label={etiqueta}
      placeholder={pista}
      value={valor[campo] === null ? "" : String(valor[campo])}
      onChange={(e) => {
        const campoTexto = e.currentTarget;
        const n = limiteTecleado(campoTexto.value);
        campoTexto.value = n === null ? "" : String(n);
        poner({ [campo]: n });
      }}
    />
  );
  const manos = traducir("hud.cond.manos");
  const stack = traducir("hud.cond.stack");
  const desde = traducir("hud.cond.desde");
  const hasta = traducir("hud.cond.hasta");

  return (
    <div class="editor-hud-condiciones">
      <label>
        {traducir("hud.cond.quien")}{" "}
        <select value={valor.quien} onChange={(e) => poner({ quien: e.currentTarget.value as Quien })}>
          <option value="todos">{traducir("hud.cond.todos")}</option>
          <option value="heroe">{traducir("hud.cond.heroe")}</option>
          <option value="rivales">{traducir("hud.cond.rivales")}</option>
        </select>
      </label>
      {posiciones("posiciones", "hud.cond.posiciones")}
      {posiciones("misPosiciones", "hud.cond.misPosiciones")}
      <div role="group" aria-label={manos}>
        {manos} {desde} {limite("manosMin", `${manos}: ${desde}`, "0")} {hasta} {limite("manosMax", `${manos}: ${hasta}`, "∞")}
      </div>
      <div role="group" aria-label={stack} title={traducir("hud.cond.stackAyuda")}>
        {stack} {desde} {limite("stackMin", `${stack}: ${desde}`, "0")} {hasta} {limite("stackMax", `${stack}: ${hasta}`, "∞")} bb
      </div>
      <label>
        <input
          type="checkbox"
          checked={valor.ocultarReplayer}
          onChange={(e) => poner({ ocultarReplayer: e.currentTarget.checked })}
        />{" "}
        {traducir("hud.cond.ocultarReplayer")}
      </label>
    </div>
  );
}
