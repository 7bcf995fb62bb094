// The goal editor, a modal dialog: measure, target, period, game type and, for an advanced goal, the comparison,
// a statistic and the conditions of a saved filter. Saving is possible only for a goal that reads back valid.
import { useSignal } from "@preact/signals";

import { preferencias } from "../ajustes";
import { CATEGORIAS_ESTADISTICAS, categoriasDe } from "../estadisticas/categorias";
import type { EntradaCatalogo } from "../filtros/datos_base";
import { Dialogo } from "../filtros/dialogo";
import { textoFiltro } from "../filtros/textos_filtro";
import { traducir } from "../textos";
import {
  esBasica,
  kMetricasAvanzadas,
  kMetricasBasicas,
  kPeriodos,
  kTiposJuego,
  leerObjetivo,
  type MetricaObjetivo,
  type Objetivo,
} from "./objetivos";
import { tituloObjetivo } from "./textos_objetivo";

interface PropsEditor {
  inicial: Objetivo;
  nuevo: boolean;
  catalogo: readonly EntradaCatalogo[];
  onguardar: (o: Objetivo) => void;
  oncerrar: () => void;
}

const kConDecimales: ReadonlySet<MetricaObjetivo> = new Set(["horas", "ganancia_bb", "beneficio"]);
const kDeResumenes: ReadonlySet<MetricaObjetivo> = new Set(["torneos_ganados", "itm", "roi"]);

export function EditorObjetivo(p: PropsEditor) {
  const borrador = useSignal(p.inicial);
  const o = borrador.value;
  const fijar = (cambio: Partial<Objetivo>) => (borrador.value = { ...borrador.value, ...cambio });
  const valido = leerObjetivo(o) !== null;
  const guardados = preferencias.filtros.value;
  const codigos = p.catalogo.map((c) => c.codigo);
  // Codes of no category are not offered.
  const listados = new Set(CATEGORIAS_ESTADISTICAS.flatMap((c) => c.codigos));
  const categorias = categoriasDe(codigos.filter((c) => listados.has(c)));
  const nombre = (codigo: string) => p.catalogo.find((c) => c.codigo === codigo)?.nombre ?? codigo;

  const elegirCondiciones = (valor: string) => {
    if (valor === "todas") fijar({ condiciones: null, condicionesNombre: "" });
    const guardado = guardados[Number(valor)];
    if (valor !== "todas" && guardado) {
      fijar({
        condiciones: { ...guardado.filtro, jugador: "", grupo: null, alias: null, respuesta: null },
        condicionesNombre: guardado.nombre.slice(0, 60),
      });
    }
  };

  return (
    <Dialogo titulo={traducir(p.nuevo ? "objetivos.nuevo" : "objetivos.editar")} oncerrar={p.oncerrar}>
      <form
        class="editor-objetivo"
        onSubmit={(ev) => {
          ev.preventDefault();
          if (valido) p.onguardar(o);
        }}
      >
        <label title={traducir("objetivos.avanzadoAyuda")}>
          <input
            type="checkbox"
            checked={o.avanzado}
            onChange={(ev) =>
              (ev.currentTarget as HTMLInputElement).checked
                ? fijar({ avanzado: true })
                : fijar({
                    avanzado: false,
                    comparacion: "min",
                    condiciones: null,
                    condicionesNombre: "",
                    metrica: esBasica(o.metrica) ? o.metrica : "manos",
                  })
            }
          />
          {traducir("objetivos.avanzado")}
        </label>
        <label>
          {traducir("objetivos.medida")}{" "}
          <select value={o.metrica} onChange={(ev) => fijar({ metrica: (ev.currentTarget as HTMLSelectElement).value as MetricaObjetivo })}>
            <optgroup label={traducir("objetivos.basicas")}>
              {kMetricasBasicas.map((m) => (
                <option key={m} value={m}>
                  {traducir(`objetivos.metrica.${m}`)}
                </option>
              ))}
            </optgroup>
            {o.avanzado && (
              <optgroup label={traducir("objetivos.avanzadas")}>
                {kMetricasAvanzadas.map((m) => (
                  <option key={m} value={m}>
                    {traducir(`objetivos.metrica.${m}`)}
                  </option>
                ))}
              </optgroup>
            )}
          </select>
        </label>
        {o.avanzado && o.metrica === "estadistica" && (
          <label>
            {traducir("objetivos.estadistica")}{" "}
            <select value={o.estadistica} onChange={(ev) => fijar({ estadistica: (ev.currentTarget as HTMLSelectElement).value })}>
              <option value="">{traducir("propias.elegir")}</option>
              {categorias.map((c) => (
                <optgroup key={c.clave} label={traducir(c.clave)}>
                  {c.codigos.map((codigo) => (
                    <option key={codigo} value={codigo}>
                      {nombre(codigo)}
                    </option>
                  ))}
                </optgroup>
              ))}
            </select>
          </label>
        )}
        {o.avanzado && (
          <label>
            {traducir("objetivos.comparacion")}{" "}
            <select value={o.comparacion} onChange={(ev) => fijar({ comparacion: (ev.currentTarget as HTMLSelectElement).value as Objetivo["comparacion"] })}>
              <option value="min">{traducir("objetivos.comparacion.min")}</option>
              <option value="max">{traducir("objetivos.comparacion.max")}</option>
            </select>
          </label>
        )}
        <label>
          {traducir("objetivos.cifra")}{" "}
          <input
            type="number"
            min={0}
            step={kConDecimales.has(o.metrica) ? "any" : 1}
            value={Number.isFinite(o.meta) ? o.meta : ""}
            aria-invalid={!(o.meta > 0)}
            onInput={(ev) => fijar({ meta: (ev.currentTarget as HTMLInputElement).valueAsNumber })}
          />{" "}
          {traducir(`objetivos.unidad.${o.metrica}`)}
        </label>
        <label>
          {traducir("objetivos.periodo")}{" "}
          <select value={o.periodo} onChange={(ev) => fijar({ periodo: (ev.currentTarget as HTMLSelectElement).value as Objetivo["periodo"] })}>
            {kPeriodos.map((periodo) => (
              <option key={periodo} value={periodo}>
                {traducir(`objetivos.periodo.${periodo}`)}
              </option>
            ))}
          </select>
        </label>
        {o.periodo === "personalizado" && (
          <fieldset>
            <legend>{traducir("objetivos.fechas")}</legend>
            <label>
              {traducir("filtros.fecha.primerDia")}{" "}
              <input type="date" value={o.desde} onChange={(ev) => fijar({ desde: (ev.currentTarget as HTMLInputElement).value })} />
            </label>
            <label>
              {traducir("filtros.fecha.ultimoDia")}{" "}
              <input type="date" value={o.hasta} min={o.desde || undefined} onChange={(ev) => fijar({ hasta: (ev.currentTarget as HTMLInputElement).value })} />
            </label>
          </fieldset>
        )}
        <label>
          {traducir("objetivos.juego")}{" "}
          <select value={o.tipoJuego} onChange={(ev) => fijar({ tipoJuego: (ev.currentTarget as HTMLSelectElement).value as Objetivo["tipoJuego"] })}>
            {kTiposJuego.map((t) => (
              <option key={t} value={t}>
                {traducir(`objetivos.tipo.${t}`)}
              </option>
            ))}
          </select>
        </label>
        {o.avanzado && (
          <div class="condiciones-objetivo">
            <label>
              {traducir("objetivos.condiciones")}{" "}
              <select value="" onChange={(ev) => elegirCondiciones((ev.currentTarget as HTMLSelectElement).value)}>
                <option value="">{traducir("propias.elegir")}</option>
                <option value="todas">{traducir("propias.todasLasManos")}</option>
                {guardados.map((g, i) => (
                  <option key={i} value={String(i)}>
                    {g.nombre}
                  </option>
                ))}
              </select>
            </label>{" "}
            <span class="pista">
              {o.condiciones ? textoFiltro(o.condiciones, p.catalogo) : traducir("propias.todasLasManos")}
              {o.condiciones && kDeResumenes.has(o.metrica) ? ` · ${traducir("objetivos.condicionesResumen")}` : ""}
            </span>
            {guardados.length === 0 && <p class="pista">{traducir("objetivos.sinFiltros")}</p>}
          </div>
        )}
        <label>
          {traducir("objetivos.nombre")}{" "}
          <input
            type="text"
            data-maximo={60}
            value={o.nombre}
            placeholder={tituloObjetivo({ ...o, nombre: "" }, p.catalogo)}
            onInput={(ev) => fijar({ nombre: (ev.currentTarget as HTMLInputElement).value })}
          />
        </label>
        <p class="pista">{traducir(`objetivos.ayuda.${o.metrica}`)}</p>
        <footer>
          <button type="button" onClick={p.oncerrar}>
            {traducir("asistente.cancelar")}
          </button>
          <button type="submit" disabled={!valido}>
            {traducir("objetivos.guardar")}
          </button>
        </footer>
      </form>
    </Dialogo>
  );
}
