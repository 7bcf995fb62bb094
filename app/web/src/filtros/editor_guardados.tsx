// The frame both editors share: the saved list on the left, the draft's name, street and blocks of conditions,
// its text, the try-out against the current filter, and saving, deleting or saving into the filter.
import type { ComponentChildren } from "preact";
import { useSignal } from "@preact/signals";
import { useRef } from "preact/hooks";

import { BotonBorrar } from "../comun/boton_borrar";
import type { ListaGuardada } from "./almacen_lista";
import { traducir } from "../textos";
import { Dialogo } from "./dialogo";
import { anadirBloque, anadirCondicion, borradorInicial, cambiarCondicion, nombreTomado, quitarCondicion } from "./edicion_editores";

export interface Prueba<E> {
  manos: number;
  ejemplos: E[];
}

interface RegistroEditable {
  nombre: string;
  calle: number;
}

// What tells one editor from the other: its texts, store, record shape and condition rows.
export interface ModeloEditor<T extends RegistroEditable, C, E> {
  clase: string;
  textos: {
    titulo: string;
    ayuda: string;
    nuevo: string;
    ninguno: string;
    cuantos: (n: number, max: number) => string;
    nombreEjemplo: string;
    nombreRepetido: string;
    bloque: (n: number) => string;
    incompleto: string;
    casan: (n: number) => string;
    casanNota: string;
    guardado: string;
    noGuardado: string;
  };
  guardados: ListaGuardada<T>;
  maximo: number;
  nuevo: () => T;
  leer: (valor: unknown) => T | null;
  guardar: (registro: T, anterior: string | null) => boolean;
  borrar: (nombre: string) => void;
  texto: (registro: T) => string;
  ponerCalle: (registro: T, calle: number) => T;
  bloques: (registro: T) => C[][];
  conBloques: (registro: T, bloques: C[][]) => T;
  condicionQuitada: () => C;
  condicionAnadida: (calle: number) => C;
  bloqueAnadido: () => C;
  fila: (p: { condicion: C; calle: number; cambiar: (c: C) => void }) => ComponentChildren;
  probar: (borrador: T) => Promise<Prueba<E>>;
  ejemplo: (e: E, calle: number) => ComponentChildren;
}

export interface PropsEditor<T> {
  inicial: string | null;
  onfiltrar: (registro: T) => void;
  oncerrar: () => void;
}

const textoError = (e: unknown) => (typeof e === "string" ? e : e instanceof Error ? e.message : String(e));

export function EditorGuardados<T extends RegistroEditable, C, E>({ modelo, ...p }: PropsEditor<T> & { modelo: ModeloEditor<T, C, E> }) {
  const guardados = modelo.guardados.senal().value;
  const primero = borradorInicial(modelo.guardados.leer(), p.inicial, modelo.nuevo);
  const borrador = useSignal<T>(primero);
  const editando = useSignal<string | null>(primero.nombre === "" ? null : primero.nombre);
  const estado = useSignal<{ texto: string; error: boolean } | null>(null);
  const prueba = useSignal<Prueba<E> | string | null>(null);
  const probando = useSignal(false);
  // A try-out answer for an older draft is not shown.
  const version = useRef(0);

  const cambiar = (nuevo: T) => {
    version.current++;
    borrador.value = nuevo;
    prueba.value = null;
    estado.value = null;
  };
  const cargar = (registro: T, nombre: string | null) => {
    cambiar(registro);
    editando.value = nombre;
  };
  const b = borrador.value;
  const completo = modelo.leer(b) !== null;
  const nombre = b.nombre.trim();
  const tomado = nombreTomado(guardados, b.nombre, editando.value);
  const puedeGuardar = completo && nombre !== "" && !tomado && (editando.value !== null || guardados.length < modelo.maximo);
  const bloques = modelo.bloques(b);
  const ponerBloques = (nuevos: C[][]) => cambiar(modelo.conBloques(b, nuevos));

  const guardar = (): T | null => {
    const registro = { ...b, nombre };
    if (!modelo.guardar(registro, editando.value)) {
      estado.value = { texto: modelo.textos.noGuardado, error: true };
      return null;
    }
    editando.value = nombre;
    borrador.value = registro;
    estado.value = { texto: modelo.textos.guardado, error: false };
    return modelo.leer(registro);
  };
  const probar = async () => {
    const esta = version.current;
    probando.value = true;
    let resultado: Prueba<E> | string;
    try {
      resultado = await modelo.probar(b);
    } catch (e) {
      resultado = textoError(e);
    }
    probando.value = false;
    if (esta === version.current) prueba.value = resultado;
  };
  const r = prueba.value;

  return (
    <Dialogo titulo={modelo.textos.titulo} oncerrar={p.oncerrar} clase={`editor-guardados ${modelo.clase}`}>
      <p class="pista">{modelo.textos.ayuda}</p>
      <div class="cuerpo-editor">
        <nav class="lista-editor" aria-label={modelo.textos.titulo}>
          <button type="button" onClick={() => cargar(modelo.nuevo(), null)}>
            {modelo.textos.nuevo}
          </button>
          {guardados.length === 0 ? (
            <p class="vacio">{modelo.textos.ninguno}</p>
          ) : (
            <ul>
              {guardados.map((g) => (
                <li key={g.nombre}>
                  <button
                    type="button"
                    title={modelo.texto(g)}
                    aria-current={g.nombre === editando.value ? "true" : undefined}
                    onClick={() => cargar(g, g.nombre)}
                  >
                    {g.nombre} <span class="pista">{traducir(`boards.calle.${g.calle}`)}</span>
                  </button>
                </li>
              ))}
            </ul>
          )}
          <p class="pista">{modelo.textos.cuantos(guardados.length, modelo.maximo)}</p>
        </nav>
        <div class="borrador-editor">
          <label class="campo-barra">
            <span class="titulo-campo">{traducir("boards.nombre")}</span>
            <input
              type="text"
              data-maximo={60}
              placeholder={modelo.textos.nombreEjemplo}
              aria-invalid={tomado}
              value={b.nombre}
              onInput={(e) => cambiar({ ...b, nombre: e.currentTarget.value })}
            />
          </label>
          {tomado && (
            <p class="pierde" role="alert">
              {modelo.textos.nombreRepetido}
            </p>
          )}
          <div class="campo-barra">
            <span class="titulo-campo">{traducir("boards.calle")}</span>
            <span class="botones" role="group" aria-label={traducir("boards.calle")}>
              {[1, 2, 3].map((calle) => (
                <button key={calle} type="button" aria-pressed={b.calle === calle} onClick={() => cambiar(modelo.ponerCalle(b, calle))}>
                  {traducir(`boards.calle.${calle}`)}
                </button>
              ))}
            </span>
          </div>
          {bloques.map((bloque, i) => (
            <div key={i}>
              {i > 0 && <p class="conector">{traducir("boards.o")}</p>}
              <fieldset class="bloque-editor">
                <legend>{modelo.textos.bloque(i + 1)}</legend>
                {bloque.map((condicion, k) => (
                  <div key={k} class="fila-editor" role="group" aria-label={`${modelo.textos.bloque(i + 1)}: ${k + 1}`}>
                    {k > 0 && <span class="conector">{traducir("boards.y")}</span>}
                    {modelo.fila({ condicion, calle: b.calle, cambiar: (c) => ponerBloques(cambiarCondicion(bloques, i, k, () => c)) })}
                    <button
                      type="button"
                      class="cerrar"
                      aria-label={traducir("boards.quitarCondicion")}
                      title={traducir("boards.quitarCondicion")}
                      onClick={() => ponerBloques(quitarCondicion(bloques, i, k, modelo.condicionQuitada))}
                    >
                      ×
                    </button>
                  </div>
                ))}
                <button
                  type="button"
                  disabled={bloque.length >= 10}
                  onClick={() => ponerBloques(anadirCondicion(bloques, i, modelo.condicionAnadida(b.calle)))}
                >
                  {traducir("boards.anadirY")}
                </button>
              </fieldset>
            </div>
          ))}
          <button type="button" disabled={bloques.length >= 10} onClick={() => ponerBloques(anadirBloque(bloques, modelo.bloqueAnadido()))}>
            {traducir("boards.anadirO")}
          </button>
          <p class="texto-borrador">{completo ? modelo.texto(b) : modelo.textos.incompleto}</p>
          <div class="prueba-editor">
            <button type="button" disabled={!completo || probando.value} onClick={() => void probar()}>
              {traducir(probando.value ? "boards.cargando" : "boards.probar")}
            </button>
            {typeof r === "string" && (
              <p class="pierde" role="alert">
                {r}
              </p>
            )}
            {r !== null && typeof r !== "string" && (
              <div class="resultado-prueba" role="status">
                <p>
                  <strong>{modelo.textos.casan(r.manos)}</strong> <span class="pista">{modelo.textos.casanNota}</span>
                </p>
                <ul class="ejemplos-prueba">
                  {r.ejemplos.map((e, i) => (
                    <li key={i}>{modelo.ejemplo(e, b.calle)}</li>
                  ))}
                </ul>
              </div>
            )}
          </div>
        </div>
      </div>
      <footer>
        <span class={`estado${estado.value?.error ? " pierde" : ""}`} role="status">
          {estado.value?.texto ?? ""}
        </span>
        <button type="button" disabled={!puedeGuardar} onClick={() => void guardar()}>
          {traducir("boards.guardar")}
        </button>
        {editando.value !== null && (
          <BotonBorrar
            texto={traducir("boards.borrar")}
            onborrar={() => {
              if (editando.value !== null) modelo.borrar(editando.value);
              const resto = modelo.guardados.leer();
              cargar(resto[0] ?? modelo.nuevo(), resto[0]?.nombre ?? null);
            }}
          />
        )}
        <button type="button" onClick={p.oncerrar}>
          {traducir("comun.cerrar")}
        </button>
        <button
          type="button"
          class="primario"
          disabled={!puedeGuardar}
          onClick={() => {
            const guardado = guardar();
            if (guardado) p.onfiltrar(guardado);
          }}
        >
          {traducir("boards.filtrar")}
        </button>
      </footer>
    </Dialogo>
  );
}
