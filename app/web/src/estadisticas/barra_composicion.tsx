// The range-composition bar: a range's hands by value class as coloured segments with the weak share, and on a
// click its breakdown by class in a pop-up placed beside the bar.
import { useEffect, useLayoutEffect, useRef, useState } from "preact/hooks";

import { preferencias } from "../ajustes";
import { colorValor, kClasesDebiles, kClasesValor } from "../ajustes/paletas";
import { formatoEntero, formatoNumero, traducir } from "../textos";

export interface PropsBarraComposicion {
  manos: ReadonlyMap<string, number>;
  titulo?: string;
}

const kAnchoDesglose = 320;
const kAltoDesglose = 60 + 21 * 15;

export function BarraComposicion(p: PropsBarraComposicion) {
  const [abierta, setAbierta] = useState(false);
  const [sitio, setSitio] = useState<{ left: number; top: number } | null>(null);
  const barra = useRef<HTMLButtonElement>(null);
  const desglose = useRef<HTMLDivElement>(null);
  const paleta = preferencias.paleta.value;
  const total = kClasesValor.reduce((s, c) => s + (p.manos.get(c) ?? 0), 0);
  const flojas = kClasesDebiles.reduce((s, c) => s + (p.manos.get(c) ?? 0), 0);
  const pctFlojas = total > 0 ? formatoNumero((100 * flojas) / total, 0) : "–";

  useLayoutEffect(() => {
    if (!abierta || !barra.current) return;
    const r = barra.current.getBoundingClientRect();
    const left = Math.min(Math.max(8, r.left), Math.max(8, window.innerWidth - (kAnchoDesglose + 8)));
    const debajo = r.bottom + 4;
    const top = debajo + kAltoDesglose <= window.innerHeight ? debajo : Math.max(8, r.top - 4 - kAltoDesglose);
    setSitio({ left, top });
  }, [abierta]);

  useEffect(() => {
    if (!abierta) return;
    const tecla = (e: KeyboardEvent) => {
      if (e.key === "Escape") {
        e.stopPropagation();
        e.preventDefault();
        setAbierta(false);
      }
    };
    const fuera = (e: PointerEvent) => {
      const t = e.target as Node;
      if (!barra.current?.contains(t) && !desglose.current?.contains(t)) setAbierta(false);
    };
    document.addEventListener("keydown", tecla, true);
    document.addEventListener("pointerdown", fuera, true);
    return () => {
      document.removeEventListener("keydown", tecla, true);
      document.removeEventListener("pointerdown", fuera, true);
    };
  }, [abierta]);

  if (total === 0) return <span class="barra-composicion vacia" />;
  const textoFlojas = traducir("detalle.weak", { porcentaje: pctFlojas });
  return (
    <span class="composicion">
      <button
        ref={barra}
        type="button"
        class="barra-composicion"
        aria-label={traducir("detalle.composicion", { flojas: pctFlojas })}
        aria-expanded={abierta}
        title={traducir("detalle.desgloseAyuda")}
        onClick={() => setAbierta(!abierta)}
      >
        {kClasesValor.map((c) => {
          const n = p.manos.get(c) ?? 0;
          if (n === 0) return null;
          return (
            <span
              key={c}
              class="segmento"
              style={{ width: `${(100 * n) / total}%`, background: colorValor(c, paleta) }}
              title={`${traducir(`valor.${c}`)}: ${formatoNumero((100 * n) / total, 0)} % (${formatoEntero(n)})`}
            />
          );
        })}
      </button>{" "}
      <span class="flojas">{textoFlojas}</span>
      {abierta && (
        <div
          ref={desglose}
          class="desglose-rango"
          role="dialog"
          aria-label={p.titulo ? traducir("detalle.desgloseDe", { de: p.titulo }) : traducir("detalle.desglose")}
          style={sitio ? { position: "fixed", left: `${sitio.left}px`, top: `${sitio.top}px`, width: `${kAnchoDesglose}px` } : { visibility: "hidden" }}
        >
          <h4>{p.titulo ? traducir("detalle.desgloseDe", { de: p.titulo }) : traducir("detalle.desglose")}</h4>
          <p>
            {textoFlojas} · {formatoEntero(total)}
          </p>
          <table>
            <tbody>
              {[...kClasesValor].reverse().map((c) => {
                const n = p.manos.get(c) ?? 0;
                const pct = (100 * n) / total;
                return (
                  <tr key={c} class={n === 0 ? "atenuado" : undefined}>
                    <th scope="row">{traducir(`valor.${c}`)}</th>
                    <td class="num">{formatoNumero(pct, 0)} %</td>
                    <td class="barra-clase">
                      <span style={{ width: `${pct}%`, background: colorValor(c, paleta) }} />
                    </td>
                    <td class="num">
                      {formatoEntero(n)}/{formatoEntero(total)}
                    </td>
                  </tr>
                );
              })}
            </tbody>
          </table>
        </div>
      )}
    </span>
  );
}
