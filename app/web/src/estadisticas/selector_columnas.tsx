// The column chooser: statistics by category with a search on the left, the chosen columns in order on the
// right. Shared by every view that lets the user choose statistic columns.
import { useEffect, useLayoutEffect, useMemo, useRef, useState } from "preact/hooks";

import { traducir } from "../textos";
import {
  alternarCategoria,
  alternarCodigo,
  categoriasDe,
  coincide,
  kCategoriaOtras,
  mover,
  normalizarBusqueda,
} from "./categorias";
import { COLUMNAS_POR_DEFECTO } from "./informe";

export interface Ofrecida {
  codigo: string;
  nombre: string;
}

export interface PropsSelectorColumnas {
  ofrecidas: readonly Ofrecida[];
  inicial: readonly string[];
  porDefecto?: readonly string[];
  onaplicar: (codigos: string[]) => void;
  oncerrar: () => void;
}

const etiquetaCategoria = (clave: string) => traducir(clave);

function CasillaCategoria({ marcada, mixta, onCambio, etiqueta }: { marcada: boolean; mixta: boolean; onCambio: () => void; etiqueta: string }) {
  const ref = useRef<HTMLInputElement>(null);
  useLayoutEffect(() => {
    if (ref.current) ref.current.indeterminate = mixta;
  }, [mixta]);
  return (
    <label title={etiqueta}>
      <input ref={ref} type="checkbox" checked={marcada} onChange={onCambio} /> {etiqueta}
    </label>
  );
}

export function SelectorColumnas(p: PropsSelectorColumnas) {
  const dialogo = useRef<HTMLDialogElement>(null);
  const lista = useRef<HTMLOListElement>(null);
  const ofrecidas = new Set(p.ofrecidas.map((o) => o.codigo));
  const [elegidas, setElegidas] = useState<string[]>(() => p.inicial.filter((c) => ofrecidas.has(c)));
  const [busqueda, setBusqueda] = useState("");
  const [plegadas, setPlegadas] = useState<ReadonlySet<string>>(new Set());
  const [resaltada, setResaltada] = useState<string | null>(null);
  const foco = useRef<{ codigo: string; boton: string } | null>(null);
  const nombres = useMemo(() => new Map(p.ofrecidas.map((o) => [o.codigo, o.nombre])), [p.ofrecidas]);
  const categorias = useMemo(() => categoriasDe(p.ofrecidas.map((o) => o.codigo)), [p.ofrecidas]);
  const categoriaDe = useMemo(() => {
    const m = new Map<string, string>();
    for (const c of categorias) for (const codigo of c.codigos) m.set(codigo, c.clave);
    return m;
  }, [categorias]);

  useEffect(() => {
    dialogo.current?.showModal();
  }, []);

  // After a move the same button keeps the focus (or the item's first enabled one), and the item stays in view.
  useLayoutEffect(() => {
    const f = foco.current;
    if (!f || !lista.current) return;
    foco.current = null;
    const item = lista.current.querySelector<HTMLElement>(`[data-codigo="${CSS.escape(f.codigo)}"]`);
    if (!item) return;
    item.scrollIntoView?.({ block: "nearest" });
    const boton =
      item.querySelector<HTMLButtonElement>(`button[data-boton="${f.boton}"]:not(:disabled)`) ??
      item.querySelector<HTMLButtonElement>("button:not(:disabled)");
    boton?.focus();
  }, [elegidas]);

  const normalizada = normalizarBusqueda(busqueda);
  const buscando = normalizada !== "";
  const coincidentes = (codigos: readonly string[], categoria: string) =>
    codigos.filter((c) =>
      coincide(normalizada, [nombres.get(c) ?? c, c, traducir(`desc.${c}`), etiquetaCategoria(categoria)]),
    );
  const visibles = categorias.map((c) => ({ ...c, mostradas: coincidentes(c.codigos, c.clave) })).filter((c) => c.mostradas.length > 0);

  const cerrar = () => {
    dialogo.current?.close();
    p.oncerrar();
  };

  const moverItem = (i: number, paso: -1 | 1, boton: string) => {
    const codigo = elegidas[i];
    foco.current = { codigo, boton };
    setResaltada(codigo);
    setElegidas(mover(elegidas, i, paso));
  };

  return (
    <dialog
      ref={dialogo}
      class="dialogo selector-columnas"
      aria-labelledby="titulo-columnas"
      onCancel={(e) => {
        e.preventDefault();
        cerrar();
      }}
      onClick={(e) => {
        if (e.target === dialogo.current) cerrar();
      }}
    >
      <header>
        <h2 id="titulo-columnas">{traducir("columnas.titulo")}</h2>
        <button type="button" class="cerrar" aria-label={traducir("comun.cerrar")} onClick={cerrar}>
          ×
        </button>
      </header>
      <div class="paneles-columnas">
        <section aria-label={traducir("columnas.disponibles")}>
          <h3>{traducir("columnas.disponibles")}</h3>
          <input
            type="search"
            placeholder={traducir("columnas.buscar")}
            aria-label={traducir("columnas.buscar")}
            value={busqueda}
            onInput={(e) => setBusqueda((e.currentTarget as HTMLInputElement).value)}
          />
          {visibles.length === 0 && <p class="vacio">{traducir("columnas.sinResultados")}</p>}
          {visibles.map((c) => {
            const abierta = buscando || !plegadas.has(c.clave);
            const cuantas = c.codigos.filter((x) => elegidas.includes(x)).length;
            const todas = cuantas === c.codigos.length;
            return (
              <div key={c.clave} class="categoria">
                <div class="fila-categoria">
                  <button
                    type="button"
                    class="plegar"
                    aria-expanded={abierta}
                    disabled={buscando}
                    onClick={() => {
                      const nuevas = new Set(plegadas);
                      if (nuevas.has(c.clave)) nuevas.delete(c.clave);
                      else nuevas.add(c.clave);
                      setPlegadas(nuevas);
                    }}
                  >
                    {abierta ? "▾" : "▸"} {etiquetaCategoria(c.clave === kCategoriaOtras ? kCategoriaOtras : c.clave)}{" "}
                    <span class="cuenta">
                      {cuantas}/{c.codigos.length}
                    </span>
                  </button>
                  <CasillaCategoria
                    marcada={todas}
                    mixta={cuantas > 0 && !todas}
                    etiqueta={traducir(todas ? "columnas.ninguna" : "columnas.todas")}
                    onCambio={() => setElegidas(alternarCategoria(elegidas, c.codigos))}
                  />
                </div>
                {abierta && (
                  <ul>
                    {c.mostradas.map((codigo) => (
                      <li key={codigo}>
                        <label title={traducir(`desc.${codigo}`)}>
                          <input
                            type="checkbox"
                            checked={elegidas.includes(codigo)}
                            onChange={() => {
                              if (!elegidas.includes(codigo)) setResaltada(codigo);
                              setElegidas(alternarCodigo(elegidas, codigo));
                            }}
                          />{" "}
                          {nombres.get(codigo)}
                        </label>
                      </li>
                    ))}
                  </ul>
                )}
              </div>
            );
          })}
        </section>
        <section aria-label={traducir("columnas.orden")}>
          <h3>{traducir("columnas.orden")}</h3>
          <p>{traducir("columnas.elegidas", { n: elegidas.length, total: p.ofrecidas.length })}</p>
          <p class="pista">{traducir("columnas.ordenAyuda")}</p>
          {elegidas.length === 0 ? (
            <p class="vacio">{traducir("columnas.ningunaElegida")}</p>
          ) : (
            <ol ref={lista}>
              {elegidas.map((codigo, i) => {
                const nombre = nombres.get(codigo) ?? codigo;
                return (
                  <li key={codigo} data-codigo={codigo} class={resaltada === codigo ? "resaltada" : undefined}>
                    <span>{nombre}</span> <small>{etiquetaCategoria(categoriaDe.get(codigo) ?? kCategoriaOtras)}</small>
                    <button type="button" data-boton="subir" aria-label={traducir("columnas.subir", { nombre })} disabled={i === 0} onClick={() => moverItem(i, -1, "subir")}>
                      ↑
                    </button>
                    <button
                      type="button"
                      data-boton="bajar"
                      aria-label={traducir("columnas.bajar", { nombre })}
                      disabled={i === elegidas.length - 1}
                      onClick={() => moverItem(i, 1, "bajar")}
                    >
                      ↓
                    </button>
                    <button type="button" aria-label={traducir("columnas.quitar", { nombre })} onClick={() => setElegidas(elegidas.filter((c) => c !== codigo))}>
                      ×
                    </button>
                  </li>
                );
              })}
            </ol>
          )}
        </section>
      </div>
      <footer>
        <button type="button" onClick={() => setElegidas((p.porDefecto ?? COLUMNAS_POR_DEFECTO).filter((c) => ofrecidas.has(c)))}>
          {traducir("columnas.porDefecto")}
        </button>
        <button type="button" onClick={cerrar}>
          {traducir("comun.cancelar")}
        </button>
        <button
          type="button"
          class="primario"
          onClick={() => {
            p.onaplicar(elegidas);
            cerrar();
          }}
        >
          {traducir("columnas.aplicar")}
        </button>
      </footer>
    </dialog>
  );
}
