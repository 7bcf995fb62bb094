// The HUD editor window: one HUD of the set, its layouts, blocks and cells on a zoomable canvas with an example
// player's numbers. Every change is stored in the set at once; design changes can be undone.
import "./editor_hud.css";

import { useSignal } from "@preact/signals";
import { useEffect, useRef } from "preact/hooks";

import { Icono } from "../../comun/icono";
import { listaPropias } from "../../estadisticas/propias";
import { leerCatalogo } from "../../filtros/datos_base";
import { api } from "../../nucleo/api";
import { cerrarVentana } from "../../nucleo/nativo";
import { escuchar } from "../../nucleo/puente";
import type { PropsVista } from "../../nucleo/ruta";
import { traducir } from "../../textos";
import { buscarHud, conjuntoHuds, errorGuardadoHuds, guardarConfigHud, iniciarConjuntoHuds, renombrarHud, usarHud } from "../conjunto";
import { codigosHud, propiasHud } from "../consultas_config";
import { datosEjemplo, nombrePerfil, perfilesEjemplo } from "../ejemplo";
import { kMaxDisposiciones, type Quien } from "../modelo";
import type { NombrePropia } from "../texto_celda";
import { type Cambio, fijarMostrar, moverBloque, nuevaDisposicion, ponerElemento, soltarElemento } from "./edicion";
import { Herramientas } from "./herramientas";
import { anotarCambio, deshacer, type Historial, kHistorialVacio, rehacer } from "./historial";
import { kVistaInicial, type VistaLienzo, zoomBoton } from "./lienzo";
import { LienzoEditor } from "./lienzo_editor";
import { PaletaEditor } from "./paleta_editor";
import { Propiedades } from "./propiedades";
import { casillasElegidas, disposicionVista, elegirBloque, elegirCasilla, type Seleccion, seleccionInicial, sinSeleccion } from "./seleccion";

const kDuracionAviso = 3000;

function enCampo(objetivo: EventTarget | null): boolean {
  const el = objetivo as HTMLElement | null;
  return el !== null && (el.tagName === "INPUT" || el.tagName === "TEXTAREA" || el.tagName === "SELECT" || el.isContentEditable);
}

export function VistaEditorHud({ ruta }: PropsVista) {
  const idPedido = useSignal(ruta.hud ?? "");
  const sel = useSignal<Seleccion>(seleccionInicial());
  // The stacks belong to one HUD: when the HUD on view is another (its own was deleted elsewhere), they are empty.
  const historial = useSignal<{ hud: string; pasos: Historial }>({ hud: "", pasos: kHistorialVacio });
  const vista = useSignal<VistaLienzo>(kVistaInicial);
  const rejilla = useSignal(true);
  const perfil = useSignal(perfilesEjemplo[0].clave);
  const aviso = useSignal<string | null>(null);
  const nombres = useSignal<ReadonlyMap<string, string>>(new Map());
  const arrastrado = useSignal<string | null>(null);
  const moviendo = useRef(false);
  const temporizador = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const lienzo = useRef<HTMLDivElement>(null);

  const conjunto = conjuntoHuds.value;
  // An id the set does not hold edits the first HUD.
  const hud = conjunto.huds.find((h) => h.id === idPedido.value) ?? conjunto.huds[0];
  const config = hud?.config;
  const pasos = hud && historial.value.hud === hud.id ? historial.value.pasos : kHistorialVacio;

  const avisar = (texto: string) => {
    aviso.value = texto;
    clearTimeout(temporizador.current);
    temporizador.current = setTimeout(() => (aviso.value = null), kDuracionAviso);
  };

  const aplicar = (cambio: Cambio) => {
    if (cambio === null || !hud) return;
    if ("aviso" in cambio) {
      avisar(cambio.aviso);
      return;
    }
    historial.value = { hud: hud.id, pasos: anotarCambio(pasos, hud.config) };
    guardarConfigHud(hud.id, cambio.config);
    sel.value = cambio.seleccion;
  };

  const paso = (atras: boolean) => {
    if (!hud || moviendo.current) return;
    const r = atras ? deshacer(pasos, hud.config) : rehacer(pasos, hud.config);
    if (!r) return;
    historial.value = { hud: hud.id, pasos: r.historial };
    guardarConfigHud(hud.id, r.config);
  };

  // The key handler, registered once, reaches the latest state through this.
  const pasoActual = useRef(paso);
  pasoActual.current = paso;

  useEffect(() => {
    iniciarConjuntoHuds();
    let vivo = true;
    api.estadisticas().then(
      (r) => {
        if (vivo) nombres.value = new Map(leerCatalogo(r).map((e) => [e.codigo, e.nombre]));
      },
      (e: unknown) => console.error("estadisticas", e),
    );
    const tecla = (e: KeyboardEvent) => {
      if (e.key === "Escape") {
        if (!moviendo.current) void cerrarVentana();
        return;
      }
      if ((e.ctrlKey || e.metaKey) && e.key.toLowerCase() === "z" && !enCampo(e.target) && !moviendo.current) {
        e.preventDefault();
        pasoActual.current(!e.shiftKey);
      }
    };
    document.addEventListener("keydown", tecla);
    let quitar: (() => void) | null = null;
    escuchar<unknown>("editar-hud", (e) => {
      const id = e.payload;
      if (typeof id !== "string" || !buscarHud(id)) return;
      idPedido.value = id;
      sel.value = seleccionInicial();
      historial.value = { hud: id, pasos: kHistorialVacio };
    }).then(
      (q) => (vivo ? (quitar = q) : q()),
      (e: unknown) => console.error("editar-hud", e),
    );
    return () => {
      vivo = false;
      document.removeEventListener("keydown", tecla);
      quitar?.();
      clearTimeout(temporizador.current);
    };
  }, []);

  if (!hud || !config || config.disposiciones.length === 0) {
    return <main class="editor-hud">{traducir("replayer.cargando")}</main>;
  }

  const s = sel.value;
  const disposicion = disposicionVista(config, s);
  const elegidoPerfil = perfilesEjemplo.find((p) => p.clave === perfil.value) ?? perfilesEjemplo[0];
  const codigos = codigosHud(config);
  const fila = datosEjemplo(elegidoPerfil, codigos, propiasHud(config));
  const propias = listaPropias.value.filter((p) => p.resumen === null);
  const nombresPropias = new Map<string, NombrePropia>(propias.map((p) => [p.id, { nombre: p.nombre, descripcion: p.descripcion }]));
  const errorGuardado = errorGuardadoHuds.value;
  const textoAviso = aviso.value ?? (errorGuardado === null ? null : traducir("hud.noGuardado", { detalle: errorGuardado }));
  const tamanoLienzo = () => {
    const caja = lienzo.current?.querySelector(".editor-hud-lienzo")?.getBoundingClientRect();
    return { ancho: caja?.width ?? 0, alto: caja?.height ?? 0 };
  };

  return (
    <main class="editor-hud">
      <header class="editor-hud-cabecera">
        <h1>{traducir("hud.editorTitulo")}</h1>
        <input
          type="text"
          class="editor-hud-nombre"
          aria-label={traducir("hud.nombre")}
          data-maximo={40}
          value={hud.nombre}
          onChange={(e) => {
            renombrarHud(hud.id, e.currentTarget.value);
            e.currentTarget.value = buscarHud(hud.id)?.nombre ?? hud.nombre;
          }}
        />
        <label title={traducir("hud.mostrarAyuda")}>
          {traducir("hud.mostrar")}{" "}
          <select value={config.mostrar} onChange={(e) => aplicar(fijarMostrar(config, s, e.currentTarget.value as Quien))}>
            <option value="todos">{traducir("hud.mostrar.todos")}</option>
            <option value="heroe">{traducir("hud.mostrar.heroe")}</option>
            <option value="rivales">{traducir("hud.mostrar.rivales")}</option>
          </select>
        </label>
        {conjunto.activo === hud.id ? (
          <span class="editor-hud-en-uso">
            <Icono nombre="hecho" /> {traducir("hud.enUso")}
          </span>
        ) : (
          <button type="button" onClick={() => usarHud(hud.id)}>
            {traducir("hud.usar")}
          </button>
        )}
        <span class="editor-hud-aviso" role="status">
          {textoAviso}
        </span>
        <span class="editor-hud-solo">{traducir("hud.guardadoSolo")}</span>
        <button type="button" onClick={() => void cerrarVentana()}>
          {traducir("comun.cerrar")}
        </button>
      </header>
      <div class="editor-hud-cuerpo">
        <PaletaEditor
          nombres={nombres.value}
          propias={propias.map((p) => ({ id: p.id, nombre: p.nombre, descripcion: p.descripcion }))}
          alPoner={(elemento) => aplicar(ponerElemento(config, s, elemento))}
          alArrastrar={(elemento) => (arrastrado.value = elemento)}
        />
        <div class="editor-hud-centro" ref={lienzo}>
          <Herramientas
            config={config}
            sel={s}
            aplicar={aplicar}
            puedeDeshacer={pasos.deshacer.length > 0}
            puedeRehacer={pasos.rehacer.length > 0}
            deshacer={() => paso(true)}
            rehacer={() => paso(false)}
            rejilla={rejilla.value}
            alRejilla={(si) => (rejilla.value = si)}
            vista={vista.value}
            alZoom={(acercar) => {
              const { ancho, alto } = tamanoLienzo();
              vista.value = zoomBoton(vista.value, acercar, ancho, alto);
            }}
            alCentrar={() => (vista.value = kVistaInicial)}
            perfil={elegidoPerfil.clave}
            alPerfil={(clave) => (perfil.value = clave)}
          />
          <div class="editor-hud-pestanas" role="tablist" aria-label={traducir("hud.disposiciones")}>
            {config.disposiciones.map((d, i) => (
              <button
                key={d.id}
                type="button"
                role="tab"
                aria-selected={d === disposicion}
                onClick={() => (sel.value = seleccionInicial(i))}
              >
                {d.nombre}
              </button>
            ))}
            {config.disposiciones.length < kMaxDisposiciones && (
              <button type="button" title={traducir("hud.nuevaDisposicion")} aria-label={traducir("hud.nuevaDisposicion")} onClick={() => aplicar(nuevaDisposicion(config))}>
                +
              </button>
            )}
          </div>
          <LienzoEditor
            bloques={disposicion.bloques}
            sel={s}
            elegidas={casillasElegidas(config, s)}
            fila={fila}
            codigos={codigos}
            nick={nombrePerfil(elegidoPerfil)}
            nombres={nombres.value}
            rejilla={rejilla.value}
            vista={vista.value}
            alVista={(v) => (vista.value = v)}
            alElegirCasilla={(bloque, casilla, e) =>
              (sel.value = elegirCasilla(sel.value, bloque, casilla, { mayus: e.shiftKey, ctrl: e.ctrlKey || e.metaKey }))
            }
            alElegirBloque={(bloque) => (sel.value = elegirBloque(sel.value, bloque))}
            alSoltar={(bloque, casilla, e) => {
              const elemento = arrastrado.value ?? e.dataTransfer?.getData("text/plain") ?? "";
              arrastrado.value = null;
              if (elemento !== "") aplicar(soltarElemento(config, sel.value, bloque, casilla, elemento));
            }}
            alMover={(bloque, x, y) => aplicar(moverBloque(config, sel.value, bloque, x, y))}
            alDeseleccionar={() => (sel.value = sinSeleccion(sel.value))}
            alArrastrarBloque={(si) => (moviendo.current = si)}
          />
          <p class="editor-hud-pista">{traducir("hud.pistaLienzo")}</p>
        </div>
        <Propiedades config={config} sel={s} aplicar={aplicar} nombres={nombres.value} propias={nombresPropias} />
      </div>
    </main>
  );
}
