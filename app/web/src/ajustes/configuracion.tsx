// "Configuración": six tabs (an ARIA tablist) with the preferences and the blocks of other areas.
import "./configuracion.css";

import { signal } from "@preact/signals";
import { useRef } from "preact/hooks";

import type { PropsSeccion } from "../filtros/marco";
import { alternarUnidad, modoJuego, type Unidad } from "../filtros/modo";
import { type EleccionIdioma, kEleccionesIdioma, leerEleccionIdioma, traducir } from "../textos";
import { cambiarIdioma } from "../textos/idioma_documento";
import { preferencias } from ".";
import { bloquesConfig, kMuestras, kPestanasConfig, type PestanaConfig } from "./bloques";
import {
  kClasesDebiles,
  kClasesValor,
  kPaletasMixtas,
  kPaletasValor,
} from "./paletas";
import { kHuecoSesion, kPaletas, kSkins, kTemas, type Paleta } from "./preferencias";
import { anotarPestana, pestanaTrasIdioma } from "./tras_idioma";

// The chosen tab stays while the page lives: leaving the section and coming back shows it again.
const pestanaActual = signal<PestanaConfig>(pestanaTrasIdioma ?? "general");

function Ayuda({ clave }: { clave: string }) {
  return <p class="ayuda suave">{traducir(clave)}</p>;
}

function Pestanas() {
  const botones = useRef<(HTMLButtonElement | null)[]>([]);
  const ir = (indice: number) => {
    const n = kPestanasConfig.length;
    const nueva = kPestanasConfig[((indice % n) + n) % n];
    pestanaActual.value = nueva;
    botones.current[kPestanasConfig.indexOf(nueva)]?.focus();
  };
  const alPulsar = (e: KeyboardEvent, indice: number) => {
    const destino: Record<string, number> = {
      ArrowRight: indice + 1,
      ArrowLeft: indice - 1,
      Home: 0,
      End: kPestanasConfig.length - 1,
    };
    if (!(e.key in destino)) return;
    e.preventDefault();
    ir(destino[e.key]);
  };
  return (
    <div class="pestanas" role="tablist" aria-label={traducir("config.titulo")}>
      {kPestanasConfig.map((p, i) => {
        const elegida = p === pestanaActual.value;
        return (
          <button
            key={p}
            ref={(b) => {
              botones.current[i] = b;
            }}
            type="button"
            role="tab"
            id={`pestana-config-${p}`}
            aria-selected={elegida}
            aria-controls={`panel-config-${p}`}
            tabIndex={elegida ? 0 : -1}
            class={elegida ? "activo" : undefined}
            onClick={() => ir(i)}
            onKeyDown={(e) => alPulsar(e, i)}
          >
            {traducir(`config.pestana.${p}`)}
          </button>
        );
      })}
    </div>
  );
}

function HuecoSesion() {
  const caja = useRef<HTMLInputElement>(null);
  const alCambiar = () => {
    const texto = caja.current?.value.trim() ?? "";
    if (texto !== "") preferencias.fijarHuecoSesion(Number(texto));
    // The box shows the stored value in every case: 3 becomes 5, an emptied box the old value.
    if (caja.current) caja.current.value = String(preferencias.huecoSesionMin.value);
  };
  return (
    <div class="campo">
      <label for="hueco-sesion">{traducir("config.huecoSesion")}</label>
      <Ayuda clave="config.huecoSesionAyuda" />
      <input
        ref={caja}
        id="hueco-sesion"
        type="number"
        step={5}
        min={kHuecoSesion.min}
        max={kHuecoSesion.max}
        value={preferencias.huecoSesionMin.value}
        onChange={alCambiar}
      />{" "}
      <span>min</span>
    </div>
  );
}

function General() {
  return (
    <>
      <h3>{traducir("config.general")}</h3>
      <div class="campo">
        <label for="idioma">{traducir("config.idioma")}</label>
        <Ayuda clave="config.idiomaAyuda" />
        <select
          id="idioma"
          value={leerEleccionIdioma()}
          onChange={(e) =>
            void cambiarIdioma((e.currentTarget as HTMLSelectElement).value as EleccionIdioma, () => anotarPestana(pestanaActual.value))
          }
        >
          {kEleccionesIdioma.map((eleccion) => (
            <option key={eleccion} value={eleccion}>
              {traducir(`config.idioma.${eleccion}`)}
            </option>
          ))}
        </select>
      </div>
      <HuecoSesion />
    </>
  );
}

function Tira({ colores }: { colores: readonly string[] }) {
  return (
    <span class="tira" aria-hidden="true">
      {colores.map((c, i) => (
        <span key={i} style={{ background: c }} />
      ))}
    </span>
  );
}

function Punto({ color }: { color: string }) {
  return <span class="punto" style={{ background: color }} aria-hidden="true" />;
}

function Aspecto() {
  const tema = preferencias.tema.value;
  const Cartas = kMuestras.cartas;
  const paleta = preferencias.paleta.value;
  const mixta = kPaletasMixtas[preferencias.paletaMixta.value];
  return (
    <>
      <fieldset>
        <legend>{traducir("config.tema")}</legend>
        <Ayuda clave="config.temaAyuda" />
        {kTemas.map((t) => (
          <label key={t} class="opcion">
            <input type="radio" name="tema" checked={tema === t} onChange={() => preferencias.fijarTema(t)} />
            {traducir(`config.tema.${t}`)}
          </label>
        ))}
      </fieldset>
      <fieldset>
        <legend>{traducir("config.skin")}</legend>
        <Ayuda clave="config.skinAyuda" />
        {kSkins.map((s) => (
          <label key={s} class="opcion">
            <input
              type="radio"
              name="skin"
              checked={preferencias.skinCartas.value === s}
              onChange={() => preferencias.fijarSkinCartas(s)}
            />
            {traducir(`config.skin.${s}`)}
            {Cartas && <Cartas skin={s} tema={tema} />}
          </label>
        ))}
      </fieldset>
      <fieldset>
        <legend>{traducir("config.paleta")}</legend>
        <Ayuda clave="config.paletaAyuda" />
        {kPaletas.map((p: Paleta) => (
          <label key={p} class="opcion">
            <input
              type="radio"
              name="paleta"
              checked={paleta === p}
              onChange={() => preferencias.fijarPaleta(p)}
            />
            {traducir(`config.paleta.${p}`)}
            <Tira colores={kClasesValor.map((c) => kPaletasValor[p][c])} />
          </label>
        ))}
        <ul class="leyenda">
          {kClasesValor.map((c) => (
            <li key={c} class={kClasesDebiles.includes(c) ? "debil" : undefined}>
              <Punto color={kPaletasValor[paleta][c]} />
              {traducir(`valor.${c}`)}
            </li>
          ))}
        </ul>
      </fieldset>
      <fieldset>
        <legend>{traducir("config.paletaMixta")}</legend>
        <Ayuda clave="config.paletaMixtaAyuda" />
        {kPaletas.map((p: Paleta) => {
          const m = kPaletasMixtas[p];
          return (
            <label key={p} class="opcion">
              <input
                type="radio"
                name="paleta-mixta"
                checked={preferencias.paletaMixta.value === p}
                onChange={() => preferencias.fijarPaletaMixta(p)}
              />
              {traducir(`config.paleta.${p}`)}
              <Tira colores={[m.allin, ...m.tamanos.slice(0, 4), m.C, m.X, m.F]} />
            </label>
          );
        })}
        <ul class="leyenda">
          <li>
            <Punto color={mixta.allin} />
            {traducir("resumenes.mixtoAllin")}
          </li>
          <li>
            {mixta.tamanos.slice(0, 4).map((c) => (
              <Punto key={c} color={c} />
            ))}
            {traducir("config.paletaMixta.tamanos")}
          </li>
          {(["C", "X", "F"] as const).map((l) => (
            <li key={l}>
              <Punto color={mixta[l]} />
              {traducir(`mezcla.accion.${l}`)}
            </li>
          ))}
        </ul>
      </fieldset>
    </>
  );
}

function Casilla({ clave, valor, fijar }: { clave: string; valor: boolean; fijar: (si: boolean) => void }) {
  return (
    <div class="campo">
      <label class="opcion">
        <input type="checkbox" checked={valor} onChange={(e) => fijar((e.currentTarget as HTMLInputElement).checked)} />
        {traducir(clave)}
      </label>
      <Ayuda clave={`${clave}Ayuda`} />
    </div>
  );
}

// The unit of the current mode; each mode keeps its own.
function UnidadImportes() {
  const unidad = modoJuego.unidad.value;
  const opcion = (u: Unidad) => (
    <label class="opcion">
      <input
        type="radio"
        name="unidad-importes"
        checked={unidad === u}
        onChange={() => {
          if (modoJuego.unidad.value !== u) alternarUnidad();
        }}
      />
      {traducir(`config.unidad.${u}`)}
    </label>
  );
  return (
    <fieldset>
      <legend>{traducir("config.unidad")}</legend>
      <Ayuda clave="config.unidadAyuda" />
      {opcion("fichas")}
      {opcion("bb")}
    </fieldset>
  );
}

function Manos() {
  return (
    <>
      <h3>{traducir("config.replayer")}</h3>
      <Casilla
        clave="config.vistaPrevia"
        valor={preferencias.vistaPreviaManos.value}
        fijar={preferencias.fijarVistaPreviaManos}
      />
      <Casilla clave="config.anonimo" valor={preferencias.nombresAnonimos.value} fijar={preferencias.fijarNombresAnonimos} />
      <UnidadImportes />
    </>
  );
}

const kContenidos: Record<PestanaConfig, (() => preact.JSX.Element) | null> = {
  general: General,
  importacion: null,
  aspecto: Aspecto,
  manos: Manos,
  jugadores: null,
  hud: null,
};

export function Configuracion(_props: PropsSeccion) {
  const pestana = pestanaActual.value;
  const Propio = kContenidos[pestana];
  return (
    <section class="configuracion">
      <h2>{traducir("config.titulo")}</h2>
      <Pestanas />
      <div
        class="panel-pestana"
        role="tabpanel"
        id={`panel-config-${pestana}`}
        aria-labelledby={`pestana-config-${pestana}`}
      >
        {Propio && <Propio />}
        {bloquesConfig
          .filter((b) => b.pestana === pestana && b.Vista)
          .map(({ titulo, ayuda, Vista }) => {
            const V = Vista as NonNullable<typeof Vista>;
            return (
              <section key={titulo} class="bloque-config" aria-label={traducir(titulo)}>
                <h3>{traducir(titulo)}</h3>
                <Ayuda clave={ayuda} />
                <V />
              </section>
            );
          })}
      </div>
    </section>
  );
}
