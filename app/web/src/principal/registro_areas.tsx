// What lower layers reach of higher ones without importing them, registered when the main script starts: the
// areas' blocks of the settings view, in the order shown under each tab, the views one area shows from another,
// and which custom statistics the HUDs hold.
import { registrarBloquesConfig } from "../ajustes/bloques";
import { abridores } from "../comun/abridores";
import { huecoListaManos } from "../estadisticas/hueco_lista_manos";
import { PerfilJugadorEmergente } from "../estadisticas/perfil_jugador_emergente";
import { usosPropias } from "../estadisticas/propias";
import { propiasDeHuds } from "../hud/conjunto";
import { ListaHuds } from "../hud/lista_huds";
import { CarpetasVigiladas } from "../importacion/carpetas_vigiladas";
import { CriterioRegular } from "../jugadores/marcas/criterio_regular";
import { EditorEtiquetas } from "../jugadores/marcas/editor_etiquetas";
import { EditorTiposMarcador } from "../jugadores/marcas/editor_tipos_marcador";
import { EditorNotasRapidas } from "../jugadores/notas/editor_notas_rapidas";
import { ListaManos } from "../manos/lista/lista_manos";
import { adelantarPrimeraPagina } from "../manos/lista/pagina_pedida";

export function registrarVistasAreas(): void {
  registrarBloquesConfig([
    { pestana: "importacion", titulo: "vigilancia.titulo", ayuda: "vigilancia.ayuda", Vista: CarpetasVigiladas },
    { pestana: "manos", titulo: "marcas.titulo", ayuda: "marcas.ayuda", Vista: EditorEtiquetas },
    { pestana: "jugadores", titulo: "marcadores.titulo", ayuda: "marcadores.ayuda", Vista: EditorTiposMarcador },
    { pestana: "jugadores", titulo: "notasRapidas.titulo", ayuda: "notasRapidas.ayuda", Vista: EditorNotasRapidas },
    { pestana: "jugadores", titulo: "config.regFish", ayuda: "config.regFishAyuda", Vista: CriterioRegular },
    { pestana: "hud", titulo: "config.pestana.hud", ayuda: "hud.ayuda", Vista: ListaHuds },
  ]);
  abridores.PerfilJugadorEmergente = PerfilJugadorEmergente;
  usosPropias.enHuds = propiasDeHuds;
  huecoListaManos.Vista = ListaManos;
  huecoListaManos.adelantarPrimeraPagina = adelantarPrimeraPagina;
}
