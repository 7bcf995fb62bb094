// The spot builder of a filter-defined statistic: the table, the measured player, the actions street by street
// up to his turn, what he does then, and the conditions both parts share.
import { categoriasBoardGuardadas } from "../filtros/categorias_board";
import { kRivalesTipo, type RivalesTipo } from "../filtros/constantes";
import { jugadoresQueSiguen, type Letra, type Paso, posicionesMesa, tramosDeCalle } from "../filtros/spot";
import { kTramosStack } from "../filtros/tramos";
import { traducir } from "../textos";
import { kNombresCalle } from "./detalle";
import { siguienteTurno, type SpotPropia, spotNuevo } from "./spot_propio";

export interface PropsConstructorSpot {
  spot: SpotPropia;
  onspot: (spot: SpotPropia) => void;
  desactivado: boolean;
}

const nombreCalle = (calle: number) => traducir(`replayer.calle.${kNombresCalle[calle]}`);

// "Limp" for a preflop call with no raise before it on that street.
function palabraAccion(calle: readonly Paso[], indice: number, letra: Letra, calleN: number): string {
  const esLimp = calleN === 0 && letra === "C" && !calle.slice(0, indice).some((p) => p.letra === "R");
  return esLimp ? traducir("asistente.limp") : traducir(`letra.${letra}`);
}

const limpio = (spot: SpotPropia): SpotPropia => ({ ...spot, accion: null, tamanoAccion: null });

// The opportunity sentence: per street with steps, its name and its steps.
export function fraseOportunidad(spot: SpotPropia): string {
  const calles = spot.pasos
    .map((calle, c) => {
      if (calle.length === 0) return null;
      const pasos = calle.map((paso, i) => {
        const tam = spot.tamanos[`${c}:${i}`];
        const texto = `${paso.posicion} ${palabraAccion(calle, i, paso.letra, c).toLocaleLowerCase()}`;
        return tam ? `${texto} (${traducir(`asistente.tam.${tam}`)})` : texto;
      });
      return `${nombreCalle(c)}: ${pasos.join(", ")}`;
    })
    .filter((t): t is string => t !== null);
  return traducir("propias.spot.fraseOportunidad", {
    jugadores: spot.jugadores,
    acciones: calles.length > 0 ? calles.join(" · ") : traducir("asistente.sinAcciones"),
    pos: spot.jugador,
    calle: nombreCalle(spot.pasos.length - 1),
  });
}

export function ConstructorSpot({ spot, onspot, desactivado }: PropsConstructorSpot) {
  const turno = siguienteTurno(spot);
  const r = spot.pasos.length - 1;
  const esSuTurno = turno !== null && turno.posicion === spot.jugador;
  const quedan = jugadoresQueSiguen(spot.jugadores, spot.pasos);

  const anadirPaso = (letra: Letra) => {
    if (!turno) return;
    const pasos = spot.pasos.map((c, i) => (i === r ? [...c, { posicion: turno.posicion, letra }] : c));
    onspot(limpio({ ...spot, pasos }));
  };
  const seguirCalle = () => onspot(limpio({ ...spot, pasos: [...spot.pasos, []] }));
  const deshacer = () => {
    const ultima = spot.pasos[r];
    if (ultima.length > 0) {
      const tamanos = { ...spot.tamanos };
      delete tamanos[`${r}:${ultima.length - 1}`];
      onspot(limpio({ ...spot, pasos: spot.pasos.map((c, i) => (i === r ? c.slice(0, -1) : c)), tamanos }));
    } else if (r > 0) onspot(limpio({ ...spot, pasos: spot.pasos.slice(0, -1), boards: [] }));
  };
  const empezar = (jugadores = spot.jugadores, jugador = spot.jugador) =>
    onspot({ ...spotNuevo(jugadores), jugador, stack: spot.stack, rivales: spot.rivales });
  const cambiarMesa = (n: number) => {
    const posiciones = posicionesMesa(n);
    empezar(n, posiciones.includes(spot.jugador) ? spot.jugador : posiciones[0]);
  };
  const ponerTamano = (clave: string, codigo: string) => {
    const tamanos = { ...spot.tamanos };
    if (codigo === "") delete tamanos[clave];
    else tamanos[clave] = codigo;
    onspot({ ...spot, tamanos });
  };
  const tramos = (calle: number) => tramosDeCalle(calle);
  const categorias = categoriasBoardGuardadas.leer().filter((c) => c.calle <= r);

  return (
    <fieldset class="constructor-spot" disabled={desactivado}>
      <section aria-label={traducir("propias.spot.elSpot")}>
        <h4>
          <span class="paso-numero">1</span> {traducir("propias.spot.elSpot")}
        </h4>
        <div role="group" aria-label={traducir("propias.spot.jugadores")} class="botones">
          <span>{traducir("propias.spot.jugadores")}</span>
          {[2, 3, 4, 5, 6, 7, 8, 9].map((n) => (
            <button key={n} type="button" aria-pressed={spot.jugadores === n} onClick={() => cambiarMesa(n)}>
              {n === 2 ? traducir("asistente.headsUp") : n}
            </button>
          ))}
        </div>
        <div role="group" aria-label={traducir("propias.spot.quien")} class="botones">
          <span>{traducir("propias.spot.quien")}</span>
          {posicionesMesa(spot.jugadores).map((pos) => (
            <button key={pos} type="button" aria-pressed={spot.jugador === pos} onClick={() => empezar(spot.jugadores, pos)}>
              {pos}
            </button>
          ))}
        </div>
        <ol class="calles-spot">
          {spot.pasos.map((calle, c) => (
            <li key={c}>
              <strong>{nombreCalle(c)}</strong>{" "}
              {calle.length === 0 && <span class="pista">{traducir("asistente.sinAcciones")}</span>}
              {calle.map((paso, i) => {
                const clave = `${c}:${i}`;
                return (
                  <span key={i} class={"paso-spot" + (paso.posicion === spot.jugador ? " medido" : "")}>
                    {paso.posicion}: {palabraAccion(calle, i, paso.letra, c)}
                    {(paso.letra === "B" || paso.letra === "R") && (
                      <select
                        aria-label={traducir("propias.spot.tamanoDe", { pos: paso.posicion })}
                        value={spot.tamanos[clave] ?? ""}
                        onChange={(e) => ponerTamano(clave, (e.currentTarget as HTMLSelectElement).value)}
                      >
                        <option value="">{traducir("asistente.cualquiera")}</option>
                        {tramos(c).map((t) => (
                          <option key={t.codigo} value={t.codigo}>
                            {traducir(`asistente.tam.${t.codigo}`)}
                          </option>
                        ))}
                      </select>
                    )}
                  </span>
                );
              })}
            </li>
          ))}
        </ol>
        {turno && !esSuTurno && (
          <div role="group" aria-label={traducir("asistente.queHace", { pos: turno.posicion })} class="botones">
            <span>{traducir("asistente.queHace", { pos: turno.posicion })}</span>
            {turno.opciones.map((l) => (
              <button key={l} type="button" onClick={() => anadirPaso(l)}>
                {palabraAccion([...spot.pasos[r]], spot.pasos[r].length, l, r)}
              </button>
            ))}
          </div>
        )}
        {!turno &&
          (quedan > 1 && r < 3 ? (
            <p>
              {traducir("asistente.calleCerrada", { calle: nombreCalle(r), quedan })}{" "}
              <button type="button" onClick={seguirCalle}>
                {traducir("asistente.seguirA", { calle: nombreCalle(r + 1) })}
              </button>
            </p>
          ) : (
            <p>{traducir("propias.spot.fin", { pos: spot.jugador })}</p>
          ))}
        <div class="botones">
          <button type="button" disabled={r === 0 && spot.pasos[0].length === 0} onClick={deshacer}>
            {traducir("asistente.deshacer")}
          </button>
          <button type="button" onClick={() => empezar()}>
            {traducir("asistente.empezar")}
          </button>
        </div>
      </section>
      <section aria-label={traducir("propias.spot.loQueHace")} class={esSuTurno ? undefined : "atenuado"}>
        <h4>
          <span class="paso-numero">2</span> {traducir("propias.spot.loQueHace")}
        </h4>
        {esSuTurno && turno ? (
          <>
            <div role="group" aria-label={traducir("propias.spot.suTurno", { pos: spot.jugador })} class="botones">
              <span>{traducir("propias.spot.suTurno", { pos: spot.jugador })}</span>
              {turno.opciones.map((l) => (
                <button
                  key={l}
                  type="button"
                  aria-pressed={spot.accion === l}
                  onClick={() => onspot({ ...spot, accion: l, tamanoAccion: l === "B" || l === "R" ? spot.tamanoAccion : null })}
                >
                  {palabraAccion([...spot.pasos[r]], spot.pasos[r].length, l, r)}
                </button>
              ))}
            </div>
            {(spot.accion === "B" || spot.accion === "R") && (
              <div role="group" aria-label={traducir("propias.spot.tamano")} class="botones">
                <span>{traducir("propias.spot.tamano")}</span>
                {[null, ...tramos(r)].map((t) => (
                  <button
                    key={t?.codigo ?? ""}
                    type="button"
                    aria-pressed={spot.tamanoAccion === (t?.codigo ?? null)}
                    onClick={() => onspot({ ...spot, tamanoAccion: t?.codigo ?? null })}
                  >
                    {t ? traducir(`asistente.tam.${t.codigo}`) : traducir("asistente.cualquiera")}
                  </button>
                ))}
              </div>
            )}
            <div role="group" aria-label={traducir("propias.spot.oSigue", { pos: spot.jugador })} class="botones">
              <span>{traducir("propias.spot.oSigue", { pos: spot.jugador })}</span>
              {turno.opciones.map((l) => (
                <button key={l} type="button" onClick={() => anadirPaso(l)}>
                  {palabraAccion([...spot.pasos[r]], spot.pasos[r].length, l, r)}
                </button>
              ))}
            </div>
          </>
        ) : (
          <p class="pista">{traducir("propias.spot.esperaTurno", { pos: spot.jugador })}</p>
        )}
      </section>
      <details>
        <summary>{traducir("propias.spot.masCondiciones")}</summary>
        <label>
          {traducir("filtros.stackEf")}{" "}
          <select value={spot.stack} onChange={(e) => onspot({ ...spot, stack: (e.currentTarget as HTMLSelectElement).value })}>
            <option value="">{traducir("asistente.cualquiera")}</option>
            {kTramosStack.map((t) => (
              <option key={t.valor} value={t.valor}>
                {t.valor} bb
              </option>
            ))}
          </select>
        </label>
        <label>
          {traducir("filtros.rivales")}{" "}
          <select
            value={spot.rivales ?? ""}
            onChange={(e) => {
              const v = (e.currentTarget as HTMLSelectElement).value;
              onspot({ ...spot, rivales: v === "" ? null : (v as RivalesTipo) });
            }}
          >
            <option value="">{traducir("asistente.cualquiera")}</option>
            {kRivalesTipo.map((v) => (
              <option key={v} value={v}>
                {traducir(`filtros.rivales.${v}`)}
              </option>
            ))}
          </select>
        </label>
        {r >= 1 && (
          <fieldset>
            <legend>{traducir("propias.spot.boards")}</legend>
            {categorias.length === 0 && <p class="pista">{traducir("propias.spot.sinBoards")}</p>}
            {categorias.map((c) => (
              <label key={c.nombre}>
                <input
                  type="checkbox"
                  checked={spot.boards.includes(c.nombre)}
                  onChange={() =>
                    onspot({
                      ...spot,
                      boards: spot.boards.includes(c.nombre) ? spot.boards.filter((b) => b !== c.nombre) : [...spot.boards, c.nombre].slice(0, 10),
                    })
                  }
                />{" "}
                {c.nombre}
              </label>
            ))}
          </fieldset>
        )}
      </details>
      <p class="frase-spot">
        <strong>{traducir("propias.oportunidad")}</strong>: {fraseOportunidad(spot)}
      </p>
      <p class="frase-spot">
        <strong>{traducir("propias.hecho")}</strong>:{" "}
        {spot.accion
          ? traducir("propias.spot.fraseHecho", {
              pos: spot.jugador,
              accion: palabraAccion([...spot.pasos[r]], spot.pasos[r].length, spot.accion, r).toLocaleLowerCase(),
            })
          : traducir("propias.spot.sinAccion")}
      </p>
    </fieldset>
  );
}
