// The window router's reading of the page address: which view this window is for, with its keys, and what the
// router hands that view.

export type VistaVentana = "hud" | "hudvivo" | "opcioneshud" | "notas" | "replayer" | "detalle" | "nota";

export interface Ruta {
  // null: the main window.
  vista: VistaVentana | null;
  hud: string | null;
  jugador: string | null;
  mano: string | null;
  // Whose point of view a hand window takes; an empty value counts as none.
  sujeto: string | null;
}

export type PropsVista = { ruta: Ruta };

type ClaveRuta = "hud" | "jugador" | "mano";

// Each view and the address keys it cannot do without, in the order they are tried.
const kRequeridas: readonly (readonly [VistaVentana, readonly ClaveRuta[]])[] = [
  ["hud", ["hud"]],
  ["hudvivo", []],
  ["opcioneshud", []],
  ["notas", ["jugador"]],
  ["replayer", ["mano"]],
  ["detalle", ["mano"]],
  ["nota", ["mano"]],
];

export function leerRuta(busqueda: string): Ruta {
  const q = new URLSearchParams(busqueda);
  const valor = (clave: string) => {
    const v = q.get(clave);
    return v === null || v === "" ? null : v;
  };
  const ruta: Ruta = {
    vista: null,
    hud: valor("hud"),
    jugador: valor("jugador"),
    mano: valor("mano"),
    sujeto: valor("sujeto"),
  };
  const ventana = q.get("ventana");
  const entrada = kRequeridas.find(([vista]) => vista === ventana);
  if (entrada && entrada[1].every((clave) => ruta[clave] !== null)) ruta.vista = entrada[0];
  return ruta;
}
