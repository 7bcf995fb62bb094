// The HUD of the hand's players in the replayer: the design its rules give this table, one fetch of numbers for
// all of them, the "HUD ▾" menu, and moving or hiding blocks per seat until the user saves or cancels.
import { useSignal } from "@preact/signals";
import type { ComponentChildren } from "preact";
import { useEffect, useRef } from "preact/hooks";

import { Icono } from "../../comun/icono";
import { listaPropias } from "../../estadisticas/propias";
import { leerCatalogo } from "../../filtros/datos_base";
import { AsientoHud } from "../../hud/asiento_hud";
import { BotonMenuHud } from "../../hud/boton_menu_hud";
import {
  alternarBloqueOculto,
  alternarHudReplayer,
  configParaMesa,
  conjuntoHuds,
  filtroHudParaMesa,
  guardarSitioBloque,
  hudParaMesa,
  iniciarConjuntoHuds,
  recolocarHud,
  tieneSitiosGuardados,
} from "../../hud/conjunto";
import { codigosHud, elegirDisposicion, propiasHud } from "../../hud/consultas_config";
import type { ContextoHud } from "../../hud/contexto_hud";
import { datosHud } from "../../hud/datos_pagina";
import type { DatosHud } from "../../hud/fila_hud";
import { claveAsiento, kPrefijoPropia, type Sitio } from "../../hud/modelo";
import { cargarTiposMarcador, marcas } from "../../jugadores/marcas/modelo";
import { api } from "../../nucleo/api";
import { traducir } from "../../textos";
import type { DetalleMano, JugadorDetalle } from "../detalle/modelo";

type PorAsiento<T> = Record<string, Record<string, T>>;

interface MenuBloque {
  asiento: string;
  bloque: string;
  oculto: boolean;
  x: number;
  y: number;
}

export interface HudMesa {
  // The blocks of one player, for the seat `pasos` places after the bottom one.
  asiento: (j: JugadorDetalle, pasos: number) => ComponentChildren;
  barra: ComponentChildren;
  // Closes an open menu of the HUD; false when none was open.
  cerrarMenu: () => boolean;
}

const kAnchoMenu = 170;
const kAltoMenu = 44;
const registrar = (que: string) => (e: unknown) => console.error("replayer: " + que, e);

function conPendiente<T>(todos: PorAsiento<T>, asiento: string, bloque: string, valor: T): PorAsiento<T> {
  return { ...todos, [asiento]: { ...todos[asiento], [bloque]: valor } };
}

export function useHudReplayer(
  mano: DetalleMano | null,
  sujeto: string | null,
  onmarcador: (jugador: string, marcador: string | null) => void,
): HudMesa {
  const nombres = useSignal<ReadonlyMap<string, string> | null>(null);
  const datos = useSignal<DatosHud | null>(null);
  const menu = useSignal(false);
  const moviendo = useSignal(false);
  const sitios = useSignal<PorAsiento<Sitio>>({});
  const ocultos = useSignal<PorAsiento<boolean>>({});
  const menuBloque = useSignal<MenuBloque | null>(null);
  const raizBarra = useRef<HTMLDivElement>(null);
  const algunMenu = menu.value || menuBloque.value !== null;

  // A press or the focus outside the open menus closes them, and so does the window losing the focus to another
  // one; Escape is the replayer's, which asks `cerrarMenu` first.
  useEffect(() => {
    if (!algunMenu) return;
    const cerrar = () => {
      menu.value = false;
      menuBloque.value = null;
    };
    const fuera = (e: Event) => {
      if (!raizBarra.current?.contains(e.target as Node)) cerrar();
    };
    document.addEventListener("pointerdown", fuera, true);
    document.addEventListener("focusin", fuera);
    window.addEventListener("blur", cerrar);
    return () => {
      document.removeEventListener("pointerdown", fuera, true);
      document.removeEventListener("focusin", fuera);
      window.removeEventListener("blur", cerrar);
    };
  }, [algunMenu]);

  useEffect(() => {
    iniciarConjuntoHuds();
    if (!marcas.tipos.value.cargados) void cargarTiposMarcador();
    api.estadisticas().then((r) => (nombres.value = new Map(leerCatalogo(r).map((e) => [e.codigo, e.nombre]))), registrar("nombres"));
  }, []);

  const modo = mano?.torneo ? "torneo" : "cash";
  const n = mano?.jugadores.length ?? 0;
  const dosPuntos = mano?.handKey.indexOf(":") ?? -1;
  const regla = mano ? { sala: dosPuntos < 0 ? mano.handKey : mano.handKey.slice(0, dosPuntos), asientos: mano.maxJugadores, jugadores: n } : null;
  const conjunto = conjuntoHuds.value;
  const hud = regla ? hudParaMesa(modo, regla) : undefined;
  const config = regla ? configParaMesa(modo, regla) : null;
  const visible = conjunto.enReplayer;
  const stackBb = (j: JugadorDetalle) => (mano && mano.ciegaGrande > 0 ? j.stack / mano.ciegaGrande : null);
  // Asked again only when what is drawn changes: the layout for this table and its codes, not a block's place.
  const disposicion = config && n > 0 ? elegirDisposicion(config, n) : undefined;
  const claveDatos =
    visible && config && mano && n > 0 ? JSON.stringify([mano.handKey, disposicion?.id, codigosHud(config), propiasHud(config)]) : "";

  useEffect(() => {
    if (!claveDatos || !mano || !config) {
      datos.value = null;
      return;
    }
    let vigente = true;
    const jugadores = mano.jugadores.map((j) => j.nombre);
    const filtros = new Map(mano.jugadores.map((j) => [j.nombre, filtroHudParaMesa(modo, n, stackBb(j))]));
    datosHud(jugadores, config, filtros, modo, n).then((d) => {
      if (vigente) datos.value = d;
    }, registrar("hud"));
    return () => {
      vigente = false;
    };
  }, [claveDatos]);

  const nombresBloques = nombres.value && new Map([...nombres.value, ...listaPropias.value.map((p) => [kPrefijoPropia + p.id, p.nombre] as const)]);
  const heroe = mano?.jugadores.find((j) => j.esHeroe);
  const manosMin = conjunto.opciones[modo].filtros.manosMin;

  const contextoDe = (j: JugadorDetalle, manos: number): ContextoHud => ({
    esHeroe: j.esHeroe,
    posicion: j.posicion,
    posicionHeroe: heroe?.posicion ?? null,
    manos,
    stackBb: stackBb(j),
    enReplayer: true,
    mesa: {
      jugador: j.nombre,
      handKey: mano?.handKey ?? null,
      tieneNota: (mano?.nota ?? "") !== "",
      marcador: j.marcador,
      tipo: j.tipo ?? "",
      colorMarcador: marcas.tipos.value.lista.find((t) => t.codigo === j.marcador)?.color ?? null,
      abrirNota: () => void api.abrirVentanaMano("nota", mano?.handKey, sujeto).catch(registrar("nota")),
      abrirNotasJugador: () => void api.abrirNotasJugador(j.nombre).catch(registrar("notas")),
      oncambioMarcador: (marcador) => onmarcador(j.nombre, marcador),
      popups: config ? { config, filtro: filtroHudParaMesa(modo, n, stackBb(j)), modo } : undefined,
    },
  });

  const asiento = (j: JugadorDetalle, pasos: number) => {
    const fila = datos.value?.datos.get(j.nombre);
    if (!visible || !config || !fila || !nombresBloques || fila.manos < manosMin) return null;
    const clave = claveAsiento(n, pasos);
    return (
      <AsientoHud
        config={config}
        datos={fila}
        codigos={datos.value?.codigos}
        contexto={contextoDe(j, fila.manos)}
        jugadores={n}
        nick={j.nombre}
        nombres={nombresBloques}
        asiento={clave}
        sitiosMovidos={sitios.value[clave]}
        ocultosPendientes={ocultos.value[clave]}
        onmover={moviendo.value ? (bloque, x, y) => (sitios.value = conPendiente(sitios.value, clave, bloque, { x, y })) : undefined}
        onmenu={
          moviendo.value
            ? (bloque, oculto, x, y) =>
                (menuBloque.value = {
                  asiento: clave,
                  bloque,
                  oculto,
                  x: Math.min(x, innerWidth - kAnchoMenu),
                  y: Math.min(y, innerHeight - kAltoMenu),
                })
            : undefined
        }
      />
    );
  };

  const terminar = (guardar: boolean) => {
    if (guardar && hud) {
      for (const [clave, bloques] of Object.entries(sitios.value)) {
        for (const [bloque, s] of Object.entries(bloques)) guardarSitioBloque(hud.id, n, bloque, clave, s.x, s.y);
      }
      for (const [clave, bloques] of Object.entries(ocultos.value)) {
        for (const [bloque, oculto] of Object.entries(bloques)) alternarBloqueOculto(hud.id, n, bloque, clave, oculto);
      }
    }
    sitios.value = {};
    ocultos.value = {};
    menuBloque.value = null;
    moviendo.value = false;
  };
  const elegir = (accion: () => void) => () => {
    menu.value = false;
    accion();
  };

  const mb = menuBloque.value;
  const barra = (
    <div class="hud-replayer-barra" ref={raizBarra}>
      {moviendo.value ? (
        <>
          <button type="button" title={traducir("hud.guardarSitiosAyuda")} onClick={() => terminar(true)}>
            {traducir("hud.guardarSitios")}
          </button>
          <button type="button" onClick={() => terminar(false)}>
            {traducir("comun.cancelar")}
          </button>
        </>
      ) : (
        <BotonMenuHud menu={menu} apagado={!visible} ayuda={traducir("hud.botonAyuda")} />
      )}
      {menu.value && (
        <div class="hud-replayer-menu" role="menu" aria-label={traducir("hud.opcionesReplayer")}>
          <button type="button" role="menuitemcheckbox" aria-checked={visible} onClick={elegir(alternarHudReplayer)}>
            {visible ? <Icono nombre="hecho" /> : <span class="icono" />} {traducir("hud.verEnReplayer")}
          </button>
          <button
            type="button"
            role="menuitem"
            title={traducir("hud.moverHudAyuda")}
            disabled={!visible || !hud || moviendo.value}
            onClick={elegir(() => (moviendo.value = true))}
          >
            <Icono nombre="mover" /> {traducir("hud.moverHud")}
          </button>
          {config && tieneSitiosGuardados(config) && (
            <button
              type="button"
              role="menuitem"
              title={traducir("hud.recolocarAyuda")}
              disabled={!visible}
              onClick={elegir(() => hud && recolocarHud(hud.id))}
            >
              <Icono nombre="recolocar" /> {traducir("hud.recolocar")}
            </button>
          )}
        </div>
      )}
      {mb && (
        <div class="hud-replayer-menu menu-bloque" role="menu" style={{ left: `${mb.x}px`, top: `${mb.y}px` }}>
          <button
            type="button"
            role="menuitem"
            onClick={() => {
              ocultos.value = conPendiente(ocultos.value, mb.asiento, mb.bloque, !mb.oculto);
              menuBloque.value = null;
            }}
          >
            {traducir(mb.oculto ? "hud.mostrarBloque" : "hud.ocultarBloque")}
          </button>
        </div>
      )}
    </div>
  );

  const cerrarMenu = () => {
    if (menuBloque.value) {
      menuBloque.value = null;
      return true;
    }
    if (menu.value) {
      menu.value = false;
      return true;
    }
    return false;
  };

  return { asiento, barra, cerrarMenu };
}
