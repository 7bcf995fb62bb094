// The subject header above the sections that show one subject's data: "Jugador" and a native list of the
// user, the aliases, another player, the player groups and the alias manager; beside it the alias's accounts,
// the nick box or the group's button.
import { gruposGuardados, grupoGuardadoIgual } from "../filtros/grupos_jugadores";
import { type ContextoSujeto, elegirSujeto, entradaActual, entradasSujeto } from "../filtros/sujeto";
import { formatoEntero, traducir, traducirCantidad } from "../textos";
import type { Principal } from "./estado";
import { NickOtro } from "./nick_otro";

export function SelectorSujeto({ principal, conGrupos }: { principal: Principal; conGrupos: boolean }) {
  const filtro = principal.filtro.value;
  const guardados = gruposGuardados.senal().value;
  const contexto: ContextoSujeto = {
    heroe: principal.base.value.heroe,
    aliasPropio: principal.aliasPropio.value,
    aliases: principal.aliases.value,
    gruposGuardados: guardados,
    conGrupos,
    guardadoIgual: (g) => {
      const igual = grupoGuardadoIgual(g);
      return igual ? guardados.indexOf(igual) : -1;
    },
  };
  const actual = entradaActual(filtro, contexto);
  const alias = filtro.alias !== null && actual !== "yo" ? principal.aliases.value.find((a) => a.id === filtro.alias) : undefined;

  const alElegir = (e: Event) => {
    const lista = e.currentTarget as HTMLSelectElement;
    const eleccion = elegirSujeto(lista.value, filtro, contexto);
    if (eleccion && "sujeto" in eleccion) principal.fijarSujeto(eleccion.sujeto);
    else if (eleccion?.abrir === "grupo") principal.abrirDialogo("grupo");
    else if (eleccion?.abrir === "alias") principal.abrirDialogo("alias", eleccion.alias);
    // A list that opened a dialog shows the previous entry again.
    lista.value = actual;
  };

  return (
    <div class="cabecera-sujeto">
      <label for="sujeto">{traducir("cabecera.jugador")}</label>
      <select id="sujeto" value={actual} onChange={alElegir}>
        {entradasSujeto(contexto).map((e) => (
          <option key={e.valor} value={e.valor}>
            {traducir(e.clave, e.parametros)}
          </option>
        ))}
      </select>
      {alias && (
        <button type="button" title={traducir("alias.editar")} onClick={() => principal.abrirDialogo("alias", alias.id)}>
          {traducirCantidad("alias.cuentas", alias.miembros.length, { n: formatoEntero(alias.miembros.length) })}
        </button>
      )}
      {actual === "otro" && (
        <NickOtro
          jugador={filtro.jugador}
          oncambio={(jugador) => principal.fijarSujeto({ ...principal.filtro.value, jugador })}
          onsinjugador={(nick) => (principal.nickSinJugador.value = nick)}
        />
      )}
      {filtro.grupo && (
        <button type="button" title={traducir("grupo.editar")} onClick={() => principal.abrirDialogo("grupo")}>
          {filtro.grupo.nombre}
          {principal.tamanoGrupo.value !== null &&
            ` · ${traducirCantidad("marcadores.jugadores", principal.tamanoGrupo.value, { n: formatoEntero(principal.tamanoGrupo.value) })}`}
        </button>
      )}
    </div>
  );
}
