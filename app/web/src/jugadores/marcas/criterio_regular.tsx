import "./marcas.css";

import { useSignal } from "@preact/signals";
import { Fragment } from "preact";
import { useEffect } from "preact/hooks";

import { api } from "../../nucleo/api";
import { traducir } from "../../textos";
import { acotarCriterio, type CriterioRegular as Criterio, leerCriterio } from "./modelo";

const kCampos: { campo: keyof Criterio; texto: string; max?: number }[] = [
  { campo: "manosMin", texto: "config.regManos" },
  { campo: "vpipMax", texto: "config.regVpip", max: 100 },
  { campo: "difMax", texto: "config.regDif", max: 100 },
];

// "Regulares y fish": the three numbers that classify unmarked players. Every change sends the whole
// criterion, so the boxes stay disabled until the stored one has been read: defaults are never sent over it.
export function CriterioRegular() {
  const criterio = useSignal<Criterio | null>(null);
  const aviso = useSignal<{ texto: string; error: boolean } | null>(null);
  const version = useSignal(0);

  useEffect(() => {
    api.criterioRegular().then(
      (r) => (criterio.value = leerCriterio(r)),
      (e: unknown) => (aviso.value = { texto: String(e), error: true }),
    );
  }, []);

  const cambiar = async (campo: keyof Criterio, texto: string) => {
    const actual = criterio.value;
    const valor = texto.trim() === "" ? null : acotarCriterio(campo, Number(texto));
    version.value++;
    if (!actual || valor === null) return;
    const nuevo = { ...actual, [campo]: valor };
    criterio.value = nuevo;
    try {
      await api.guardarCriterioRegular(nuevo);
      aviso.value = { texto: traducir("config.guardado"), error: false };
    } catch (e) {
      aviso.value = { texto: String(e), error: true };
    }
  };

  const valores = criterio.value;
  return (
    <div>
      <div class="criterio-regular" key={version.value}>
        {kCampos.map(({ campo, texto, max }) => (
          <Fragment key={campo}>
            <label for={`criterio-${campo}`}>{traducir(texto)}</label>
            <input
              id={`criterio-${campo}`}
              type="number"
              class="numero"
              min={0}
              max={max}
              step={1}
              disabled={valores === null}
              defaultValue={valores === null ? "" : String(valores[campo])}
              onChange={(e) => void cambiar(campo, e.currentTarget.value)}
            />
          </Fragment>
        ))}
      </div>
      {aviso.value && (
        <p class={aviso.value.error ? "pierde" : "gana"} role={aviso.value.error ? "alert" : "status"}>
          {aviso.value.texto}
        </p>
      )}
    </div>
  );
}
