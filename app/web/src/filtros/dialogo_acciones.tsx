// The action-conditions dialog: a copy of the filter's list, edited condition by condition.
import { useSignal } from "@preact/signals";

import { traducir } from "../textos";
import {
  type CondicionAccion,
  copiarCondicionAccion,
  kAgresores,
  kMaximoAcciones,
  kMomentos,
  kTiposAccion,
  nuevaCondicionAccion,
  textoCondicionAccion,
} from "./acciones";
import { kCalles, kPosiciones } from "./constantes";
import { Dialogo } from "./dialogo";
import { condicionValida, leerNumeroCampo, ponerCalle } from "./edicion_acciones";

export interface PropsDialogoAcciones {
  acciones: readonly CondicionAccion[];
  onaplicar: (acciones: CondicionAccion[]) => void;
  oncerrar: () => void;
}

type CampoNumero = "tamanoMin" | "tamanoMax" | "vecesMin" | "vecesMax" | "stackMin" | "stackMax";

interface Borrador {
  condicion: CondicionAccion;
  // What the user typed in each number field, so "2," stays while typing.
  textos: Partial<Record<CampoNumero, string>>;
}

const alternar = <T,>(lista: readonly T[], v: T) => (lista.includes(v) ? lista.filter((x) => x !== v) : [...lista, v]);

function Pareja(p: {
  titulo: string;
  ayuda: string;
  min: CampoNumero;
  max: CampoNumero;
  borrador: Borrador;
  cambiar: (campo: CampoNumero, texto: string) => void;
}) {
  const { condicion, textos } = p.borrador;
  const texto = (campo: CampoNumero) => textos[campo] ?? (condicion[campo] === null ? "" : String(condicion[campo]));
  const malo = condicion[p.min] !== null && condicion[p.max] !== null && (condicion[p.min] as number) > (condicion[p.max] as number);
  return (
    <span class="campo-barra" title={p.ayuda}>
      <span class="titulo-campo">{p.titulo}</span>
      {([p.min, p.max] as const).map((campo, i) => (
        <input
          key={campo}
          type="text"
          inputMode="decimal"
          size={5}
          aria-label={`${p.titulo}: ${traducir(i === 0 ? "acciones.tamanoMin" : "acciones.tamanoMax")}`}
          placeholder={traducir(i === 0 ? "acciones.tamanoMin" : "acciones.tamanoMax")}
          aria-invalid={malo}
          value={texto(campo)}
          onInput={(e) => p.cambiar(campo, e.currentTarget.value)}
        />
      ))}
    </span>
  );
}

function Condicion({ borrador, onborrador, onquitar, n }: { borrador: Borrador; onborrador: (b: Borrador) => void; onquitar: () => void; n: number }) {
  const c = borrador.condicion;
  const cambiar = (cambio: (c: CondicionAccion) => void) => {
    const nueva = copiarCondicionAccion(c);
    cambio(nueva);
    onborrador({ condicion: nueva, textos: borrador.textos });
  };
  const cambiarNumero = (campo: CampoNumero, texto: string) => {
    const nueva = copiarCondicionAccion(c);
    nueva[campo] = leerNumeroCampo(texto);
    onborrador({ condicion: nueva, textos: { ...borrador.textos, [campo]: texto } });
  };
  return (
    <li class="condicion-accion" aria-label={`${traducir("acciones.etiqueta")} ${n}`}>
      <div class="fila-condicion">
        <select aria-label={traducir("acciones.calle")} value={c.calle} onChange={(e) => cambiar((x) => ponerCalle(x, Number(e.currentTarget.value)))}>
          {kCalles.map((calle, i) => (
            <option key={calle} value={i}>
              {traducir(`replayer.calle.${calle}`)}
            </option>
          ))}
        </select>
        <select aria-label={traducir("acciones.quien")} value={c.rival ? "rival" : "hero"} onChange={(e) => cambiar((x) => (x.rival = e.currentTarget.value === "rival"))}>
          <option value="hero">{traducir("acciones.hero")}</option>
          <option value="rival">{traducir("acciones.rival")}</option>
        </select>
        <select aria-label={traducir("acciones.hace")} value={c.hace ? "si" : "no"} onChange={(e) => cambiar((x) => (x.hace = e.currentTarget.value === "si"))}>
          <option value="si">{traducir("acciones.hace")}</option>
          <option value="no">{traducir("acciones.noHace")}</option>
        </select>
        <span class="botones" role="group" aria-label={traducir("acciones.tipo")}>
          {kTiposAccion.map((t) => (
            <button key={t} type="button" aria-pressed={c.tipos.includes(t)} aria-invalid={c.tipos.length === 0} onClick={() => cambiar((x) => (x.tipos = kTiposAccion.filter((y) => (y === t) !== x.tipos.includes(y))))}>
              {traducir(`acciones.tipo.${t}`)}
            </button>
          ))}
        </span>
        <button type="button" class="cerrar" aria-label={traducir("acciones.quitar")} title={traducir("acciones.quitar")} onClick={onquitar}>
          ×
        </button>
      </div>
      <div class="fila-condicion">
        <Pareja titulo={traducir("acciones.tamano")} ayuda={traducir("acciones.tamanoAyuda")} min="tamanoMin" max="tamanoMax" borrador={borrador} cambiar={cambiarNumero} />
        <span class="campo-barra">
          <span class="titulo-campo">{traducir("acciones.allIn")}</span>
          <select aria-label={traducir("acciones.allIn")} value={c.allIn === null ? "" : String(c.allIn)} onChange={(e) => {
            const v = e.currentTarget.value;
            cambiar((x) => (x.allIn = v === "" ? null : v === "true"));
          }}>
            <option value="">{traducir("filtros.todos")}</option>
            <option value="true">{traducir("filtros.si")}</option>
            <option value="false">{traducir("filtros.no")}</option>
          </select>
        </span>
        <span class="campo-barra">
          <span class="titulo-campo">{traducir("acciones.momento")}</span>
          <select aria-label={traducir("acciones.momento")} value={c.momento} onChange={(e) => cambiar((x) => (x.momento = kMomentos.find((m) => m === e.currentTarget.value) ?? "cualquiera"))}>
            {kMomentos.map((m) => (
              <option key={m} value={m}>
                {traducir(`acciones.momento.${m}`)}
              </option>
            ))}
          </select>
        </span>
        <span class="botones" role="group" aria-label={traducir("acciones.posicion")}>
          {kPosiciones.map((pos) => (
            <button key={pos} type="button" aria-pressed={c.posiciones.includes(pos)} onClick={() => cambiar((x) => (x.posiciones = kPosiciones.filter((y) => (y === pos) !== x.posiciones.includes(y))))}>
              {pos}
            </button>
          ))}
        </span>
      </div>
      <div class="fila-condicion">
        <Pareja titulo={traducir("acciones.veces")} ayuda={traducir("acciones.vecesAyuda")} min="vecesMin" max="vecesMax" borrador={borrador} cambiar={cambiarNumero} />
        <Pareja titulo={traducir("acciones.stack")} ayuda={traducir("acciones.stackAyuda")} min="stackMin" max="stackMax" borrador={borrador} cambiar={cambiarNumero} />
        <span class="botones" role="group" aria-label={traducir("acciones.jugadores")}>
          {[2, 3, 4, 5, 6].map((j) => (
            <button key={j} type="button" aria-pressed={c.jugadoresCalle.includes(j)} onClick={() => cambiar((x) => (x.jugadoresCalle = alternar(x.jugadoresCalle, j)))}>
              {j === 6 ? "6+" : j}
            </button>
          ))}
        </span>
        <span class="campo-barra" title={traducir("acciones.agresorAyuda")}>
          <span class="titulo-campo">{traducir("acciones.agresor")}</span>
          <select
            aria-label={traducir("acciones.agresor")}
            disabled={c.calle === 0}
            value={c.calle === 0 ? "" : (c.agresor ?? "")}
            onChange={(e) => cambiar((x) => (x.agresor = kAgresores.find((a) => a === e.currentTarget.value) ?? null))}
          >
            <option value="">{traducir("acciones.momento.cualquiera")}</option>
            {kAgresores.map((a) => (
              <option key={a} value={a}>
                {traducir(`acciones.agresor.${a}`)}
              </option>
            ))}
          </select>
        </span>
      </div>
      <p class="pista">{textoCondicionAccion(c)}</p>
    </li>
  );
}

export function DialogoAcciones(p: PropsDialogoAcciones) {
  const lista = useSignal<Borrador[]>(p.acciones.map((c) => ({ condicion: copiarCondicionAccion(c), textos: {} })));
  const valida = lista.value.every((b) => condicionValida(b.condicion));
  return (
    <Dialogo titulo={traducir("acciones.titulo")} oncerrar={p.oncerrar} clase="dialogo-acciones">
      <p class="pista">{traducir("acciones.ayuda")}</p>
      {lista.value.length === 0 ? (
        <p class="vacio">{traducir("acciones.ninguna")}</p>
      ) : (
        <ol class="lista-condiciones">
          {lista.value.map((b, i) => (
            <Condicion
              key={i}
              n={i + 1}
              borrador={b}
              onborrador={(nuevo) => (lista.value = lista.value.map((x, j) => (j === i ? nuevo : x)))}
              onquitar={() => (lista.value = lista.value.filter((_, j) => j !== i))}
            />
          ))}
        </ol>
      )}
      <footer>
        <button
          type="button"
          disabled={lista.value.length >= kMaximoAcciones}
          onClick={() => (lista.value = [...lista.value, { condicion: nuevaCondicionAccion(), textos: {} }])}
        >
          {traducir("acciones.anadir")}
        </button>
        <button type="button" onClick={p.oncerrar}>
          {traducir("comun.cancelar")}
        </button>
        <button type="button" class="primario" disabled={!valida} onClick={() => p.onaplicar(lista.value.map((b) => copiarCondicionAccion(b.condicion)))}>
          {traducir("acciones.aplicar")}
        </button>
      </footer>
    </Dialogo>
  );
}
