// The header figures of a filter ("Cifras del filtro"): the spot's group when a spot is active, the general one.
import { claseSigno, formatoEntero, formatoImporte, formatoNumero, traducir } from "../textos";
import type { Cabecera } from "./cabecera";
import type { EntradaEstadistica, EstadisticaTabla } from "./informe";
import { ESTADISTICA_CALL } from "./spots";

interface PropsCifra {
  etiqueta: string;
  texto: string;
  titulo?: string;
  signo?: number | null;
  destacada?: boolean;
}

export function Cifra(p: PropsCifra) {
  const clase = ["cifra", p.destacada ? "destacada" : "", p.signo === null || p.signo === undefined ? "" : claseSigno(p.signo, p.texto)];
  return (
    <div class={clase.filter(Boolean).join(" ")} title={p.titulo}>
      <dt>{p.etiqueta}</dt>
      <dd>{p.texto}</dd>
    </div>
  );
}

const pct = (a: number, b: number | null | undefined) => (b && b > 0 ? formatoNumero((100 * a) / b, 0) : "–");

export function Cifras({ datos, estadisticas, completa }: { datos: Cabecera; estadisticas: readonly EntradaEstadistica[]; completa: boolean }) {
  const t = datos.total;
  if (!t) return null;
  const indice = datos.spot ? estadisticas.findIndex((e) => e.codigo === datos.spot?.codigo) : -1;
  const spot = indice >= 0 ? datos.spot : null;
  const entrada = (fila: { estadisticas: readonly EstadisticaTabla[] } | null, codigo: string) => {
    const i = estadisticas.findIndex((e) => e.codigo === codigo);
    return i >= 0 ? fila?.estadisticas[i] : undefined;
  };
  // An active spot's header is asked as a whole row: only that has the spot's dispersion.
  const e = spot ? datos.entera?.estadisticas[indice] : undefined;
  const ap = spot ? (spot.estado === "hecho" ? e?.beneficioHecho : e?.beneficioNo) : null;
  const call = spot ? ESTADISTICA_CALL[spot.codigo] : undefined;
  const alternativa = call && call !== spot?.codigo ? entrada(datos.totalOportunidad, call) : undefined;
  const nombreCall = call ? (estadisticas.find((x) => x.codigo === call)?.nombre ?? call) : "";
  const r = datos.respuestas;
  return (
    <section class="cifras" aria-label={traducir("cabecera.titulo")}>
      {spot && e && (
        <dl class="grupo-cifras">
          <Cifra etiqueta={traducir("cabecera.hit")} texto={formatoEntero(t.manos)} />
          <Cifra etiqueta={traducir("cabecera.oportunidades")} texto={datos.oportunidades === null ? "–" : formatoEntero(datos.oportunidades)} />
          <Cifra
            etiqueta={traducir("cabecera.por1000")}
            titulo={traducir("cabecera.por1000Ayuda")}
            texto={datos.manosBase ? formatoNumero((1000 * t.manos) / datos.manosBase, 1) : "–"}
          />
          <Cifra
            etiqueta={
              estadisticas[indice].nombre + (spot.estado === "no" ? ` (${traducir("filtros.spot.no")})` : "")
            }
            texto={pct(t.manos, datos.oportunidades)}
          />
          <Cifra
            etiqueta={traducir("cabecera.apTotal")}
            titulo={traducir("informe.beneficioAyuda")}
            signo={ap}
            texto={ap === null || ap === undefined ? "–" : formatoNumero(ap * t.manos, 0)}
          />
          <Cifra
            etiqueta={traducir("cabecera.apMano")}
            titulo={traducir("informe.beneficioAyuda")}
            signo={ap}
            destacada
            texto={formatoNumero(ap, 2)}
          />
          <Cifra etiqueta={traducir("spots.dispersion")} titulo={traducir("spots.dispersionAyuda")} texto={formatoNumero(e.dispersion, 1)} />
          {completa && alternativa && alternativa.hechos > 0 && alternativa.beneficioHecho !== null && (
            <Cifra
              etiqueta={traducir("cabecera.callProfit")}
              titulo={traducir("cabecera.callProfitAyuda", { call: nombreCall })}
              signo={alternativa.beneficioHecho}
              texto={formatoNumero(alternativa.beneficioHecho, 2)}
            />
          )}
        </dl>
      )}
      {completa && spot && r && r.total > 0 && (
        <dl class="grupo-cifras" title={traducir("cabecera.respuestasAyuda")}>
          <Cifra etiqueta={traducir("frente.fold")} texto={pct(r.fold, r.total)} />
          <Cifra etiqueta={traducir("frente.call1")} texto={pct(r.pagaUno, r.total)} />
          <Cifra etiqueta={traducir("cabecera.leSuben")} texto={pct(r.sube, r.total)} />
        </dl>
      )}
      <dl class="grupo-cifras">
        {!spot && <Cifra etiqueta={traducir("informe.manos")} texto={formatoEntero(t.manos)} />}
        <Cifra etiqueta={traducir("informe.neto")} signo={t.neto} texto={formatoImporte(t.neto, true)} />
        <Cifra etiqueta="bb/100" signo={t.bb100} texto={formatoNumero(t.bb100, 1)} />
        <Cifra etiqueta={traducir("cabecera.ev")} titulo={traducir("informe.evAyuda")} signo={t.bb100Ev} texto={formatoNumero(t.bb100Ev, 1)} />
        <Cifra
          etiqueta={traducir("cabecera.difEv")}
          titulo={traducir("cabecera.difEvAyuda")}
          signo={t.netoEv - t.neto}
          texto={formatoImporte(t.netoEv - t.neto, true)}
        />
        <Cifra etiqueta="Won Hand" texto={pct(t.ganadas, t.manos)} />
        <Cifra etiqueta="WTSD" texto={formatoNumero(entrada(t, "wtsd")?.porcentaje, 0)} />
        <Cifra etiqueta="W$SD" texto={formatoNumero(entrada(t, "wsd")?.porcentaje, 0)} />
      </dl>
    </section>
  );
}
