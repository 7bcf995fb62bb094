// The player-group dialog: a draft group with a live count of its players and hands, templates and saved groups
// to start from, and the store of saved groups.
import { useSignal } from "@preact/signals";
import { useEffect, useRef } from "preact/hooks";

import { BotonBorrar } from "../comun/boton_borrar";
import { api } from "../nucleo/api";
import { formatoEntero, traducir } from "../textos";
import { Dialogo } from "./dialogo";
import { filtroPorDefecto, normalizarFiltro } from "./filtro";
import {
  borrarGrupoJugadores,
  copiarGrupo,
  type GrupoJugadores,
  guardarGrupoJugadores,
  gruposGuardados,
  kClavesPlantilla,
  plantillaGrupo,
} from "./grupos_jugadores";
import { leerNumeroCampo } from "./edicion_acciones";

export interface PropsDialogoGrupoJugadores {
  titulo?: string;
  inicial: GrupoJugadores | null;
  estadisticas: readonly { codigo: string; nombre: string }[];
  onaplicar: (grupo: GrupoJugadores) => void;
  oncerrar: () => void;
}

const kMaximoRangos = 10;
const kEspera = 250;

const textoError = (e: unknown) => (typeof e === "string" ? e : e instanceof Error ? e.message : String(e));
const acotar = (n: number | null) => (n === null ? null : Math.min(100, Math.max(0, n)));

export function DialogoGrupoJugadores(p: PropsDialogoGrupoJugadores) {
  const borrador = useSignal<GrupoJugadores>(p.inicial ? copiarGrupo(p.inicial) : plantillaGrupo("rivales"));
  const cuenta = useSignal<{ jugadores: number; manos: number } | null>(null);
  const errorCuenta = useSignal("");
  const aviso = useSignal("");
  const guardados = gruposGuardados.senal().value;
  const pedido = useRef(0);

  // The count follows the draft 250 ms after its last change; a newer change drops a pending answer.
  useEffect(() => {
    const este = ++pedido.current;
    const grupo = borrador.value;
    const espera = setTimeout(() => {
      api.contarJugadores(normalizarFiltro({ ...filtroPorDefecto(), grupo })).then(
        (r) => {
          if (este !== pedido.current || !Array.isArray(r)) return;
          const [jugadores, manos] = r as unknown[];
          if (typeof jugadores !== "number" || typeof manos !== "number") return;
          cuenta.value = { jugadores, manos };
          errorCuenta.value = "";
        },
        (e: unknown) => {
          if (este === pedido.current) errorCuenta.value = textoError(e);
        },
      );
    }, kEspera);
    return () => {
      clearTimeout(espera);
      pedido.current++;
    };
  }, [borrador.value]);

  const cambiar = (cambio: (g: GrupoJugadores) => void) => {
    const g = copiarGrupo(borrador.value);
    cambio(g);
    borrador.value = g;
    aviso.value = "";
  };
  const nombre = borrador.value.nombre.trim();
  const guardado = guardados.find((g) => g.nombre === nombre);
  const catalogo = p.estadisticas.length > 0 ? p.estadisticas : [{ codigo: "vpip", nombre: "VPIP" }];
  const guardar = () => {
    aviso.value = guardarGrupoJugadores({ ...borrador.value, nombre })
      ? traducir("grupo.guardado", { nombre })
      : traducir("grupo.noGuardado");
  };
  const g = borrador.value;
  return (
    <Dialogo titulo={p.titulo ?? traducir("grupo.titulo")} oncerrar={p.oncerrar} clase="dialogo-grupo">
      <p class="pista">{traducir("grupo.subtitulo")}</p>
      <div class="campo-barra" role="group" aria-label={traducir("grupo.partida")}>
        <span class="titulo-campo">{traducir("grupo.partida")}</span>
        {kClavesPlantilla.map((clave) => (
          <button key={clave} type="button" onClick={() => ((borrador.value = plantillaGrupo(clave)), (aviso.value = ""))}>
            {traducir(`grupo.${clave}`)}
          </button>
        ))}
        {guardados.map((x) => (
          <button key={x.nombre} type="button" title={traducir("grupo.guardadoAyuda")} onClick={() => ((borrador.value = copiarGrupo(x)), (aviso.value = ""))}>
            {x.nombre}
          </button>
        ))}
      </div>
      <label class="campo-barra">
        <span class="titulo-campo">{traducir("grupo.nombre")}</span>
        <input type="text" data-maximo={40} placeholder={traducir("grupo.sinNombre")} value={g.nombre} onInput={(e) => {
          const v = e.currentTarget.value;
          cambiar((x) => (x.nombre = v));
        }} />
      </label>
      <label class="campo-barra">
        <span class="titulo-campo">{traducir("grupo.minManos")}</span>
        <input type="number" min={1} max={100000} value={g.minManos} onInput={(e) => {
          const n = Number(e.currentTarget.value);
          if (Number.isFinite(n)) cambiar((x) => (x.minManos = Math.min(100000, Math.max(1, Math.round(n)))));
        }} />
      </label>
      <label class="campo-barra">
        <input type="checkbox" checked={g.excluirHeroes} onChange={(e) => {
          const v = e.currentTarget.checked;
          cambiar((x) => (x.excluirHeroes = v));
        }} />
        {traducir("grupo.excluirHeroe")}
      </label>
      <fieldset>
        <legend>{traducir("grupo.condiciones")}</legend>
        {g.rangos.map((r, i) => (
          <div key={i} class="campo-barra" role="group" aria-label={`${traducir("grupo.estadistica")} ${i + 1}`}>
            <select aria-label={traducir("grupo.estadistica")} value={r.codigo} onChange={(e) => {
              const v = e.currentTarget.value;
              cambiar((x) => (x.rangos[i].codigo = v));
            }}>
              {!catalogo.some((c) => c.codigo === r.codigo) && <option value={r.codigo}>{r.codigo}</option>}
              {catalogo.map((c) => (
                <option key={c.codigo} value={c.codigo}>
                  {c.nombre}
                </option>
              ))}
            </select>
            {(["minimo", "maximo"] as const).map((campo) => (
              <input
                key={campo}
                type="text"
                inputMode="decimal"
                size={5}
                aria-label={traducir(campo === "minimo" ? "grupo.desde" : "grupo.hasta")}
                placeholder={traducir(campo === "minimo" ? "grupo.desde" : "grupo.hasta")}
                defaultValue={r[campo] === null ? "" : String(r[campo])}
                onChange={(e) => {
                  const v = acotar(leerNumeroCampo(e.currentTarget.value));
                  e.currentTarget.value = v === null ? "" : String(v);
                  cambiar((x) => (x.rangos[i][campo] = v));
                }}
              />
            ))}
            <button type="button" aria-label={traducir("grupo.quitar")} title={traducir("grupo.quitar")} onClick={() => cambiar((x) => x.rangos.splice(i, 1))}>
              ×
            </button>
          </div>
        ))}
        <button
          type="button"
          disabled={g.rangos.length >= kMaximoRangos}
          onClick={() => cambiar((x) => x.rangos.push({ codigo: catalogo[0].codigo, minimo: null, maximo: null }))}
        >
          + {traducir("grupo.anadir")}
        </button>
      </fieldset>
      <p class="recuento" role="status">
        {errorCuenta.value ||
          (cuenta.value
            ? traducir("grupo.recuento", { jugadores: formatoEntero(cuenta.value.jugadores), manos: formatoEntero(cuenta.value.manos) })
            : "")}
      </p>
      <p class="pista">{traducir("grupo.nota")}</p>
      {aviso.value && <p class="estado">{aviso.value}</p>}
      <footer>
        <button type="button" disabled={nombre === ""} title={traducir("grupo.guardarAyuda")} onClick={guardar}>
          {traducir("grupo.guardar")}
        </button>
        {guardado && (
          <BotonBorrar
            texto={traducir("grupo.borrarGuardado")}
            onborrar={() => {
              aviso.value = "";
              borrarGrupoJugadores(nombre);
            }}
          />
        )}
        <button type="button" onClick={p.oncerrar}>
          {traducir("comun.cancelar")}
        </button>
        <button
          type="button"
          class="primario"
          disabled={!cuenta.value || cuenta.value.manos <= 0}
          onClick={() => p.onaplicar({ ...copiarGrupo(g), nombre: nombre || traducir("grupo.sinNombre") })}
        >
          {traducir("grupo.aplicar")}
        </button>
      </footer>
    </Dialogo>
  );
}
