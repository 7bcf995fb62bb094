// The design as the poker rooms allow it over a live table: no position or stack conditions, at most three
// colours per statistic, and no custom statistic that looks at cards.
import type { EstadisticaPropia } from "../../estadisticas/propias";
import { idsReferenciados } from "../../estadisticas/formulas";
import type { FiltroEditable } from "../../filtros/filtro";
import { type Celda, type CondicionesHud, type ConfigHud, kPrefijoPropia } from "../modelo";

const kMaxUmbralesVivo = 3;
const kColumnasDeCartas = ["fuerza_", "proyecto_", "valor_"];

function filtroMiraCartas(f: FiltroEditable): boolean {
  return (
    f.manos169.length > 0 ||
    f.gruposMano.length > 0 ||
    f.showdown === true ||
    f.fueraSet !== null ||
    f.textos.some((t) => kColumnasDeCartas.some((prefijo) => t.columna.startsWith(prefijo)))
  );
}

// The ids of the custom statistics that look at cards, directly or through the statistics their formulas name
// (a reference back to one being followed counts as not looking).
export function miraCartas(propias: readonly EstadisticaPropia[]): Set<string> {
  const porId = new Map(propias.map((p) => [p.id, p]));
  // Only a "looks" is certain whatever path reached it; a "does not" holds for the statistic asked first.
  const miran = new Set<string>();
  const sigue = (id: string, siguiendo: Set<string>): boolean => {
    const propia = porId.get(id);
    if (!propia || siguiendo.has(id)) return false;
    if (miran.has(id)) return true;
    let mira: boolean;
    if (propia.tipo === "filtros") mira = filtroMiraCartas(propia.oportunidad) || filtroMiraCartas(propia.hecho);
    else {
      siguiendo.add(id);
      mira = idsReferenciados(propia.formula).some((ref) => sigue(ref, siguiendo));
      siguiendo.delete(id);
    }
    if (mira) miran.add(id);
    return mira;
  };
  for (const p of propias) sigue(p.id, new Set());
  return miran;
}

function sinPosicionNiStack(c: CondicionesHud): CondicionesHud {
  return { ...c, posiciones: [], misPosiciones: [], stackMin: null, stackMax: null };
}

function celdaPermitida(celda: Celda, prohibidas: ReadonlySet<string>): Celda {
  const c: Celda = {
    ...celda,
    colores: celda.colores.slice(0, kMaxUmbralesVivo),
    condiciones: celda.condiciones && sinPosicionNiStack(celda.condiciones),
  };
  const codigo = celda.tipo === "stat" ? celda.codigo : undefined;
  if (codigo?.startsWith(kPrefijoPropia) && prohibidas.has(codigo.slice(kPrefijoPropia.length))) {
    delete c.codigo;
    return { ...c, tipo: "vacia", texto: "", popup: "" };
  }
  return c;
}

// Every layout, popup layouts too.
export function restringirHudVivo(config: ConfigHud, propias: readonly EstadisticaPropia[]): ConfigHud {
  const prohibidas = miraCartas(propias);
  return {
    ...config,
    disposiciones: config.disposiciones.map((d) => ({
      ...d,
      bloques: d.bloques.map((b) => ({
        ...b,
        condiciones: sinPosicionNiStack(b.condiciones),
        filas: b.filas.map((fila) => fila.map((celda) => celdaPermitida(celda, prohibidas))),
      })),
    })),
  };
}
