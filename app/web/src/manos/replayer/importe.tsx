// An amount in the hand's unit; a click shows every amount of the hand's mode in the other one.
import type { Unidad } from "../../filtros/modo";
import { claseSigno, formatoImporteUnidad, traducir } from "../../textos";

export interface FormaImporte {
  unidad: Unidad;
  ciegaGrande: number;
  alternar: () => void;
}

export const textoImporte = (forma: FormaImporte, centesimas: number, signo = false) =>
  formatoImporteUnidad(centesimas, forma.ciegaGrande, forma.unidad, signo);

export function Importe({ forma, centesimas, signo = false }: { forma: FormaImporte; centesimas: number; signo?: boolean }) {
  const texto = textoImporte(forma, centesimas, signo);
  return (
    <button
      type="button"
      class={`importe ${signo ? claseSigno(centesimas, texto) : ""}`}
      title={traducir(forma.unidad === "bb" ? "replayer.verFichas" : "replayer.verBb")}
      onClick={(e) => {
        e.stopPropagation();
        forma.alternar();
      }}
    >
      {texto}
    </button>
  );
}
