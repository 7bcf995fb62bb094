// The editor's side forms below the cell: column widths and row heights of the selection, the page's name, its
// filter tabs and the summary's own settings.
import { BotonBorrar } from "../comun/boton_borrar";
import { Icono } from "../comun/icono";
import { kPosiciones, kRivalesTipo, type RivalesTipo } from "../filtros/constantes";
import { etiquetaTramo, kTramosStack } from "../filtros/tramos";
import { traducir } from "../textos";
import { leerMedida, leerStack, rectangulo, type Seleccion } from "./editor";
import { type DocumentoResumen, kLargoNombre, kMaximoVistas, type PaginaResumen, type VistaResumen } from "./modelo";

export function Medidas({ pagina, seleccion, onponer }: { pagina: PaginaResumen; seleccion: Seleccion; onponer: (que: "anchos" | "altos", valor: number) => void }) {
  const r = rectangulo(seleccion);
  const campo = (que: "anchos" | "altos", etiqueta: string, valor: number, maximo: number) => (
    <label title={traducir("resumenes.automaticoAyuda")}>
      {etiqueta}
      <input
        type="number"
        min={4}
        max={maximo}
        placeholder={traducir("resumenes.automatico")}
        value={valor > 0 ? String(valor) : ""}
        onChange={(e) => onponer(que, leerMedida(e.currentTarget.value, maximo))}
      />
    </label>
  );
  return (
    <section class="propiedades-resumen" aria-label={traducir("resumenes.medidas")}>
      <h3>{traducir("resumenes.medidas")}</h3>
      {campo("anchos", traducir(r.columnas > 1 ? "resumenes.anchoColumnas" : "resumenes.anchoColumna"), pagina.anchos[r.columna] ?? 0, 600)}
      {campo("altos", traducir(r.filas > 1 ? "resumenes.altoFilas" : "resumenes.altoFila"), pagina.altos[r.fila] ?? 0, 300)}
    </section>
  );
}

// The name of a page, a view or the whole summary, passed on at every key.
function CampoNombre({ valor, onnombre }: { valor: string; onnombre: (nombre: string) => void }) {
  return (
    <label>
      {traducir("resumenes.nombre")}
      <input type="text" data-maximo={kLargoNombre} value={valor} onInput={(e) => onnombre(e.currentTarget.value)} />
    </label>
  );
}

export function PropiedadesPagina({ pagina, onnombre }: { pagina: PaginaResumen; onnombre: (nombre: string) => void }) {
  const titulo = traducir(pagina.separador ? "resumenes.separador" : "resumenes.pagina");
  return (
    <section class="propiedades-resumen" aria-label={titulo}>
      <h3>{titulo}</h3>
      <CampoNombre valor={pagina.nombre} onnombre={onnombre} />
    </section>
  );
}

export interface PropsVistas {
  pagina: PaginaResumen;
  vista: VistaResumen | null;
  onanadir: () => void;
  onmover: (paso: -1 | 1) => void;
  onborrar: () => void;
  oncambiar: (cambio: (v: VistaResumen) => void) => void;
  oncopiarBarra: () => void;
}

const alternar = <T,>(lista: readonly T[], valor: T): T[] => (lista.includes(valor) ? lista.filter((x) => x !== valor) : [...lista, valor]);

export function Vistas(p: PropsVistas) {
  const v = p.vista;
  const i = v ? p.pagina.vistas.indexOf(v) : -1;
  return (
    <section class="propiedades-resumen" aria-label={traducir("resumenes.vistas")}>
      <h3>{traducir("resumenes.vistas")}</h3>
      <p class="nota">{traducir("resumenes.vistasAyuda")}</p>
      <button type="button" disabled={p.pagina.vistas.length >= kMaximoVistas} onClick={p.onanadir}>
        {traducir("resumenes.anadirVista")}
      </button>
      {v && (
        <>
          <div class="botones">
            <button type="button" aria-label={traducir("resumenes.vistaIzquierda")} title={traducir("resumenes.vistaIzquierda")} disabled={i <= 0} onClick={() => p.onmover(-1)}>
              <Icono nombre="izquierda" />
            </button>
            <button
              type="button"
              aria-label={traducir("resumenes.vistaDerecha")}
              title={traducir("resumenes.vistaDerecha")}
              disabled={i >= p.pagina.vistas.length - 1}
              onClick={() => p.onmover(1)}
            >
              <Icono nombre="derecha" />
            </button>
            <BotonBorrar key={v.id} texto={traducir("resumenes.borrarVista")} onborrar={p.onborrar} />
          </div>
          <CampoNombre valor={v.nombre} onnombre={(nombre) => p.oncambiar((x) => (x.nombre = nombre))} />
          <select
            aria-label={traducir("resumenes.tramoStack")}
            value=""
            onChange={(e) => {
              const tramo = kTramosStack.find((t) => t.valor === e.currentTarget.value);
              p.oncambiar((x) => {
                x.stackMin = tramo?.min ?? null;
                x.stackMax = tramo?.max ?? null;
              });
              e.currentTarget.value = "";
            }}
          >
            <option value="" disabled>
              {traducir("resumenes.tramoStack")}
            </option>
            <option value="*">{traducir("asistente.cualquiera")}</option>
            {kTramosStack.map((t) => (
              <option key={t.valor} value={t.valor}>
                {etiquetaTramo(t.valor)}
              </option>
            ))}
          </select>
          <label>
            {traducir("resumenes.stackDesde")}
            <input type="number" min={0} max={1000} value={v.stackMin ?? ""} onChange={(e) => p.oncambiar((x) => (x.stackMin = leerStack(e.currentTarget.value)))} />
          </label>
          <label>
            {traducir("resumenes.stackHasta")}
            <input type="number" min={0} max={1000} value={v.stackMax ?? ""} onChange={(e) => p.oncambiar((x) => (x.stackMax = leerStack(e.currentTarget.value)))} />
          </label>
          <fieldset>
            <legend>{traducir("propias.posicionJugador")}</legend>
            {kPosiciones.map((pos) => (
              <button type="button" key={pos} aria-pressed={v.posiciones.includes(pos)} onClick={() => p.oncambiar((x) => (x.posiciones = alternar(x.posiciones, pos)))}>
                {pos}
              </button>
            ))}
          </fieldset>
          <fieldset>
            <legend>{traducir("propias.spot.jugadores")}</legend>
            {[2, 3, 4, 5, 6, 7, 8, 9].map((n) => (
              <button type="button" key={n} aria-pressed={v.jugadores.includes(n)} onClick={() => p.oncambiar((x) => (x.jugadores = alternar(x.jugadores, n)))}>
                {n}
              </button>
            ))}
          </fieldset>
          <label>
            {traducir("filtros.rivales")}
            <select value={v.rivales ?? ""} onChange={(e) => p.oncambiar((x) => (x.rivales = (e.currentTarget.value || null) as RivalesTipo | null))}>
              <option value="">{traducir("asistente.cualquiera")}</option>
              {kRivalesTipo.map((t) => (
                <option key={t} value={t}>
                  {traducir(`filtros.rivales.${t}`)}
                </option>
              ))}
            </select>
          </label>
          <button type="button" title={traducir("resumenes.copiarDeBarraAyuda")} onClick={p.oncopiarBarra}>
            {traducir("resumenes.copiarDeBarra")}
          </button>
        </>
      )}
    </section>
  );
}

const enteroEn = (texto: string, minimo: number, maximo: number): number | null => {
  const n = Number(texto.trim().replace(",", "."));
  return texto.trim() === "" || !Number.isFinite(n) ? null : Math.max(minimo, Math.min(maximo, Math.round(n)));
};

export function PropiedadesResumen({ resumen, oncambiar }: { resumen: DocumentoResumen; oncambiar: (cambio: (r: DocumentoResumen) => void) => void }) {
  return (
    <section class="propiedades-resumen" aria-label={traducir("resumenes.resumen")}>
      <h3>{traducir("resumenes.resumen")}</h3>
      <CampoNombre
        valor={resumen.nombre}
        onnombre={(nombre) => {
          // A blank name would read back as the default one under the caret.
          if (nombre.trim() !== "") oncambiar((r) => (r.nombre = nombre));
        }}
      />
      <label title={traducir("resumenes.muestraMinimaAyuda")}>
        {traducir("resumenes.muestraMinima")}
        <input
          type="number"
          min={0}
          max={1000}
          value={resumen.minMuestra}
          onChange={(e) => {
            const n = enteroEn(e.currentTarget.value, 0, 1000);
            if (n !== null) oncambiar((r) => (r.minMuestra = n));
            else e.currentTarget.value = String(resumen.minMuestra);
          }}
        />
      </label>
      <label>
        {traducir("resumenes.letra")}
        <select value={resumen.tamano} onChange={(e) => oncambiar((r) => (r.tamano = Number(e.currentTarget.value)))}>
          {Array.from({ length: 10 }, (_, i) => i + 9).map((n) => (
            <option key={n} value={n}>
              {n} px
            </option>
          ))}
        </select>
      </label>
    </section>
  );
}
