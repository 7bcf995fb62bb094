// The alias manager over the main window: opened on the alias it was asked for; its list becomes the window's,
// and "see its reports" makes the alias the subject of the statistics. A subject alias that was deleted gives
// way to the default subject, whose reports can still be asked for.
import { verInformeEstadisticas } from "../../estadisticas/pagina";
import type { Alias } from "../../filtros/datos_base";
import type { PropsHueco } from "../../filtros/marco";
import { sujetoPorDefecto } from "../../filtros/sujeto";
import { DialogoAlias } from "./dialogo_alias";

export function DialogoAliasPrincipal({ principal }: PropsHueco) {
  const datos = principal.dialogo.value?.datos;
  return (
    <DialogoAlias
      inicial={typeof datos === "number" ? datos : null}
      oncambio={(lista: Alias[]) => {
        principal.aliases.value = lista;
        const alias = principal.filtro.value.alias;
        if (alias !== null && !lista.some((a) => a.id === alias))
          principal.fijarSujeto(
            sujetoPorDefecto({ jugador: "", alias: null, grupo: null }, principal.base.value.heroe, principal.aliasPropio.value),
          );
      }}
      onver={(id) => {
        principal.cerrarDialogo();
        principal.fijarSujeto({ jugador: "", alias: id, grupo: null });
        principal.seccion.value = "estadisticas";
        verInformeEstadisticas();
      }}
      oncerrar={principal.cerrarDialogo}
    />
  );
}
