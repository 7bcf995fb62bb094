// The alias manager over the main window: opened on the alias it was asked for; its list becomes the window's,
// and "see its reports" makes the alias the subject of the statistics.
import { verInformeEstadisticas } from "../../estadisticas/seccion_estadisticas";
import type { PropsHueco } from "../../principal/huecos";
import { DialogoAlias } from "./DialogoAlias";

export function DialogoAliasPrincipal({ principal }: PropsHueco) {
  const datos = principal.dialogo.value?.datos;
  return (
    <DialogoAlias
      inicial={typeof datos === "number" ? datos : null}
      oncambio={(lista) => (principal.aliases.value = lista)}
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
