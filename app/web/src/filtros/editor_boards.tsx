// The board-category editor: boards by card ranks, pairing, suits and straight possibilities, tried against the
// current filter without its own categories.
import { CartaImagen } from "../comun/cartas/carta_imagen";
import { formatoEntero, traducir, traducirCantidad } from "../textos";
import {
  type CategoriaBoardGuardada,
  borrarCategoriaBoard,
  cartasDeCalle,
  categoriasBoardGuardadas,
  type CondicionBoard,
  condicionBoardPorDefecto,
  guardarCategoriaBoard,
  kMaximoCategoriasBoard,
  kTiposBoard,
  leerCategoriaBoard,
  textoCategoriaBoard,
  textoRango,
  type TipoBoard,
} from "./categorias_board";
import { consultas } from "./consultas";
import {
  alternarEn,
  cambiarTipoBoard,
  categoriaBoardNueva,
  escalerasDeCalle,
  palosDeCalle,
  parejasDeCalle,
  ponerCalleBoard,
  ponerRango,
} from "./edicion_editores";
import { EditorGuardados, type ModeloEditor, type PropsEditor, type Prueba } from "./editor_guardados";
import { type FiltroEditable, normalizarFiltro } from "./filtro";
import { leerPrueba } from "./prueba";

interface EjemploBoard {
  board: string;
  manos: number;
}

const kRangos = [2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14];

function Alternables<T extends string | number>(p: {
  etiqueta: string;
  ayuda?: string;
  valores: readonly T[];
  elegidos: readonly T[];
  texto: (v: T) => string;
  onelegidos: (v: T[]) => void;
}) {
  return (
    <span class="botones" role="group" aria-label={p.etiqueta} title={p.ayuda}>
      {p.valores.map((v) => (
        <button key={v} type="button" aria-pressed={p.elegidos.includes(v)} onClick={() => p.onelegidos(alternarEn(p.valores, p.elegidos, v))}>
          {p.texto(v)}
        </button>
      ))}
    </span>
  );
}

function SelectorRango(p: { etiqueta: string; valor: number; onvalor: (v: number) => void }) {
  return (
    <select aria-label={p.etiqueta} value={p.valor} onChange={(e) => p.onvalor(Number(e.currentTarget.value))}>
      {kRangos.map((r) => (
        <option key={r} value={r}>
          {textoRango(r)}
        </option>
      ))}
    </select>
  );
}

function FilaBoard({ condicion: c, calle, cambiar }: { condicion: CondicionBoard; calle: number; cambiar: (c: CondicionBoard) => void }) {
  return (
    <>
      <label title={traducir("boards.noAyuda")}>
        <input type="checkbox" checked={c.no} onChange={(e) => cambiar({ ...c, no: e.currentTarget.checked })} />
        {traducir("boards.no")}
      </label>
      <select aria-label={traducir("boards.tipo")} value={c.tipo} onChange={(e) => cambiar(cambiarTipoBoard(c, e.currentTarget.value as TipoBoard))}>
        {kTiposBoard.map((t) => (
          <option key={t} value={t}>
            {traducir(`boards.tipo.${t}`)}
          </option>
        ))}
      </select>
      {c.tipo === "carta" && (
        <select aria-label={traducir("boards.cualCarta")} value={c.orden} onChange={(e) => cambiar({ ...c, orden: Number(e.currentTarget.value) })}>
          {Array.from({ length: cartasDeCalle(calle) }, (_, i) => (
            <option key={i} value={i + 1}>
              {traducir(`boards.orden.${i + 1}`)}
            </option>
          ))}
        </select>
      )}
      {(c.tipo === "carta" || c.tipo === "alguna") && (
        <>
          <span>{traducir("boards.entre")}</span>
          <SelectorRango etiqueta={traducir("boards.desde")} valor={c.min ?? 2} onvalor={(v) => cambiar(ponerRango(c, "min", v))} />
          <span>{traducir("boards.yHasta")}</span>
          <SelectorRango etiqueta={traducir("boards.hasta")} valor={c.max ?? 14} onvalor={(v) => cambiar(ponerRango(c, "max", v))} />
        </>
      )}
      {c.tipo === "pareja" && (
        <Alternables
          etiqueta={traducir("boards.tipo.pareja")}
          valores={parejasDeCalle(calle)}
          elegidos={c.valores ?? []}
          texto={(v) => traducir(`boards.pareja.${v}`)}
          onelegidos={(valores) => cambiar({ ...c, valores })}
        />
      )}
      {c.tipo === "palos" && (
        <Alternables
          etiqueta={traducir("boards.tipo.palos")}
          ayuda={traducir("boards.palosAyuda")}
          valores={palosDeCalle(calle)}
          elegidos={c.numeros ?? []}
          texto={(n) => traducir(`boards.palos.${n}`)}
          onelegidos={(numeros) => cambiar({ ...c, numeros })}
        />
      )}
      {c.tipo === "escalera" && (
        <Alternables
          etiqueta={traducir("boards.tipo.escalera")}
          valores={escalerasDeCalle(calle)}
          elegidos={c.numeros ?? []}
          texto={(n) => traducir(`boards.escalera.${n}`)}
          onelegidos={(numeros) => cambiar({ ...c, numeros })}
        />
      )}
    </>
  );
}

// The board's cards of the street, two characters each.
function cartasBoard(board: string, calle: number): string[] {
  return Array.from({ length: cartasDeCalle(calle) }, (_, i) => board.slice(2 * i, 2 * i + 2)).filter((c) => c.length === 2);
}

function modeloBoards(filtro: FiltroEditable): ModeloEditor<CategoriaBoardGuardada, CondicionBoard, EjemploBoard> {
  return {
    clase: "editor-boards",
    textos: {
      titulo: traducir("boards.titulo"),
      ayuda: traducir("boards.ayuda"),
      nuevo: traducir("boards.nueva"),
      ninguno: traducir("boards.ninguna"),
      cuantos: (n, max) => traducir("boards.cuantas", { n, max }),
      nombreEjemplo: traducir("boards.nombreEjemplo"),
      nombreRepetido: traducir("boards.nombreRepetido"),
      bloque: (n) => traducir("boards.grupo", { n }),
      incompleto: traducir("boards.incompleta"),
      casan: (n) => traducirCantidad("boards.casan", n, { n: formatoEntero(n) }),
      casanNota: traducir("boards.casanNota"),
      guardado: traducir("boards.guardada"),
      noGuardado: traducir("boards.noGuardada"),
    },
    guardados: categoriasBoardGuardadas,
    maximo: kMaximoCategoriasBoard,
    nuevo: categoriaBoardNueva,
    leer: leerCategoriaBoard,
    guardar: guardarCategoriaBoard,
    borrar: borrarCategoriaBoard,
    texto: textoCategoriaBoard,
    ponerCalle: ponerCalleBoard,
    bloques: (c) => c.grupos,
    conBloques: (c, grupos) => ({ ...c, grupos }),
    condicionQuitada: () => condicionBoardPorDefecto("carta"),
    condicionAnadida: () => condicionBoardPorDefecto("pareja"),
    bloqueAnadido: () => condicionBoardPorDefecto("palos"),
    fila: FilaBoard,
    probar: async (borrador): Promise<Prueba<EjemploBoard>> =>
      leerPrueba(await consultas.probarCategoriaBoard(normalizarFiltro({ ...filtro, boards: [] }), borrador, 12), "board"),
    ejemplo: (e, calle) => (
      <span class="ejemplo-board" title={traducirCantidad("boards.manosEjemplo", e.manos, { n: formatoEntero(e.manos) })}>
        {cartasBoard(e.board, calle).map((carta, i) => (
          <CartaImagen key={i} codigo={carta} alto={26} />
        ))}{" "}
        {e.manos}
      </span>
    ),
  };
}

export function EditorBoards(p: PropsEditor<CategoriaBoardGuardada> & { filtro: FiltroEditable }) {
  return <EditorGuardados modelo={modeloBoards(p.filtro)} inicial={p.inicial} onfiltrar={p.onfiltrar} oncerrar={p.oncerrar} />;
}
