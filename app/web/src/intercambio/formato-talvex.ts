// The objects that the maker's applications exchange (range, hand, calculator package, note), their codes for
// "#talvex=" links and their text blocks for notes. Self-contained: the other applications take this file as it
// is, so it imports nothing. Loading it also sets `globalThis.TalvexFormato`.

export type Kind = "rango" | "mano" | "calc" | "nota";
export type Objeto = Record<string, unknown>;

const VERSION = 1;
const RANGOS = "AKQJT98765432";
const PALOS = "cdhs";
const MAX_HASH = 6000;
const CARPETAS_NOTA = ["sesiones", "jugadores", "estudio"] as const;
const MAX_TEXTO_NOTA = 4000;

const kApps = ["preflop", "calc", "note", "tracker", "wordpress"];
const kCalles = ["pre", "flop", "turn", "river"];
const kTiposAccion = ["post", "fold", "check", "call", "bet", "raise", "allin"];
const kJuegos = ["cash", "torneo"];
const kUnidades = ["bb", "chips", "moneda"];

const kMaxNombre = 200;
const kMaxManos = 169;
const kMaxCombos = 1326;
const kMaxAccionesOrigen = 20;
const kMaxTextoAccionOrigen = 40;
const kMaxJugadoresMano = 10;
const kMaxAccionesMano = 300;
const kMaxMuertas = 40;
const kMaxTitulo = 120;
const kMaxSet = 2147483647;

export class ErrorFormatoTalvex extends Error {
  readonly codigo: string;
  readonly detalle: string;

  constructor(codigo: string, detalle = "") {
    super("formato-talvex: " + codigo + (detalle ? " (" + detalle + ")" : ""));
    this.name = "ErrorFormatoTalvex";
    this.codigo = codigo;
    this.detalle = detalle;
  }
}

function fallo(codigo: string, detalle = ""): never {
  throw new ErrorFormatoTalvex(codigo, detalle);
}

function esObjeto(valor: unknown): valor is Objeto {
  return typeof valor === "object" && valor !== null && !Array.isArray(valor);
}

const largo = (texto: string) => [...texto].length;

function ausente(valor: unknown): boolean {
  return valor === undefined || valor === null || valor === "";
}

// Control characters become spaces and the text is trimmed; absent, empty or blank gives undefined.
function leerTexto(valor: unknown, ruta: string, maximo: number, requerido: boolean): string | undefined {
  if (ausente(valor)) return requerido ? fallo("campo", ruta) : undefined;
  if (typeof valor !== "string") fallo("campo", ruta);
  const limpio = valor.replace(/[\u0000-\u001f\u007f]/g, " ").trim();
  if (limpio === "") return requerido ? fallo("campo", ruta) : undefined;
  if (largo(limpio) > maximo) fallo("tamano", ruta);
  return limpio;
}

function leerNumero(valor: unknown, ruta: string, minimo = -Infinity, maximo = Infinity): number {
  if (typeof valor !== "number" || !Number.isFinite(valor) || valor < minimo || valor > maximo) fallo("campo", ruta);
  return valor;
}

function leerEntero(valor: unknown, ruta: string, minimo: number, maximo: number): number {
  const n = leerNumero(valor, ruta, minimo, maximo);
  if (!Number.isInteger(n)) fallo("campo", ruta);
  return n;
}

function redondear4(valor: number): number {
  return Math.round(valor * 10000) / 10000;
}

function leerPeso(valor: unknown, ruta: string): number {
  return redondear4(leerNumero(valor, ruta, 0, 1));
}

function enLista(valor: unknown, lista: readonly string[], ruta: string): string {
  if (typeof valor !== "string" || !lista.includes(valor)) fallo("campo", ruta);
  return valor;
}

function indiceRango(letra: string): number {
  return RANGOS.indexOf(letra);
}

function esCarta(valor: unknown): boolean {
  return typeof valor === "string" && valor.length === 2 && indiceRango(valor[0]) >= 0 && PALOS.includes(valor[1]);
}

function esMano(valor: unknown): boolean {
  if (typeof valor !== "string") return false;
  const a = indiceRango(valor[0] ?? "");
  const b = indiceRango(valor[1] ?? "");
  if (a < 0 || b < 0) return false;
  if (valor.length === 2) return a === b;
  return valor.length === 3 && a < b && (valor[2] === "s" || valor[2] === "o");
}

function esCombo(valor: unknown): boolean {
  return typeof valor === "string" && valor.length === 4 && esCarta(valor.slice(0, 2)) && esCarta(valor.slice(2)) &&
    valor.slice(0, 2) !== valor.slice(2);
}

// Higher rank first; on equal ranks the suit earlier in "cdhs" first.
function normalizarCombo(combo: unknown): string {
  if (!esCombo(combo)) fallo("combo", String(combo));
  const texto = combo as string;
  const a = texto.slice(0, 2);
  const b = texto.slice(2);
  const ra = indiceRango(a[0]);
  const rb = indiceRango(b[0]);
  const primeroA = ra < rb || (ra === rb && PALOS.indexOf(a[1]) < PALOS.indexOf(b[1]));
  return primeroA ? a + b : b + a;
}

function manoDeCombo(combo: unknown): string {
  const normal = normalizarCombo(combo);
  const [r1, p1, r2, p2] = normal;
  if (r1 === r2) return r1 + r2;
  return r1 + r2 + (p1 === p2 ? "s" : "o");
}

// Cell of the 13 x 13 grid: pairs and suited classes in the row of their first rank, offsuit ones in the row of
// their second.
function celdaRejilla(mano: string): number {
  const a = indiceRango(mano[0]);
  const b = indiceRango(mano[1]);
  return mano[2] === "o" ? b * 13 + a : a * 13 + b;
}

function ordenarManos(manos: readonly string[]): string[] {
  const clave = (m: string) => (esMano(m) ? celdaRejilla(m) : 169);
  return [...manos].sort((x, y) => clave(x) - clave(y));
}

function leerCartasEn(valor: unknown, limite: number, ruta: string): string[] {
  if (valor === null || valor === undefined || valor === "") return [];
  let cartas: unknown[];
  if (typeof valor === "string") {
    const junto = valor.replace(/[\s,]/g, "");
    if (junto.length % 2 !== 0) fallo("campo", ruta);
    cartas = [];
    for (let i = 0; i < junto.length; i += 2) cartas.push(junto[i].toUpperCase() + junto[i + 1].toLowerCase());
  } else if (Array.isArray(valor)) {
    cartas = valor;
  } else {
    return fallo("campo", ruta);
  }
  if (cartas.length > limite) fallo("tamano", ruta);
  for (const carta of cartas) if (!esCarta(carta)) fallo("campo", ruta);
  const vistas = new Set<string>();
  for (const carta of cartas as string[]) {
    if (vistas.has(carta)) fallo("repetida", carta);
    vistas.add(carta);
  }
  return cartas as string[];
}

function leerCartas(valor: unknown, limite = 52): string[] {
  return leerCartasEn(valor, limite, "cartas");
}

function todasDistintas(cartas: readonly string[]): void {
  const vistas = new Set<string>();
  for (const carta of cartas) {
    if (vistas.has(carta)) fallo("repetida", carta);
    vistas.add(carta);
  }
}

function comprobarTipo(objeto: unknown, esperado: Kind): Objeto {
  if (!esObjeto(objeto)) fallo("formato", esperado);
  if (objeto.talvex !== esperado) fallo("formato", typeof objeto.talvex === "string" ? objeto.talvex : esperado);
  if (objeto.v !== VERSION) fallo("version", String(objeto.v));
  return objeto;
}

function leerPesos(valor: unknown, nombre: string, maximo: number, esClave: (k: string) => boolean,
                   codigoClave: string, normalizar: (k: string) => string): Record<string, number> {
  if (valor === undefined || valor === null) return {};
  if (!esObjeto(valor)) fallo("campo", nombre);
  const claves = Object.keys(valor);
  if (claves.length > maximo) fallo("tamano", nombre);
  const pesos: Record<string, number> = {};
  for (const clave of claves) {
    if (!esClave(clave)) fallo(codigoClave, clave);
    const peso = leerPeso(valor[clave], nombre + "." + clave);
    if (peso > 0) pesos[normalizar(clave)] = peso;
  }
  return pesos;
}

function leerOrigen(valor: unknown): Objeto | undefined {
  if (valor === undefined || valor === null) return undefined;
  if (!esObjeto(valor)) fallo("campo", "origen");
  const origen: Objeto = { app: enLista(valor.app, kApps, "origen.app") };
  if (valor.set !== undefined && valor.set !== null) origen.set = leerEntero(valor.set, "origen.set", 1, kMaxSet);
  const tabla = leerTexto(valor.tabla, "origen.tabla", kMaxNombre, false);
  if (tabla !== undefined) origen.tabla = tabla;
  if (valor.acciones !== undefined && valor.acciones !== null) {
    if (!Array.isArray(valor.acciones)) fallo("campo", "origen.acciones");
    if (valor.acciones.length > kMaxAccionesOrigen) fallo("tamano", "origen.acciones");
    const acciones = valor.acciones.map((a: unknown, i: number) =>
      leerTexto(a, `origen.acciones[${i}]`, kMaxTextoAccionOrigen, true) as string);
    if (acciones.length > 0) origen.acciones = acciones;
  }
  return origen;
}

function validarRango(objeto: unknown): Objeto {
  const o = comprobarTipo(objeto, "rango");
  const manos = leerPesos(o.manos, "manos", kMaxManos, esMano, "mano", (k) => k);
  const combos = leerPesos(o.combos, "combos", kMaxCombos, esCombo, "combo", normalizarCombo);
  if (Object.keys(manos).length === 0 && Object.keys(combos).length === 0) fallo("vacio", "rango");
  const rango: Objeto = { talvex: "rango", v: VERSION, manos };
  if (Object.keys(combos).length > 0) rango.combos = combos;
  const nombre = leerTexto(o.nombre, "nombre", kMaxNombre, false);
  if (nombre !== undefined) rango.nombre = nombre;
  const origen = leerOrigen(o.origen);
  if (origen !== undefined) rango.origen = origen;
  return rango;
}

function leerJugadorMano(valor: unknown, i: number): Objeto {
  const ruta = `jugadores[${i}]`;
  if (!esObjeto(valor)) fallo("campo", ruta);
  const jugador: Objeto = {
    pos: leerTexto(valor.pos, ruta + ".pos", 8, true),
    stack: leerNumero(valor.stack, ruta + ".stack", 0),
  };
  const nombre = leerTexto(valor.nombre, ruta + ".nombre", 60, false);
  if (nombre !== undefined) jugador.nombre = nombre;
  const cartas = leerCartasEn(valor.cartas, 2, ruta + ".cartas");
  if (cartas.length === 1) fallo("campo", ruta + ".cartas");
  if (cartas.length === 2) jugador.cartas = cartas;
  if (valor.heroe !== undefined && valor.heroe !== null && typeof valor.heroe !== "boolean") {
    fallo("campo", ruta + ".heroe");
  }
  if (valor.heroe === true) jugador.heroe = true;
  return jugador;
}

function leerAccionMano(valor: unknown, i: number, jugadores: number): Objeto {
  const ruta = `acciones[${i}]`;
  if (!esObjeto(valor)) fallo("campo", ruta);
  const accion: Objeto = {
    calle: enLista(valor.calle, kCalles, ruta + ".calle"),
    jugador: leerEntero(valor.jugador, ruta + ".jugador", 0, jugadores - 1),
    tipo: enLista(valor.tipo, kTiposAccion, ruta + ".tipo"),
  };
  if (valor.cantidad !== undefined && valor.cantidad !== null) {
    accion.cantidad = leerNumero(valor.cantidad, ruta + ".cantidad", 0);
  }
  return accion;
}

function leerResultadoMano(valor: unknown): Objeto | undefined {
  if (valor === undefined || valor === null) return undefined;
  if (!esObjeto(valor)) fallo("campo", "resultado");
  const resultado: Objeto = {
    neto: leerNumero(valor.neto, "resultado.neto"),
    unidad: enLista(valor.unidad, kUnidades, "resultado.unidad"),
  };
  if (valor.ev !== undefined && valor.ev !== null) resultado.ev = leerNumero(valor.ev, "resultado.ev");
  return resultado;
}

function validarMano(objeto: unknown): Objeto {
  const o = comprobarTipo(objeto, "mano");
  const juego = enLista(o.juego, kJuegos, "juego");
  if (!esObjeto(o.ciegas)) fallo("campo", "ciegas");
  const ciegas: Objeto = {
    sb: leerNumero(o.ciegas.sb, "ciegas.sb", 0),
    bb: leerNumero(o.ciegas.bb, "ciegas.bb", 0),
  };
  if (o.ciegas.ante !== undefined && o.ciegas.ante !== null) {
    const ante = leerNumero(o.ciegas.ante, "ciegas.ante", 0);
    if (ante > 0) ciegas.ante = ante;
  }
  if (!Array.isArray(o.jugadores) || o.jugadores.length < 2 || o.jugadores.length > kMaxJugadoresMano) {
    fallo("campo", "jugadores");
  }
  const jugadores = o.jugadores.map(leerJugadorMano);
  if (jugadores.filter((j) => j.heroe === true).length > 1) fallo("campo", "heroe");
  let fuente: unknown[] = [];
  if (o.acciones !== undefined && o.acciones !== null) {
    if (!Array.isArray(o.acciones) || o.acciones.length > kMaxAccionesMano) fallo("campo", "acciones");
    fuente = o.acciones;
  }
  const acciones = fuente.map((a, i) => leerAccionMano(a, i, jugadores.length));
  const board = leerCartasEn(o.board, 5, "board");
  todasDistintas([...board, ...jugadores.flatMap((j) => (j.cartas as string[] | undefined) ?? [])]);
  const mano: Objeto = { talvex: "mano", v: VERSION, juego, ciegas, jugadores, acciones, board };
  const resultado = leerResultadoMano(o.resultado);
  if (resultado !== undefined) mano.resultado = resultado;
  for (const [campo, maximo] of [["sala", 60], ["fecha", 60], ["moneda", 8]] as const) {
    const texto = leerTexto(o[campo], campo, maximo, false);
    if (texto !== undefined) mano[campo] = texto;
  }
  if (o.enlace !== undefined && o.enlace !== null) {
    if (!esObjeto(o.enlace)) fallo("campo", "enlace");
    mano.enlace = {
      app: enLista(o.enlace.app, ["tracker"], "enlace.app"),
      clave: leerTexto(o.enlace.clave, "enlace.clave", 120, true),
    };
  }
  return mano;
}

function leerProbabilidades(valor: unknown, ruta: string, jugadores: number): (number | null)[] {
  if (!Array.isArray(valor) || valor.length !== jugadores) fallo("campo", ruta);
  return valor.map((p: unknown, i: number) => (p === null ? null : leerPeso(p, `${ruta}[${i}]`)));
}

function validarPaquete(objeto: unknown): Objeto {
  const o = comprobarTipo(objeto, "calc");
  if (!Array.isArray(o.jugadores) || o.jugadores.length < 1 || o.jugadores.length > 3) fallo("campo", "jugadores");
  const board = leerCartasEn(o.board, 5, "board");
  if (board.length === 1 || board.length === 2) fallo("campo", "board");
  const muertas = leerCartasEn(o.muertas, kMaxMuertas, "muertas");
  const cartas = [...board, ...muertas];
  const jugadores = o.jugadores.map((j: unknown, i: number) => {
    if (j === null) return null;
    if (esObjeto(j) && j.talvex === "rango") return validarRango(j);
    if (esObjeto(j) && j.talvex === undefined && "mano" in j) {
      const mano = leerCartasEn(j.mano, 2, `jugadores[${i}].mano`);
      cartas.push(...mano);
      return { mano };
    }
    return fallo("campo", `jugadores[${i}]`);
  });
  todasDistintas(cartas);
  const paquete: Objeto = { talvex: "calc", v: VERSION, board, muertas, jugadores };
  if (o.resultado !== undefined && o.resultado !== null) {
    if (!esObjeto(o.resultado)) fallo("campo", "resultado");
    const resultado: Objeto = {
      equity: leerProbabilidades(o.resultado.equity, "resultado.equity", jugadores.length),
    };
    if (o.resultado.empate !== undefined && o.resultado.empate !== null) {
      resultado.empate = leerProbabilidades(o.resultado.empate, "resultado.empate", jugadores.length);
    }
    paquete.resultado = resultado;
  }
  return paquete;
}

// Line ends become "\n"; other control characters but the tab go.
function limpiarTextoLargo(texto: string): string {
  return texto.replace(/\r\n?/g, "\n").replace(/[\u0000-\u0008\u000b-\u001f\u007f]/g, "").trim();
}

function validarNota(objeto: unknown): Objeto {
  const o = comprobarTipo(objeto, "nota");
  const titulo = leerTexto(o.titulo, "titulo", kMaxTitulo, true) as string;
  const nota: Objeto = { talvex: "nota", v: VERSION, titulo };
  if (o.carpeta !== undefined && o.carpeta !== null && o.carpeta !== "") {
    nota.carpeta = enLista(o.carpeta, CARPETAS_NOTA, "carpeta");
  }
  if (o.texto !== undefined && o.texto !== null && typeof o.texto !== "string") fallo("campo", "texto");
  const texto = limpiarTextoLargo(typeof o.texto === "string" ? o.texto : "");
  if (texto === "") fallo("vacio", "texto");
  if (largo(texto) > MAX_TEXTO_NOTA) fallo("tamano", "texto");
  nota.texto = texto;
  return nota;
}

function validar(objeto: unknown): Objeto {
  if (!esObjeto(objeto)) fallo("formato");
  switch (objeto.talvex) {
    case "rango":
      return validarRango(objeto);
    case "mano":
      return validarMano(objeto);
    case "calc":
      return validarPaquete(objeto);
    case "nota":
      return validarNota(objeto);
    default:
      return fallo("formato", typeof objeto.talvex === "string" ? objeto.talvex : "");
  }
}

function crearRango(manos: unknown, extras: { combos?: unknown; nombre?: unknown; origen?: unknown } = {}): Objeto {
  return validarRango({ talvex: "rango", v: VERSION, manos, ...extras });
}

function pesoATexto(clave: string, peso: number): string {
  return peso >= 1 ? clave : clave + ":" + redondear4(peso);
}

function rangoATexto(rango: unknown): string {
  const r = validarRango(rango);
  const manos = r.manos as Record<string, number>;
  const combos = (r.combos as Record<string, number> | undefined) ?? {};
  const cubiertas = new Set(Object.keys(combos).map(manoDeCombo));
  const partes = ordenarManos(Object.keys(manos).filter((m) => !cubiertas.has(m))).map((m) => pesoATexto(m, manos[m]));
  for (const combo of Object.keys(combos).sort()) partes.push(pesoATexto(combo, combos[combo]));
  return partes.join(", ");
}

function aBase64Url(texto: string): string {
  let binario = "";
  for (const byte of new TextEncoder().encode(texto)) binario += String.fromCharCode(byte);
  return btoa(binario).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

function codificar(objeto: unknown): string {
  return aBase64Url(JSON.stringify(validar(objeto)));
}

function decodificar(codigo: unknown): Objeto {
  if (typeof codigo !== "string" || codigo.length > MAX_HASH) fallo("tamano", "codigo");
  if (!/^[A-Za-z0-9_-]+$/.test(codigo)) fallo("codificacion");
  const base64 = codigo.replace(/-/g, "+").replace(/_/g, "/");
  let objeto: unknown;
  try {
    const binario = atob(base64 + "=".repeat((4 - (base64.length % 4)) % 4));
    const bytes = Uint8Array.from(binario, (c) => c.charCodeAt(0));
    objeto = JSON.parse(new TextDecoder("utf-8", { fatal: true }).decode(bytes));
  } catch {
    return fallo("codificacion");
  }
  return validar(objeto);
}

function enlace(objeto: unknown, pagina: string): string {
  const codigo = codificar(objeto);
  if (codigo.length > MAX_HASH) fallo("tamano", "codigo");
  return pagina + "#talvex=" + codigo;
}

function enlaceCalc(paquete: unknown, pagina = "calculadora.php"): string {
  const { resultado: _resultado, ...sinResultado } = validarPaquete(paquete);
  return enlace(sinResultado, pagina);
}

function leerHash(texto: unknown, tipo: Kind = "calc"): Objeto | null {
  if (typeof texto !== "string") return null;
  const partes = texto.replace(/^[#?]/, "").split("&");
  const parte = partes.find((p) => p.startsWith("talvex="));
  if (parte === undefined) return null;
  const objeto = decodificar(parte.slice("talvex=".length));
  if (objeto.talvex !== tipo) fallo("formato", String(objeto.talvex));
  return objeto;
}

function bloqueNote(objeto: unknown): string {
  const valido = validar(objeto);
  return "```talvex-" + String(valido.talvex) + "\n" + JSON.stringify(valido, null, 2) + "\n```\n";
}

export const TalvexFormato = Object.freeze({
  VERSION,
  RANGOS,
  PALOS,
  MAX_HASH,
  CARPETAS_NOTA,
  MAX_TEXTO_NOTA,
  esMano,
  esCarta,
  esCombo,
  normalizarCombo,
  manoDeCombo,
  leerCartas,
  ordenarManos,
  validar,
  validarRango,
  validarMano,
  validarPaquete,
  validarNota,
  crearRango,
  rangoATexto,
  codificar,
  decodificar,
  enlace,
  enlaceCalc,
  leerHash,
  bloqueNote,
});

export type ModuloTalvexFormato = typeof TalvexFormato;

declare global {
  var TalvexFormato: ModuloTalvexFormato | undefined;
}

globalThis.TalvexFormato = TalvexFormato;
