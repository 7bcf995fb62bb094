// The Markdown notes handed to the notes application: the session note, the rival note and the study plan.
// Every user or filter text is cleaned before it goes in, so that none can break the Markdown of a link.
import { type Objeto, TalvexFormato } from "./formato-talvex";

export type Traductor = (clave: string, parametros?: Readonly<Record<string, unknown>>) => string;

export interface FormatosNota {
  // A number with that many decimals, "–" when absent.
  numero(valor: number | null | undefined, decimales: number): string;
  // A whole number, grouped.
  entero(valor: number): string;
}

export interface TotalNota {
  manos: number;
  netoBb: number | null;
  bb100: number | null;
  bb100Ev: number | null;
}

export interface FilaPosicionNota {
  grupo: string | null;
  manos: number;
  netoBb: number | null;
  bb100: number | null;
}

// A row of the hand list: only what the note's links read.
export interface ManoMarcadaNota {
  handKey: string;
  posicion?: string | null;
  cartas?: string | null;
  netoBb?: number | null;
}

interface EntradaComun {
  t: Traductor;
  fmt: FormatosNota;
  dia: string;
  filtro: string;
  total: TotalNota;
}

export interface EntradaNotaSesion extends EntradaComun {
  porPosicion: readonly FilaPosicionNota[];
  marcadas: readonly ManoMarcadaNota[];
  enlaceFiltro: string | null;
}

export interface EstadisticaNota {
  nombre: string;
  valor: number | null;
}

export interface EntradaNotaRival extends EntradaComun {
  nick: string;
  estadisticas: readonly EstadisticaNota[];
}

export interface EntradaPlanEstudio {
  t: Traductor;
  fmt: FormatosNota;
  dia: string;
  tabla: string;
  estadistica: string;
  coincidencia: number | null;
  juzgadas: number;
  fugas: readonly string[];
  enlacePractica: string | null;
  enlaceFugas: string | null;
}

const kMaxTexto = TalvexFormato.MAX_TEXTO_NOTA;
const kMaxMarcadas = 15;
const kMaxFugas = 12;
const kFugasParaEnlace = 3;
const kMaxTituloTabla = 80;
const kMaxTitulo = 120;
const kClaveMano = /^[A-Za-z0-9:_.-]{1,64}$/;
// A link target with nothing that could close the Markdown link or start another.
const kDestinoSeguro = /^[A-Za-z][A-Za-z0-9+.-]*:[A-Za-z0-9/?#&=%._~:+,;@!$'*-]*$/;

const caracteres = (texto: string) => [...texto].length;
const cortar = (texto: string, maximo: number) => [...texto].slice(0, maximo).join("");

export function limpiarTextoNota(texto: string): string {
  return texto.replace(/[[\]|\\]/g, " ").replace(/\s+/g, " ").trim();
}

// The first of: every item; the first k items and the "more" line for the rest (k going down to 0); head and
// tail alone cut to the limit.
export function ajustarTextoNota(
  cabeza: readonly string[],
  items: readonly string[],
  cola: readonly string[],
  lineaMas: (n: number) => string,
): string {
  const unir = (medio: readonly string[]) => [...cabeza, ...medio, ...cola].join("\n").trim();
  const completo = unir(items);
  if (caracteres(completo) <= kMaxTexto) return completo;
  for (let k = items.length - 1; k >= 0; k--) {
    const texto = unir([...items.slice(0, k), lineaMas(items.length - k)]);
    if (caracteres(texto) <= kMaxTexto) return texto;
  }
  return cortar(unir([]), kMaxTexto);
}

const celdas = (valores: readonly string[]) => valores.map((v) => "| " + v + " ").join("") + "|";

export function tablaResumenNota(t: Traductor, fmt: FormatosNota, total: TotalNota): string[] {
  return [
    celdas([t("note.manos"), t("note.netoBb"), "bb/100", t("note.bb100Ev")]),
    "| ---: | ---: | ---: | ---: |",
    celdas([fmt.entero(total.manos), fmt.numero(total.netoBb, 1), fmt.numero(total.bb100, 1), fmt.numero(total.bb100Ev, 1)]),
  ];
}

function nota(titulo: string, carpeta: string, texto: string): Objeto {
  return TalvexFormato.validarNota({ talvex: "nota", v: TalvexFormato.VERSION, titulo, carpeta, texto });
}

function enlaceSeguro(destino: string | null): string | null {
  return destino !== null && kDestinoSeguro.test(destino) ? destino : null;
}

function lineaMarcada(e: EntradaNotaSesion, m: ManoMarcadaNota): string {
  const partes: string[] = [];
  if (m.posicion) partes.push(m.posicion);
  if (m.cartas) partes.push(m.cartas);
  if (typeof m.netoBb === "number" && Number.isFinite(m.netoBb)) partes.push(e.fmt.numero(m.netoBb, 1) + " bb");
  const etiqueta = limpiarTextoNota(partes.join(" · ")) || m.handKey;
  return `- [${etiqueta}](talvex-tracker://mano/${m.handKey})`;
}

export function notaSesion(e: EntradaNotaSesion): Objeto {
  const { t, fmt } = e;
  const titulo = t("note.sesion.titulo", { dia: e.dia });
  const cabeza = ["# " + titulo, "", limpiarTextoNota(e.filtro), "", ...tablaResumenNota(t, fmt, e.total), ""];
  const posiciones = e.porPosicion.filter((f) => f.grupo && f.manos > 0);
  if (posiciones.length > 0) {
    cabeza.push("## " + t("note.porPosicion"), "");
    cabeza.push(celdas([t("note.posicion"), t("note.manos"), t("note.netoBb"), "bb/100"]));
    cabeza.push("| :--- | ---: | ---: | ---: |");
    for (const f of posiciones) {
      cabeza.push(
        celdas([limpiarTextoNota(f.grupo ?? ""), fmt.entero(f.manos), fmt.numero(f.netoBb, 1), fmt.numero(f.bb100, 1)]),
      );
    }
    cabeza.push("");
  }
  cabeza.push("## " + t("note.marcadas"), "");
  const items = e.marcadas
    .filter((m) => kClaveMano.test(m.handKey))
    .slice(0, kMaxMarcadas)
    .map((m) => lineaMarcada(e, m));
  if (items.length === 0) cabeza.push(t("note.sinMarcadas"));
  const cola = ["", "## " + t("note.paraRevisar"), "", "- [ ] ", "", "## " + t("note.conclusiones"), "", ""];
  const enlace = enlaceSeguro(e.enlaceFiltro);
  if (enlace !== null) cola.push(`[${t("note.abrirInforme")}](${enlace})`);
  const texto = ajustarTextoNota(cabeza, items, cola, (n) => "- " + t("note.yMas", { n }));
  return nota(titulo, "sesiones", texto);
}

export function notaRival(e: EntradaNotaRival): Objeto {
  const { t, fmt } = e;
  const lineas = [
    "## " + t("note.rival.datos", { dia: e.dia }),
    "",
    limpiarTextoNota(e.filtro),
    "",
    ...tablaResumenNota(t, fmt, e.total),
  ];
  const conValor = e.estadisticas.filter((s) => s.valor !== null && Number.isFinite(s.valor));
  if (conValor.length > 0) {
    lineas.push("");
    lineas.push(celdas(e.estadisticas.map((s) => limpiarTextoNota(s.nombre))));
    lineas.push("|" + " ---: |".repeat(e.estadisticas.length));
    lineas.push(celdas(e.estadisticas.map((s) => fmt.numero(s.valor, 1))));
  }
  lineas.push("", "### " + t("note.rival.notas"), "", "- ");
  const titulo = cortar(limpiarTextoNota(e.nick), kMaxTitulo) || t("note.rival.sinNombre");
  return nota(titulo, "jugadores", cortar(lineas.join("\n"), kMaxTexto));
}

export function notaPlanEstudio(e: EntradaPlanEstudio): Objeto {
  const { t, fmt } = e;
  const titulo = t("note.fugas.titulo", { tabla: cortar(limpiarTextoNota(e.tabla), kMaxTituloTabla) });
  const coincidencia = e.coincidencia === null ? "–" : fmt.numero(e.coincidencia, 0) + " %";
  const cabeza = [
    "# " + titulo,
    "",
    t("note.fugas.resumen", {
      dia: e.dia,
      estadistica: limpiarTextoNota(e.estadistica),
      coincidencia,
      juzgadas: fmt.entero(e.juzgadas),
    }),
    "",
    "## " + t("note.fugas.fugas"),
    "",
  ];
  const items = e.fugas.slice(0, kMaxFugas).map((f, i) => `${i + 1}. ${limpiarTextoNota(f)}`);
  if (items.length === 0) cabeza.push(t("note.fugas.sinFugas"));
  const fugas = enlaceSeguro(e.enlaceFugas);
  const practica = enlaceSeguro(e.enlacePractica);
  const plan = (conFugas: boolean) => {
    const lineas = ["", "## " + t("note.fugas.plan"), ""];
    if (conFugas && fugas !== null) lineas.push(`- [ ] [${t("note.fugas.practicarFugas")}](${fugas})`);
    if (practica !== null) lineas.push(`- [ ] [${t("note.fugas.practicarTabla")}](${practica})`);
    lineas.push("- [ ] " + t("note.fugas.revisarManos"), "- [ ] " + t("note.fugas.volverAComparar"));
    return lineas;
  };
  const prueba = [...cabeza, ...items.slice(0, kFugasParaEnlace), ...plan(true)].join("\n");
  const cola = plan(caracteres(prueba) <= kMaxTexto);
  const texto = ajustarTextoNota(cabeza, items, cola, (n) => t("note.yMas", { n }));
  return nota(titulo, "estudio", texto);
}

const dosCifras = (n: number) => String(n).padStart(2, "0");

// A local date as year-month-day.
export function fechaLocal(fecha: Date): string {
  return `${fecha.getFullYear()}-${dosCifras(fecha.getMonth() + 1)}-${dosCifras(fecha.getDate())}`;
}

// The filter's date range as a note writes it: both days, or the one given, or today when both are open.
export function diaDeRango(desde: Date | null, hasta: Date | null, hoy: Date = new Date()): string {
  const a = desde ? fechaLocal(desde) : null;
  const b = hasta ? fechaLocal(hasta) : null;
  if (a && b) return a === b ? a : `${a} – ${b}`;
  return a ?? b ?? fechaLocal(hoy);
}
