import { consultas } from "../../filtros/consultas";
import "./marcadas.css";

import { useSignal } from "@preact/signals";
import { useEffect, useRef } from "preact/hooks";

import { Icono } from "../../comun/icono";
import { asegurarEtiquetas, etiquetasMano } from "../../filtros/etiquetas";
import type { PropsSeccion } from "../../filtros/marco";
import { api } from "../../nucleo/api";
import { formatoEntero, traducir, traducirCantidad } from "../../textos";
import { ListaManos } from "../lista/lista_manos";
import { filtroMarcadas, manosExportadas, type SeleccionMarcadas, totalInforme } from "./modelo";

const textoError = (e: unknown) => (e instanceof Error ? e.message : String(e));

// The subject's marked hands: a tag selector over a hand list, and the CSV export of what it lists.
export function VistaMarcadas({ principal }: PropsSeccion) {
  const seleccion = useSignal<SeleccionMarcadas>({ tipo: "todas" });
  const total = useSignal<number | null>(null);
  const exportando = useSignal(false);
  const aviso = useSignal("");
  const peticiones = useRef(0);

  const { jugador, alias } = principal.filtro.value;
  const filtro = filtroMarcadas(jugador, alias, seleccion.value);
  const textoFiltro = JSON.stringify(filtro);

  useEffect(() => {
    void asegurarEtiquetas();
  }, []);
  useEffect(() => {
    const n = ++peticiones.current;
    total.value = null;
    consultas.informe(filtro, "total").then(
      (filas) => {
        if (n === peticiones.current) total.value = totalInforme(filas);
      },
      () => {
        if (n === peticiones.current) total.value = 0;
      },
    );
  }, [textoFiltro]);

  const exportar = async () => {
    exportando.value = true;
    aviso.value = "";
    try {
      const hecho = await consultas.exportarMarcadas(filtro);
      if (hecho === true) {
        const n = manosExportadas(total.value ?? 0);
        aviso.value = traducirCantidad("marcadas.exportado", n, { n: formatoEntero(n) });
      }
    } catch (e) {
      aviso.value = textoError(e);
    } finally {
      exportando.value = false;
    }
  };

  const etiquetas = etiquetasMano.etiquetas.value;
  const elegida = seleccion.value;
  const boton = (clave: string, s: SeleccionMarcadas, contenido: preact.ComponentChildren) => (
    <button
      key={clave}
      type="button"
      aria-pressed={JSON.stringify(elegida) === JSON.stringify(s)}
      onClick={() => (seleccion.value = s)}
    >
      {contenido}
    </button>
  );

  const contenido = () => {
    if (etiquetas.cargadas && etiquetas.lista.length === 0 && elegida.tipo !== "conNota")
      return <p class="aviso-seccion">{traducir("marcas.ninguna")}</p>;
    if (total.value === null) return null;
    if (total.value === 0) return <p class="aviso-seccion">{traducir("marcadas.vacia")}</p>;
    return (
      <ListaManos
        key={textoFiltro}
        filtro={filtro}
        total={total.value}
        onabrir={(handKey, sujeto) => void api.abrirVentanaMano("replayer", handKey, sujeto).catch((e: unknown) => console.error("replayer", e))}
        ondetalle={(handKey, sujeto) => void api.abrirVentanaMano("detalle", handKey, sujeto).catch((e: unknown) => console.error("detalle", e))}
      />
    );
  };

  return (
    <section class="vista-marcadas">
      <div class="selector-marcadas">
        {boton("todas", { tipo: "todas" }, traducir("marcadas.todas"))}
        {boton(
          "conNota",
          { tipo: "conNota" },
          <>
            <Icono nombre="lapiz" /> {traducir("filtros.conNota")}
          </>,
        )}
        {etiquetas.lista.map((e) =>
          boton(`e${e.id}`, { tipo: "etiqueta", id: e.id }, [
            <span key="p" class="punto-etiquetas" style={{ background: e.color }} />,
            ` ${e.nombre} (${formatoEntero(e.manos)})`,
          ]),
        )}
        <button
          type="button"
          title={traducir("marcadas.exportarAyuda")}
          disabled={exportando.value || !total.value}
          onClick={() => void exportar()}
        >
          {traducir("marcadas.exportar")}
        </button>
        {aviso.value && <span role="status">{aviso.value}</span>}
      </div>
      {contenido()}
    </section>
  );
}
