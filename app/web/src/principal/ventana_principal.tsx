// The main window: a sidebar with the mode, the sections, the database size, the import button, the update
// notice, the notifications and the account box; a main area with the chosen section.
import "./principal.css";

import { useEffect, useMemo } from "preact/hooks";

import type { Modo } from "../filtros/constantes";
import type { Seccion } from "../filtros/marco";
import { haySujeto } from "../filtros/sujeto";
import { precargarLista } from "../manos/lista/precarga_lista";
import { formatoEntero, traducir } from "../textos";
import { CajaCuenta } from "../web/caja_cuenta";
import { AvisoActualizacion } from "./aviso_actualizacion";
import { AvisoEnlace } from "./aviso_enlace";
import { crearPrincipal, type Principal } from "./estado";
import { kDialogos, kHuecos } from "./huecos";
import { Logo } from "./logo";
import { Bienvenida, BotonImportar, SinManosDelModo } from "./pantallas";
import { conSujeto, sinManosDelModo, sinSujeto } from "./secciones";
import { kVistasSeccion } from "./secciones_vistas";
import { SelectorSujeto } from "./selector_sujeto";

function SelectorModo({ principal }: { principal: Principal }) {
  const actual = principal.modo.value;
  const boton = (modo: Modo, letra: string) => (
    <button
      type="button"
      role="radio"
      aria-checked={actual === modo}
      class={actual === modo ? "activo" : undefined}
      title={traducir(`modo.${modo}.ayuda`)}
      onClick={() => principal.elegirModo(modo)}
    >
      <b>{letra}</b> {traducir(`modo.${modo}`)}
    </button>
  );
  return (
    <div class="selector-modo" role="radiogroup" aria-label={traducir("modo.titulo")}>
      {boton("cash", "$")}
      {boton("torneo", "T")}
    </div>
  );
}

function Navegacion({ principal }: { principal: Principal }) {
  const actual = principal.seccion.value;
  return (
    <nav class="secciones" aria-label={traducir("secciones.titulo")}>
      {principal.secciones.value.map((s) => (
        <button
          key={s}
          type="button"
          class={s === actual ? "activo" : undefined}
          aria-current={s === actual ? "page" : undefined}
          onClick={() => (principal.seccion.value = s)}
        >
          {traducir(`secciones.${s}`)}
        </button>
      ))}
    </nav>
  );
}

function BarraLateral({ principal }: { principal: Principal }) {
  const Barra = kHuecos.barraImportacion;
  const Notificaciones = kHuecos.notificaciones;
  return (
    <aside class="barra-lateral">
      <Logo />
      <SelectorModo principal={principal} />
      <Navegacion principal={principal} />
      <div class="caja-base">
        <p>{traducir("cabecera.enBase", { manos: formatoEntero(principal.base.value.manos) })}</p>
        {principal.importando.value && Barra && <Barra principal={principal} />}
        <BotonImportar principal={principal} />
        <AvisoActualizacion principal={principal} />
        {Notificaciones && <Notificaciones principal={principal} />}
        <CajaCuenta cuenta={principal.cuenta} />
      </div>
    </aside>
  );
}

// What a section shows in place of its data while the subject names nobody, or null.
function avisoSujeto(principal: Principal, seccion: Seccion): string | null {
  const nick = principal.nickSinJugador.value;
  if (nick !== null) return traducir("cabecera.sinJugador", { nick });
  if (!sinSujeto(seccion) || haySujeto(principal.filtro.value)) return null;
  return traducir(principal.base.value.heroe === null ? "cabecera.sinHeroe" : "cabecera.sinSujeto");
}

function Contenido({ principal }: { principal: Principal }) {
  const base = principal.base.value;
  const seccion = principal.seccion.value;
  // Settings and goals open before a first import too: the language or a watched folder come first.
  if (base.manos === 0 && !sinManosDelModo(seccion)) {
    const Primera = kHuecos.primeraImportacion;
    if (principal.importando.value && Primera) return <Primera principal={principal} />;
    return <Bienvenida principal={principal} />;
  }
  const modo = principal.modo.value;
  const manosModo = modo === "cash" ? base.manosCash : base.manosTorneo;
  if (manosModo === 0 && !sinManosDelModo(seccion)) return <SinManosDelModo principal={principal} />;
  // Also where the base's hands name no hero: the list is then the way to choose whose data to see.
  const selector = conSujeto(seccion);
  const aviso = selector ? avisoSujeto(principal, seccion) : null;
  return (
    <>
      {selector && <SelectorSujeto principal={principal} conGrupos={seccion === "estadisticas" || seccion === "resumenes"} />}
      {aviso !== null ? (
        <p class="aviso-seccion" role="status">
          {aviso}
        </p>
      ) : (
        <VistaSeccion principal={principal} seccion={seccion} />
      )}
    </>
  );
}

// Tournament results are one player's: no custom reports in cash mode, no group as subject.
const kSoloJugador: readonly Seccion[] = ["informes", "marcadas", "torneos"];

function VistaSeccion({ principal, seccion }: { principal: Principal; seccion: Seccion }) {
  const modo = principal.modo.value;
  if (seccion === "informes" && modo === "cash") return <p class="aviso-seccion">{traducir("modo.cash.informes")}</p>;
  if (kSoloJugador.includes(seccion) && principal.filtro.value.grupo)
    return <p class="aviso-seccion">{traducir("torneos.soloJugador")}</p>;
  const Vista = kVistasSeccion[seccion];
  // A new mode builds the section anew.
  return <Vista key={modo} principal={principal} />;
}

function Dialogo({ principal }: { principal: Principal }) {
  const abierto = principal.dialogo.value;
  const Vista = abierto && kDialogos[abierto.tipo];
  return Vista ? <Vista principal={principal} /> : null;
}

export function VentanaPrincipal() {
  const principal = useMemo(crearPrincipal, []);
  useEffect(() => principal.iniciar(), [principal]);
  useEffect(precargarLista, []);
  const Resumen = kHuecos.resumenImportacion;
  return (
    <div class="ventana-principal">
      <BarraLateral principal={principal} />
      <main class="area-principal">
        {Resumen && <Resumen principal={principal} />}
        {principal.error.value && (
          <p class="linea-error pierde" role="alert">
            {principal.error.value}
          </p>
        )}
        <AvisoEnlace principal={principal} />
        <Contenido principal={principal} />
      </main>
      <Dialogo principal={principal} />
    </div>
  );
}
