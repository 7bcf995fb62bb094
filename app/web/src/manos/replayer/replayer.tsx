// The detail's sheet also styles the name and amount buttons and the anonymous toggle the replayer shares.
import "../detalle/detalle.css";
import "./replayer.css";

import { useSignal } from "@preact/signals";
import { useEffect, useMemo, useRef } from "preact/hooks";

import { preferencias } from "../../ajustes";
import { abridores } from "../../comun/abridores";
import { Icono } from "../../comun/icono";
import { claveUnidad, type Unidad } from "../../filtros/modo";
import { MarcasMano } from "../../jugadores/marcas/marcas_mano";
import { BotonNotaMano } from "../../jugadores/notas/boton_nota_mano";
import { actualizarCuentasNotas } from "../../jugadores/notas/estado_notas";
import { api } from "../../nucleo/api";
import { traducir, formatoFechaHora, formatoImporte } from "../../textos";
import { AlternarAnonimo } from "../detalle/alternar_anonimo";
import { type DetalleMano, type JugadorDetalle, leerDetalle, nombreVisible, sujetoDeMano } from "../detalle/modelo";
import { salidaNote } from "../../intercambio/salida_note";
import { abrirManoEnCalc, copiarManoParaNote, enviarManoANote, type SalidaReplayer } from "./compartir";
import type { FormaImporte } from "./importe";
import { useHudReplayer } from "./hud_replayer";
import { MesaReplayer } from "./mesa_replayer";
import { cartasBoard, estadoMesa, pasoInicial } from "./modelo";
import { RegistroAcciones } from "./registro_acciones";

export interface PropsReplayer {
  handKey: string;
  sujeto: string | null;
  oncerrar: () => void;
  ondetalle?: () => void;
}

type Carga = { tipo: "cargando" } | { tipo: "ausente" } | { tipo: "error"; texto: string } | { tipo: "lista"; mano: DetalleMano };

const salida: SalidaReplayer = { ...salidaNote, abrirCalc: (codigo) => api.abrirEnWeb("calc", codigo) };

const kIntervaloPaso = 900;
const kDuracionAviso = 5000;
const kCuaderno = "Cuaderno";
const kBalanza = "Balanza";

// Keys typed into a field stay there.
function escribiendo(objetivo: EventTarget | null): boolean {
  if (!(objetivo instanceof HTMLElement)) return false;
  return objetivo.isContentEditable || ["INPUT", "TEXTAREA", "SELECT"].includes(objetivo.tagName);
}

const enBoton = (objetivo: EventTarget | null) =>
  objetivo instanceof HTMLElement && (objetivo.tagName === "BUTTON" || objetivo.getAttribute("role") === "button");

// The unit of the hand's own mode, followed when another window changes it.
function useUnidadDelModo(modo: "cash" | "torneo") {
  const clave = claveUnidad(modo);
  const unidad = useSignal<Unidad>(clave.leer());
  useEffect(() => {
    unidad.value = clave.leer();
    return clave.seguir((u) => (unidad.value = u));
  }, [modo]);
  const alternar = () => {
    unidad.value = unidad.value === "fichas" ? "bb" : "fichas";
    clave.guardar(unidad.value);
  };
  return { unidad: unidad.value, alternar };
}

// One hand played back on a drawn table, step by step, with its log, the HUD and the sharing buttons.
export function Replayer(p: PropsReplayer) {
  const carga = useSignal<Carga>({ tipo: "cargando" });
  const paso = useSignal(0);
  const jugando = useSignal(false);
  const aviso = useSignal("");
  const perfil = useSignal<JugadorDetalle | null>(null);
  const relojAviso = useRef<number | undefined>(undefined);
  const anonimos = preferencias.nombresAnonimos.value;
  const mano = carga.value.tipo === "lista" ? carga.value.mano : null;
  const { unidad, alternar } = useUnidadDelModo(mano?.torneo ? "torneo" : "cash");
  const actualizar = (cambio: Partial<DetalleMano>) => {
    const actual = carga.value;
    if (actual.tipo === "lista") carga.value = { tipo: "lista", mano: { ...actual.mano, ...cambio } };
  };
  const ponerMarcador = (jugador: string, marcador: string | null) => {
    const actual = carga.value;
    if (actual.tipo !== "lista") return;
    actualizar({ jugadores: actual.mano.jugadores.map((x) => (x.nombre === jugador ? { ...x, marcador } : x)) });
  };
  const hud = useHudReplayer(mano, mano ? sujetoDeMano(mano, p.sujeto) : null, ponerMarcador);

  useEffect(() => {
    api.detalleMano(p.handKey).then(
      (r) => {
        const leida = leerDetalle(r);
        if (!leida) {
          carga.value = { tipo: "ausente" };
          return;
        }
        paso.value = pasoInicial(leida.acciones);
        carga.value = { tipo: "lista", mano: leida };
        void actualizarCuentasNotas(leida.jugadores.map((j) => j.nombre));
      },
      (e: unknown) => (carga.value = { tipo: "error", texto: e instanceof Error ? e.message : String(e) }),
    );
    return () => window.clearTimeout(relojAviso.current);
  }, [p.handKey]);

  const total = mano?.acciones.length ?? 0;
  const irA = (n: number) => {
    paso.value = Math.max(0, Math.min(total, n));
    if (paso.value === total) jugando.value = false;
  };
  const alternarJuego = () => {
    if (paso.value < total) jugando.value = !jugando.value;
  };

  useEffect(() => {
    if (!jugando.value) return;
    const reloj = window.setInterval(() => irA(paso.value + 1), kIntervaloPaso);
    return () => window.clearInterval(reloj);
  }, [jugando.value, total]);

  // The keys act anywhere in the window, except inside a field or an open dialog.
  const teclas = useRef<(e: KeyboardEvent) => void>(() => undefined);
  teclas.current = (e: KeyboardEvent) => {
    if (e.defaultPrevented || e.altKey || e.ctrlKey || e.metaKey) return;
    if (e.key === "Escape") {
      // An open dialog takes it first, then an open menu of the HUD.
      if (document.querySelector("dialog[open]") !== null || hud.cerrarMenu()) return;
      p.oncerrar();
      return;
    }
    if (!mano || escribiendo(e.target) || document.querySelector("dialog[open]") !== null) return;
    const acciones: Record<string, () => void> = {
      ArrowRight: () => irA(paso.value + 1),
      ArrowLeft: () => irA(paso.value - 1),
      Home: () => irA(0),
      End: () => irA(total),
      " ": () => alternarJuego(),
    };
    const accion = acciones[e.key];
    // Space on a focused button presses that button, and only that.
    if (!accion || (e.key === " " && enBoton(e.target))) return;
    e.preventDefault();
    accion();
  };
  useEffect(() => {
    const escuchar = (e: KeyboardEvent) => teclas.current(e);
    document.addEventListener("keydown", escuchar);
    return () => document.removeEventListener("keydown", escuchar);
  }, []);

  const mostrarAviso = (texto: string) => {
    aviso.value = texto;
    window.clearTimeout(relojAviso.current);
    relojAviso.current = window.setTimeout(() => (aviso.value = ""), kDuracionAviso);
  };

  const estado = useMemo(() => (mano ? estadoMesa(mano.acciones, paso.value) : null), [mano, paso.value]);

  const c = carga.value;
  const titulo = <h2 class="titulo-replayer">{traducir("replayer.titulo")}</h2>;
  if (c.tipo !== "lista" || !mano || !estado) {
    return (
      <div class="replayer">
        <header class="cabecera-replayer">{titulo}</header>
        {c.tipo === "error" ? (
          <p class="error-panel" role="alert">
            {c.texto}
          </p>
        ) : (
          <p class="aviso-detalle">{traducir(c.tipo === "ausente" ? "replayer.noExiste" : "replayer.cargando")}</p>
        )}
      </div>
    );
  }

  const sujeto = sujetoDeMano(mano, p.sujeto);
  const nombreDe = (j: JugadorDetalle) => nombreVisible(j, sujeto, anonimos);
  const porNombre = new Map(mano.jugadores.map((j) => [j.nombre, j]));
  const nombre = (jugador: string) => {
    const j = porNombre.get(jugador);
    return j ? nombreDe(j) : jugador;
  };
  const nombres = Object.fromEntries(mano.jugadores.map((j) => [j.nombre, nombreDe(j)]));
  const terminada = paso.value === total;
  const forma: FormaImporte = { unidad, ciegaGrande: mano.ciegaGrande, alternar };

  return (
    <div class="replayer">
      <header class="cabecera-replayer">
        {titulo}
        <span class="datos-mano">
          <bdi>{mano.mesa}</bdi>
          {[
            "",
            ...(mano.inicioUtc !== null ? [formatoFechaHora(mano.inicioUtc)] : []),
            traducir("replayer.ciegas", { sb: formatoImporte(mano.ciegaPequena), bb: formatoImporte(mano.ciegaGrande) }),
            ...(mano.ante > 0 ? [traducir("replayer.ante", { ante: formatoImporte(mano.ante) })] : []),
          ].join(" · ")}
        </span>
        {hud.barra}
      </header>
      <div class="cuerpo-replayer">
        <MesaReplayer
          mano={mano}
          estado={estado}
          terminada={terminada}
          sujeto={sujeto}
          nombre={nombreDe}
          forma={forma}
          onperfil={(j) => (perfil.value = j)}
          onmarcador={ponerMarcador}
          hud={hud.asiento}
        />
        <RegistroAcciones mano={mano} paso={paso.value} nombre={nombre} forma={forma} onpaso={irA} />
      </div>
      <footer class="pie-replayer">
        <div class="controles-replayer">
          <button type="button" title={traducir("replayer.inicio")} aria-label={traducir("replayer.inicio")} onClick={() => irA(0)}>
            <Icono nombre="primera" />
          </button>
          <button
            type="button"
            title={traducir("replayer.atras")}
            aria-label={traducir("replayer.atras")}
            disabled={paso.value === 0}
            onClick={() => irA(paso.value - 1)}
          >
            <Icono nombre="anterior" />
          </button>
          <button type="button" class="reproducir" disabled={terminada} onClick={alternarJuego}>
            {traducir(jugando.value ? "replayer.pausa" : "replayer.reproducir")}
          </button>
          <button
            type="button"
            title={traducir("replayer.adelante")}
            aria-label={traducir("replayer.adelante")}
            disabled={terminada}
            onClick={() => irA(paso.value + 1)}
          >
            <Icono nombre="siguiente" />
          </button>
          <button type="button" title={traducir("replayer.final")} aria-label={traducir("replayer.final")} onClick={() => irA(total)}>
            <Icono nombre="ultima" />
          </button>
          <span class="contador-replayer" title={traducir("replayer.teclas")}>
            {traducir("replayer.paso", { paso: paso.value, total })}
          </span>
          <button type="button" class="unidad-replayer" title={traducir(unidad === "bb" ? "replayer.verFichas" : "replayer.verBb")} onClick={alternar}>
            {unidad === "bb" ? "bb" : traducir("replayer.unidadFichas")}
          </button>
          <AlternarAnonimo />
        </div>
        <div class="herramientas-replayer">
          <MarcasMano handKey={mano.handKey} ids={mano.etiquetas} conNombre oncambio={(ids) => actualizar({ etiquetas: ids })} />
          <BotonNotaMano handKey={mano.handKey} nota={mano.nota} sujeto={sujeto} oncambio={(nota) => actualizar({ nota })} />
          {p.ondetalle && (
            <button type="button" onClick={p.ondetalle}>
              {traducir("detalleMano.ver")}
            </button>
          )}
          <button
            type="button"
            title={traducir("replayer.enviarNoteAyuda")}
            onClick={async () => mostrarAviso(await enviarManoANote(mano, nombres, sujeto, salida))}
          >
            <Icono nombre="derecha" />
            {" " + kCuaderno}
          </button>
          <button
            type="button"
            title={traducir("replayer.copiarNoteAyuda")}
            onClick={async () => mostrarAviso(await copiarManoParaNote(mano, nombres, sujeto, salida))}
          >
            <Icono nombre="copiar" />
            {" " + kCuaderno}
          </button>
          <button
            type="button"
            title={traducir("replayer.abrirCalcAyuda")}
            onClick={async () => mostrarAviso(await abrirManoEnCalc(mano, sujeto, estado, cartasBoard(mano.board, estado.calle, terminada), salida))}
          >
            <Icono nombre="derecha" />
            {" " + kBalanza}
          </button>
          <span class="aviso-replayer" role="status">
            {aviso.value}
          </span>
        </div>
      </footer>
      {perfil.value && abridores.PerfilJugadorEmergente && (
        <abridores.PerfilJugadorEmergente
          jugador={perfil.value.nombre}
          nombre={nombreDe(perfil.value)}
          esHeroe={perfil.value.esHeroe}
          oncerrar={() => (perfil.value = null)}
        />
      )}
    </div>
  );
}
