import { useSignal } from "@preact/signals";
import { useEffect } from "preact/hooks";

import { kSinSalir } from "../../comun/cerrar_fuera";
import { api } from "../../nucleo/api";
import { traducir } from "../../textos";
import { ErrorMarcas, useMenuMarcas } from "./menu_marcas";
import { cargarTiposMarcador, marcas, nombreTipo, tipoMarcador, type TipoAutomatico } from "./modelo";

interface Props {
  jugador: string;
  marcador: string | null;
  tipo: TipoAutomatico | null;
  oncambio?: (marcador: string | null) => void;
}

// The dot beside a player's name: his marker, or his automatic type, and the menu that marks him.
export function MenuMarcador({ jugador, marcador, tipo, oncambio }: Props) {
  const { abierto, error, raiz, cambiar } = useMenuMarcas();
  const actual = useSignal<string | null>(marcador);

  useEffect(() => {
    actual.value = marcador;
  }, [marcador]);
  useEffect(() => {
    if (!marcas.tipos.value.cargados) void cargarTiposMarcador();
  }, []);

  const marcar = (codigo: string | null) => {
    abierto.value = false;
    return cambiar(
      () => api.marcarJugador(jugador, codigo),
      () => {
        actual.value = codigo;
        oncambio?.(codigo);
        void cargarTiposMarcador();
      },
    );
  };

  const abrir = () => {
    if (!abierto.value) void cargarTiposMarcador();
    abierto.value = !abierto.value;
  };

  const puesto = tipoMarcador(actual.value);
  const automatico = tipo === "reg" || tipo === "fish";
  const texto = puesto
    ? nombreTipo(puesto)
    : tipo
      ? traducir(`tipo.${tipo}`) + (automatico ? ` · ${traducir("marcador.automatico")}` : "")
      : "";
  const letra = !puesto && automatico ? (tipo === "reg" ? "R" : "F") : "";
  return (
    <span class="menu-marcador" ref={raiz} {...kSinSalir}>
      <button
        type="button"
        class={puesto ? "punto-marcador" : "punto-marcador hueco"}
        style={puesto ? { background: puesto.color, borderColor: puesto.color } : undefined}
        title={texto}
        aria-label={traducir("marcador.cambiar", { jugador, actual: texto })}
        aria-expanded={abierto.value}
        aria-haspopup="menu"
        onClick={abrir}
      >
        {letra}
      </button>
      {abierto.value && (
        <div class="menu-marcas" role="menu" aria-label={traducir("marcador.cambiar", { jugador, actual: texto })}>
          {marcas.tipos.value.lista.map((t) => (
            <button
              key={t.codigo}
              type="button"
              role="menuitemradio"
              aria-checked={t.codigo === actual.value}
              class="opcion-marcador"
              onClick={() => void marcar(t.codigo)}
            >
              <span class="punto-etiquetas" style={{ background: t.color }} />
              <span class="nombre">{nombreTipo(t)}</span>
              <span class="suave">{traducir(t.regular ? "tipo.reg" : "tipo.fish")}</span>
            </button>
          ))}
          <button
            type="button"
            role="menuitem"
            class="opcion-marcador"
            disabled={actual.value === null}
            onClick={() => void marcar(null)}
          >
            {traducir("marcador.quitar")}
          </button>
          <p class="suave pista">{traducir("marcador.gestionar")}</p>
        </div>
      )}
      <ErrorMarcas error={error.value} />
    </span>
  );
}
