// The "Informes" section: the saved tournament reports of the subject, one shown as a sortable table computed in
// the page, and the editor that makes and changes them.
import "./torneos.css";

import { useEffect } from "preact/hooks";

import { preferencias } from "../ajustes";
import { listaPropias } from "../estadisticas/propias";
import type { PropsSeccion } from "../filtros/marco";
import { claseSigno, traducir } from "../textos";
import { contextoInforme, descripcionColumna, nombreColumna } from "./columnas_informe";
import { EditorInforme } from "./editor_informe";
import { crearEstadoInformes, type EstadoInformes } from "./estado_informes";
import { calcularInforme } from "./informe";
import {
  conFiltro,
  copiarInforme,
  type InformeGuardado,
  kMaximoInformes,
  nuevoInforme,
  ordenTrasClic,
} from "./informes_guardados";
import { conColorDeSigno, etiquetaGrupoInforme, textoCelda } from "./mostrar";

let estado: EstadoInformes | null = null;

function flecha(informe: InformeGuardado, clave: string): string {
  return informe.orden.clave === clave ? (informe.orden.desc ? " ▼" : " ▲") : "";
}

function TablaInforme({ e, informe, principal }: { e: EstadoInformes; informe: InformeGuardado } & PropsSeccion) {
  const catalogo = principal.catalogo.value;
  const propias = listaPropias.value;
  const contexto = contextoInforme(e.manos.value, catalogo, propias);
  const calculado = calcularInforme(e.torneos.value, informe, contexto, preferencias.huecoSesionMin.value);
  const ordenarPor = (clave: string) => e.ordenar(ordenTrasClic(informe.orden, clave));
  const cabecera = (clave: string, texto: string, titulo?: string) => (
    <th
      scope="col"
      key={clave}
      class="ordenable"
      title={titulo}
      aria-sort={informe.orden.clave === clave ? (informe.orden.desc ? "descending" : "ascending") : undefined}
      onClick={() => ordenarPor(clave)}
    >
      {texto}
      {flecha(informe, clave)}
    </th>
  );
  return (
    <>
      <div class="tabla-desplazable">
        <table class="tabla-informe">
          <thead>
            <tr>
              {cabecera("grupo", traducir(`informes.agrupacion.${informe.agrupacion}`))}
              {calculado.columnas.map((c) => cabecera(c.clave, nombreColumna(c.clave, catalogo, propias), descripcionColumna(c.clave, propias)))}
            </tr>
          </thead>
          <tbody>
            {calculado.filas.map((f, i) => (
              <tr key={f.grupo ?? `total-${i}`} class={f.grupo === null ? "total" : undefined}>
                <th scope="row">{etiquetaGrupoInforme(f.grupo, informe.agrupacion)}</th>
                {calculado.columnas.map((c, j) => {
                  const v = f.valores[j];
                  const texto = textoCelda(c, v);
                  const color = v !== null && (conColorDeSigno(c) || (c.mostrar && c.formato === "dineroSigno")) ? claseSigno(v, texto) : "";
                  return (
                    <td key={c.clave} class={`num ${color}`.trim()}>
                      {texto}
                    </td>
                  );
                })}
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      <p class="nota-torneos">{traducir("informes.nota")}</p>
    </>
  );
}

export function SeccionInformes({ principal }: PropsSeccion) {
  estado ??= crearEstadoInformes();
  const e = estado;
  const { jugador, alias, grupo } = principal.filtro.value;
  const cash = principal.modo.value === "cash";
  const informe = e.actual.value;
  const edicion = e.editando.value;

  useEffect(() => {
    if (grupo === null && !cash) void e.cargarSujeto({ jugador, alias });
  }, [jugador, alias, grupo === null, cash]);
  useEffect(() => {
    if (grupo === null && !cash) void e.pedirManosSiHacen();
  }, [informe?.columnas.join(","), jugador, alias, grupo === null, cash]);

  if (cash) return <p class="vacio">{traducir("modo.cash.informes")}</p>;
  if (grupo !== null) return <p class="vacio">{traducir("torneos.soloJugador")}</p>;

  const lista = e.informes.value;
  const contenido = () => {
    if (edicion) {
      return (
        <EditorInforme
          key={edicion.informe.id}
          inicial={edicion.informe}
          nuevo={edicion.nuevo}
          torneos={e.torneos.value}
          catalogo={principal.catalogo.value}
          onguardar={(i) => e.guardarInforme(i, edicion.nuevo)}
          oncancelar={() => (e.editando.value = null)}
          onborrar={() => e.borrarInforme(edicion.informe.id)}
        />
      );
    }
    if (!informe) return null;
    if (e.cargando.value) return <p class="vacio">{traducir("informes.cargando")}</p>;
    return (
      <>
        <div class="cabecera-informe">
          <h3>{informe.nombre}</h3>
          <span class="pista">
            {traducir(`informes.agrupacion.${informe.agrupacion}`)}
            {conFiltro(informe.filtro) ? ` · ${traducir("informes.conFiltro")}` : ""}
          </span>
          <button type="button" onClick={() => (e.editando.value = { informe: copiarInforme(informe), nuevo: false })}>
            {traducir("informes.editar")}
          </button>
        </div>
        {e.torneos.value.length === 0 && !e.error.value ? (
          <p class="vacio">{traducir("informes.sinTorneos")}</p>
        ) : (
          e.torneos.value.length > 0 && <TablaInforme e={e} informe={informe} principal={principal} />
        )}
      </>
    );
  };

  return (
    <div class="seccion-torneos">
      {e.error.value && (
        <p class="error-panel" role="alert">
          {e.error.value}
        </p>
      )}
      <div class="informes">
        <nav class="lista-informes" aria-label={traducir("informes.guardados")}>
          {lista.map((i) => (
            <button
              type="button"
              key={i.id}
              aria-current={!edicion && informe?.id === i.id ? "true" : undefined}
              onClick={() => {
                e.elegido.value = i.id;
                e.editando.value = null;
              }}
            >
              {i.nombre}
            </button>
          ))}
          <button
            type="button"
            disabled={lista.length >= kMaximoInformes}
            onClick={() => (e.editando.value = { informe: nuevoInforme(traducir("informes.sinNombre")), nuevo: true })}
          >
            {`+ ${traducir("informes.nuevo")}`}
          </button>
        </nav>
        <div class="informe-actual">{contenido()}</div>
      </div>
    </div>
  );
}
