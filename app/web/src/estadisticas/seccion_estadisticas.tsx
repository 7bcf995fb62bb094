// The statistics section of the main window: its page over the window's filter, catalogue and error line.
import type { PropsSeccion } from "../principal/secciones_vistas";
import { crearEstadoPagina, type EstadoPagina } from "./pagina";
import { PaginaEstadisticas } from "./pagina_estadisticas";

// The page's state lives as long as the window, across section changes.
let estado: EstadoPagina | null = null;

export function SeccionEstadisticas({ principal }: PropsSeccion) {
  estado ??= crearEstadoPagina();
  const f = principal.filtro.value;
  const propio = principal.aliasPropio.value;
  const esYo = f.grupo === null && (f.alias !== null ? f.alias === propio?.id : f.jugador === principal.base.value.heroe);
  return (
    <PaginaEstadisticas
      estado={estado}
      filtro={f}
      onfiltro={(nuevo) => (principal.filtro.value = nuevo)}
      estadisticas={principal.catalogo.value}
      onerror={(texto) => (principal.error.value = texto)}
      esYo={esYo}
    />
  );
}
