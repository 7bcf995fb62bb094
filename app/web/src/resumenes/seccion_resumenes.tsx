// The "Resúmenes" section: the bar over the active summary, the saved computations, the page list and tabs,
// and the page's sheet computed for the window's subject and filter.
import "./resumenes.css";

import { useEffect } from "preact/hooks";

import { BotonBorrar } from "../comun/boton_borrar";
import { DetalleEstadistica } from "../estadisticas/detalle_estadistica";
import { listaPropias } from "../estadisticas/propias";
import { ponerEstadistica } from "../estadisticas/spots";
import { copiarFiltro } from "../filtros/filtro";
import type { Marco, PropsSeccion } from "../filtros/marco";
import { ProgresoLlama } from "../importacion/progreso_llama";
import { formatoNumero, traducir } from "../textos";
import { kMaximoResumenes, resumenesGuardados } from "./almacen";
import { EditorResumen } from "./editor_resumen";
import { crearSeccionResumenes, kLargoNombreCalculo, limpiarNombreCalculo, type SeccionResumenes, tieneSujeto } from "./estado_seccion";
import { panelesResumenes } from "./fotos";
import { HojaResumen } from "./hoja";
import { almacenPanel, panelDeCodigo } from "./panel";

let seccion: SeccionResumenes | null = null;

function esHeroe(principal: Marco): boolean | null {
  const f = principal.filtro.value;
  if (f.grupo !== null) return null;
  if (f.alias !== null) return f.alias === principal.aliasPropio.value?.id;
  return f.jugador !== "" && f.jugador === principal.base.value.heroe;
}

function fechaCorta(iso: string): string {
  const fecha = new Date(iso);
  if (Number.isNaN(fecha.getTime())) return iso;
  return new Intl.DateTimeFormat(undefined, { dateStyle: "short", timeStyle: "short" }).format(fecha);
}

function Barra({ s, principal }: { s: SeccionResumenes; principal: Marco }) {
  const resumen = s.resumen.value;
  const lista = s.lista.value;
  const lleno = lista.length >= kMaximoResumenes;
  const guardando = s.guardando.value;
  const editando = s.editando.value;
  const selector = (
    <label>
      {traducir("resumenes.resumen")}
      <select value={resumen?.id ?? ""} disabled={editando} onChange={(e) => s.elegirResumen(e.currentTarget.value)}>
        {lista.map((r) => (
          <option key={r.id} value={r.id}>
            {r.nombre}
          </option>
        ))}
      </select>
    </label>
  );
  const noBorrable = !resumen || lista.length <= 1 || resumen.ejemplo > 0;
  const editar = (
    <button type="button" aria-pressed={editando} disabled={!resumen} onClick={s.alternarEdicion}>
      {traducir(editando ? "resumenes.terminar" : "resumenes.editar")}
    </button>
  );
  const cargando = s.cargando.value && <span class="cargando">{traducir("resumenes.cargando")}</span>;
  if (editando) {
    return (
      <div class="barra-resumenes" role="toolbar" aria-label={traducir("secciones.resumenes")}>
        {selector}
        {editar}
        {cargando}
      </div>
    );
  }
  return (
    <div class="barra-resumenes" role="toolbar" aria-label={traducir("secciones.resumenes")}>
      {selector}
      <label title={traducir("resumenes.calculoAyuda")}>
        {traducir("resumenes.calculo")}
        <select value={s.fotoId.value} disabled={guardando !== null} onChange={(e) => (s.fotoId.value = e.currentTarget.value)}>
          <option value="">{traducir("resumenes.alMomento")}</option>
          {s.fotos.value.map((f) => (
            <option key={f.id} value={f.id}>
              {f.nombre}
            </option>
          ))}
        </select>
      </label>
      <button type="button" disabled={lleno} onClick={s.nuevo}>
        {traducir("resumenes.nuevo")}
      </button>
      <button type="button" disabled={lleno || !resumen} onClick={s.duplicar}>
        {traducir("resumenes.duplicar")}
      </button>
      <button type="button" disabled={!resumen} title={traducir("resumenes.exportarAyuda")} onClick={() => void s.exportar()}>
        {traducir("resumenes.exportar")}
      </button>
      <button type="button" disabled={lleno} title={traducir("resumenes.importarAyuda")} onClick={() => void s.importar()}>
        {traducir("resumenes.importar")}
      </button>
      {noBorrable ? (
        <button type="button" disabled title={resumen?.ejemplo ? traducir("resumenes.ejemploNoBorrar") : undefined}>
          {traducir("resumenes.borrar")}
        </button>
      ) : (
        <BotonBorrar key={resumen.id} texto={traducir("resumenes.borrar")} onborrar={s.borrar} />
      )}
      {editar}
      {guardando ? (
        <>
          <span class="progreso-calculo">{traducir("resumenes.calculando", { hecho: guardando.hecho, total: guardando.total })}</span>
          <button type="button" onClick={s.cancelarCalculo}>
            {traducir("comun.cancelar")}
          </button>
        </>
      ) : (
        <button
          type="button"
          title={traducir("resumenes.guardarCalculadoAyuda")}
          disabled={!tieneSujeto(principal.filtro.value) || s.nombrando.value !== null}
          onClick={s.abrirNombre}
        >
          {traducir("resumenes.guardarCalculado")}
        </button>
      )}
      {cargando}
    </div>
  );
}

function FormaNombre({ s }: { s: SeccionResumenes }) {
  const nombre = s.nombrando.value;
  if (nombre === null) return null;
  const limpio = limpiarNombreCalculo(nombre);
  return (
    <form
      class="nombre-calculo"
      onSubmit={(e) => {
        e.preventDefault();
        s.guardarNuevo(nombre);
      }}
      onKeyDown={(e) => {
        if (e.key === "Escape") s.nombrando.value = null;
      }}
    >
      <label>
        {traducir("resumenes.nombreCalculo")}
        <input
          type="text"
          data-maximo={kLargoNombreCalculo}
          value={nombre}
          autoFocus
          onInput={(e) => (s.nombrando.value = e.currentTarget.value)}
        />
      </label>
      <button type="submit" disabled={limpio === ""}>
        {traducir("resumenes.guardarCalculo")}
      </button>
      <button type="button" onClick={() => (s.nombrando.value = null)}>
        {traducir("comun.cancelar")}
      </button>
      {limpio !== "" && s.mismoNombre(limpio) && <p class="nota">{traducir("resumenes.sustituyeCalculo")}</p>}
    </form>
  );
}

function Avisos({ s, principal }: { s: SeccionResumenes; principal: Marco }) {
  const foto = s.foto.value;
  const editando = s.editando.value;
  return (
    <>
      {!editando && <FormaNombre s={s} />}
      {foto && !editando && (
        <p class="viendo-guardado">
          {traducir("resumenes.viendoGuardado", { fecha: fechaCorta(foto.fecha), sujeto: foto.descripcion })}{" "}
          {s.guardando.value === null && (
            <button type="button" class="enlace" onClick={s.recalcular}>
              {traducir("resumenes.recalcular")}
            </button>
          )}{" "}
          <button type="button" class="enlace" onClick={s.borrarCalculo}>
            {traducir("resumenes.borrarCalculo")}
          </button>
        </p>
      )}
      {s.resumen.value?.ejemplo ? <p class="nota">{traducir("resumenes.esEjemplo")}</p> : null}
      {s.error.value && (
        <p class="error" role="alert">
          {s.error.value}
        </p>
      )}
      {s.mensaje.value && (
        <p class="mensaje" role="status">
          {s.mensaje.value}
        </p>
      )}
      {!foto && !tieneSujeto(principal.filtro.value) && <p class="vacio">{traducir("resumenes.sinSujeto")}</p>}
    </>
  );
}

function Cuerpo({ s, principal }: { s: SeccionResumenes; principal: Marco }) {
  const resumen = s.resumen.value;
  const pagina = s.pagina.value;
  if (!resumen) return null;
  const vista = s.vista.value;
  if (s.editando.value) {
    return (
      <EditorResumen
        key={resumen.id}
        resumen={resumen}
        filtro={principal.filtro.value}
        datos={s.datos.value}
        catalogo={principal.catalogo.value}
        propias={listaPropias.value}
        paginaId={s.paginaId.value}
        onpagina={s.elegirPagina}
        vista={vista}
        onvista={s.elegirVista}
        onguardar={(r) => resumenesGuardados.sustituir(r)}
      />
    );
  }
  return (
    <div class="cuerpo-resumenes">
      <nav class="paginas-resumen" aria-label={traducir("resumenes.paginas")}>
        {resumen.paginas.map((p) =>
          p.separador ? (
            <h3 key={p.id}>{p.nombre || traducir("resumenes.sinNombre")}</h3>
          ) : (
            <button type="button" key={p.id} aria-current={p.id === pagina?.id ? "page" : undefined} onClick={() => s.elegirPagina(p.id)}>
              {p.nombre || traducir("resumenes.sinNombre")}
            </button>
          ),
        )}
      </nav>
      <div class="pagina-resumen">
        {!pagina && <p class="vacio">{traducir("resumenes.sinPaginas")}</p>}
        {pagina && pagina.vistas.length > 0 && (
          <div class="pestanas-resumen" role="tablist" aria-label={traducir("resumenes.vistas")}>
            {pagina.vistas.map((v) => (
              <button
                type="button"
                role="tab"
                key={v.id}
                aria-selected={v.id === vista?.id}
                onClick={() => s.elegirVista(pagina.id, v.id)}
              >
                {v.nombre || traducir("resumenes.sinNombre")}
              </button>
            ))}
          </div>
        )}
        {pagina && (
          <HojaResumen
            pagina={pagina}
            resumen={resumen}
            datos={s.datos.value}
            catalogo={principal.catalogo.value}
            propias={listaPropias.value}
            ondetalle={(codigo) => abrirPanel(s, principal, codigo)}
          />
        )}
      </div>
      <PanelResumen s={s} principal={principal} />
    </div>
  );
}

function esHeroeMostrado(s: SeccionResumenes, principal: Marco): boolean | null {
  const foto = s.foto.value;
  return foto ? foto.esHeroe : esHeroe(principal);
}

function panelMostrado(s: SeccionResumenes, principal: Marco, codigo: string) {
  return panelDeCodigo(codigo, s.filtroEfectivo.value, principal.catalogo.value, listaPropias.value, principal.modo.value, esHeroeMostrado(s, principal));
}

// An impossible merge opens nothing.
function abrirPanel(s: SeccionResumenes, principal: Marco, codigo: string) {
  if (panelMostrado(s, principal, codigo)) s.panel.value = codigo;
}

function PanelResumen({ s, principal }: { s: SeccionResumenes; principal: Marco }) {
  const codigo = s.panel.value;
  const resumen = s.resumen.value;
  const panel = codigo && resumen ? panelMostrado(s, principal, codigo) : null;
  if (!panel || !resumen) return null;
  const foto = s.foto.value;
  return (
    <div class="panel-resumen" aria-label={traducir("resumenes.panelDetalle")} role="region">
      <DetalleEstadistica
        key={panel.clave + (foto?.id ?? "")}
        estadistica={panel.estadistica}
        estadisticas={principal.catalogo.value}
        filtro={panel.filtro}
        fila={s.vista.value?.nombre || undefined}
        enPanel
        propia={panel.propia}
        guardado={foto ? almacenPanel(panelesResumenes, resumen.id, foto, panel.clave) : null}
        esHeroe={esHeroeMostrado(s, principal) === true}
        onfiltrar={(c, estado) => {
          principal.filtro.value = ponerEstadistica({ ...copiarFiltro(panel.filtro), estadisticas: [] }, c, estado);
          s.panel.value = null;
          principal.seccion.value = "estadisticas";
        }}
        oncerrar={() => (s.panel.value = null)}
      />
    </div>
  );
}

export function SeccionResumenes({ principal }: PropsSeccion) {
  seccion ??= crearSeccionResumenes({ filtro: principal.filtro, catalogo: principal.catalogo, esHeroe: () => esHeroe(principal) });
  const s = seccion;
  useEffect(() => s.iniciar(), [s]);
  const importando = s.importando.value;
  return (
    <section class="seccion-resumenes">
      <Barra s={s} principal={principal} />
      <Avisos s={s} principal={principal} />
      <Cuerpo s={s} principal={principal} />
      {importando !== null && (
        <div class="capa-importando" role="status">
          <ProgresoLlama fraccion={importando} etiqueta={traducir("resumenes.importando")} />
          <p>
            {traducir("resumenes.importando")} {formatoNumero(importando * 100, 0)} %
          </p>
        </div>
      )}
    </section>
  );
}
