// The main window's dialogs of the filter: the subject group ("Grupo de jugadores…"), the opponents' group of
// the rivals condition ("Tipo de rival en la mano") and the spot assistant.
import { traducir } from "../textos";
import { AsistenteSpot } from "./asistente_spot";
import { DialogoGrupoJugadores } from "./dialogo_grupo_jugadores";
import type { PropsHueco } from "./marco";

export function DialogoGrupoSujeto({ principal }: PropsHueco) {
  const filtro = principal.filtro.value;
  return (
    <DialogoGrupoJugadores
      inicial={filtro.grupo}
      estadisticas={principal.catalogo.value}
      oncerrar={principal.cerrarDialogo}
      onaplicar={(grupo) => {
        principal.cerrarDialogo();
        principal.fijarSujeto({ jugador: principal.filtro.value.jugador, alias: null, grupo });
      }}
    />
  );
}

export function DialogoGrupoRivales({ principal }: PropsHueco) {
  const contra = principal.filtro.value.contra;
  return (
    <DialogoGrupoJugadores
      titulo={traducir("grupo.tituloRivales")}
      inicial={contra?.grupo ?? null}
      estadisticas={principal.catalogo.value}
      oncerrar={principal.cerrarDialogo}
      onaplicar={(grupo) => {
        principal.cerrarDialogo();
        const f = principal.filtro.value;
        principal.filtro.value = { ...f, rivalesTipo: null, contra: { grupo, hay: f.contra?.hay ?? true } };
      }}
    />
  );
}

// The spot assistant writes into the window's filter.
export function AsistenteSpotPrincipal({ principal }: PropsHueco) {
  return (
    <AsistenteSpot
      filtro={principal.filtro.value}
      onfiltro={(f) => (principal.filtro.value = f)}
      oncerrar={principal.cerrarDialogo}
    />
  );
}
