// The players table's columns after the player's: their headers and what each row shows in them, and for each
// column every text of the page, by which the column takes the width of its widest value whichever rows are drawn.
import { claseSigno, formatoEntero, formatoNumero, kSinValor, traducir } from "../../textos";
import { kBb100, nombreCampoSpot, nombreColumnaFija, nombreVpipPfr } from "./columnas";
import { type EntradaEstadistica, type FilaJugador, posicionesPresentes, vpipMenosPfr } from "./modelo";

export interface CeldaCifra {
  texto: string;
  // "gana" or "pierde" for a signed figure that does not show as zero, else empty.
  clase: string;
  titulo?: string;
}

export interface ColumnaCifra {
  clave: string;
  cabecera: string;
  titulo?: string;
  celda: (f: FilaJugador) => CeldaCifra;
}

const entero = (valor: number | null): CeldaCifra => ({ texto: valor === null ? kSinValor : formatoEntero(valor), clase: "" });

function cifra(valor: number | null, decimales = 1, signo = false): CeldaCifra {
  const texto = valor === null ? kSinValor : formatoNumero(valor, decimales);
  return { texto, clase: signo && valor !== null ? claseSigno(valor, texto) : "" };
}

function celdaPosicion(f: FilaJugador, pos: string): CeldaCifra {
  const p = f.posiciones.find((x) => x.posicion === pos && x.manos > 0);
  if (!p) return cifra(null);
  return { ...cifra(p.bb100, 1, true), titulo: traducir("jugadores.posDato", { manos: formatoEntero(p.manos), ev: formatoNumero(p.bb100Ev, 1) }) };
}

// The columns in their order: the fixed figures, the visible statistics, VPIP − PFR, the positions present in
// the page's rows and, with a spot, its figures.
export function columnasCifras(
  catalogo: readonly EntradaEstadistica[],
  visibles: readonly string[],
  filas: readonly FilaJugador[],
  spot: string | null,
): ColumnaCifra[] {
  const indices = visibles.map((codigo) => ({ codigo, i: catalogo.findIndex((e) => e.codigo === codigo) })).filter((x) => x.i >= 0);
  const nombreSpot = spot !== null ? (catalogo.find((e) => e.codigo === spot)?.nombre ?? spot) : null;
  const fija = (clave: string, celda: (f: FilaJugador) => CeldaCifra, titulo?: string): ColumnaCifra => ({
    clave,
    cabecera: nombreColumnaFija(clave),
    titulo,
    celda,
  });
  return [
    fija("manos", (f) => entero(f.manos)),
    fija("torneos", (f) => entero(f.torneos)),
    fija("neto_bb", (f) => cifra(f.netoBb, 1, true)),
    { clave: "bb100", cabecera: kBb100, celda: (f) => cifra(f.bb100, 1, true) },
    fija("bb100_ev", (f) => cifra(f.bb100Ev, 1, true), traducir("informe.evAyuda")),
    fija("manos_contigo", (f) => entero(f.heroe ? null : f.manosContigo), traducir("jugadores.col.manosContigoAyuda")),
    fija("ganado_heroe", (f) => cifra(f.heroe ? null : f.ganadoHeroe, 1, true), traducir("jugadores.col.ganadoHeroeAyuda")),
    ...indices.map(({ codigo, i }) => ({
      clave: `st:${codigo}`,
      cabecera: catalogo[i].nombre,
      celda: (f: FilaJugador) => cifra(f.estadisticas[i] ?? null),
    })),
    { clave: "vpip_pfr", cabecera: nombreVpipPfr(catalogo), celda: (f) => cifra(vpipMenosPfr(f, catalogo)) },
    ...posicionesPresentes(filas).map((p) => ({
      clave: `pos:${p}:bb100`,
      cabecera: `${p} ${kBb100}`,
      titulo: traducir("jugadores.posAyuda", { pos: p }),
      celda: (f: FilaJugador) => celdaPosicion(f, p),
    })),
    ...(nombreSpot === null
      ? []
      : [
          {
            clave: "spot:op",
            cabecera: `${nombreSpot}: ${nombreCampoSpot("op")}`,
            celda: (f: FilaJugador) => ({
              texto: f.spot ? `${formatoEntero(f.spot.veces)} / ${formatoEntero(f.spot.oportunidades)}` : kSinValor,
              clase: "",
            }),
          },
          { clave: "spot:pct", cabecera: nombreCampoSpot("pct"), celda: (f: FilaJugador) => cifra(f.spot?.porcentaje ?? null) },
          {
            clave: "spot:ev",
            cabecera: nombreCampoSpot("ev"),
            titulo: traducir("jugadores.spot.evAyuda"),
            celda: (f: FilaJugador) => cifra(f.spot?.evBb ?? null, 1, true),
          },
          { clave: "spot:ev_mano", cabecera: nombreCampoSpot("ev_mano"), celda: (f: FilaJugador) => cifra(f.spot?.evPorMano ?? null, 2, true) },
          {
            clave: "spot:beneficio",
            cabecera: nombreCampoSpot("beneficio"),
            titulo: traducir("jugadores.spot.beneficioAyuda"),
            celda: (f: FilaJugador) => cifra(f.spot?.beneficio ?? null, 2, true),
          },
        ]),
  ];
}

// For each column, the distinct texts its rows show, one a line: laid out unseen under the table, they give the
// column the width of its widest value.
export function textosDeColumnas(columnas: readonly ColumnaCifra[], filas: readonly FilaJugador[]): string[] {
  return columnas.map((c) => [...new Set(filas.map((f) => c.celda(f).texto))].join("\n"));
}
