import "./detalle.css";

import { useSignal } from "@preact/signals";
import { useEffect, useRef } from "preact/hooks";

import { preferencias } from "../../ajustes";
import { abridores } from "../../comun/abridores";
import { aislado } from "../../comun/aislado";
import { CartaImagen } from "../../comun/cartas/carta_imagen";
import { Icono } from "../../comun/icono";
import { Nick } from "../../comun/nick";
import { alternarUnidad, modoJuego } from "../../filtros/modo";
import { MarcasMano } from "../../jugadores/marcas/marcas_mano";
import { MenuMarcador } from "../../jugadores/marcas/menu_marcador";
import { BotonNotaMano } from "../../jugadores/notas/boton_nota_mano";
import { BotonNotasJugador } from "../../jugadores/notas/boton_notas_jugador";
import { EditorNotaMano } from "../../jugadores/notas/editor_nota_mano";
import { actualizarCuentasNotas } from "../../jugadores/notas/estado_notas";
import { api } from "../../nucleo/api";
import { claseSigno, formatoEntero, formatoFechaHora, formatoImporte, formatoImporteUnidad, partirCartas, traducir } from "../../textos";
import { AlternarAnonimo } from "./alternar_anonimo";
import {
  type AccionDetalle,
  cantidadAccion,
  cartasConocidas,
  cierreMano,
  contarCalles,
  type DetalleMano,
  type Frase,
  type JugadorDetalle,
  leerDetalle,
  nombreVisible,
  rotarJugadores,
  sujetoDeMano,
  textoVpipPfr,
} from "./modelo";

export interface PropsDetalleMano {
  handKey: string;
  sujeto?: string | null;
  enVentana?: boolean;
  // What the hand list's row already knows; changes made here go back through the callbacks.
  etiquetasFila?: number[];
  notaFila?: string | null;
  onetiquetas?: (ids: number[]) => void;
  onnota?: (nota: string | null) => void;
  onreplay?: () => void;
}

type Carga = { tipo: "cargando" } | { tipo: "ausente" } | { tipo: "error"; texto: string } | { tipo: "lista"; mano: DetalleMano };

const kAltoCarta = 38;
// Stands for the amount inside an action's text, which is drawn as a button of its own.
const kMarcaCantidad = "\u0001";

function Cartas({ cartas }: { cartas: readonly string[] }) {
  return (
    <span class="cartas-detalle">
      {cartas.map((c, i) => (
        <CartaImagen key={i} codigo={c} alto={kAltoCarta} />
      ))}
    </span>
  );
}

// An amount in the unit of the current mode; a click shows every amount in the other one.
function Importe({ centesimas, ciegaGrande, signo = false }: { centesimas: number; ciegaGrande: number; signo?: boolean }) {
  const unidad = modoJuego.unidad.value;
  const texto = formatoImporteUnidad(centesimas, ciegaGrande, unidad, signo);
  return (
    <button
      type="button"
      class={`importe ${signo ? claseSigno(centesimas, texto) : ""}`}
      title={traducir(unidad === "bb" ? "replayer.verFichas" : "replayer.verBb")}
      onClick={(e) => {
        e.stopPropagation();
        alternarUnidad();
      }}
    >
      {texto}
    </button>
  );
}

// The written summary of one hand: header, tags and note, the players, the streets in phrases and its end.
export function DetalleManoVista(p: PropsDetalleMano) {
  const carga = useSignal<Carga>({ tipo: "cargando" });
  const perfil = useSignal<JugadorDetalle | null>(null);
  const peticiones = useRef(0);
  const anonimos = preferencias.nombresAnonimos.value;

  useEffect(() => {
    const n = ++peticiones.current;
    carga.value = { tipo: "cargando" };
    api.detalleMano(p.handKey).then(
      (respuesta) => {
        if (n !== peticiones.current) return;
        const mano = leerDetalle(respuesta);
        carga.value = mano ? { tipo: "lista", mano } : { tipo: "ausente" };
        if (mano) void actualizarCuentasNotas(mano.jugadores.map((j) => j.nombre));
      },
      (e: unknown) => {
        if (n === peticiones.current) carga.value = { tipo: "error", texto: e instanceof Error ? e.message : String(e) };
      },
    );
  }, [p.handKey]);

  const c = carga.value;
  if (c.tipo === "cargando") return <p class="aviso-detalle">{traducir("replayer.cargando")}</p>;
  if (c.tipo === "ausente") return <p class="aviso-detalle">{traducir("replayer.noExiste")}</p>;
  if (c.tipo === "error") return <p class="error-panel" role="alert">{c.texto}</p>;

  const mano = c.mano;
  const sujeto = sujetoDeMano(mano, p.sujeto ?? null);
  const porNombre = new Map(mano.jugadores.map((j) => [j.nombre, j]));
  const nombre = (jugador: string) => {
    const j = porNombre.get(jugador);
    return j ? nombreVisible(j, sujeto, anonimos) : jugador;
  };
  const importe = (centesimas: number, signo = false) => (
    <Importe centesimas={centesimas} ciegaGrande={mano.ciegaGrande} signo={signo} />
  );
  const actualizar = (cambio: Partial<DetalleMano>) => (carga.value = { tipo: "lista", mano: { ...mano, ...cambio } });

  const botonNombre = (j: JugadorDetalle) => {
    const visible = nombreVisible(j, sujeto, anonimos);
    return (
      <button type="button" class="enlace nombre-jugador" title={traducir("perfilJugador.abrir", { jugador: aislado(visible) })} onClick={() => (perfil.value = j)}>
        <Nick nombre={visible} />
      </button>
    );
  };

  const textoAccion = (a: AccionDetalle) => {
    const [antes, ...resto] = traducir(`replayer.accion.${a.tipo}`, { cantidad: kMarcaCantidad }).split(kMarcaCantidad);
    return (
      <>
        {antes}
        {resto.length > 0 && importe(cantidadAccion(a))}
        {resto.join("")}
        {a.allIn && ` (${traducir("replayer.allIn")})`}
      </>
    );
  };

  const frase = (f: Frase, i: number) => (
    <span key={i}>
      {i > 0 && ", "}
      {f.tipo === "folds" ? (
        traducir("detalleMano.folds", { n: f.n })
      ) : (
        <span class={f.sujeto ? "frase sujeto" : "frase"}>
          <Nick nombre={nombre(f.jugador)} /> {textoAccion(f.accion)}
        </span>
      )}
    </span>
  );

  const cierre = cierreMano(mano, sujeto);
  const etiquetas = p.etiquetasFila ?? mano.etiquetas;
  const nota = p.notaFila !== undefined ? p.notaFila : mano.nota;

  return (
    <article class="detalle-mano" aria-label={traducir("detalleMano.titulo")}>
      <header class="cabecera-detalle">
        <h3>
          <bdi>{mano.mesa}</bdi>
        </h3>
        <span class="datos-mano">
          {[
            traducir("replayer.ciegas", { sb: formatoImporte(mano.ciegaPequena), bb: formatoImporte(mano.ciegaGrande) }),
            ...(mano.ante > 0 ? [traducir("replayer.ante", { ante: formatoImporte(mano.ante) })] : []),
            traducir("detalleMano.jugadores", { n: mano.jugadores.length }),
            ...(mano.inicioUtc !== null ? [formatoFechaHora(mano.inicioUtc)] : []),
          ].join(" · ")}
        </span>
        <AlternarAnonimo />
      </header>

      <div class="marcas-detalle">
        <MarcasMano
          handKey={mano.handKey}
          ids={etiquetas}
          conNombre
          oncambio={(ids) => {
            actualizar({ etiquetas: ids });
            p.onetiquetas?.(ids);
          }}
        />
        {p.enVentana ? (
          <BotonNotaMano
            handKey={mano.handKey}
            nota={nota}
            sujeto={sujeto}
            oncambio={(texto) => {
              actualizar({ nota: texto });
              p.onnota?.(texto);
            }}
          />
        ) : (
          <EditorNotaMano
            handKey={mano.handKey}
            nota={nota}
            oncambio={(texto) => {
              actualizar({ nota: texto });
              p.onnota?.(texto);
            }}
          />
        )}
      </div>

      <table class="jugadores-detalle">
        <thead>
          <tr>
            <th>{traducir("manos.posicion")}</th>
            <th>{traducir("detalleMano.jugador")}</th>
            <th>{traducir("detalleMano.stack")}</th>
            <th title={traducir("detalleMano.manosAyuda")}>{traducir("detalleMano.manos")}</th>
            <th>VPIP/PFR</th>
          </tr>
        </thead>
        <tbody>
          {rotarJugadores(mano.jugadores).map((j) => (
            <tr key={j.nombre} class={j.nombre === sujeto ? "sujeto" : undefined}>
              <td>{j.posicion ?? "?"}</td>
              <td class="celda-jugador">
                {botonNombre(j)}
                {j.esHeroe && !anonimos && ` (${traducir("detalleMano.tu")})`}
                {!j.esHeroe && (
                  <span class="acciones-jugador">
                    <MenuMarcador
                      jugador={j.nombre}
                      marcador={j.marcador}
                      tipo={j.tipo}
                      oncambio={(marcador) =>
                        actualizar({ jugadores: mano.jugadores.map((x) => (x.nombre === j.nombre ? { ...x, marcador } : x)) })
                      }
                    />
                    <BotonNotasJugador jugador={j.nombre} />
                    <BotonNotasJugador jugador={j.nombre} mano={mano.handKey} />
                  </span>
                )}
              </td>
              <td class="numero">{importe(j.stack)}</td>
              <td class="numero">{formatoEntero(j.manosJugador)}</td>
              <td class="numero">{textoVpipPfr(j.vpip, j.pfr)}</td>
            </tr>
          ))}
        </tbody>
      </table>

      {contarCalles(mano, sujeto).map((calle) => (
        <section key={calle.calle} class="calle-detalle">
          <h4>
            {traducir(`replayer.calle.${calle.calle}`)} · {traducir("detalleMano.jugadores", { n: calle.jugadores })}
            {calle.calle !== "preflop" && (
              <>
                {" · "}
                {importe(calle.bote)}
              </>
            )}
          </h4>
          <Cartas cartas={calle.cartas} />
          <p class="frases">{calle.frases.map(frase)}</p>
        </section>
      ))}

      <section class="cierre-detalle">
        <h4>{traducir(cierre.titulo === "showdown" ? "detalleMano.showdown" : "replayer.resultado")}</h4>
        <ul>
          {cierre.jugadores.map((j) => (
            <li key={j.nombre} class={j.nombre === sujeto ? "sujeto" : undefined}>
              {cartasConocidas(j.cartas) && <Cartas cartas={partirCartas(j.cartas)} />}
              {botonNombre(j)}
              {cierre.titulo === "showdown" && j.jugada && <span class="jugada">{traducir(`jugada.${j.jugada}`)}</span>}
              {importe(j.neto, true)}
            </li>
          ))}
        </ul>
      </section>

      {p.onreplay && (
        <footer class="pie-detalle">
          <button type="button" onClick={p.onreplay}>
            <Icono nombre="siguiente" /> {traducir("replayer.titulo")}
          </button>
        </footer>
      )}

      {perfil.value && abridores.PerfilJugadorEmergente && (
        <abridores.PerfilJugadorEmergente
          jugador={perfil.value.nombre}
          nombre={nombreVisible(perfil.value, sujeto, anonimos)}
          esHeroe={perfil.value.esHeroe}
          oncerrar={() => (perfil.value = null)}
        />
      )}
    </article>
  );
}
