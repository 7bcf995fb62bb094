// The account box of the main window's sidebar: photo or a grey silhouette, the user's name, a note when the
// service could not confirm the session, and signing in and out.
import { useEffect, useState } from "preact/hooks";

import { traducir } from "../textos";
import { type Cuenta, puedeEntrar, type SinNavegador } from "./cuenta";

function Silueta() {
  return (
    <svg class="foto-cuenta silueta" viewBox="0 0 32 32" aria-hidden="true">
      <rect width="32" height="32" fill="#777" />
      <circle cx="16" cy="12" r="6" fill="#aaa" />
      <path d="M5 32c0-7 5-11 11-11s11 4 11 11z" fill="#aaa" />
    </svg>
  );
}

// No browser opened the sign-in's address: it is shown to be opened by hand, and copied on request (the
// field can be selected when the clipboard refuses).
function AvisoSinNavegador({ aviso, cancelar }: { aviso: SinNavegador; cancelar: () => void }) {
  const [copia, setCopia] = useState<string | null>(null);
  useEffect(() => setCopia(null), [aviso.direccion]);
  const copiar = async () => {
    try {
      await navigator.clipboard.writeText(aviso.direccion);
      setCopia(traducir("cuenta.copiada"));
    } catch {
      setCopia(traducir("cuenta.copiaError"));
    }
  };
  return (
    <div class="sin-navegador">
      <p role="alert" title={aviso.motivo || undefined}>
        {traducir("cuenta.sinNavegador")}
      </p>
      <input
        type="text"
        readOnly
        value={aviso.direccion}
        aria-label={traducir("cuenta.direccion")}
        onFocus={(e) => e.currentTarget.select()}
      />
      <div class="botones-sin-navegador">
        <button type="button" onClick={() => void copiar()}>
          {traducir("cuenta.copiar")}
        </button>
        <button type="button" class="enlace" onClick={cancelar}>
          {traducir("comun.cancelar")}
        </button>
      </div>
      {copia && (
        <span class="suave" role="status">
          {copia}
        </span>
      )}
    </div>
  );
}

export function CajaCuenta({ cuenta }: { cuenta: Cuenta }) {
  const dto = cuenta.estado.value;
  if (dto === null) return null;
  const usuario = dto.usuario;
  const foto = cuenta.foto.value;
  const sinNavegador = cuenta.sinNavegador.value;
  return (
    <div class="caja-cuenta">
      {foto ? <img class="foto-cuenta" src={foto} alt={traducir("cuenta.foto")} /> : <Silueta />}
      <div class="datos-cuenta">
        {usuario && <span class="nombre-cuenta">{usuario.username}</span>}
        {dto.estado === "sin_conexion" && <span class="suave">{traducir("cuenta.sinConexion")}</span>}
        {usuario && (
          <button type="button" class="enlace" onClick={() => void cuenta.salir()}>
            {traducir("cuenta.salir")}
          </button>
        )}
        {puedeEntrar(dto.estado) &&
          (cuenta.entrando.value && sinNavegador ? (
            <AvisoSinNavegador aviso={sinNavegador} cancelar={() => void cuenta.cancelar()} />
          ) : cuenta.entrando.value ? (
            // The sign-in goes on in the browser, which may take a while to show its page.
            <>
              <span class="suave" role="status">
                {traducir("cuenta.esperando")}
              </span>
              <button type="button" class="enlace" onClick={() => void cuenta.cancelar()}>
                {traducir("comun.cancelar")}
              </button>
            </>
          ) : (
            <button type="button" class="enlace" onClick={() => void cuenta.entrar()}>
              {traducir("cuenta.entrar")}
            </button>
          ))}
      </div>
    </div>
  );
}
