// The overlay over one poker-client table: a transparent page with the HUD around the seats of the table's last
// hand and a small bar to hide it, move its blocks or reset them. It tells the back end, continuously, which of
// its rectangles take the pointer, so the rest reaches the poker client beneath.
import "./hud_vivo.css";

import { useSignal } from "@preact/signals";
import { useEffect, useMemo, useRef } from "preact/hooks";

import { Icono } from "../../comun/icono";
import { listaPropias } from "../../estadisticas/propias";
import { leerCatalogo } from "../../filtros/datos_base";
import { api } from "../../nucleo/api";
import { escuchar } from "../../nucleo/puente";
import type { PropsVista } from "../../nucleo/ruta";
import { traducir } from "../../textos";
import { AsientoHud } from "../asiento_hud";
import { BotonMenuHud } from "../boton_menu_hud";
import {
  configParaMesa,
  conjuntoHuds,
  filtroHudParaMesa,
  guardarSitioBloque,
  hudParaMesa,
  iniciarConjuntoHuds,
  recolocarHud,
} from "../conjunto";
import { codigosHud, propiasHud } from "../consultas_config";
import type { ContextoHud } from "../contexto_hud";
import { datosHud } from "../datos_pagina";
import type { DatosHud } from "../fila_hud";
import { claveAsiento, type Sitio } from "../modelo";
import { colocarAsientos, leerMesaHudVivo, type ManoVivo, type MesaHudVivo, type SentadoVivo } from "./asientos";
import { restringirHudVivo } from "./restriccion";
import { crearInformeZonas, type Rectangulo, zonasDe } from "./zonas";

type Pendientes = Record<string, Record<string, Sitio>>;

function contextoDe(s: SentadoVivo, mano: ManoVivo, manos: number, popups: NonNullable<ContextoHud["mesa"]>["popups"]): ContextoHud {
  const heroe = mano.sentados.find((x) => x.esHeroe);
  return {
    esHeroe: s.esHeroe,
    posicion: s.posicion,
    posicionHeroe: heroe?.posicion ?? null,
    manos,
    stackBb: null,
    enReplayer: false,
    mesa: {
      jugador: s.jugador,
      handKey: mano.handKey,
      tieneNota: false,
      marcador: null,
      tipo: "",
      colorMarcador: null,
      abrirNota: () => void api.abrirVentanaMano("nota", mano.handKey, null).catch((e: unknown) => console.error("hud en vivo", e)),
      abrirNotasJugador: () => void api.abrirNotasJugador(s.jugador).catch((e: unknown) => console.error("hud en vivo", e)),
      popups,
    },
  };
}

// The bar's and the blocks' rectangles, and those of anything of a block pinned to the window: its popups and
// menus are drawn on the page's body, so they are found there too.
function rectangulosInteractivos(barra: Element | null): Rectangulo[] {
  const rectangulos: Rectangulo[] = barra ? [barra.getBoundingClientRect()] : [];
  for (const bloque of document.querySelectorAll(".hud-vivo-asiento .sitio-bloque-hud")) {
    rectangulos.push(bloque.getBoundingClientRect());
    for (const dentro of bloque.querySelectorAll("*")) {
      if (getComputedStyle(dentro).position === "fixed") rectangulos.push(dentro.getBoundingClientRect());
    }
  }
  for (const flotante of document.querySelectorAll(".flotante-hud")) rectangulos.push(flotante.getBoundingClientRect());
  return rectangulos;
}

export function VistaHudVivo(_props: PropsVista) {
  const mesa = useSignal<MesaHudVivo | null>(null);
  const nombres = useSignal<ReadonlyMap<string, string> | null>(null);
  const datos = useSignal<DatosHud | null>(null);
  const menu = useSignal(false);
  const oculto = useSignal(false);
  const moviendo = useSignal(false);
  const pendientes = useSignal<Pendientes>({});
  const barra = useRef<HTMLDivElement>(null);
  const programar = useRef<() => void>(() => {});
  const pedida = useRef(0);

  useEffect(() => {
    document.documentElement.classList.add("hud-vivo");
    iniciarConjuntoHuds();
    api.estadisticas().then(
      (r) => (nombres.value = new Map(leerCatalogo(r).map((e) => [e.codigo, e.nombre]))),
      (e: unknown) => console.error("hud en vivo: nombres", e),
    );
    // An event that arrives before the first answer is newer than it.
    let porEvento = false;
    api.mesaHudVivo().then(
      (r) => {
        if (!porEvento) mesa.value = leerMesaHudVivo(r);
      },
      (e: unknown) => console.error("hud en vivo: mesa", e),
    );
    const escucha = escuchar<unknown>("hud-vivo-mesa", (e) => {
      porEvento = true;
      mesa.value = leerMesaHudVivo(e.payload);
    });
    return () => {
      escucha.then(
        (quitar) => quitar(),
        () => {},
      );
    };
  }, []);

  // The zones: on the next frame after any change of the page, a resize, a change of state, and every second.
  useEffect(() => {
    const informe = crearInformeZonas((zonas) => api.zonasHudVivo(zonas));
    let cuadro = 0;
    const calcular = () => {
      cuadro = 0;
      const todo = moviendo.value || menu.value;
      const ventana = { left: 0, top: 0, width: innerWidth, height: innerHeight };
      informe.informar(zonasDe(todo ? [ventana] : rectangulosInteractivos(barra.current)));
    };
    programar.current = () => {
      if (cuadro === 0) cuadro = requestAnimationFrame(calcular);
    };
    const observador = new MutationObserver(() => programar.current());
    observador.observe(document.body, { childList: true, subtree: true, attributes: true });
    addEventListener("resize", programar.current);
    const reloj = setInterval(programar.current, 1000);
    programar.current();
    return () => {
      observador.disconnect();
      removeEventListener("resize", programar.current);
      clearInterval(reloj);
      cancelAnimationFrame(cuadro);
      programar.current = () => {};
    };
  }, []);

  const ultima = mesa.value?.ultima ?? null;
  const modo = ultima?.modo ?? "cash";
  const jugadores = ultima?.sentados.length ?? 0;
  const regla = ultima && mesa.value ? { sala: mesa.value.sala, asientos: ultima.maxJugadores, jugadores } : null;
  const hud = regla ? hudParaMesa(modo, regla) : undefined;
  const config = useMemo(
    () => (regla ? restringirHudVivo(configParaMesa(modo, regla), listaPropias.value) : null),
    [conjuntoHuds.value, listaPropias.value, mesa.value],
  );
  const claveDatos = config && ultima ? JSON.stringify([ultima.handKey, codigosHud(config), propiasHud(config)]) : "";

  useEffect(() => {
    const esta = ++pedida.current;
    if (!config || !ultima || jugadores === 0) {
      datos.value = null;
      return;
    }
    const nombresMesa = ultima.sentados.map((s) => s.jugador);
    const filtro = filtroHudParaMesa(modo, jugadores, null);
    datosHud(nombresMesa, config, new Map(nombresMesa.map((j) => [j, filtro])), modo, jugadores).then(
      (d) => {
        if (esta === pedida.current && mesa.value?.ultima?.handKey === ultima.handKey) datos.value = d;
      },
      (e: unknown) => console.error("hud en vivo", e),
    );
  }, [claveDatos]);

  useEffect(() => programar.current(), [moviendo.value, menu.value, oculto.value, datos.value]);

  const elegir = (accion: () => void) => () => {
    menu.value = false;
    accion();
  };
  const guardarPosicion = () => {
    if (hud) {
      for (const [asiento, bloques] of Object.entries(pendientes.value)) {
        for (const [bloque, s] of Object.entries(bloques)) guardarSitioBloque(hud.id, jugadores, bloque, asiento, s.x, s.y);
      }
    }
    pendientes.value = {};
    moviendo.value = false;
  };
  const cancelar = () => {
    pendientes.value = {};
    moviendo.value = false;
  };

  const manosMin = conjuntoHuds.value.opciones[modo].filtros.manosMin;
  const asientos = ultima && config && nombres.value && !oculto.value ? colocarAsientos(ultima.sentados, ultima.maxJugadores) : [];
  const popups = config ? { config, filtro: filtroHudParaMesa(modo, jugadores, null), modo } : undefined;

  return (
    <div class="hud-vivo-pagina">
      {ultima &&
        config &&
        asientos.map((a) => {
          const fila = datos.value?.datos.get(a.jugador);
          const sentado = ultima.sentados.find((s) => s.jugador === a.jugador);
          if (!fila || !sentado || fila.manos < manosMin) return null;
          const asiento = claveAsiento(ultima.maxJugadores, a.desdeHeroe);
          return (
            <div key={a.jugador} class="hud-vivo-asiento" style={{ left: `${a.x}%`, top: `${a.y}%` }}>
              <AsientoHud
                config={config}
                datos={fila}
                codigos={datos.value?.codigos}
                contexto={contextoDe(sentado, ultima, fila.manos, popups)}
                jugadores={jugadores}
                nick={a.jugador}
                nombres={nombres.value ?? undefined}
                asiento={asiento}
                sitiosMovidos={pendientes.value[asiento]}
                onmover={
                  moviendo.value
                    ? (bloque, x, y) => {
                        pendientes.value = { ...pendientes.value, [asiento]: { ...pendientes.value[asiento], [bloque]: { x, y } } };
                      }
                    : undefined
                }
              />
            </div>
          );
        })}
      <div class="hud-vivo-barra" ref={barra}>
        {moviendo.value ? (
          <div>
            <button type="button" onClick={guardarPosicion}>
              {traducir("hud.guardarSitios")}
            </button>
            <button type="button" onClick={cancelar}>
              {traducir("comun.cancelar")}
            </button>
          </div>
        ) : (
          <BotonMenuHud menu={menu} apagado={oculto.value} ayuda={traducir("hudVivo.botonAyuda")} />
        )}
        {menu.value && (
          <div class="hud-vivo-menu" role="menu" aria-label={traducir("hudVivo.menu")}>
            <button type="button" role="menuitem" onClick={elegir(() => (oculto.value = !oculto.value))}>
              {traducir(oculto.value ? "hudVivo.mostrar" : "hudVivo.ocultar")}
            </button>
            <button
              type="button"
              role="menuitem"
              disabled={oculto.value || !hud || moviendo.value}
              onClick={elegir(() => (moviendo.value = true))}
            >
              <Icono nombre="mover" /> {traducir("hud.moverHud")}
            </button>
            <button type="button" role="menuitem" disabled={!hud} onClick={elegir(() => hud && recolocarHud(hud.id))}>
              <Icono nombre="recolocar" /> {traducir("hud.recolocar")}
            </button>
            {mesa.value?.mesa && <p>{mesa.value.mesa}</p>}
          </div>
        )}
      </div>
    </div>
  );
}
