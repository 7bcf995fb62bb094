// The window router: the page address names the one view this window is for; without one it is the main
// window.
import { leerRuta } from "../nucleo/ruta";
import { VentanaPrincipal } from "./ventana_principal";
import { kVistas } from "./vistas";

export function Enrutador({ busqueda }: { busqueda: string }) {
  const ruta = leerRuta(busqueda);
  if (ruta.vista === null) return <VentanaPrincipal />;
  const Vista = kVistas[ruta.vista];
  return <Vista ruta={ruta} />;
}
