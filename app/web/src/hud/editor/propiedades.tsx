// The properties of what is chosen: the primary cell (changes reach every chosen cell), or the block; and always
// the layout on view.
import type { ComponentChildren } from "preact";

import { traducir } from "../../textos";
import { disposicionesPopup } from "../consultas_config";
import {
  type Bloque,
  type Celda,
  condicionesPorDefecto,
  type ConfigHud,
  kPrefijoPropia,
  kUmbralesPorDefecto,
  type MesaHud,
  type TipoCelda,
} from "../modelo";
import { type NombrePropia, nombreEstadistica } from "../texto_celda";
import {
  anadirUmbral,
  borrarBloque,
  borrarDisposicion,
  type Cambio,
  cambiarBloque,
  cambiarCasillas,
  cambiarDisposicion,
  coloresDePartida,
  duplicarBloque,
  fijarColorUmbral,
  fijarCondicionesCasillas,
  fijarHastaUmbral,
  fijarTipo,
  kLimiteSitio,
  kMaxUmbrales,
  numeroTecleado,
  quitarUmbral,
} from "./edicion";
import { EditorCondicionesHud } from "./editor_condiciones_hud";
import { kTamanos } from "./herramientas";
import { entornoNombres } from "./paleta";
import { bloqueElegido, casillasElegidas, disposicionVista, type Seleccion } from "./seleccion";

const kTipos: readonly TipoCelda[] = ["vacia", "texto", "stat", "nick", "manos", "notaMano", "notaJugador", "notaRapida", "marcador"];
const kTiposNota: readonly TipoCelda[] = ["notaMano", "notaJugador", "notaRapida"];
const kMesas: readonly MesaHud[] = ["todas", "hu", "3max", "6max", "9max", "popup"];

export interface PropsPropiedades {
  config: ConfigHud;
  sel: Seleccion;
  aplicar: (c: Cambio) => void;
  nombres: ReadonlyMap<string, string>;
  propias: ReadonlyMap<string, NombrePropia>;
}

function Campo({ etiqueta, ayuda, children }: { etiqueta: string; ayuda?: string; children: ComponentChildren }) {
  return (
    <label class="editor-hud-campo" title={ayuda}>
      <span>{etiqueta}</span>
      {children}
    </label>
  );
}

// A number typed in a box, taken when the box is left or Enter pressed; the box shows what was kept.
function CampoNumero(props: { etiqueta: string; valor: number; alCambiar: (n: number) => number | void }) {
  return (
    <input
      type="text"
      inputMode="decimal"
      class="editor-hud-corto"
      aria-label={props.etiqueta}
      value={String(props.valor)}
      onChange={(e) => {
        const campo = e.currentTarget;
        const n = numeroTecleado(campo.value);
        const guardado = props.alCambiar(n);
        campo.value = String(guardado ?? n);
      }}
    />
  );
}

function PropiedadesCasilla({ config, sel, aplicar, nombres, propias, celda, cuantas }: PropsPropiedades & { celda: Celda; cuantas: number }) {
  const celdas = (cambio: (c: Celda) => void) => aplicar(cambiarCasillas(config, sel, cambio));
  const popups = disposicionesPopup(config);
  const codigo = celda.tipo === "stat" ? (celda.codigo ?? "") : "";
  const stat = codigo === "" ? null : nombreEstadistica(codigo, entornoNombres(nombres, propias));
  const descripcion = codigo.startsWith(kPrefijoPropia) ? traducir("hud.esPropia") : stat?.descripcion;
  const titulo = traducir("hud.casilla") + (cuantas > 1 ? ` (${cuantas})` : "");

  return (
    <section aria-label={titulo}>
      <h3>{titulo}</h3>
      <Campo etiqueta={traducir("hud.tipo")}>
        <select value={celda.tipo} onChange={(e) => aplicar(fijarTipo(config, sel, e.currentTarget.value as TipoCelda))}>
          {kTipos.map((t) => (
            <option key={t} value={t}>
              {traducir("hud.tipo." + t)}
            </option>
          ))}
        </select>
      </Campo>
      <label class="editor-hud-campo" title={traducir("hud.colorMarcadorAyuda")}>
        <input type="checkbox" checked={celda.colorMarcador} onChange={(e) => {
          const si = e.currentTarget.checked;
          celdas((c) => void (c.colorMarcador = si));
        }} />
        <span>{traducir("hud.colorMarcador")}</span>
      </label>
      {(kTiposNota.includes(celda.tipo) || celda.tipo === "texto" || celda.tipo === "stat") && (
        <Campo etiqueta={traducir(celda.tipo === "stat" ? "hud.etiqueta" : "hud.texto")}>
          <input
            type="text"
            data-maximo={24}
            value={celda.texto}
            placeholder={celda.tipo === "stat" ? traducir("hud.etiquetaEjemplo") : celda.tipo === "notaRapida" ? "✎▾" : kTiposNota.includes(celda.tipo) ? "✎" : undefined}
            onInput={(e) => {
              const texto = e.currentTarget.value;
              celdas((c) => void (c.texto = texto));
            }}
          />
        </Campo>
      )}
      {stat && (
        <>
          <p class="editor-hud-stat">
            <b>{stat.nombre}</b>
            {descripcion && <span> {descripcion}</span>}
          </p>
          <Campo etiqueta={traducir("hud.popupCasilla")} ayuda={traducir("hud.popupCasillaAyuda")}>
            <select value={celda.popup} onChange={(e) => {
              const popup = e.currentTarget.value;
              celdas((c) => void (c.popup = popup));
            }}>
              <option value="">{traducir("hud.popupNinguno")}</option>
              {popups.map((d) => (
                <option key={d.id} value={d.id}>
                  {d.nombre}
                </option>
              ))}
            </select>
          </Campo>
          {popups.length === 0 && <p class="editor-hud-pista">{traducir("hud.popupComoCrear")}</p>}
          <Campo etiqueta={traducir("hud.decimales")}>
            <select value={String(celda.decimales)} onChange={(e) => {
              const n = Number(e.currentTarget.value);
              celdas((c) => void (c.decimales = n));
            }}>
              {[0, 1, 2].map((n) => (
                <option key={n} value={String(n)}>
                  {n}
                </option>
              ))}
            </select>
          </Campo>
          <h4>{traducir("hud.colores")}</h4>
          <div class="editor-hud-tira">
            {celda.colores.map((u, i) => (
              <span key={i} style={{ background: u.color }} title={`≤ ${u.hasta}`} />
            ))}
          </div>
          {celda.colores.map((u, i) => (
            <div key={`${i}-${u.hasta}-${u.color}`} class="editor-hud-tramo" role="group" aria-label={`≤ ${u.hasta}`}>
              {traducir("hud.hasta")}{" "}
              <CampoNumero etiqueta={traducir("hud.hasta")} valor={u.hasta} alCambiar={(n) => aplicar(fijarHastaUmbral(config, sel, i, n))} />
              <input type="color" aria-label={traducir("hud.colores")} value={u.color} onChange={(e) => aplicar(fijarColorUmbral(config, sel, i, e.currentTarget.value))} />
              <button type="button" title={traducir("hud.quitarTramo")} aria-label={traducir("hud.quitarTramo")} onClick={() => aplicar(quitarUmbral(config, sel, i))}>
                ×
              </button>
            </div>
          ))}
          <div class="editor-hud-botones">
            {celda.colores.length < kMaxUmbrales && (
              <button type="button" onClick={() => aplicar(anadirUmbral(config, sel))}>
                {traducir("hud.anadirTramo")}
              </button>
            )}
            {kUmbralesPorDefecto[codigo] && (
              <button type="button" onClick={() => aplicar(coloresDePartida(config, sel))}>
                {traducir("hud.coloresPartida")}
              </button>
            )}
          </div>
        </>
      )}
      <h4>{traducir("hud.cuandoSeVe")}</h4>
      {celda.condiciones ? (
        <>
          <EditorCondicionesHud valor={celda.condiciones} alCambiar={(c) => aplicar(fijarCondicionesCasillas(config, sel, c))} />
          <button type="button" onClick={() => aplicar(fijarCondicionesCasillas(config, sel, null))}>
            {traducir("hud.cond.quitar")}
          </button>
        </>
      ) : (
        <button type="button" onClick={() => aplicar(fijarCondicionesCasillas(config, sel, condicionesPorDefecto()))}>
          {traducir("hud.cond.anadir")}
        </button>
      )}
    </section>
  );
}

function PropiedadesBloque({ config, sel, aplicar, bloque }: PropsPropiedades & { bloque: Bloque }) {
  const cambiar = (cambio: (b: Bloque) => void) => aplicar(cambiarBloque(config, sel, cambio));
  const color = (etiqueta: string, valor: string, poner: (b: Bloque, v: string) => void) => (
    <Campo etiqueta={etiqueta}>
      <input type="color" value={valor} onChange={(e) => {
        const v = e.currentTarget.value;
        cambiar((b) => poner(b, v));
      }} />
    </Campo>
  );
  // Rounded; out of reach of the seat the stored design takes the default, and the box shows it.
  const ponerSitio = (eje: "x" | "y", n: number, porDefecto: number) => {
    const v = Math.round(n);
    cambiar((b) => void (b[eje] = v));
    return Math.abs(v) <= kLimiteSitio ? v : porDefecto;
  };
  return (
    <section aria-label={traducir("hud.bloque")}>
      <h3>{traducir("hud.bloque")}</h3>
      <Campo etiqueta={traducir("hud.nombreBloque")}>
        <input type="text" data-maximo={40} value={bloque.nombre} onInput={(e) => {
          const nombre = e.currentTarget.value;
          cambiar((b) => void (b.nombre = nombre));
        }} />
      </Campo>
      <div class="editor-hud-campo" role="group" aria-label={traducir("hud.sitio")}>
        <span>{traducir("hud.sitio")}</span>
        <CampoNumero etiqueta="x" valor={bloque.x} alCambiar={(n) => ponerSitio("x", n, 0)} />
        <CampoNumero etiqueta="y" valor={bloque.y} alCambiar={(n) => ponerSitio("y", n, 6)} />
      </div>
      {color(traducir("hud.fondo"), bloque.fondo, (b, v) => void (b.fondo = v))}
      {color(traducir("hud.borde"), bloque.borde, (b, v) => void (b.borde = v))}
      <Campo etiqueta={traducir("hud.opacidad")}>
        <input type="range" min={0.3} max={1} step={0.05} value={bloque.opacidad} onChange={(e) => {
          const v = Number(e.currentTarget.value);
          cambiar((b) => void (b.opacidad = v));
        }} />
      </Campo>
      <Campo etiqueta={traducir("hud.tamano")}>
        <select value={String(bloque.tamano)} onChange={(e) => {
          const v = Number(e.currentTarget.value);
          cambiar((b) => void (b.tamano = v));
        }}>
          {kTamanos.map((t) => (
            <option key={t} value={String(t)}>
              {t}
            </option>
          ))}
        </select>
      </Campo>
      <Campo etiqueta={traducir("hud.minMuestra")} ayuda={traducir("hud.minMuestraAyuda")}>
        <CampoNumero
          etiqueta={traducir("hud.minMuestra")}
          valor={bloque.minMuestra}
          alCambiar={(n) => {
            const v = Math.min(1000, Math.max(0, Math.round(n)));
            cambiar((b) => void (b.minMuestra = v));
            return v;
          }}
        />
      </Campo>
      <h4>{traducir("hud.cuandoSeVeBloque")}</h4>
      <EditorCondicionesHud valor={bloque.condiciones} alCambiar={(c) => cambiar((b) => void (b.condiciones = c))} />
      <div class="editor-hud-botones">
        <button type="button" onClick={() => aplicar(duplicarBloque(config, sel))}>
          {traducir("hud.duplicar")}
        </button>
        <button type="button" onClick={() => aplicar(borrarBloque(config, sel))}>
          {traducir("hud.borrarBloque")}
        </button>
      </div>
    </section>
  );
}

export function Propiedades(p: PropsPropiedades) {
  const { config, sel, aplicar } = p;
  const bloque = bloqueElegido(config, sel);
  const casillas = casillasElegidas(config, sel);
  const disposicion = disposicionVista(config, sel);
  return (
    <aside class="editor-hud-propiedades" aria-label={traducir("hud.propiedades")}>
      <h2>{traducir("hud.propiedades")}</h2>
      {bloque && casillas.length > 0 ? (
        <PropiedadesCasilla {...p} celda={bloque.filas[casillas[0].fila][casillas[0].columna]} cuantas={casillas.length} />
      ) : bloque ? (
        <PropiedadesBloque {...p} bloque={bloque} />
      ) : (
        <p class="editor-hud-pista">{traducir("hud.eligeAlgo")}</p>
      )}
      <section aria-label={traducir("hud.disposicion")}>
        <h3>{traducir("hud.disposicion")}</h3>
        <Campo etiqueta={traducir("hud.nombreDisposicion")}>
          <input
            type="text"
            data-maximo={40}
            value={disposicion.nombre}
            onChange={(e) => {
              const nombre = e.currentTarget.value.trim();
              if (nombre === "") e.currentTarget.value = disposicion.nombre;
              else aplicar(cambiarDisposicion(config, sel, (d) => void (d.nombre = nombre)));
            }}
          />
        </Campo>
        <Campo etiqueta={traducir("hud.mesa")} ayuda={traducir("hud.mesaAyuda")}>
          <select value={disposicion.mesa} onChange={(e) => {
            const mesa = e.currentTarget.value as MesaHud;
            aplicar(cambiarDisposicion(config, sel, (d) => void (d.mesa = mesa)));
          }}>
            {kMesas.map((m) => (
              <option key={m} value={m}>
                {traducir("hud.mesa." + m)}
              </option>
            ))}
          </select>
        </Campo>
        {config.disposiciones.length > 1 && (
          <button type="button" onClick={() => aplicar(borrarDisposicion(config, sel))}>
            {traducir("hud.borrarDisposicion")}
          </button>
        )}
      </section>
    </aside>
  );
}
