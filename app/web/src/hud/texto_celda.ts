// What a cell shows: its text, colour, small-sample flag, tooltip and the vs-hero value beside it.
import { formatoEntero, formatoNumero, kSinValor, traducir } from "../textos";
import type { VsHeroe } from "./conjunto";
import { cumpleCondiciones } from "./consultas_config";
import type { ContextoHud } from "./contexto_hud";
import type { FilaHud } from "./fila_hud";
import { type Bloque, type Celda, kPrefijoPropia } from "./modelo";
import { abreviarNumero, aplicarVsHeroe, colorUmbral, kCodigosDeManos, type ValorCelda, valorCelda } from "./valores";

export interface TextoCelda {
  texto: string;
  color: string | null;
  poca: boolean;
  ayuda: string;
  vs: string | null;
  subrayado: boolean;
}

export interface NombrePropia {
  nombre: string;
  descripcion: string;
}

// What a cell needs beyond the design and the row: the set's vs-hero settings, the statistics' names (the
// catalogue's from the `estadisticas` command, the user's custom ones by id), and at a table the player's note
// count and whether the hand on view has a note.
export interface EntornoCelda {
  vsHeroe: VsHeroe;
  nombres: ReadonlyMap<string, string>;
  propias: ReadonlyMap<string, NombrePropia>;
  notasJugador: number;
  tieneNotaMano: boolean;
}

export const kColorNota = "#ff8c1a";

const vacio: TextoCelda = { texto: "", color: null, poca: false, ayuda: "", vs: null, subrayado: false };

// A text of the catalogue, or nothing when the catalogue has none for the key.
function textoSiHay(clave: string): string | undefined {
  const texto = traducir(clave);
  return texto === clave ? undefined : texto;
}

export function nombreEstadistica(codigo: string, entorno: EntornoCelda): { nombre: string; descripcion?: string } {
  switch (codigo) {
    case "manos":
      return { nombre: traducir("informe.manos") };
    case "af":
      return { nombre: "AF" };
    case "bb100":
      return { nombre: "bb/100" };
    case "chips_sd":
    case "chips_nosd":
      return { nombre: traducir("hud." + codigo) };
  }
  if (codigo.startsWith(kPrefijoPropia)) {
    const propia = entorno.propias.get(codigo.slice(kPrefijoPropia.length));
    if (!propia) return { nombre: traducir("hud.propiaBorrada") };
    return { nombre: propia.nombre, descripcion: propia.descripcion || undefined };
  }
  return { nombre: entorno.nombres.get(codigo) ?? codigo, descripcion: textoSiHay("desc." + codigo) };
}

// The tooltip's lines, joined by line breaks.
export function ayudaEstadistica(codigo: string, valor: ValorCelda, fila: FilaHud | undefined, nick: string, entorno: EntornoCelda): string {
  const { nombre, descripcion } = nombreEstadistica(codigo, entorno);
  const lineas = [traducir("hud.ayudaJugador", { jugador: nick }), descripcion ? `${nombre}: ${descripcion}` : nombre];
  lineas.push(
    kCodigosDeManos.includes(codigo)
      ? traducir("hud.ayudaManos", { n: formatoEntero(fila?.manos ?? 0) })
      : traducir("hud.ayudaMuestra", {
          hechos: formatoEntero(valor.hechos),
          oportunidades: formatoEntero(valor.oportunidades),
        }),
  );
  const contra = valor.contra;
  if (contra && contra.oportunidades > 0) {
    lineas.push(
      traducir("hud.ayudaContraTi", {
        valor: formatoNumero(contra.valor, 1),
        hechos: formatoEntero(contra.hechos),
        oportunidades: formatoEntero(contra.oportunidades),
      }),
    );
  }
  return lineas.join("\n");
}

function textoValor(codigo: string, valor: number | null, decimales: number): string {
  if (codigo === "manos") return valor === null ? kSinValor : abreviarNumero(valor);
  return formatoNumero(valor, decimales);
}

export function textoCelda(
  celda: Celda,
  fila: FilaHud | undefined,
  codigos: readonly string[],
  bloque: Bloque,
  contexto: ContextoHud | undefined,
  nick: string,
  entorno: EntornoCelda,
): TextoCelda {
  if (contexto && !cumpleCondiciones(celda.condiciones, contexto)) return vacio;
  const simple = (texto: string, color: string | null, ayuda = ""): TextoCelda => ({ ...vacio, texto, color, ayuda });
  switch (celda.tipo) {
    case "texto":
      return simple(celda.texto, celda.color);
    case "nick":
      return simple(nick, celda.color);
    case "manos": {
      const valor = valorCelda("manos", fila, codigos, bloque.minMuestra);
      const texto = fila ? abreviarNumero(fila.manos) : kSinValor;
      return simple(texto, celda.color, ayudaEstadistica("manos", valor, fila, nick, entorno));
    }
    case "notaMano":
      return simple(
        celda.texto || "✎",
        entorno.tieneNotaMano ? kColorNota : celda.color,
        traducir("hud.notaManoAyuda"),
      );
    case "notaJugador": {
      const n = entorno.notasJugador;
      return n > 0
        ? simple(`${celda.texto || "✎"}${n}`, kColorNota, traducir("hud.notaJugadorAyudaCon", { n, jugador: nick }))
        : simple(celda.texto || "✎", celda.color, traducir("hud.notaJugadorAyuda", { jugador: nick }));
    }
    case "notaRapida":
      return simple(celda.texto || "✎▾", celda.color, traducir("hud.notaRapidaAyuda", { jugador: nick }));
    case "stat":
      break;
    default:
      return vacio;
  }
  const codigo = celda.codigo ?? "";
  const valor = valorCelda(codigo, fila, codigos, bloque.minMuestra);
  const { principal, alLado, sustituido } = contexto?.esHeroe
    ? { principal: valor, alLado: null, sustituido: false }
    : aplicarVsHeroe(valor, entorno.vsHeroe);
  return {
    texto: celda.texto + textoValor(codigo, principal.valor, celda.decimales),
    color: principal.poca ? celda.color : (colorUmbral(celda.colores, principal.valor) ?? celda.color),
    poca: principal.poca,
    ayuda: ayudaEstadistica(codigo, valor, fila, nick, entorno),
    vs: alLado === null ? null : formatoNumero(alLado, celda.decimales),
    subrayado: sustituido,
  };
}
