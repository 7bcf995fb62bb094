// A summary page drawn as a sheet: anchors over their spans, widths and heights, cell styles and borders, and
// each cell's contents (text, a statistic's value, a composition bar or a hand matrix).
import { preferencias } from "../ajustes";
import { kClasesValor, kPaletasValor } from "../ajustes/paletas";
import type { EntradaEstadistica } from "../estadisticas/informe";
import type { EstadisticaPropia } from "../estadisticas/propias";
import { calleDe } from "../estadisticas/detalle";
import type { DatosPagina } from "./datos";
import { MatrizResumen } from "./matriz";
import { type CeldaResumen, cubiertas, type DocumentoResumen, type PaginaResumen } from "./modelo";
import { nombreCodigo, tituloCelda, valorMostrado } from "./mostrar";

export interface PropsHoja {
  pagina: PaginaResumen;
  resumen: DocumentoResumen;
  datos: DatosPagina | null;
  catalogo: readonly EntradaEstadistica[];
  propias: readonly EstadisticaPropia[];
}

const kBordeColor = "#ececec";

function estiloCelda(celda: CeldaResumen, alto: number): Record<string, string> {
  const linea = `${celda.bordeGrosor}px solid ${celda.bordeColor ?? kBordeColor}`;
  const estilo: Record<string, string> = {
    textAlign: celda.alinear === "izquierda" ? "left" : celda.alinear === "derecha" ? "right" : "center",
  };
  if (celda.fondo) estilo.background = celda.fondo;
  if (celda.color) estilo.color = celda.color;
  if (celda.negrita) estilo.fontWeight = "bold";
  if (celda.tamano) estilo.fontSize = `${celda.tamano}px`;
  if (alto > 0) estilo.height = `${alto}px`;
  if (celda.bordes.arriba) estilo.borderTop = linea;
  if (celda.bordes.derecha) estilo.borderRight = linea;
  if (celda.bordes.abajo) estilo.borderBottom = linea;
  if (celda.bordes.izquierda) estilo.borderLeft = linea;
  return estilo;
}

function BarraRango({ cuentas, titulo }: { cuentas: ReadonlyMap<string, number> | undefined; titulo: string }) {
  const paleta = kPaletasValor[preferencias.paleta.value];
  const total = kClasesValor.reduce((n, c) => n + (cuentas?.get(c) ?? 0), 0);
  return (
    <div class="barra-composicion" title={titulo} role="img" aria-label={titulo}>
      {total > 0 &&
        kClasesValor.map((c) => {
          const n = cuentas?.get(c) ?? 0;
          return n > 0 ? <i key={c} style={{ width: `${((100 * n) / total).toFixed(2)}%`, background: paleta[c] }} /> : null;
        })}
    </div>
  );
}

function Contenido({ celda, p }: { celda: CeldaResumen; p: PropsHoja }) {
  if (celda.tipo === "texto") return <>{celda.texto}</>;
  if (celda.tipo === "vacia") return null;
  if (celda.codigo === "") return <>?</>;
  const nombre = nombreCodigo(celda.codigo, p.catalogo, p.propias);
  if (celda.tipo === "rango") return <BarraRango cuentas={p.datos?.rangos.get(celda.codigo)} titulo={nombre} />;
  if (celda.tipo === "matriz") {
    const clave = `${celda.codigo}|${celda.matriz}`;
    const entrada = p.catalogo.find((e) => e.codigo === celda.codigo);
    return (
      <MatrizResumen
        casillas={p.datos?.matrices.get(clave)}
        mixtas={p.datos?.mixtas.get(clave)}
        calle={entrada?.calleTamano ?? calleDe(celda.codigo).calle}
        tipo={celda.matriz}
        leyenda={celda.texto || nombre}
      />
    );
  }
  const valor = valorMostrado(celda, p.datos?.valores.get(celda.codigo), p.resumen.minMuestra);
  if (!valor) return <>–</>;
  return (
    <span class={valor.atenuado ? "valor atenuado" : "valor"} style={valor.color ? { color: valor.color } : undefined}>
      {valor.texto}
      {valor.muestra !== null && <sub>{valor.muestra}</sub>}
    </span>
  );
}

export function HojaResumen(p: PropsHoja) {
  const { pagina, resumen } = p;
  const tapada = cubiertas(pagina.filas);
  const conAnchos = pagina.anchos.some((a) => a > 0);
  return (
    <table class="hoja-resumen" style={{ fontSize: `${resumen.tamano}px` }}>
      {conAnchos && (
        <colgroup>
          {pagina.anchos.map((a, i) => (
            <col key={i} style={a > 0 ? { width: `${a}px` } : undefined} />
          ))}
        </colgroup>
      )}
      <tbody>
        {pagina.filas.map((fila, r) => (
          <tr key={r}>
            {fila.map((celda, c) => {
              if (tapada[r][c]) return null;
              const conCodigo = celda.tipo === "stat" || celda.tipo === "rango" || celda.tipo === "matriz";
              const valor = p.datos?.valores.get(celda.codigo);
              const nombre = conCodigo && celda.codigo !== "" ? nombreCodigo(celda.codigo, p.catalogo, p.propias) : "";
              const hueco = celda.tipo === "vacia" && !celda.fondo && !Object.values(celda.bordes).some(Boolean);
              const clases = [
                hueco ? "hueco" : "",
                celda.rejilla && !hueco ? "" : "sin-rejilla",
                celda.tipo === "texto" && celda.texto.length > 40 ? "texto-largo" : "",
              ].filter(Boolean);
              return (
                <td
                  key={c}
                  colSpan={celda.span > 1 ? celda.span : undefined}
                  rowSpan={celda.alto > 1 ? celda.alto : undefined}
                  class={clases.join(" ") || undefined}
                  style={estiloCelda(celda, pagina.altos[r] ?? 0)}
                  title={conCodigo ? tituloCelda(celda.codigo, nombre, valor) : undefined}
                >
                  <Contenido celda={celda} p={p} />
                </td>
              );
            })}
          </tr>
        ))}
      </tbody>
    </table>
  );
}
