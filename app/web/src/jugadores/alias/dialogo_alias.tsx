import "./alias.css";

import { useSignal } from "@preact/signals";
import { useEffect, useRef } from "preact/hooks";

import { preferencias } from "../../ajustes";
import { aislado } from "../../comun/aislado";
import { textoError } from "../../comun/texto_error";
import { type Alias, leerAliases } from "../../filtros/datos_base";
import { Dialogo } from "../../filtros/dialogo";
import { gruposGuardados, guardarGrupoJugadores } from "../../filtros/grupos_jugadores";
import { api } from "../../nucleo/api";
import { preguntar } from "../../nucleo/nativo";
import { formatoEntero, traducir, traducirCantidad } from "../../textos";
import {
  AliasNoImportado,
  anadirCuenta,
  anadirMisCuentas,
  type CuentaAlias,
  crearAliasDelPlan,
  type EditorAlias,
  editorDe,
  editorVacio,
  escribirDocumentoAlias,
  faltaParaGuardar,
  kLimiteBusqueda,
  kLimiteMisCuentas,
  kMaximoNick,
  kMaximoNombreAlias,
  leerCuentas,
  leerDocumentoAlias,
  manosDe,
  mismaCuenta,
  planImportacion,
  propioTrasBorrar,
  propioTrasGuardar,
  quitarCuenta,
} from "./modelo";

export interface PropsDialogoAlias {
  inicial: number | null;
  oncambio: (lista: Alias[]) => void;
  onver: (id: number) => void;
  oncerrar: () => void;
}

const kEspera = 250;

function Cuenta({ c, children }: { c: CuentaAlias; children: preact.ComponentChildren }) {
  return (
    <li class="cuenta-alias">
      <span class="sala-alias">{traducir(`sala.${c.sala}`)}</span>
      <bdi class="nick-alias">{c.jugador}</bdi>
      {c.heroe && <span class="insignia-tu">{traducir("alias.tu")}</span>}
      <span class="suave">{traducirCantidad("alias.manos", c.manos, { n: formatoEntero(c.manos) })}</span>
      {children}
    </li>
  );
}

// The alias manager: the saved aliases on the left, the one being edited on the right with the account search,
// and the file export and import of every alias with the saved player groups.
export function DialogoAlias(p: PropsDialogoAlias) {
  const lista = useSignal<Alias[]>([]);
  const editor = useSignal<EditorAlias>(editorVacio());
  const texto = useSignal("");
  const encontradas = useSignal<CuentaAlias[]>([]);
  const error = useSignal("");
  const mensaje = useSignal("");
  const ocupado = useSignal(false);
  const pedido = useRef(0);

  const avisar = (m: string) => {
    error.value = "";
    mensaje.value = m;
  };
  const fallar = (e: unknown) => {
    mensaje.value = "";
    error.value = textoError(e);
  };
  const mostrar = (e: EditorAlias) => {
    editor.value = e;
    error.value = "";
    mensaje.value = "";
  };

  const recargar = async (): Promise<Alias[]> => {
    const leida = leerAliases(await api.listarAlias());
    lista.value = leida;
    p.oncambio(leida);
    return leida;
  };

  const mostrarPrimero = (leida: Alias[], id: number | null) => {
    const alias = leida.find((a) => a.id === id) ?? leida[0];
    mostrar(alias ? editorDe(alias, preferencias.aliasPropio.value) : editorVacio());
  };

  // What the user began before the list arrived is kept.
  useEffect(() => {
    const abierto = editor.peek();
    recargar().then((leida) => {
      if (editor.peek() === abierto) mostrarPrimero(leida, p.inicial);
    }, fallar);
  }, []);

  // The search follows the box 250 ms after its last change (at once on opening, with the box empty).
  useEffect(() => {
    const este = ++pedido.current;
    const buscado = texto.value;
    const reloj = setTimeout(
      () =>
        api.buscarCuentas(buscado, false, kLimiteBusqueda).then(
          (r) => {
            if (este === pedido.current) encontradas.value = leerCuentas(r);
          },
          (e: unknown) => {
            if (este === pedido.current) fallar(e);
          },
        ),
      este === 1 ? 0 : kEspera,
    );
    return () => clearTimeout(reloj);
  }, [texto.value]);

  const e = editor.value;
  const cambiar = (cambios: Partial<EditorAlias>) => (editor.value = { ...editor.value, ...cambios });

  const misCuentas = async () => {
    try {
      const mias = leerCuentas(await api.buscarCuentas("", true, kLimiteMisCuentas));
      editor.value = anadirMisCuentas(editor.value, mias, traducir("alias.nombreMio"));
    } catch (x) {
      fallar(x);
    }
  };

  // Answers the saved alias's id, or null when nothing was saved.
  const guardar = async (): Promise<number | null> => {
    const actual = editor.value;
    const falta = faltaParaGuardar(actual);
    if (falta !== null) {
      fallar(traducir(falta));
      return null;
    }
    const nombre = actual.nombre.trim();
    ocupado.value = true;
    try {
      const respuesta = await api.guardarAlias(actual.id, nombre, actual.miembros);
      if (!Number.isInteger(respuesta)) throw new Error(String(respuesta));
      const id = respuesta as number;
      editor.value = { ...editor.value, id, nombre };
      preferencias.fijarAliasPropio(propioTrasGuardar(preferencias.aliasPropio.value, id, actual.propio));
      await recargar();
      avisar(traducir("alias.guardado"));
      return id;
    } catch (x) {
      fallar(x);
      return null;
    } finally {
      ocupado.value = false;
    }
  };

  const borrar = async () => {
    const actual = editor.value;
    if (actual.id === null) {
      mostrar(editorVacio());
      return;
    }
    const si = await preguntar(traducir("alias.confirmarBorrar", { nombre: actual.nombre }), {
      title: traducir("alias.titulo"),
      kind: "warning",
    }).catch(() => false);
    if (!si) return;
    try {
      await api.borrarAlias(actual.id);
      const pref = preferencias.aliasPropio.value;
      if (propioTrasBorrar(pref, actual.id) !== pref) preferencias.fijarAliasPropio(null);
      mostrarPrimero(await recargar(), null);
    } catch (x) {
      fallar(x);
    }
  };

  const exportar = async () => {
    try {
      const hecho = await api.exportarAlias(escribirDocumentoAlias(lista.value, gruposGuardados.leer(), new Date()));
      if (hecho === true) avisar(traducir("alias.exportado"));
    } catch (x) {
      fallar(x);
    }
  };

  const importar = async () => {
    ocupado.value = true;
    try {
      const contenido = await api.importarAlias();
      if (typeof contenido !== "string") return;
      const documento = leerDocumentoAlias(contenido);
      if (!documento) {
        fallar(traducir("alias.archivoNoValido"));
        return;
      }
      const plan = planImportacion(
        documento,
        lista.value.map((a) => a.nombre),
        gruposGuardados.leer().map((g) => g.nombre),
      );
      if (plan.choque) {
        fallar(traducir("alias.choqueArchivo", { nombre: aislado(plan.choque.nombre), otro: aislado(plan.choque.otro) }));
        return;
      }
      try {
        await crearAliasDelPlan(
          plan,
          (nombre, miembros) => api.guardarAlias(null, nombre, miembros),
          (id) => api.borrarAlias(id),
        );
      } catch (x) {
        await recargar().catch(() => undefined);
        if (!(x instanceof AliasNoImportado)) throw x;
        fallar(traducir("alias.noImportado", { nombre: aislado(x.nombre), error: textoError(x.causa) }));
        return;
      }
      const grupos = plan.grupos.filter((g) => guardarGrupoJugadores(g)).length;
      await recargar();
      avisar(
        traducir("alias.importado", {
          alias: formatoEntero(plan.crear.length),
          grupos: formatoEntero(grupos),
          repetidos: formatoEntero(plan.repetidos),
        }),
      );
    } catch (x) {
      fallar(x);
    } finally {
      ocupado.value = false;
    }
  };

  const propio = preferencias.aliasPropio.value;
  return (
    <Dialogo titulo={traducir("alias.titulo")} oncerrar={p.oncerrar} clase="dialogo-alias">
      <p class="suave">{traducir("alias.subtitulo")}</p>
      <div class="paneles-alias">
        <section class="lista-alias" aria-label={traducir("alias.lista")}>
          <h3>{traducir("alias.lista")}</h3>
          <button type="button" onClick={() => mostrar(editorVacio())}>
            {traducir("alias.nuevo")}
          </button>
          {lista.value.length === 0 ? (
            <p class="suave">{traducir("alias.ninguno")}</p>
          ) : (
            <ul>
              {lista.value.map((a) => (
                <li key={a.id}>
                  <button
                    type="button"
                    aria-current={a.id === e.id ? "true" : undefined}
                    class={a.id === e.id ? "activo" : undefined}
                    onClick={() => mostrar(editorDe(a, propio))}
                  >
                    <span class="nombre-alias">{a.nombre}</span>
                    {a.id === propio && <span class="insignia-tu">{traducir("alias.tu")}</span>}
                    <span class="suave">{traducirCantidad("alias.cuentas", a.miembros.length, { n: formatoEntero(a.miembros.length) })}</span>
                  </button>
                </li>
              ))}
            </ul>
          )}
        </section>
        <section class="editor-alias">
          <label class="campo-alias">
            <span>{traducir("alias.nombre")}</span>
            <input
              type="text"
              data-maximo={kMaximoNombreAlias}
              placeholder={traducir("alias.nombreAyuda")}
              value={e.nombre}
              onInput={(x) => cambiar({ nombre: (x.currentTarget as HTMLInputElement).value })}
            />
          </label>
          <label>
            <input type="checkbox" checked={e.propio} onChange={(x) => cambiar({ propio: (x.currentTarget as HTMLInputElement).checked })} />{" "}
            {traducir("alias.soyYo")}
          </label>
          <h3>{traducir("alias.miembros", { n: formatoEntero(e.miembros.length), manos: formatoEntero(manosDe(e.miembros)) })}</h3>
          {e.miembros.length === 0 ? (
            <p class="suave">{traducir("alias.sinMiembros")}</p>
          ) : (
            <ul class="cuentas-alias" aria-label={traducir("alias.miembros", { n: formatoEntero(e.miembros.length), manos: formatoEntero(manosDe(e.miembros)) })}>
              {e.miembros.map((c) => (
                <Cuenta key={`${c.sala}:${c.jugador}`} c={c}>
                  <button
                    type="button"
                    aria-label={traducir("alias.quitar", { nick: c.jugador })}
                    title={traducir("alias.quitar", { nick: c.jugador })}
                    onClick={() => cambiar({ miembros: quitarCuenta(editor.value.miembros, c) })}
                  >
                    ×
                  </button>
                </Cuenta>
              ))}
            </ul>
          )}
          <h3>{traducir("alias.anadir")}</h3>
          <div class="buscador-alias">
            <input
              type="search"
              data-maximo={kMaximoNick}
              aria-label={traducir("alias.buscar")}
              placeholder={traducir("alias.buscar")}
              value={texto.value}
              onInput={(x) => (texto.value = (x.currentTarget as HTMLInputElement).value)}
            />
            <button type="button" onClick={() => void misCuentas()}>
              {traducir("alias.misCuentas")}
            </button>
          </div>
          <ul class="cuentas-alias resultados-alias">
            {encontradas.value.map((c) => (
              <Cuenta key={`${c.sala}:${c.jugador}`} c={c}>
                <button
                  type="button"
                  aria-label={traducir("alias.anadirCuenta", { nick: c.jugador })}
                  title={traducir("alias.anadirCuenta", { nick: c.jugador })}
                  disabled={e.miembros.some((m) => mismaCuenta(m, c))}
                  onClick={() => cambiar({ miembros: anadirCuenta(editor.value.miembros, c) })}
                >
                  +
                </button>
              </Cuenta>
            ))}
          </ul>
        </section>
      </div>
      <footer class="pie-alias">
        <span role="status" class={error.value ? "pierde" : "gana"}>
          {error.value || mensaje.value}
        </span>
        <button type="button" title={traducir("alias.exportarAyuda")} disabled={ocupado.value} onClick={() => void exportar()}>
          {traducir("alias.exportar")}
        </button>
        <button type="button" disabled={ocupado.value} onClick={() => void importar()}>
          {traducir("alias.importar")}
        </button>
        <button type="button" disabled={ocupado.value} onClick={() => void borrar()}>
          {traducir(e.id === null ? "alias.descartar" : "alias.borrar")}
        </button>
        <button type="button" class="primario" disabled={ocupado.value} onClick={() => void guardar()}>
          {traducir("alias.guardar")}
        </button>
        <button
          type="button"
          disabled={ocupado.value || e.miembros.length === 0}
          onClick={() =>
            void guardar().then((id) => {
              if (id !== null) p.onver(id);
            })
          }
        >
          {traducir("alias.ver")}
        </button>
      </footer>
    </Dialogo>
  );
}
