// The sample cards the settings show beside each card skin.
import { CartaImagen } from "./carta_imagen";
import type { SkinCartas, TemaCartas } from "./modelo";

const kMuestras = ["As", "Kh", "Td", "7c"];

// The four sample cards beside a skin in the settings, drawn in that skin for the theme.
export function MuestrasCartas({ skin, tema }: { skin: SkinCartas; tema: TemaCartas }) {
  return (
    <span class="muestras-cartas">
      {kMuestras.map((codigo) => (
        <CartaImagen key={codigo} codigo={codigo} alto={38} skin={skin} tema={tema} />
      ))}
    </span>
  );
}
