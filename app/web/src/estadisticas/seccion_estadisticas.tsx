// The statistics section of the main window: the filter bar over its page, both on the window's filter,
// catalogue and error line; every change of the bar reloads the page.
import { preferencias } from "../ajustes";
import { BarraFiltros } from "../filtros/barra_filtros";
import type { PropsSeccion } from "../filtros/marco";
import { quienEs } from "../filtros/textos_filtro";
import { estadoPaginaVentana } from "./pagina";
import { PaginaEstadisticas } from "./pagina_estadisticas";

export function SeccionEstadisticas({ principal }: PropsSeccion) {
  const estado = estadoPaginaVentana();
  const f = principal.filtro.value;
  const propio = principal.aliasPropio.value;
  const esYo = f.grupo === null && (f.alias !== null ? f.alias === propio?.id : f.jugador === principal.base.value.heroe);
  const nombre = f.alias !== null ? (principal.aliases.value.find((a) => a.id === f.alias)?.nombre ?? null) : f.jugador;
  const nombreSujeto = quienEs(esYo, nombre, preferencias.nombresAnonimos.value) ?? "";
  const fijar = (nuevo: typeof f) => (principal.filtro.value = nuevo);
  return (
    <>
      <BarraFiltros
        filtro={f}
        onfiltro={fijar}
        estadisticas={principal.catalogo.value}
        onasistente={() => principal.abrirDialogo("asistente")}
        ongrupoRivales={() => principal.abrirDialogo("grupoRivales")}
      />
      <PaginaEstadisticas
        estado={estado}
        filtro={f}
        onfiltro={fijar}
        estadisticas={principal.catalogo.value}
        onerror={(texto) => (principal.error.value = texto)}
        esYo={esYo}
        nombreSujeto={nombreSujeto}
      />
    </>
  );
}
