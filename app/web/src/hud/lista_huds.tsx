// The user's HUDs, under the settings view's "HUD" tab: create from a template, edit, choose, export, import, copy,
// delete; the replayer switch, the way to the options and the live-HUD switch.
import "./lista_huds.css";

import { useSignal } from "@preact/signals";
import { useEffect, useMemo } from "preact/hooks";

import { BotonBorrar } from "../comun/boton_borrar";
import { Icono } from "../comun/icono";
import { textoError } from "../comun/texto_error";
import { leerCatalogo } from "../filtros/datos_base";
import { api } from "../nucleo/api";
import { escuchar } from "../nucleo/puente";
import { traducir } from "../textos";
import { AsientoHud } from "./asiento_hud";
import {
  alternarHudReplayer,
  borrarHud,
  conjuntoHuds,
  crearHud,
  duplicarHud,
  errorGuardadoHuds,
  fijarHudVivo,
  type HudGuardado,
  iniciarConjuntoHuds,
  kMaxHuds,
  usarHud,
} from "./conjunto";
import { codigosHud, propiasHud } from "./consultas_config";
import { documentoHud, importarHudDeArchivo } from "./documento";
import { datosEjemplo, perfilesEjemplo } from "./ejemplo";
import { leerEstadoHudVivo, type EstadoHudVivo } from "./estado_vivo";
import type { ConfigHud } from "./modelo";
import { kPlantillas } from "./plantillas";

interface Lineas {
  error: string | null;
  exito: string | null;
}

const kRegular = perfilesEjemplo[0];

// The layout a table of six gets, its blocks one below the other, filled with the regular player's example.
function Miniatura({ config, nombres }: { config: ConfigHud; nombres: ReadonlyMap<string, string> }) {
  const datos = useMemo(() => datosEjemplo(kRegular, codigosHud(config), propiasHud(config)), [config]);
  return (
    <div class="miniatura-hud">
      <AsientoHud config={config} datos={datos} jugadores={6} nick={traducir("hud.nickEjemplo")} nombres={nombres} enFlujo />
    </div>
  );
}

function Tarjeta({ hud, enUso, lleno, unico, nombres, avisar }: {
  hud: HudGuardado;
  nombres: ReadonlyMap<string, string>;
  enUso: boolean;
  lleno: boolean;
  unico: boolean;
  avisar: (l: Lineas) => void;
}) {
  const bloques = hud.config.disposiciones.reduce((n, d) => n + d.bloques.length, 0);
  const fallo = (e: unknown) => avisar({ error: textoError(e), exito: null });
  const exportar = async () => {
    const contenido = documentoHud(hud.id);
    if (contenido === undefined) return;
    try {
      if ((await api.exportarHud(contenido, hud.nombre)) === true) {
        avisar({ error: null, exito: traducir("hud.exportado", { nombre: hud.nombre }) });
      }
    } catch (e) {
      fallo(e);
    }
  };
  return (
    <li class={enUso ? "tarjeta-hud en-uso" : "tarjeta-hud"} aria-label={hud.nombre} aria-current={enUso ? "true" : undefined}>
      <div class="tarjeta-hud-cabecera">
        <strong>{hud.nombre}</strong>
        {enUso && (
          <span class="tarjeta-hud-uso">
            <Icono nombre="hecho" /> {traducir("hud.enUso")}
          </span>
        )}
      </div>
      <Miniatura config={hud.config} nombres={nombres} />
      <p class="suave">
        {traducir("hud.resumen", { filas: hud.config.disposiciones.length, n: bloques })}
      </p>
      <div class="tarjeta-hud-botones">
        <button type="button" onClick={() => api.abrirEditorHud(hud.id).catch(fallo)}>
          {traducir("hud.editar")}
        </button>
        {!enUso && (
          <button type="button" onClick={() => usarHud(hud.id)}>
            {traducir("hud.usar")}
          </button>
        )}
        <button type="button" title={traducir("hud.exportarAyuda")} onClick={() => void exportar()}>
          {traducir("hud.exportar")}
        </button>
        <button type="button" disabled={lleno} onClick={() => duplicarHud(hud.id)}>
          {traducir("hud.duplicar")}
        </button>
        {!unico && (
          <BotonBorrar
            texto={traducir("hud.borrar")}
            etiquetaArmado={`${traducir("comun.borrarConfirmar")} ${hud.nombre}`}
            onborrar={() => borrarHud(hud.id)}
          />
        )}
      </div>
    </li>
  );
}

function HudEnVivo({ estado, mesas, cambiar }: {
  estado: EstadoHudVivo | null;
  mesas: number;
  cambiar: (si: boolean) => void;
}) {
  const activo = estado !== null && estado.activo && !estado.bloqueado;
  return (
    <section class="hud-en-vivo" aria-label={traducir("hudVivo.titulo")}>
      <h4>{traducir("hudVivo.titulo")}</h4>
      {estado?.bloqueado && (
        <p>
          <Icono nombre="candado" /> {traducir("hudVivo.bloqueado")}
        </p>
      )}
      {estado && !estado.bloqueado && !estado.disponible && <p>{traducir("hudVivo.noDisponible")}</p>}
      <label>
        <input
          type="checkbox"
          checked={activo}
          disabled={estado === null || estado.bloqueado || !estado.disponible}
          onChange={(e) => cambiar(e.currentTarget.checked)}
        />
        {traducir("hudVivo.activar")}
      </label>
      {activo && <p>{traducir("hudVivo.mesas", { n: mesas })}</p>}
      <p class="ayuda suave">{traducir("hudVivo.ayuda")}</p>
    </section>
  );
}

export function ListaHuds() {
  const lineas = useSignal<Lineas>({ error: null, exito: null });
  const estado = useSignal<EstadoHudVivo | null>(null);
  const mesas = useSignal(0);
  const nombres = useSignal<ReadonlyMap<string, string>>(new Map());
  // From the file dialog to the HUDs stored: reading the file and its custom statistics takes a moment.
  const importando = useSignal(false);

  const leerEstado = async () => {
    const leido = leerEstadoHudVivo(await api.estadoHudVivo());
    estado.value = leido;
    if (leido) mesas.value = leido.mesas;
  };

  useEffect(() => {
    iniciarConjuntoHuds();
    api.estadisticas().then(
      (r) => (nombres.value = new Map(leerCatalogo(r).map((e) => [e.codigo, e.nombre]))),
      (e: unknown) => console.error("catálogo del hud", e),
    );
    leerEstado().catch((e: unknown) => console.error("estado del hud en vivo", e));
    let quitar: (() => void) | null = null;
    let vivo = true;
    escuchar<unknown>("hud-vivo-estado", (e) => {
      if (typeof e.payload === "number" && Number.isInteger(e.payload) && e.payload >= 0) mesas.value = e.payload;
    }).then(
      (q) => (vivo ? (quitar = q) : q()),
      () => {},
    );
    return () => {
      vivo = false;
      quitar?.();
    };
  }, []);

  const avisar = (l: Lineas) => (lineas.value = l);
  const fallo = (e: unknown) => avisar({ error: textoError(e), exito: null });
  const { huds, activo, enReplayer } = conjuntoHuds.value;
  const lleno = huds.length >= kMaxHuds;

  const nuevo = (plantilla: string) => {
    const id = crearHud(traducir("hud.nuevoNombre", { n: huds.length + 1 }), plantilla);
    if (id !== undefined) api.abrirEditorHud(id).catch(fallo);
  };

  const importar = async () => {
    if (importando.value) return;
    importando.value = true;
    avisar({ error: null, exito: null });
    try {
      const r = await importarHudDeArchivo();
      if (r === null) return;
      if ("error" in r) avisar({ error: traducir(`hud.errorImportar.${r.error}`, { max: kMaxHuds - 1 }), exito: null });
      else {
        const parametros = { huds: r.huds, nuevas: r.propiasNuevas, reutilizadas: r.propiasReutilizadas };
        avisar({ error: null, exito: traducir("hud.importado", parametros) });
      }
    } catch (e) {
      fallo(e);
    } finally {
      importando.value = false;
    }
  };

  const cambiarVivo = async (si: boolean) => {
    avisar({ ...lineas.value, error: null });
    try {
      await fijarHudVivo(si);
    } catch (e) {
      fallo(e);
    }
    await leerEstado().catch(fallo);
  };

  const error = lineas.value.error ?? (errorGuardadoHuds.value && traducir("hud.noGuardado", { detalle: errorGuardadoHuds.value }));
  return (
    <div class="lista-huds">
      <div class="lista-huds-controles">
        <label>
          {traducir("hud.nuevo") + " "}
          <select
            aria-label={traducir("hud.nuevo")}
            disabled={lleno}
            value=""
            onChange={(e) => {
              const plantilla = e.currentTarget.value;
              e.currentTarget.value = "";
              if (plantilla) nuevo(plantilla);
            }}
          >
            <option value="">{traducir("hud.elegirPlantilla")}</option>
            {kPlantillas.map((p) => (
              <option key={p} value={p}>
                {traducir(`hud.plantilla.${p}`)}
              </option>
            ))}
          </select>
        </label>
        <button
          type="button"
          title={traducir("hud.importarAyuda")}
          disabled={importando.value}
          aria-busy={importando.value}
          onClick={() => void importar()}
        >
          {traducir(importando.value ? "importar.importando" : "hud.importar")}
        </button>
        <button type="button" title={traducir("opcionesHud.ayuda")} onClick={() => api.abrirOpcionesHud().catch(fallo)}>
          <Icono nombre="ajustes" /> {traducir("opcionesHud.boton")}
        </button>
        <label>
          <input type="checkbox" checked={enReplayer} onChange={() => alternarHudReplayer()} />
          {traducir("hud.enReplayer")}
        </label>
      </div>
      {error && (
        <p class="error" role="alert">
          {error}
        </p>
      )}
      {lineas.value.exito && <p role="status">{lineas.value.exito}</p>}
      <ul class="tarjetas-hud">
        {huds.map((h) => (
          <Tarjeta
            key={h.id}
            hud={h}
            enUso={h.id === activo}
            lleno={lleno}
            unico={huds.length <= 1}
            nombres={nombres.value}
            avisar={avisar}
          />
        ))}
      </ul>
      <HudEnVivo estado={estado.value} mesas={mesas.value} cambiar={(si) => void cambiarVivo(si)} />
    </div>
  );
}
