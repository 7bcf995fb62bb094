// One player's notes window: write a note (quick notes, a statistic, a hand attached), list, change and delete
// them. Hands arrive from the address and from "notas-anadir-mano"; other windows' changes through the notice.
import "./notas.css";

import { useEffect, useRef, useState } from "preact/hooks";

import { aislado } from "../../comun/aislado";
import { BotonBorrar } from "../../comun/boton_borrar";
import { TextoConNick } from "../../comun/nick";
import type { DetalleMano } from "../../intercambio/constructores";
import { api } from "../../nucleo/api";
import { cerrarVentana, fijarTituloVentana } from "../../nucleo/nativo";
import { escuchar } from "../../nucleo/puente";
import { formatoFechaHora, traducir } from "../../textos";
import { cuentasNotas, fijarCuentaNotas, notasRapidas, seguirAvisosNotasJugador } from "./estado_notas";
import { lineaResumenMano } from "./linea_mano";
import { kMaxNotasRapidas, kMaxTextoNotaRapida, recortarNotaRapida } from "./notas_rapidas";

export interface NotaJugador {
  id: number;
  jugador: string;
  texto: string;
  estadistica: string | null;
  handKey: string | null;
  creada: number;
  cambiada: number;
}

interface EstadisticaCatalogo {
  codigo: string;
  nombre: string;
}

const kMaxTexto = 4000;

function leerNotas(valor: unknown): NotaJugador[] {
  return Array.isArray(valor) ? (valor as NotaJugador[]) : [];
}

function leerCatalogo(valor: unknown): EstadisticaCatalogo[] {
  if (!Array.isArray(valor)) return [];
  return valor.filter(
    (e): e is EstadisticaCatalogo =>
      typeof e === "object" && e !== null && typeof e.codigo === "string" && typeof e.nombre === "string",
  );
}

export interface PropsVentanaNotasJugador {
  jugador: string;
  mano: string | null;
}

export function VentanaNotasJugador({ jugador, mano }: PropsVentanaNotasJugador) {
  const rapidas = notasRapidas();
  const [notas, ponerNotas] = useState<NotaJugador[]>([]);
  const [catalogo, ponerCatalogo] = useState<EstadisticaCatalogo[]>([]);
  const [error, ponerError] = useState("");
  const [texto, ponerTexto] = useState("");
  const [estadistica, ponerEstadistica] = useState("");
  const [cambiando, ponerCambiando] = useState<NotaJugador | null>(null);
  const [adjunta, ponerAdjunta] = useState<string | null>(null);
  const caja = useRef<HTMLTextAreaElement>(null);
  // The text as it is now, for hands that arrive while the user types.
  const textoActual = useRef("");
  textoActual.current = texto;

  // Read again; the count is announced to the other windows unless it came from them.
  const listar = async (anunciar: boolean) => {
    try {
      const lista = leerNotas(await api.listarNotas(jugador));
      ponerNotas(lista);
      if (anunciar) fijarCuentaNotas(jugador, lista.length);
      else cuentasNotas.recibirAvisoNotasJugador(JSON.stringify({ jugador, n: lista.length }));
    } catch (e) {
      ponerError(String(e));
    }
  };

  const anadirMano = async (handKey: string) => {
    let detalle: DetalleMano | null;
    try {
      detalle = (await api.detalleMano(handKey)) as DetalleMano | null;
    } catch (e) {
      ponerError(traducir("notas.error", { detalle: String(e) }));
      return;
    }
    if (detalle === null) return;
    const linea = lineaResumenMano(detalle, jugador, formatoFechaHora, (c) => traducir("replayer.calle." + c));
    let anterior = textoActual.current;
    if (cambiando !== null) {
      anterior = "";
      ponerCambiando(null);
      ponerEstadistica("");
    }
    const nuevo = anterior.trim() === "" ? linea : anterior + "\n" + linea;
    textoActual.current = nuevo;
    ponerTexto(nuevo);
    ponerAdjunta(handKey);
    caja.current?.focus();
  };

  const anadirManoActual = useRef(anadirMano);
  anadirManoActual.current = anadirMano;

  useEffect(() => {
    const titulo = traducir("notas.titulo", { jugador: aislado(jugador) }) + " · Talvex Tracker";
    document.title = titulo;
    fijarTituloVentana(titulo).catch((e: unknown) => console.error("notas", e));
    void listar(true);
    api.estadisticas().then(
      (r) => ponerCatalogo(leerCatalogo(r)),
      (e: unknown) => console.error("notas", e),
    );
    if (mano) void anadirMano(mano);
    caja.current?.focus();
    const quitarEvento = escuchar<string>("notas-anadir-mano", (e) => {
      if (typeof e.payload === "string") void anadirManoActual.current(e.payload);
    }).catch((e: unknown) => {
      console.error("notas", e);
      return null;
    });
    const quitarAviso = seguirAvisosNotasJugador((aviso) => {
      if (aviso.jugador === jugador) void listar(false);
    });
    const tecla = (e: KeyboardEvent) => {
      if (e.key === "Escape") cerrarVentana().catch((error: unknown) => console.error("notas", error));
    };
    document.addEventListener("keydown", tecla);
    return () => {
      void quitarEvento.then((q) => q?.());
      quitarAviso();
      document.removeEventListener("keydown", tecla);
    };
  }, [jugador]);

  const limpiarEditor = () => {
    ponerTexto("");
    ponerEstadistica("");
    ponerCambiando(null);
    ponerAdjunta(null);
  };

  const guardar = async () => {
    if (texto.trim() === "") return;
    try {
      await api.guardarNota(
        cambiando?.id ?? null,
        jugador,
        texto,
        estadistica === "" ? null : estadistica,
        cambiando ? cambiando.handKey : adjunta,
      );
    } catch (e) {
      ponerError(traducir("notas.error", { detalle: String(e) }));
      return;
    }
    ponerError("");
    limpiarEditor();
    await listar(true);
  };

  const borrar = async (nota: NotaJugador) => {
    try {
      await api.borrarNota(nota.id);
    } catch (e) {
      ponerError(String(e));
      return;
    }
    if (cambiando?.id === nota.id) {
      ponerCambiando(null);
      ponerTexto("");
      ponerEstadistica("");
    }
    await listar(true);
  };

  const cambiar = (nota: NotaJugador) => {
    ponerCambiando(nota);
    ponerTexto(nota.texto);
    ponerEstadistica(nota.estadistica ?? "");
    caja.current?.focus();
  };

  const verMano = (handKey: string) => {
    api.abrirVentanaMano("replayer", handKey, jugador).catch((e: unknown) => ponerError(String(e)));
  };

  const ponerRapida = (rapida: string) => {
    const base = texto.trimEnd();
    ponerTexto(base === "" ? rapida : base + " · " + rapida);
    caja.current?.focus();
  };

  const lista = rapidas.lista.value;
  const candidata = recortarNotaRapida(texto);
  const puedeGuardarRapida =
    candidata !== "" &&
    [...texto.trim()].length <= kMaxTextoNotaRapida &&
    !lista.includes(candidata) &&
    lista.length < kMaxNotasRapidas;
  const nombreEstadistica = (codigo: string) => catalogo.find((e) => e.codigo === codigo)?.nombre ?? codigo;

  return (
    <main class="ventana-notas">
      <h1>
        <TextoConNick clave="notas.titulo" nombre={jugador} />
      </h1>
      <section class="notas-rapidas-fila" aria-label={traducir("notas.plantillas")}>
        <span class="rotulo">{traducir("notas.plantillas")}</span>
        {lista.map((rapida) => (
          <span class="nota-rapida" key={rapida}>
            <button type="button" onClick={() => ponerRapida(rapida)}>
              {rapida}
            </button>
            <BotonBorrar
              clase="quitar"
              texto="×"
              etiqueta={traducir("notas.quitarPlantilla", { texto: rapida })}
              etiquetaArmado={`${traducir("comun.borrarConfirmar")} «${rapida}»`}
              titulo={traducir("notas.quitarPlantilla", { texto: rapida })}
              onborrar={() => rapidas.quitarNotaRapida(rapida)}
            />
          </span>
        ))}
        <button
          type="button"
          class="guardar-rapida"
          disabled={!puedeGuardarRapida}
          title={traducir("notas.guardarPlantillaAyuda", { max: kMaxTextoNotaRapida })}
          onClick={() => rapidas.anadirNotaRapida(texto)}
        >
          {traducir("notas.guardarPlantilla")}
        </button>
      </section>
      <textarea
        ref={caja}
        value={texto}
        data-maximo={kMaxTexto}
        aria-label={traducir("notas.texto")}
        placeholder={traducir("notas.placeholder")}
        onInput={(e) => ponerTexto(e.currentTarget.value)}
      />
      <div class="notas-acciones">
        <label>
          {traducir("notas.estadistica") + " "}
          <select value={estadistica} onChange={(e) => ponerEstadistica(e.currentTarget.value)}>
            <option value="">{traducir("notas.sinEstadistica")}</option>
            {catalogo.map((e) => (
              <option key={e.codigo} value={e.codigo}>
                {e.nombre}
              </option>
            ))}
          </select>
        </label>
        {adjunta !== null && cambiando === null && <span class="con-mano">{traducir("notas.conMano")}</span>}
        {cambiando !== null && (
          <button type="button" onClick={limpiarEditor}>
            {traducir("comun.cancelar")}
          </button>
        )}
        <button type="button" class="principal" disabled={texto.trim() === ""} onClick={() => void guardar()}>
          {traducir(cambiando ? "notas.guardar" : "notas.anadir")}
        </button>
      </div>
      {error !== "" && (
        <p class="error" role="alert">
          {error}
        </p>
      )}
      {notas.length === 0 ? (
        <p class="vacio">{traducir("notas.ninguna")}</p>
      ) : (
        <ul class="lista-notas">
          {notas.map((nota) => (
            <li key={nota.id} class={cambiando?.id === nota.id ? "nota cambiando" : "nota"}>
              <p class="texto-nota">{nota.texto}</p>
              <div class="pie-nota">
                {nota.estadistica && <span class="chip">{nombreEstadistica(nota.estadistica)}</span>}
                <time>{formatoFechaHora(nota.cambiada)}</time>
                {nota.handKey && (
                  <button type="button" onClick={() => verMano(nota.handKey ?? "")}>
                    {traducir("notas.verMano")}
                  </button>
                )}
                <button type="button" onClick={() => cambiar(nota)}>
                  {traducir("notas.cambiar")}
                </button>
                <BotonBorrar texto={traducir("notas.borrar")} onborrar={() => void borrar(nota)} />
              </div>
            </li>
          ))}
        </ul>
      )}
    </main>
  );
}

// The router's entry: the window's address names the player and, maybe, a hand to add.
export function VistaNotas({ ruta }: { ruta: { jugador: string | null; mano: string | null } }) {
  return ruta.jugador === null ? null : <VentanaNotasJugador jugador={ruta.jugador} mano={ruta.mano} />;
}
