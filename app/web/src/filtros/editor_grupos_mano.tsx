// The hand-group editor: made hands, draws and range categories of the player on one street, tried against the
// current filter without its own hand groups.
import { formatoEntero, traducir, traducirCantidad } from "../textos";
import { consultas } from "./consultas";
import { alternarEn, cambiarTipoMano, condicionManoAnadida, grupoManoNuevo, ponerCalleMano, tiposManoDeCalle } from "./edicion_editores";
import { EditorGuardados, type ModeloEditor, type PropsEditor, type Prueba } from "./editor_guardados";
import { type FiltroEditable, normalizarFiltro } from "./filtro";
import {
  borrarGrupoMano,
  type CondicionMano,
  condicionManoPorDefecto,
  etiquetaValorMano,
  type GrupoManoGuardado,
  gruposManoGuardados,
  guardarGrupoMano,
  kMaximoGruposMano,
  kTiposCondicionMano,
  leerGrupoMano,
  textoGrupoMano,
  type TipoCondicionMano,
} from "./grupos_mano";
import { leerPrueba } from "./prueba";

interface EjemploMano {
  mano: string;
  manos: number;
}

function FilaMano({ condicion: c, calle, cambiar }: { condicion: CondicionMano; calle: number; cambiar: (c: CondicionMano) => void }) {
  const valores = kTiposCondicionMano[c.tipo].valores;
  return (
    <>
      <label title={traducir("gruposMano.noAyuda")}>
        <input type="checkbox" checked={c.no} onChange={(e) => cambiar({ ...c, no: e.currentTarget.checked })} />
        {traducir("boards.no")}
      </label>
      <select
        aria-label={traducir("gruposMano.tipo")}
        value={c.tipo}
        onChange={(e) => cambiar(cambiarTipoMano(c, e.currentTarget.value as TipoCondicionMano))}
      >
        {tiposManoDeCalle(calle).map((t) => (
          <option key={t} value={t}>
            {traducir(`gruposMano.tipo.${t}`)}
          </option>
        ))}
      </select>
      <span class="botones" role="group" aria-label={traducir(`gruposMano.tipo.${c.tipo}`)}>
        {valores.map((v) => (
          <button key={v} type="button" aria-pressed={c.valores.includes(v)} onClick={() => cambiar({ ...c, valores: alternarEn(valores, c.valores, v) })}>
            {etiquetaValorMano(c.tipo, v)}
          </button>
        ))}
      </span>
    </>
  );
}

function modeloGrupos(filtro: FiltroEditable): ModeloEditor<GrupoManoGuardado, CondicionMano, EjemploMano> {
  return {
    clase: "editor-grupos-mano",
    textos: {
      titulo: traducir("gruposMano.titulo"),
      ayuda: traducir("gruposMano.ayuda"),
      nuevo: traducir("gruposMano.nuevo"),
      ninguno: traducir("gruposMano.ninguno"),
      cuantos: (n, max) => traducir("gruposMano.cuantos", { n, max }),
      nombreEjemplo: traducir("gruposMano.nombreEjemplo"),
      nombreRepetido: traducir("gruposMano.nombreRepetido"),
      bloque: (n) => traducir("gruposMano.bloque", { n }),
      incompleto: traducir("gruposMano.incompleto"),
      casan: (n) => traducirCantidad("gruposMano.casan", n, { n: formatoEntero(n) }),
      casanNota: traducir("gruposMano.casanNota"),
      guardado: traducir("gruposMano.guardado"),
      noGuardado: traducir("gruposMano.noGuardado"),
    },
    guardados: gruposManoGuardados,
    maximo: kMaximoGruposMano,
    nuevo: grupoManoNuevo,
    leer: leerGrupoMano,
    guardar: guardarGrupoMano,
    borrar: borrarGrupoMano,
    texto: textoGrupoMano,
    ponerCalle: ponerCalleMano,
    bloques: (g) => g.bloques,
    conBloques: (g, bloques) => ({ ...g, bloques }),
    condicionQuitada: () => condicionManoPorDefecto("fuerza"),
    condicionAnadida: condicionManoAnadida,
    bloqueAnadido: () => condicionManoPorDefecto("fuerza"),
    fila: FilaMano,
    probar: async (borrador): Promise<Prueba<EjemploMano>> =>
      leerPrueba(await consultas.probarGrupoMano(normalizarFiltro({ ...filtro, gruposMano: [] }), borrador, 24), "mano"),
    ejemplo: (e) => (
      <span class="ejemplo-mano" title={traducirCantidad("gruposMano.vecesEjemplo", e.manos, { n: formatoEntero(e.manos) })}>
        <strong>{e.mano}</strong> {e.manos}
      </span>
    ),
  };
}

export function EditorGruposMano(p: PropsEditor<GrupoManoGuardado> & { filtro: FiltroEditable }) {
  return <EditorGuardados modelo={modeloGrupos(p.filtro)} inicial={p.inicial} onfiltrar={p.onfiltrar} oncerrar={p.oncerrar} />;
}
