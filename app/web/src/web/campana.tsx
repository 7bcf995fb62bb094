// The notifications bell of the main window's sidebar: unread badge, and a menu of the entries that opens each
// one's page of the web service. Shown only while the account is signed in.
import "./campana.css";

import type { ReadonlySignal } from "@preact/signals";
import { useEffect, useRef } from "preact/hooks";

import { useCerrarFuera } from "../comun/cerrar_fuera";
import { formatoFechaHora, traducir } from "../textos";
import { kSinValor } from "../textos/formatos";
import type { EstadoCuentaDto } from "./cuenta";
import { crearNotificaciones, type EstadoNotificaciones, kPaginaCuenta, textoInsignia } from "./notificaciones";

// The bell reads only whether the window's account is signed in.
interface ConCuenta {
  principal: { cuenta: { estado: ReadonlySignal<EstadoCuentaDto | null> } };
}

// One list per window, for its whole life.
let estado: EstadoNotificaciones | null = null;

export function Campana({ principal }: ConCuenta) {
  estado ??= crearNotificaciones();
  const e = estado;
  const conectado = principal.cuenta.estado.value?.estado === "dentro";
  const raiz = useRef<HTMLDivElement>(null);
  useEffect(() => e.iniciar(conectado), []);
  useEffect(() => e.fijarConectado(conectado), [conectado]);
  useCerrarFuera(e.abierto.value, raiz, e.cerrar);
  if (!conectado) return null;

  const n = e.noLeidas.value;
  const nombre = n > 0 ? traducir("notificaciones.sinLeer", { n }) : traducir("notificaciones.titulo");
  const entradas = e.entradas.value;
  return (
    <div class="campana" ref={raiz}>
      <button type="button" class="boton-campana" title={nombre} aria-label={nombre} aria-expanded={e.abierto.value} onClick={() => void e.alternar()}>
        <svg viewBox="0 0 24 24" width="18" height="18" aria-hidden="true">
          <path fill="currentColor" d="M12 22a2.5 2.5 0 0 0 2.5-2.5h-5A2.5 2.5 0 0 0 12 22zm7-6V11a7 7 0 0 0-5.5-6.8V3.5a1.5 1.5 0 0 0-3 0v.7A7 7 0 0 0 5 11v5l-2 2v1h18v-1z" />
        </svg>
        {n > 0 && (
          <span class="insignia" aria-hidden="true">
            {textoInsignia(n)}
          </span>
        )}
      </button>
      {e.abierto.value && (
        <ul class="menu-notificaciones" role="menu" aria-label={traducir("notificaciones.titulo")}>
          {entradas.length === 0 && <li class="vacio">{traducir("notificaciones.vacio")}</li>}
          {entradas.map((x, i) => (
            <li key={x.id || i} role="menuitem" tabIndex={0} onClick={() => e.abrir(x.url)} onKeyDown={(ev) => ev.key === "Enter" && e.abrir(x.url)}>
              <span class={x.tone === "error" ? "pierde" : undefined}>
                {!x.read && <span class="no-leida">● </span>}
                {x.text}
              </span>
              <small>{x.ts === null ? kSinValor : formatoFechaHora(x.ts / 1000)}</small>
            </li>
          ))}
          <li role="menuitem" tabIndex={0} onClick={() => e.abrir(kPaginaCuenta)} onKeyDown={(ev) => ev.key === "Enter" && e.abrir(kPaginaCuenta)}>
            {traducir("notificaciones.verCuenta")}
          </li>
        </ul>
      )}
    </div>
  );
}
