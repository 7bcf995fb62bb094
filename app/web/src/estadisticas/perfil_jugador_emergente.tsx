// A player's profile over all his stored hands, opened from his name in a hand (through comun/abridores.tsx).
import { useSignal } from "@preact/signals";
import { useEffect, useMemo } from "preact/hooks";

import type { PropsPerfilEmergente } from "../comun/abridores";
import { aislado } from "../comun/aislado";
import { textoError } from "../comun/texto_error";
import { leerCatalogo, type EntradaCatalogo } from "../filtros/datos_base";
import { Dialogo } from "../filtros/dialogo";
import { type FiltroEditable, filtroPorDefecto } from "../filtros/filtro";
import { api } from "../nucleo/api";
import { traducir } from "../textos";
import { DetalleEstadistica } from "./detalle_estadistica";
import type { EntradaEstadistica } from "./informe";
import { PerfilJugador } from "./perfil_jugador";

type Catalogo = { tipo: "cargando" } | { tipo: "error"; texto: string } | { tipo: "listo"; lista: EntradaCatalogo[] };

export function PerfilJugadorEmergente({ jugador, nombre, esHeroe, oncerrar }: PropsPerfilEmergente) {
  const catalogo = useSignal<Catalogo>({ tipo: "cargando" });
  // A figure of the profile opens its statistic's detail, as the statistics page's profile does.
  const detalle = useSignal<{ estadistica: EntradaEstadistica; filtro: FiltroEditable; fila: string | null } | null>(null);
  // A hand of the detail that could not open its window says why here.
  const errorVentana = useSignal("");
  // No condition but the player, over both game modes: the app's filters and mode do not reach here, so the
  // figures agree with the hand detail's beside it. The statistic's detail keeps the same hands.
  const filtro = useMemo(() => ({ ...filtroPorDefecto(jugador), todosLosModos: true }), [jugador]);

  useEffect(() => {
    api.estadisticas().then(
      (r) => (catalogo.value = { tipo: "listo", lista: leerCatalogo(r) }),
      (e: unknown) => (catalogo.value = { tipo: "error", texto: e instanceof Error ? e.message : String(e) }),
    );
  }, []);

  const abrirMano = (tipo: "replayer" | "detalle") => (handKey: string, sujeto: string) => {
    errorVentana.value = "";
    api.abrirVentanaMano(tipo, handKey, sujeto).catch((e: unknown) => (errorVentana.value = textoError(e)));
  };

  const c = catalogo.value;
  return (
    <Dialogo titulo={traducir("perfilJugador.titulo", { jugador: aislado(nombre) })} oncerrar={oncerrar} clase="perfil-emergente">
      <p class="suave">{traducir("perfilJugador.nota")}</p>
      {c.tipo === "cargando" && <p class="vacio">{traducir("informe.cargando")}</p>}
      {c.tipo === "error" && (
        <p class="error-panel" role="alert">
          {c.texto}
        </p>
      )}
      {errorVentana.value && (
        <p class="error-panel" role="alert">
          {errorVentana.value}
        </p>
      )}
      {c.tipo === "listo" && (
        <PerfilJugador
          filtro={filtro}
          estadisticas={c.lista}
          ondetalle={(estadistica, f, fila) => (detalle.value = { estadistica, filtro: f, fila })}
        />
      )}
      {c.tipo === "listo" && detalle.value && (
        <DetalleEstadistica
          estadistica={detalle.value.estadistica}
          estadisticas={c.lista}
          filtro={detalle.value.filtro}
          fila={detalle.value.fila ?? undefined}
          esHeroe={esHeroe}
          nombre={nombre}
          onabrir={abrirMano("replayer")}
          ondetalle={abrirMano("detalle")}
          oncerrar={() => (detalle.value = null)}
        />
      )}
    </Dialogo>
  );
}
