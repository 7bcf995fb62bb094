// The report editor: name, grouping, the filter over dates, rooms and buy-ins, and the columns (catalogue
// metrics, statistic columns by category, formula statistics) with their order.
import { useSignal } from "@preact/signals";

import { BotonBorrar } from "../comun/boton_borrar";
import { categoriasDe, coincide, mover, normalizarBusqueda } from "../estadisticas/categorias";
import { listaPropias } from "../estadisticas/propias";
import type { EntradaCatalogo } from "../filtros/datos_base";
import { traducir } from "../textos";
import { descripcionColumna, nombreColumna } from "./columnas_informe";
import type { FilaTorneo } from "./filas";
import { opcionesFiltro } from "./informe";
import { type Agrupacion, alternarColumna, type InformeGuardado, kAgrupaciones, kMaximoNombre } from "./informes_guardados";
import { kCategoriasMetricas, kPrefijoEstadistica, kPrefijoFormula, METRICAS_TORNEO } from "./metricas";
import { textoImporte } from "./mostrar";

interface PropsEditor {
  inicial: InformeGuardado;
  nuevo: boolean;
  torneos: readonly FilaTorneo[];
  catalogo: readonly EntradaCatalogo[];
  onguardar: (informe: InformeGuardado) => void;
  oncancelar: () => void;
  onborrar: () => void;
}

const alternar = <T,>(lista: readonly T[], v: T) => (lista.includes(v) ? lista.filter((x) => x !== v) : [...lista, v]);

export function EditorInforme(p: PropsEditor) {
  const borrador = useSignal(p.inicial);
  const b = borrador.value;
  const fijar = (cambio: Partial<InformeGuardado>) => (borrador.value = { ...borrador.value, ...cambio });
  const fijarFiltro = (cambio: Partial<InformeGuardado["filtro"]>) => fijar({ filtro: { ...b.filtro, ...cambio } });
  const opciones = opcionesFiltro(p.torneos);
  const propias = listaPropias.value;
  const busqueda = useSignal("");
  const buscada = normalizarBusqueda(busqueda.value);
  // A column matches by its name or description; a statistic also by its code and category.
  const vale = (clave: string, ...otros: string[]) =>
    coincide(buscada, [nombreColumna(clave, p.catalogo, propias), descripcionColumna(clave, propias), ...otros]);
  const metricas = kCategoriasMetricas
    .map((c) => ({ c, claves: METRICAS_TORNEO.filter((m) => m.categoria === c && vale(m.clave)).map((m) => m.clave) }))
    .filter((g) => g.claves.length > 0);
  const estadisticas = categoriasDe(p.catalogo.map((e) => e.codigo))
    .map((cat) => ({
      ...cat,
      claves: cat.codigos.map((codigo) => kPrefijoEstadistica + codigo).filter((clave) => vale(clave, clave.slice(kPrefijoEstadistica.length), traducir(cat.clave))),
    }))
    .filter((cat) => cat.claves.length > 0);
  const formulas = propias.filter((x) => x.tipo === "formula").map((f) => kPrefijoFormula + f.id).filter((clave) => vale(clave));

  const casilla = (clave: string) => (
    <label key={clave} title={descripcionColumna(clave, propias)}>
      <input type="checkbox" checked={b.columnas.includes(clave)} onChange={() => fijar({ columnas: alternarColumna(b.columnas, clave) })} />
      {nombreColumna(clave, p.catalogo, propias)}
    </label>
  );

  return (
    <form
      class="editor-informe"
      onSubmit={(ev) => {
        ev.preventDefault();
        if (b.nombre.trim() !== "" && b.columnas.length > 0) p.onguardar(b);
      }}
    >
      <label>
        {traducir("informes.nombre")}{" "}
        <input
          type="text"
          data-maximo={kMaximoNombre}
          value={b.nombre}
          onInput={(ev) => fijar({ nombre: (ev.currentTarget as HTMLInputElement).value })}
        />
      </label>
      <label>
        {traducir("informes.agrupar")}{" "}
        <select value={b.agrupacion} onChange={(ev) => fijar({ agrupacion: (ev.currentTarget as HTMLSelectElement).value as Agrupacion })}>
          {kAgrupaciones.map((a) => (
            <option key={a} value={a}>
              {traducir(`informes.agrupacion.${a}`)}
            </option>
          ))}
        </select>
      </label>
      <fieldset>
        <legend>{traducir("informes.filtro")}</legend>
        <label>
          {traducir("informes.desde")}{" "}
          <input type="date" value={b.filtro.desde ?? ""} onChange={(ev) => fijarFiltro({ desde: (ev.currentTarget as HTMLInputElement).value || null })} />
        </label>
        <label>
          {traducir("informes.hasta")}{" "}
          <input type="date" value={b.filtro.hasta ?? ""} onChange={(ev) => fijarFiltro({ hasta: (ev.currentTarget as HTMLInputElement).value || null })} />
        </label>
        {opciones.salas.length > 1 && (
          <div role="group" aria-label={traducir("informes.salas")}>
            {traducir("informes.salas")}:{" "}
            {opciones.salas.map((s) => (
              <label key={s}>
                <input type="checkbox" checked={b.filtro.salas.includes(s)} onChange={() => fijarFiltro({ salas: alternar(b.filtro.salas, s) })} />
                {s}
              </label>
            ))}
          </div>
        )}
        {opciones.buyins.length > 1 && (
          <div role="group" aria-label={traducir("informes.buyins")}>
            {traducir("informes.buyins")}:{" "}
            {opciones.buyins.map((v) => (
              <label key={v}>
                <input type="checkbox" checked={b.filtro.buyins.includes(v)} onChange={() => fijarFiltro({ buyins: alternar(b.filtro.buyins, v) })} />
                {textoImporte(v)}
              </label>
            ))}
          </div>
        )}
        <p class="pista">{traducir("informes.filtroAyuda")}</p>
      </fieldset>
      <div class="columnas-editor">
        <section aria-label={traducir("informes.disponibles")}>
          <h4>{traducir("informes.disponibles")}</h4>
          <input
            type="search"
            placeholder={traducir("columnas.buscar")}
            aria-label={traducir("columnas.buscar")}
            value={busqueda.value}
            onInput={(ev) => (busqueda.value = (ev.currentTarget as HTMLInputElement).value)}
          />
          {metricas.length + estadisticas.length + formulas.length === 0 && <p class="vacio">{traducir("columnas.sinResultados")}</p>}
          {metricas.map(({ c, claves }) => (
            <fieldset key={c} class="categoria-columnas">
              <legend>{traducir(`informes.cat.${c}`)}</legend>
              {claves.map(casilla)}
            </fieldset>
          ))}
          {estadisticas.length > 0 && (
            <fieldset class="categoria-columnas">
              <legend>{traducir("informes.cat.estadisticas")}</legend>
              {estadisticas.map((cat) => (
                <details key={cat.clave} open={buscada !== ""}>
                  <summary>{traducir(cat.clave)}</summary>
                  {cat.claves.map(casilla)}
                </details>
              ))}
            </fieldset>
          )}
          {formulas.length > 0 && (
            <fieldset class="categoria-columnas" title={traducir("informes.formulasAyuda")}>
              <legend>{traducir("informes.cat.formulas")}</legend>
              {formulas.map(casilla)}
            </fieldset>
          )}
        </section>
        <section aria-label={traducir("informes.elegidas")}>
          <h4>{traducir("informes.elegidas")}</h4>
          {b.columnas.length === 0 ? (
            <p class="pista">{traducir("informes.sinColumnas")}</p>
          ) : (
            <ol class="elegidas">
              {b.columnas.map((clave, i) => {
                const nombre = nombreColumna(clave, p.catalogo, propias);
                return (
                  <li key={clave}>
                    <span>{nombre}</span>
                    <button type="button" disabled={i === 0} aria-label={traducir("columnas.subir", { nombre })} onClick={() => fijar({ columnas: mover(b.columnas, i, -1) })}>
                      ↑
                    </button>
                    <button
                      type="button"
                      disabled={i === b.columnas.length - 1}
                      aria-label={traducir("columnas.bajar", { nombre })}
                      onClick={() => fijar({ columnas: mover(b.columnas, i, 1) })}
                    >
                      ↓
                    </button>
                    <button type="button" aria-label={traducir("columnas.quitar", { nombre })} onClick={() => fijar({ columnas: b.columnas.filter((c) => c !== clave) })}>
                      ×
                    </button>
                  </li>
                );
              })}
            </ol>
          )}
        </section>
      </div>
      <footer>
        <button type="submit" disabled={b.nombre.trim() === "" || b.columnas.length === 0}>
          {traducir("informes.guardar")}
        </button>
        <button type="button" onClick={p.oncancelar}>
          {traducir("informes.cancelar")}
        </button>
        {!p.nuevo && <BotonBorrar texto={traducir("informes.borrar")} onborrar={p.onborrar} />}
      </footer>
    </form>
  );
}
