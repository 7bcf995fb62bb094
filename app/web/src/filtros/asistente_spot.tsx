// The spot assistant: the user clicks through a hand in table order (players, Hero's position, each action)
// and the spot becomes the filter's position, table size and action sequence, with optional sizes and hands.
import { useSignal } from "@preact/signals";

import { BotonBorrar } from "../comun/boton_borrar";
import { traducir } from "../textos";
import type { Posicion } from "./constantes";
import { Dialogo } from "./dialogo";
import { alternarEn } from "./edicion_editores";
import { copiarFiltro, type FiltroEditable } from "./filtro";
import { kValoresFuerza } from "./grupos_mano";
import {
  aplicarSpot,
  borrarSpotAsistente,
  deshacerPaso,
  esLimp,
  type ExtrasSpot,
  extrasPorDefecto,
  guardarSpotAsistente,
  heroeApuesta,
  jugadoresQueSiguen,
  type Letra,
  type Paso,
  posicionesMesa,
  puedeDeshacer,
  siguienteEnHablar,
  type SpotAsistente,
  spotsGuardados,
  tramosDeCalle,
} from "./spot";

export interface PropsAsistenteSpot {
  filtro: FiltroEditable;
  onfiltro: (filtro: FiltroEditable) => void;
  oncerrar: () => void;
}

const kCalles = ["preflop", "flop", "turn", "river"] as const;
const etiquetaCalle = (t: number) => traducir(`replayer.calle.${kCalles[t]}`);
const kJugadores = [2, 3, 4, 5, 6, 7, 8, 9];

const copiarExtras = (e: ExtrasSpot): ExtrasSpot => ({ tamanos: [...e.tamanos], fuerzas: e.fuerzas.map((f) => [...f]) });
const hayExtras = (e: ExtrasSpot) => e.tamanos.some((t) => t !== null) || e.fuerzas.some((f) => f.length > 0);

function Detalles(p: { heroe: Posicion; pasos: Paso[][]; extras: ExtrasSpot; onextras: (e: ExtrasSpot) => void }) {
  const tamanos = p.pasos.flatMap((calle, t) => (heroeApuesta(calle, p.heroe) ? [t] : []));
  const manos = [0, 1, 2].filter((i) => p.pasos.length > i + 1);
  if (tamanos.length + manos.length === 0) return null;
  const cambiar = (cambio: (e: ExtrasSpot) => void) => {
    const e = copiarExtras(p.extras);
    cambio(e);
    p.onextras(e);
  };
  return (
    <details class="detalles-spot" open={hayExtras(p.extras)}>
      <summary>{traducir("asistente.detalles")}</summary>
      {tamanos.map((t) => {
        const titulo = traducir("asistente.tamano", { calle: etiquetaCalle(t) });
        return (
          <div key={`t${t}`} class="campo-barra">
            <span class="titulo-campo">{titulo}</span>
            <span class="botones" role="group" aria-label={titulo}>
              <button type="button" aria-pressed={p.extras.tamanos[t] === null} onClick={() => cambiar((e) => (e.tamanos[t] = null))}>
                {traducir("asistente.cualquiera")}
              </button>
              {tramosDeCalle(t).map((x) => (
                <button key={x.codigo} type="button" aria-pressed={p.extras.tamanos[t] === x.codigo} onClick={() => cambiar((e) => (e.tamanos[t] = x.codigo))}>
                  {traducir(`asistente.tam.${x.codigo}`)}
                </button>
              ))}
            </span>
          </div>
        );
      })}
      {manos.map((i) => {
        const titulo = traducir("asistente.tuMano", { calle: etiquetaCalle(i + 1) });
        return (
          <div key={`m${i}`} class="campo-barra">
            <span class="titulo-campo">{titulo}</span>
            <span class="botones" role="group" aria-label={titulo}>
              {kValoresFuerza.map((v) => (
                <button
                  key={v}
                  type="button"
                  aria-pressed={p.extras.fuerzas[i].includes(v)}
                  onClick={() => cambiar((e) => (e.fuerzas[i] = alternarEn(kValoresFuerza, e.fuerzas[i], v)))}
                >
                  {traducir(`fuerza.${v}`)}
                </button>
              ))}
            </span>
          </div>
        );
      })}
    </details>
  );
}

function Secuencia(p: { n: number; heroe: Posicion; pasos: Paso[][]; onpaso: (paso: Paso) => void; onseguir: () => void }) {
  const { n, heroe, pasos } = p;
  const siguiente = siguienteEnHablar(n, pasos);
  const actual = pasos.length - 1;
  const quien = (pos: Posicion) => (pos === heroe ? traducir("asistente.tu", { pos }) : pos);
  const quedan = jugadoresQueSiguen(n, pasos);
  return (
    <>
      <ol class="secuencia-spot">
        {pasos.map((calle, t) => (
          <li key={t}>
            <strong>{etiquetaCalle(t)}</strong>
            <ul>
              {calle.map((paso, i) => (
                <li key={i} class={paso.posicion === heroe ? "heroe" : undefined}>
                  {`${quien(paso.posicion)}: ${traducir(`letra.${paso.letra}`)}`}
                </li>
              ))}
              {t === actual && siguiente && <li class="turno">{`${quien(siguiente.posicion)}: ?`}</li>}
              {calle.length === 0 && !(t === actual && siguiente) && <li class="pista">{traducir("asistente.sinAcciones")}</li>}
            </ul>
          </li>
        ))}
      </ol>
      {siguiente ? (
        <div class="turno-spot">
          <p>
            {siguiente.posicion === heroe
              ? traducir("asistente.queHaces", { pos: heroe })
              : traducir("asistente.queHace", { pos: siguiente.posicion })}
          </p>
          <span class="botones">
            {siguiente.opciones.map((letra: Letra) => (
              <button
                key={letra}
                type="button"
                class={siguiente.posicion === heroe ? "primario" : undefined}
                onClick={() => p.onpaso({ posicion: siguiente.posicion, letra })}
              >
                {esLimp(actual, pasos[actual], letra) ? traducir("asistente.limp") : traducir(`letra.${letra}`)}
              </button>
            ))}
          </span>
          <p class="pista">{traducir("asistente.pistaParar")}</p>
        </div>
      ) : quedan >= 2 && actual < 3 ? (
        <div class="turno-spot">
          <p>{traducir("asistente.calleCerrada", { calle: etiquetaCalle(actual), quedan })}</p>
          <button type="button" class="primario" onClick={p.onseguir}>
            {traducir("asistente.seguirA", { calle: etiquetaCalle(actual + 1) })}
          </button>
        </div>
      ) : (
        <p>{traducir("asistente.fin")}</p>
      )}
    </>
  );
}

export function AsistenteSpot(p: PropsAsistenteSpot) {
  const guardados = spotsGuardados.senal().value;
  const jugadores = useSignal<number | null>(null);
  const heroe = useSignal<Posicion | null>(null);
  const pasos = useSignal<Paso[][]>([[]]);
  const extras = useSignal<ExtrasSpot>(extrasPorDefecto());
  const nombre = useSignal("");
  const estado = useSignal<{ texto: string; error: boolean } | null>(null);

  const n = jugadores.value;
  const h = heroe.value;
  const cargar = (s: SpotAsistente) => {
    jugadores.value = s.jugadores;
    heroe.value = s.heroe;
    pasos.value = s.pasos.map((c) => [...c]);
    extras.value = copiarExtras(s.extras);
    nombre.value = s.nombre;
    estado.value = null;
  };
  const guardar = () => {
    if (n === null || h === null) return;
    const ok = guardarSpotAsistente({ nombre: nombre.value, jugadores: n, heroe: h, pasos: pasos.value, extras: extras.value });
    estado.value = ok ? { texto: traducir("asistente.spotGuardado"), error: false } : { texto: traducir("asistente.spotNoGuardado"), error: true };
  };
  const ver = () => {
    if (n === null || h === null) return;
    const f = copiarFiltro(p.filtro);
    aplicarSpot(f, n, h, pasos.value, siguienteEnHablar(n, pasos.value) === null, extras.value);
    p.onfiltro(f);
    p.oncerrar();
  };
  const resumen = [n === null ? null : traducir("asistente.secuencia", { n }), h === null ? null : traducir("asistente.eres", { pos: h })]
    .filter((x) => x !== null)
    .join(" · ");

  return (
    <Dialogo titulo={traducir("asistente.titulo")} oncerrar={p.oncerrar} clase="asistente-spot">
      <p class="pista">{traducir("asistente.subtitulo")}</p>
      {n !== null && h !== null && <p class="resumen-spot">{resumen}</p>}
      {n === null && (
        <>
          {guardados.length > 0 && (
            <section aria-label={traducir("asistente.guardados")}>
              <h3>{traducir("asistente.guardados")}</h3>
              <ul class="spots-guardados">
                {guardados.map((s) => (
                  <li key={s.nombre}>
                    <button type="button" onClick={() => cargar(s)}>
                      {s.nombre}
                    </button>
                    <BotonBorrar
                      texto="×"
                      etiqueta={traducir("asistente.borrarSpot", { nombre: s.nombre })}
                      titulo={traducir("asistente.borrarSpot", { nombre: s.nombre })}
                      onborrar={() => borrarSpotAsistente(s.nombre)}
                    />
                  </li>
                ))}
              </ul>
            </section>
          )}
          <p>{traducir("asistente.cuantos")}</p>
          <span class="botones">
            {kJugadores.map((j) => (
              <button key={j} type="button" onClick={() => (jugadores.value = j)}>
                {j === 2 ? traducir("asistente.headsUp") : traducir("asistente.secuencia", { n: j })}
              </button>
            ))}
          </span>
        </>
      )}
      {n !== null && h === null && (
        <>
          <p>{traducir("asistente.tuPosicion")}</p>
          <p class="pista">{traducir("asistente.ordenPreflop")}</p>
          <span class="botones">
            {posicionesMesa(n).map((pos) => (
              <button
                key={pos}
                type="button"
                onClick={() => {
                  heroe.value = pos;
                  pasos.value = [[]];
                }}
              >
                {pos}
              </button>
            ))}
          </span>
          <button type="button" onClick={() => (jugadores.value = null)}>
            {`‹ ${traducir("asistente.volver")}`}
          </button>
        </>
      )}
      {n !== null && h !== null && (
        <>
          <Secuencia
            n={n}
            heroe={h}
            pasos={pasos.value}
            onpaso={(paso) => (pasos.value = [...pasos.value.slice(0, -1), [...pasos.value[pasos.value.length - 1], paso]])}
            onseguir={() => (pasos.value = [...pasos.value, []])}
          />
          <Detalles heroe={h} pasos={pasos.value} extras={extras.value} onextras={(e) => (extras.value = e)} />
          <div class="guardar-spot">
            <input
              type="text"
              data-maximo={60}
              aria-label={traducir("asistente.nombreSpot")}
              placeholder={traducir("asistente.nombreSpot")}
              value={nombre.value}
              onInput={(e) => (nombre.value = e.currentTarget.value)}
            />
            <button type="button" disabled={nombre.value.trim() === ""} onClick={guardar}>
              {traducir("asistente.guardarSpot")}
            </button>
            <span class={`estado${estado.value?.error ? " pierde" : ""}`} role="status">
              {estado.value?.texto ?? ""}
            </span>
            <button type="button" disabled={!puedeDeshacer(pasos.value)} onClick={() => (pasos.value = deshacerPaso(pasos.value))}>
              {traducir("asistente.deshacer")}
            </button>
            <button
              type="button"
              onClick={() => {
                heroe.value = null;
                pasos.value = [[]];
                extras.value = extrasPorDefecto();
              }}
            >
              {traducir("asistente.empezar")}
            </button>
          </div>
        </>
      )}
      <footer>
        <button type="button" onClick={p.oncerrar}>
          {traducir("asistente.cancelar")}
        </button>
        <button type="button" class="primario" disabled={h === null} onClick={ver}>
          {traducir("asistente.ver")}
        </button>
      </footer>
    </Dialogo>
  );
}
