// Card codes, names and the choice of drawing: which skin's image, the skin's back, or a plain back box.
import { traducir } from "../../textos";

export const kRangos = "23456789TJQKA";
export const kPalos = "cdhs";
export const kSkins = ["talvex", "talvex-polarized", "ruzuvoru", "clasica-4c"] as const;
export type SkinCartas = (typeof kSkins)[number];
export type TemaCartas = "oscuro" | "claro";

// The image sets: one per skin, two for the one that follows the theme.
export type JuegoCartas = "talvex" | "polarized-oscuro" | "polarized-claro" | "ruzuvoru" | "clasica-4c";

export interface Juego {
  caras: Readonly<Record<string, string>>;
  dorso: string | null;
}

export const kCodigos: readonly string[] = [...kRangos].flatMap((r) => [...kPalos].map((p) => r + p));

export const kAltoPorDefecto = 30;
// Every card image keeps the proportions of a 62 × 83 card.
export const kProporcion = 62 / 83;

export function esCodigoCarta(codigo: string): boolean {
  return /^[2-9TJQKA][cdhs]$/.test(codigo);
}

// A stored skin of any other value draws as the default one.
export function leerSkin(valor: unknown): SkinCartas {
  return (kSkins as readonly unknown[]).includes(valor) ? (valor as SkinCartas) : "talvex";
}

export function leerTema(valor: unknown): TemaCartas {
  return valor === "claro" ? "claro" : "oscuro";
}

export function elegirJuego(skin: unknown, tema: unknown): JuegoCartas {
  const s = leerSkin(skin);
  if (s === "talvex-polarized") return leerTema(tema) === "claro" ? "polarized-claro" : "polarized-oscuro";
  return s;
}

export function nombreCarta(codigo: string): string {
  if (!esCodigoCarta(codigo)) return traducir("carta.oculta");
  return traducir("carta.nombre", {
    valor: traducir(`carta.valor.${codigo[0]}`),
    palo: traducir(`carta.palo.${codigo[1]}`),
  });
}

export type Dibujo =
  | { tipo: "cara"; src: string; nombre: string }
  | { tipo: "dorso"; src: string; nombre: string }
  | { tipo: "caja"; ancho: number; nombre: string };

export function dibujoCarta(juego: Juego, codigo: string, alto: number): Dibujo {
  const nombre = nombreCarta(codigo);
  const cara = esCodigoCarta(codigo) ? juego.caras[codigo] : undefined;
  if (cara) return { tipo: "cara", src: cara, nombre };
  if (juego.dorso) return { tipo: "dorso", src: juego.dorso, nombre };
  return { tipo: "caja", ancho: alto * kProporcion, nombre };
}

// Each card's drawing in one set at one height, made at its first use: a page of hands shows some 700 cards of
// at most 53 drawings, and a card's name is two lookups of texts.
export function dibujosJuego(juego: Juego, alto: number): (codigo: string) => Dibujo {
  const hechos = new Map<string, Dibujo>();
  return (codigo) => {
    let dibujo = hechos.get(codigo);
    if (dibujo === undefined) {
      dibujo = dibujoCarta(juego, codigo, alto);
      hechos.set(codigo, dibujo);
    }
    return dibujo;
  };
}
