import "./importacion.css";

import { useSignal } from "@preact/signals";
import { useEffect, useRef } from "preact/hooks";

import { api } from "../nucleo/api";
import { abrirDialogo } from "../nucleo/nativo";
import { formatoEntero, traducir } from "../textos";
import { DialogoInforme } from "./dialogo_informe";
import {
  escucharImportacionAuto,
  type InformeImportacion,
  leerInforme,
  leerUltimaImportacion,
  type UltimaImportacion,
} from "./progreso";
import { partesInforme, textoErrores, textoUltimaImportacion } from "./rotulos";
import { type CarpetaVigilada, leerCarpetas, leerRuta, ofrecerPt4 } from "./vigilancia";

// "Revisar ahora" stays pressed this long after the back end took the request, unless an import ends first.
const kRevisandoMs = 1500;

// The settings block of the folders the back end imports by itself.
export function CarpetasVigiladas() {
  const carpetas = useSignal<CarpetaVigilada[]>([]);
  const ultima = useSignal<UltimaImportacion | null>(null);
  // The last automatic import's whole report, when it could be read.
  const informe = useSignal<InformeImportacion | null>(null);
  const detalles = useSignal(false);
  const pt4 = useSignal<string | null>(null);
  const error = useSignal("");
  const revisando = useSignal(false);
  const carga = useRef(0);
  const reloj = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  const fallo = (e: unknown) => (error.value = traducir("vigilancia.error", { detalle: String(e) }));

  // Overlapping loads (an add, an import's end) apply only the newest answer.
  const cargar = async () => {
    const esta = ++carga.current;
    try {
      const [lista, ultimaAuto, informeAuto] = await Promise.all([
        api.carpetasVigiladas(),
        api.ultimaImportacionAuto(),
        api.informeImportacion(true).catch(() => null),
      ]);
      if (esta !== carga.current) return;
      carpetas.value = leerCarpetas(lista);
      ultima.value = leerUltimaImportacion(ultimaAuto);
      informe.value = leerInforme(informeAuto);
    } catch (e) {
      if (esta === carga.current) fallo(e);
    }
  };

  const dejarDeRevisar = () => {
    clearTimeout(reloj.current);
    revisando.value = false;
  };

  useEffect(() => {
    void cargar();
    api.carpetaProcesadosPt4().then(
      (r) => (pt4.value = leerRuta(r)),
      () => (pt4.value = null),
    );
    const dejar = escucharImportacionAuto(
      () => undefined,
      () => {
        dejarDeRevisar();
        void cargar();
      },
    );
    return () => {
      dejar();
      clearTimeout(reloj.current);
    };
  }, []);

  const cambiar = async (accion: () => Promise<unknown>) => {
    error.value = "";
    try {
      await accion();
    } catch (e) {
      fallo(e);
    }
    await cargar();
  };

  const anadir = async () => {
    let ruta: string | null;
    try {
      ruta = await abrirDialogo({ directory: true, title: traducir("vigilancia.elegir") });
    } catch (e) {
      fallo(e);
      return;
    }
    if (ruta !== null) await cambiar(() => api.vigilarCarpeta(ruta));
  };

  const revisar = async () => {
    revisando.value = true;
    await api.revisarCarpetas().catch(() => undefined);
    if (!revisando.value) return;
    clearTimeout(reloj.current);
    reloj.current = setTimeout(() => (revisando.value = false), kRevisandoMs);
  };

  const lista = carpetas.value;
  const rutaPt4 = pt4.value;
  const partes = informe.value ? partesInforme(informe.value) : [];
  return (
    <div class="carpetas-vigiladas">
      {lista.length === 0 ? (
        <p class="suave">{traducir("vigilancia.ninguna")}</p>
      ) : (
        <ul>
          {lista.map((c) => (
            <li key={c.ruta}>
              <span class="ruta" title={c.ruta}>
                {c.ruta}
              </span>
              {c.existe ? (
                <span class="suave">{traducir("vigilancia.importados", { n: formatoEntero(c.importados) })}</span>
              ) : (
                <span class="pierde">{traducir("vigilancia.noExiste")}</span>
              )}
              <button
                type="button"
                aria-label={traducir("vigilancia.quitarDe", { ruta: c.ruta })}
                onClick={() => void cambiar(() => api.dejarDeVigilar(c.ruta))}
              >
                {traducir("vigilancia.quitar")}
              </button>
            </li>
          ))}
        </ul>
      )}
      <div class="botones">
        {rutaPt4 !== null && ofrecerPt4(rutaPt4, lista) && (
          <button type="button" class="primario" title={rutaPt4} onClick={() => void cambiar(() => api.vigilarCarpeta(rutaPt4))}>
            {traducir("vigilancia.anadirPt4")}
          </button>
        )}
        <button type="button" onClick={() => void anadir()}>
          {traducir("vigilancia.anadir")}
        </button>
        {lista.length > 0 && (
          <button type="button" disabled={revisando.value} onClick={() => void revisar()}>
            {traducir(revisando.value ? "vigilancia.revisando" : "vigilancia.revisar")}
          </button>
        )}
      </div>
      {error.value && (
        <p class="pierde" role="alert">
          {error.value}
        </p>
      )}
      {ultima.value && (
        <p class="suave linea-resumen-texto">
          {textoUltimaImportacion(ultima.value)}
          {partes.map((p) => (
            <span key={p.texto} class={`parte${p.pierde ? " pierde" : ""}`}>
              {p.texto}
            </span>
          ))}
          {!informe.value && ultima.value.resumen.errores > 0 && (
            <span class="parte pierde">{textoErrores(ultima.value.resumen.errores)}</span>
          )}
          {partes.length > 0 && (
            <>
              {" "}
              <button type="button" class="enlace" onClick={() => (detalles.value = true)}>
                {traducir("importar.informe.detalles")}
              </button>
            </>
          )}
        </p>
      )}
      {detalles.value && informe.value && (
        <DialogoInforme informe={informe.value} alCerrar={() => (detalles.value = false)} />
      )}
    </div>
  );
}
