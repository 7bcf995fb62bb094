// The controls' icons, drawn as inline SVG in the text's colour: symbol characters would depend on the fonts
// of the machine, and where none has the character the control shows the missing-glyph box.
import "./icono.css";

// Each icon on a 16-unit square: lines drawn with the pen ("t") and shapes filled ("r"); its name for assistive
// technology ("s") is the symbol it stands for, so that the control's name reads as it always has.
interface Dibujo {
  s: string;
  t?: string;
  r?: string;
}

// A filled dot of radius r centred on (x, y).
const punto = (x: number, y: number, r: number) => `M${x - r} ${y}a${r} ${r} 0 1 0 ${2 * r} 0a${r} ${r} 0 1 0 ${-2 * r} 0z`;

const kIconos = {
  primera: { s: "⏮", r: "M3 3h1.6v10H3z M13 3v10L8.6 8z M8.6 3v10L4.6 8z" },
  ultima: { s: "⏭", r: "M11.4 3H13v10h-1.6z M3 3v10l4.4-5z M7.4 3v10l4-5z" },
  anterior: { s: "◀", r: "M12 3v10L4 8z" },
  siguiente: { s: "▶", r: "M4 3v10l8-5z" },
  copiar: { s: "⧉", t: "M5.5 5.5h8v8h-8z M10.5 5.5v-3h-8v8h3" },
  izquierda: { s: "←", t: "M13.5 8h-10 M7 4.5 3.5 8 7 11.5" },
  derecha: { s: "→", t: "M2.5 8h10 M9 4.5 12.5 8 9 11.5" },
  mover: { s: "✥", t: "M8 3v10 M3 8h10", r: "M8 .8l2.4 2.8H5.6z M8 15.2l-2.4-2.8h4.8z M.8 8l2.8-2.4v4.8z M15.2 8l-2.8 2.4V5.6z" },
  recolocar: { s: "↺", t: "M3.6 9.5a4.6 4.6 0 1 0 1.2-5", r: "M2.4 1.8v4.6h4.6z" },
  hecho: { s: "✓", t: "M3 8.5l3.2 3.2L13 4.5" },
  desplegar: { s: "▾", r: "M3.5 6h9L8 11.5z" },
  plegado: { s: "▸", r: "M6 3.5v9l5.5-4.5z" },
  plegar: { s: "▴", r: "M3.5 10.5h9L8 5z" },
  candado: { s: "🔒", t: "M5.2 7V5a2.8 2.8 0 0 1 5.6 0v2", r: "M3 7h10v7.5H3z" },
  ajustes: { s: "⚙",
    t:
      "M8 1.5v2.2 M8 12.3v2.2 M1.5 8h2.2 M12.3 8h2.2 M3.4 3.4 5 5 M11 11l1.6 1.6 M3.4 12.6 5 11 M11 5l1.6-1.6 " +
      "M8 4.2a3.8 3.8 0 1 0 0 7.6a3.8 3.8 0 1 0 0-7.6z M8 6.4a1.6 1.6 0 1 0 0 3.2a1.6 1.6 0 1 0 0-3.2z",
  },
  deshacer: { s: "↶", t: "M5.5 5.5H10a3.3 3.3 0 0 1 0 6.6H6", r: "M2.2 5.5 6 2.3v6.4z" },
  rehacer: { s: "↷", t: "M10.5 5.5H6a3.3 3.3 0 0 0 0 6.6h4", r: "M13.8 5.5 10 2.3v6.4z" },
  tabla: { s: "▦", t: "M2.5 2.5h11v11h-11z M2.5 6.2h11 M2.5 9.8h11 M6.2 2.5v11 M9.8 2.5v11" },
  unir: { s: "⇔", t: "M4 8h8", r: "M1 8l4-3.8v7.6z M15 8l-4 3.8V4.2z" },
  fondo: { s: "▮", r: "M4.5 2h7v12h-7z" },
  sinColores: { s: "⌫", t: "M6 3.5h7.5v9H6L2 8z M8 6l3 4 M11 6l-3 4" },
  cuadro: { s: "▢", t: "M3 3h10v10H3z" },
  alinearIzquierda: { s: "⫷", t: "M2 3.5h12 M2 6.5h8 M2 9.5h12 M2 12.5h8" },
  alinearCentro: { s: "≡", t: "M2 3.5h12 M4 6.5h8 M2 9.5h12 M4 12.5h8" },
  alinearDerecha: { s: "⫸", t: "M2 3.5h12 M6 6.5h8 M2 9.5h12 M6 12.5h8" },
  bordeArriba: { s: "⊤", t: "M2.5 2.5h11 M8 2.5v11" },
  bordeDerecha: { s: "⊣", t: "M13.5 2.5v11 M2.5 8h11" },
  bordeAbajo: { s: "⊥", t: "M2.5 13.5h11 M8 13.5v-11" },
  bordeIzquierda: { s: "⊢", t: "M2.5 2.5v11 M2.5 8h11" },
  centrar: { s: "⌖", t: "M8 3.5a4.5 4.5 0 1 0 0 9a4.5 4.5 0 1 0 0-9z M8 .8v4 M8 11.2v4 M.8 8h4 M11.2 8h4" },
  asa: { s: "⠿", r: [5.5, 10.5].flatMap((x) => [3.5, 8, 12.5].map((y) => punto(x, y, 1.4))).join(" ") },
  lapiz: { s: "✎", t: "M11 2.3l2.7 2.7-7.8 7.8H3.2v-2.7z M9.4 3.9l2.7 2.7" },
  punto: { s: "●", r: punto(8, 8, 4) },
  quitar: { s: "✕", t: "M3.5 3.5l9 9 M12.5 3.5l-9 9" },
  aviso: { s: "⚠", t: "M8 2 14.5 13.5h-13z M8 6.2v3.8", r: punto(8, 11.8, 0.9) },
  mas: { s: "＋", t: "M8 2.5v11 M2.5 8h11" },
  formula: { s: "ƒ", t: "M11.5 3c-1.6-.9-3.1-.4-3.4 1.6l-1.2 7.4c-.3 1.8-1.7 2.3-3.4 1.5 M4.8 7h5.4" },
} satisfies Record<string, Dibujo>;

export type NombreIcono = keyof typeof kIconos;

export function Icono({ nombre }: { nombre: NombreIcono }) {
  const d: Dibujo = kIconos[nombre];
  return (
    <svg class="icono" viewBox="0 0 16 16" role="img" aria-label={d.s} focusable="false" data-icono={nombre}>
      {d.r && <path d={d.r} fill="currentColor" fill-rule="evenodd" />}
      {d.t && <path d={d.t} fill="none" stroke="currentColor" stroke-width="1.6" stroke-linecap="round" stroke-linejoin="round" />}
    </svg>
  );
}
