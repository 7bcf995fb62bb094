// The step-by-step definition of a filter-defined custom statistic: the actions before the measured player's
// decision, street by street, replayed through the table's betting order, and the two filters made from it.
import { cortar, entre, esObjeto } from "../comun/lectura";
import { type CondicionAccion, kMaximoAcciones, nuevaCondicionAccion } from "../filtros/acciones";
import { type CategoriaBoardGuardada, copiarCategoriaBoard } from "../filtros/categorias_board";
import { kRivalesTipo, type Posicion, type RivalesTipo } from "../filtros/constantes";
import { copiarFiltro, type FiltroEditable, type Secuencia } from "../filtros/filtro";
import {
  jugadoresQueSiguen,
  kLetras,
  type Letra,
  type Paso,
  patronCalle,
  posicionesMesa,
  siguienteEnHablar,
  type Tramo,
  tramosDeCalle,
} from "../filtros/spot";
import { kTramosStack, ponerTramoStackEf } from "../filtros/tramos";

export interface SpotPropia {
  jugadores: number;
  jugador: Posicion;
  pasos: Paso[][];
  // "calle:indice" of a B or R step → its size bucket code.
  tamanos: Record<string, string>;
  accion: Letra | null;
  tamanoAccion: string | null;
  stack: string;
  boards: string[];
  rivales: RivalesTipo | null;
}

const kMaximoPasosCalle = 40;
const kMaximoBoards = 10;
const kLargoBoard = 60;
const kCalles = ["Pre", "Flop", "Turn", "River"];

export function spotNuevo(jugadores = 6): SpotPropia {
  return {
    jugadores,
    jugador: posicionesMesa(jugadores)[0],
    pasos: [[]],
    tamanos: {},
    accion: null,
    tamanoAccion: null,
    stack: "",
    boards: [],
    rivales: null,
  };
}

export function siguienteTurno(spot: Pick<SpotPropia, "jugadores" | "pasos">) {
  return siguienteEnHablar(spot.jugadores, spot.pasos);
}

export function spotValido(spot: SpotPropia): boolean {
  const turno = siguienteTurno(spot);
  return turno !== null && turno.posicion === spot.jugador && spot.accion !== null && turno.opciones.includes(spot.accion);
}

const calleDecision = (spot: Pick<SpotPropia, "pasos">) => spot.pasos.length - 1;

function tramo(calle: number, codigo: string | null | undefined): Tramo | undefined {
  return tramosDeCalle(calle).find((t) => t.codigo === codigo);
}

function condicionTamano(calle: number, posicion: Posicion, letra: Letra, bucket: Tramo, rival: boolean): CondicionAccion {
  const condicion: CondicionAccion = {
    ...nuevaCondicionAccion(),
    calle,
    rival,
    tipos: [letra === "B" ? "bet" : "raise"],
    posiciones: rival ? [posicion] : [],
  };
  if (calle === 0) Object.assign(condicion, { vecesMin: bucket.min, vecesMax: bucket.max });
  else Object.assign(condicion, { tamanoMin: bucket.min, tamanoMax: bucket.max });
  return condicion;
}

function condicionesDePasos(spot: SpotPropia): CondicionAccion[] {
  const condiciones: CondicionAccion[] = [];
  spot.pasos.forEach((calle, c) =>
    calle.forEach((paso, i) => {
      const bucket = tramo(c, spot.tamanos[`${c}:${i}`]);
      if (bucket && (paso.letra === "B" || paso.letra === "R")) {
        condiciones.push(condicionTamano(c, paso.posicion, paso.letra, bucket, paso.posicion !== spot.jugador));
      }
    }),
  );
  return condiciones.slice(0, kMaximoAcciones);
}

export function filtrosDeSpot(
  spot: SpotPropia,
  base: FiltroEditable,
  categorias: readonly CategoriaBoardGuardada[],
): { oportunidad: FiltroEditable; hecho: FiltroEditable } {
  const r = calleDecision(spot);
  const secuencias: Secuencia[] = [];
  spot.pasos.forEach((calle, s) => {
    if (calle.length > 0 || s < r) secuencias.push({ calle: s, patron: patronCalle(calle), exacta: s < r });
  });
  const oportunidad = copiarFiltro(base);
  oportunidad.posiciones = [spot.jugador];
  oportunidad.jugadoresMesa = [spot.jugadores];
  oportunidad.secuencias = secuencias;
  oportunidad.acciones = condicionesDePasos(spot);
  oportunidad.boards = categorias.filter((c) => spot.boards.includes(c.nombre)).map(copiarCategoriaBoard);
  oportunidad.rivalesTipo = spot.rivales;
  if (spot.stack !== "") ponerTramoStackEf(oportunidad, spot.stack);

  const hecho = copiarFiltro(oportunidad);
  if (spot.accion !== null) {
    const texto = `${spot.jugador}:${spot.accion}`;
    const ultima = hecho.secuencias.find((s) => s.calle === r);
    if (ultima) ultima.patron = `${ultima.patron} ${texto}`;
    else hecho.secuencias.push({ calle: r, patron: texto, exacta: false });
  }
  const bucket = tramo(r, spot.tamanoAccion);
  if (bucket && (spot.accion === "B" || spot.accion === "R") && hecho.acciones.length < kMaximoAcciones) {
    hecho.acciones.push(condicionTamano(r, spot.jugador, spot.accion, bucket, false));
  }
  return { oportunidad, hecho };
}

export function tipoDeBote(spot: Pick<SpotPropia, "pasos">): string {
  const subidas = (spot.pasos[0] ?? []).filter((p) => p.letra === "R").length;
  if (subidas === 0) return "Limp";
  if (subidas === 1) return "SRP";
  return `${subidas + 1}BP`;
}

export function etiquetaSpot(spot: SpotPropia): string {
  const r = calleDecision(spot);
  let cabeza = spot.jugadores === 2 ? "HU" : `${spot.jugadores}H`;
  if (r > 0) cabeza += ` ${tipoDeBote(spot)}`;
  const letras = (spot.pasos[r] ?? []).map((p) => p.letra);
  const pasos = letras.length > 0 ? `${letras.join("-")} → ` : "";
  const accion = spot.accion === null ? "?" : spot.tamanoAccion ? `${spot.accion} ${spot.tamanoAccion}` : spot.accion;
  return `[${cabeza}] ${spot.jugador} ${kCalles[r]}: ${pasos}${accion}`;
}

// Every step must be the next player to act with one of his options; a street starts only once the one before
// is closed with two players or more still in.
function leerPasos(valor: unknown, jugadores: number): Paso[][] | null {
  if (!Array.isArray(valor) || valor.length < 1 || valor.length > 4) return null;
  const posiciones = posicionesMesa(jugadores);
  const pasos: Paso[][] = [];
  for (const calle of valor) {
    if (!Array.isArray(calle) || calle.length > kMaximoPasosCalle) return null;
    if (pasos.length > 0 && (siguienteEnHablar(jugadores, pasos) !== null || jugadoresQueSiguen(jugadores, pasos) < 2)) {
      return null;
    }
    const actual: Paso[] = [];
    pasos.push(actual);
    for (const paso of calle) {
      if (!esObjeto(paso) || !entre(posiciones)(paso.posicion) || !entre(kLetras)(paso.letra)) return null;
      const turno = siguienteEnHablar(jugadores, pasos);
      if (!turno || turno.posicion !== paso.posicion || !turno.opciones.includes(paso.letra)) return null;
      actual.push({ posicion: paso.posicion, letra: paso.letra });
    }
  }
  return pasos;
}

function leerTamanos(valor: unknown, pasos: Paso[][]): Record<string, string> {
  const tamanos: Record<string, string> = {};
  if (!esObjeto(valor)) return tamanos;
  for (const [clave, codigo] of Object.entries(valor)) {
    // Only the form the editor writes, so that no two keys name the same step.
    const partes = /^(\d):(0|[1-9]\d?)$/.exec(clave);
    if (!partes || typeof codigo !== "string") continue;
    const calle = Number(partes[1]);
    const paso = pasos[calle]?.[Number(partes[2])];
    if (paso && tramo(calle, codigo)) tamanos[clave] = codigo;
  }
  return tamanos;
}

function leerBoards(valor: unknown): string[] {
  const nombres = new Set<string>();
  for (const nombre of Array.isArray(valor) ? valor : []) {
    if (typeof nombre === "string") nombres.add(cortar(nombre, kLargoBoard));
  }
  return [...nombres].slice(0, kMaximoBoards);
}

export function leerSpot(valor: unknown): SpotPropia | null {
  if (!esObjeto(valor)) return null;
  const { jugadores } = valor;
  if (!Number.isInteger(jugadores) || (jugadores as number) < 2 || (jugadores as number) > 9) return null;
  const n = jugadores as number;
  if (!entre(posicionesMesa(n))(valor.jugador)) return null;
  const pasos = leerPasos(valor.pasos, n);
  if (!pasos) return null;
  const r = pasos.length - 1;
  return {
    jugadores: n,
    jugador: valor.jugador,
    pasos,
    tamanos: leerTamanos(valor.tamanos, pasos),
    accion: entre(kLetras)(valor.accion) ? valor.accion : null,
    tamanoAccion: typeof valor.tamanoAccion === "string" && tramo(r, valor.tamanoAccion) ? valor.tamanoAccion : null,
    stack: kTramosStack.some((t) => t.valor === valor.stack) ? (valor.stack as string) : "",
    boards: leerBoards(valor.boards),
    rivales: entre(kRivalesTipo)(valor.rivales) ? valor.rivales : null,
  };
}
