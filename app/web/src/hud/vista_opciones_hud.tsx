// The HUD options window: which HUD shows at which table, and which hands feed its numbers, per mode. Every
// change is saved at once; a refused write is said, not hidden.
import "./opciones_hud.css";

import { useSignal } from "@preact/signals";
import type { ComponentChildren } from "preact";
import { useEffect } from "preact/hooks";

import { cerrarVentana } from "../nucleo/nativo";
import { traducir } from "../textos";
import {
  conjuntoHuds,
  errorGuardadoHuds,
  fijarOpcionesHud,
  fijarPopupAuto,
  iniciarConjuntoHuds,
  type VsHeroe,
} from "./conjunto";
import {
  enteroTecleado,
  kAsientosHud,
  kMaxRangos,
  kMaxReglas,
  kSalasHud,
  type ModoHud,
  type OpcionesModoHud,
  type ReglaHud,
  type SalaHud,
  stackTecleado,
} from "./opciones";

type Seccion = "reglas" | "datos";

const kJugadores = Array.from({ length: 10 }, (_, i) => i + 1);
const kJugadoresRango = Array.from({ length: 9 }, (_, i) => i + 2);
const kNombresSala: Record<Exclude<SalaHud, "todas">, string> = {
  ipoker: "sala.ipoker",
  pokerstars: "sala.pokerstars",
  winamax: "sala.winamax",
};

function nombreSala(sala: SalaHud): string {
  return sala === "todas" ? traducir("opcionesHud.cualquiera") : traducir(kNombresSala[sala]);
}

function nombreAsientos(asientos: number): string {
  return asientos === 0 ? traducir("opcionesHud.cualquiera") : traducir("opcionesHud.asientosN", { n: asientos });
}

function nombreModo(modo: ModoHud): string {
  return traducir(modo === "cash" ? "modo.cash" : "modo.torneo");
}

function Caja({ titulo, nota, children }: { titulo: string; nota?: string; children: ComponentChildren }) {
  return (
    <section class="opciones-hud-caja" aria-label={titulo}>
      <h2>{titulo}</h2>
      {nota && <p class="opciones-hud-nota">{nota}</p>}
      {children}
    </section>
  );
}

// A whole number typed in a text box: taken when the box is left or Enter is pressed, rounded and clamped.
function CampoEntero(props: { etiqueta: string; valor: number; max: number; alCambiar: (n: number) => void }) {
  return (
    <input
      type="text"
      inputMode="numeric"
      aria-label={props.etiqueta}
      value={String(props.valor)}
      onChange={(e) => {
        const campo = e.currentTarget;
        const n = enteroTecleado(campo.value, 0, props.max);
        campo.value = String(n);
        props.alCambiar(n);
      }}
    />
  );
}

function Selector<T extends string | number>(props: {
  etiqueta: string;
  valor: T;
  opciones: readonly T[];
  texto: (v: T) => string;
  alCambiar: (v: T) => void;
}) {
  return (
    <select
      aria-label={props.etiqueta}
      value={String(props.valor)}
      onChange={(e) => {
        const elegido = props.opciones.find((o) => String(o) === e.currentTarget.value);
        if (elegido !== undefined) props.alCambiar(elegido);
      }}
    >
      {props.opciones.map((o) => (
        <option key={String(o)} value={String(o)}>
          {props.texto(o)}
        </option>
      ))}
    </select>
  );
}

function SeccionReglas({ modo, cambiar }: { modo: ModoHud; cambiar: (c: (o: OpcionesModoHud) => void) => void }) {
  const conjunto = conjuntoHuds.value;
  const reglas = conjunto.opciones[modo].reglas;
  const enUso = conjunto.huds.find((h) => h.id === conjunto.activo)?.nombre ?? "";
  const borrador = useSignal<ReglaHud>({ sala: "todas", asientos: 0, jugadoresMin: 2, jugadoresMax: 2, hud: conjunto.activo });
  const b = borrador.value;
  const hudBorrador = conjunto.huds.some((h) => h.id === b.hud) ? b.hud : conjunto.activo;
  const poner = (cambio: Partial<ReglaHud>) => (borrador.value = { ...b, ...cambio });
  const mover = (i: number, paso: number) =>
    cambiar((o) => {
      const [regla] = o.reglas.splice(i, 1);
      o.reglas.splice(i + paso, 0, regla);
    });
  const nombreHud = (id: string) => conjunto.huds.find((h) => h.id === id)?.nombre ?? id;
  const nombreModoActual = nombreModo(modo);

  return (
    <>
      <Caja titulo={traducir("opcionesHud.anadirRegla", { modo: nombreModoActual })}>
        <div class="opciones-hud-fila">
          <label>
            {traducir("opcionesHud.sala")}{" "}
            <Selector etiqueta={traducir("opcionesHud.sala")} valor={b.sala} opciones={kSalasHud} texto={nombreSala} alCambiar={(sala) => poner({ sala })} />
          </label>
          <label>
            {traducir("opcionesHud.asientos")}{" "}
            <Selector
              etiqueta={traducir("opcionesHud.asientos")}
              valor={b.asientos}
              opciones={kAsientosHud}
              texto={nombreAsientos}
              alCambiar={(asientos) => poner({ asientos })}
            />
          </label>
          <span role="group" aria-label={traducir("opcionesHud.jugadores")}>
            {traducir("opcionesHud.jugadores")}{" "}
            <Selector etiqueta={traducir("opcionesHud.min")} valor={b.jugadoresMin} opciones={kJugadores} texto={String} alCambiar={(jugadoresMin) => poner({ jugadoresMin })} />
            {" – "}
            <Selector etiqueta={traducir("opcionesHud.max")} valor={b.jugadoresMax} opciones={kJugadores} texto={String} alCambiar={(jugadoresMax) => poner({ jugadoresMax })} />
          </span>
          <label>
            {traducir("opcionesHud.hud")}{" "}
            <Selector
              etiqueta={traducir("opcionesHud.hud")}
              valor={hudBorrador}
              opciones={conjunto.huds.map((h) => h.id)}
              texto={nombreHud}
              alCambiar={(hud) => poner({ hud })}
            />
          </label>
          <button
            type="button"
            disabled={reglas.length >= kMaxReglas}
            onClick={() =>
              cambiar((o) => o.reglas.push({ ...b, hud: hudBorrador, jugadoresMax: Math.max(b.jugadoresMin, b.jugadoresMax) }))
            }
          >
            {traducir("opcionesHud.anadir")}
          </button>
        </div>
      </Caja>
      <Caja titulo={traducir("opcionesHud.activas", { modo: nombreModoActual })}>
        {reglas.length === 0 ? (
          <p>{traducir("opcionesHud.sinReglas", { hud: enUso })}</p>
        ) : (
          <table class="opciones-hud-tabla">
            <thead>
              <tr>
                <th>#</th>
                <th>{traducir("opcionesHud.sala")}</th>
                <th>{traducir("opcionesHud.asientos")}</th>
                <th>{traducir("opcionesHud.jugadores")}</th>
                <th>{traducir("opcionesHud.hud")}</th>
                <td />
              </tr>
            </thead>
            <tbody>
              {reglas.map((r, i) => (
                <tr key={i}>
                  <td>{i + 1}</td>
                  <td>{nombreSala(r.sala)}</td>
                  <td>{nombreAsientos(r.asientos)}</td>
                  <td>{r.jugadoresMin === r.jugadoresMax ? r.jugadoresMin : `${r.jugadoresMin} – ${r.jugadoresMax}`}</td>
                  <td>{nombreHud(r.hud)}</td>
                  <td class="opciones-hud-botones">
                    <button type="button" title={traducir("objetivos.subir")} disabled={i === 0} onClick={() => mover(i, -1)}>
                      ↑
                    </button>
                    <button type="button" title={traducir("objetivos.bajar")} disabled={i === reglas.length - 1} onClick={() => mover(i, 1)}>
                      ↓
                    </button>
                    <button type="button" title={traducir("opcionesHud.borrar")} onClick={() => cambiar((o) => void o.reglas.splice(i, 1))}>
                      ×
                    </button>
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
        <p class="opciones-hud-nota">{traducir("opcionesHud.notaReglas", { hud: enUso })}</p>
      </Caja>
    </>
  );
}

function SeccionDatos({
  modo,
  cambiar,
  cambiarVs,
}: {
  modo: ModoHud;
  cambiar: (c: (o: OpcionesModoHud) => void) => void;
  cambiarVs: (vs: VsHeroe) => void;
}) {
  const conjunto = conjuntoHuds.value;
  const f = conjunto.opciones[modo].filtros;
  const vs = conjunto.vsHeroe;
  const minimo = useSignal(2);
  const maximo = useSignal(2);
  const sufijo = (clave: string) => <span class="opciones-hud-sufijo">{traducir(clave)}</span>;

  return (
    <>
      <Caja titulo={traducir("opcionesHud.filtros")}>
        <label class="opciones-hud-fila">
          {traducir("opcionesHud.manosMin")}
          <CampoEntero etiqueta={traducir("opcionesHud.manosMin")} valor={f.manosMin} max={100_000} alCambiar={(n) => cambiar((o) => void (o.filtros.manosMin = n))} />
        </label>
        <label class="opciones-hud-fila">
          {traducir("opcionesHud.ultimasManos")}
          <CampoEntero etiqueta={traducir("opcionesHud.ultimasManos")} valor={f.ultimasManos} max={1_000_000} alCambiar={(n) => cambiar((o) => void (o.filtros.ultimasManos = n))} />
          {sufijo("opcionesHud.ceroTodas")}
        </label>
        <label class="opciones-hud-fila">
          {traducir("opcionesHud.ultimasSemanas")}
          <CampoEntero etiqueta={traducir("opcionesHud.ultimasSemanas")} valor={f.ultimasSemanas} max={520} alCambiar={(n) => cambiar((o) => void (o.filtros.ultimasSemanas = n))} />
          {sufijo("opcionesHud.ceroTodas")}
        </label>
      </Caja>
      <Caja titulo={traducir("opcionesHud.popups")}>
        <label class="opciones-hud-fila">
          <input type="checkbox" checked={conjunto.popupAuto} onChange={(e) => fijarPopupAuto(e.currentTarget.checked)} />
          {traducir("opcionesHud.popupAuto")}
        </label>
        <p class="opciones-hud-nota">{traducir("opcionesHud.popupAutoAyuda")}</p>
      </Caja>
      <Caja titulo={traducir("opcionesHud.vsHeroe")} nota={traducir("opcionesHud.vsHeroeAyuda")}>
        <label class="opciones-hud-fila">
          {traducir("opcionesHud.vsHeroeAlLado")}
          <CampoEntero etiqueta={traducir("opcionesHud.vsHeroeAlLado")} valor={vs.alLado} max={10_000} alCambiar={(alLado) => cambiarVs({ ...vs, alLado })} />
          {sufijo("opcionesHud.ceroNunca")}
        </label>
        <label class="opciones-hud-fila">
          {traducir("opcionesHud.vsHeroeSustituir")}
          <CampoEntero etiqueta={traducir("opcionesHud.vsHeroeSustituir")} valor={vs.sustituir} max={10_000} alCambiar={(sustituir) => cambiarVs({ ...vs, sustituir })} />
          {sufijo("opcionesHud.ceroNunca")}
        </label>
      </Caja>
      <Caja titulo={traducir("opcionesHud.jugadoresFiltrados")} nota={traducir("opcionesHud.jugadoresFiltradosAyuda")}>
        {f.jugadoresFiltrados.length === 0 ? (
          <p>{traducir("opcionesHud.sinRangos")}</p>
        ) : (
          <table class="opciones-hud-tabla">
            <thead>
              <tr>
                <th>{traducir("opcionesHud.min")}</th>
                <th>{traducir("opcionesHud.max")}</th>
                <td />
              </tr>
            </thead>
            <tbody>
              {f.jugadoresFiltrados.map((r, i) => (
                <tr key={i}>
                  <td>{r.min}</td>
                  <td>{r.max}</td>
                  <td>
                    <button type="button" title={traducir("opcionesHud.borrar")} onClick={() => cambiar((o) => void o.filtros.jugadoresFiltrados.splice(i, 1))}>
                      ×
                    </button>
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
        <div class="opciones-hud-fila">
          <Selector etiqueta={traducir("opcionesHud.min")} valor={minimo.value} opciones={kJugadoresRango} texto={String} alCambiar={(n) => (minimo.value = n)} />
          <Selector etiqueta={traducir("opcionesHud.max")} valor={maximo.value} opciones={kJugadoresRango} texto={String} alCambiar={(n) => (maximo.value = n)} />
          <button
            type="button"
            disabled={f.jugadoresFiltrados.length >= kMaxRangos}
            onClick={() =>
              cambiar((o) => o.filtros.jugadoresFiltrados.push({ min: minimo.value, max: Math.max(minimo.value, maximo.value) }))
            }
          >
            {traducir("opcionesHud.anadir")}
          </button>
        </div>
      </Caja>
      <Caja titulo={traducir("opcionesHud.stacks")} nota={traducir("opcionesHud.stacksAyuda")}>
        <table class="opciones-hud-tabla">
          <thead>
            <tr>
              <th>{traducir("opcionesHud.stackJugador")}</th>
              <th colSpan={2}>{traducir("opcionesHud.datosEntre")}</th>
            </tr>
          </thead>
          <tbody>
            {f.tramosStack.map((t, i) => (
              <tr key={i}>
                <td>{`${t.desde} – ${t.hasta ?? "∞"} bb`}</td>
                <td>
                  <CampoStack
                    etiqueta={traducir("hud.cond.desde")}
                    pista={traducir("opcionesHud.noFiltrar")}
                    valor={t.filtroMin}
                    alCambiar={(v) => cambiar((o) => void (o.filtros.tramosStack[i].filtroMin = v))}
                  />
                </td>
                <td>
                  <CampoStack
                    etiqueta={traducir("hud.cond.hasta")}
                    pista="∞"
                    valor={t.filtroMax}
                    alCambiar={(v) => cambiar((o) => void (o.filtros.tramosStack[i].filtroMax = v))}
                  />
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </Caja>
    </>
  );
}

function CampoStack(props: { etiqueta: string; pista: string; valor: number | null; alCambiar: (v: number | null) => void }) {
  return (
    <span class="opciones-hud-stack">
      <input
        type="text"
        inputMode="decimal"
        aria-label={props.etiqueta}
        placeholder={props.pista}
        value={props.valor === null ? "" : String(props.valor)}
        onChange={(e) => {
          const campo = e.currentTarget;
          const v = stackTecleado(campo.value);
          campo.value = v === null ? "" : String(v);
          props.alCambiar(v);
        }}
      />{" "}
      bb
    </span>
  );
}

export function VistaOpcionesHud() {
  const seccion = useSignal<Seccion>("reglas");
  const modo = useSignal<ModoHud>("torneo");

  useEffect(() => {
    iniciarConjuntoHuds();
    const tecla = (e: KeyboardEvent) => {
      if (e.key === "Escape") void cerrarVentana();
    };
    document.addEventListener("keydown", tecla);
    return () => document.removeEventListener("keydown", tecla);
  }, []);

  const conjunto = conjuntoHuds.value;
  const cambiar = (cambio: (o: OpcionesModoHud) => void) => {
    const opciones = structuredClone(conjunto.opciones);
    cambio(opciones[modo.value]);
    fijarOpcionesHud(opciones);
  };
  const cambiarVs = (vs: VsHeroe) => fijarOpcionesHud(conjunto.opciones, vs);
  const pestana = (s: Seccion, clave: string) => (
    <button type="button" role="tab" aria-selected={seccion.value === s} onClick={() => (seccion.value = s)}>
      {traducir(clave)}
    </button>
  );
  const botonModo = (m: ModoHud, texto: string) => (
    <button type="button" title={nombreModo(m)} aria-pressed={modo.value === m} onClick={() => (modo.value = m)}>
      {texto}
    </button>
  );

  return (
    <main class="opciones-hud">
      <header class="opciones-hud-cabecera">
        <h1>{traducir("opcionesHud.titulo")}</h1>
        <span class="opciones-hud-nota">{traducir("hud.guardadoSolo")}</span>
        <div role="tablist" aria-label={traducir("opcionesHud.secciones")}>
          {pestana("reglas", "opcionesHud.reglas")}
          {pestana("datos", "opcionesHud.datos")}
        </div>
        <div role="group" aria-label={traducir("modo.titulo")}>
          {botonModo("cash", "$")}
          {botonModo("torneo", "T")}
        </div>
        <button type="button" onClick={() => void cerrarVentana()}>
          {traducir("comun.cerrar")}
        </button>
      </header>
      {errorGuardadoHuds.value !== null && (
        <p role="alert" class="opciones-hud-error">
          {traducir("hud.noGuardado", { detalle: errorGuardadoHuds.value })}
        </p>
      )}
      <div role="tabpanel">
        {seccion.value === "reglas" ? (
          <SeccionReglas key={modo.value} modo={modo.value} cambiar={cambiar} />
        ) : (
          <SeccionDatos key={modo.value} modo={modo.value} cambiar={cambiar} cambiarVs={cambiarVs} />
        )}
      </div>
    </main>
  );
}
