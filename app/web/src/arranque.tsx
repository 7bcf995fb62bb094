// The main script: runs once the settings mirror has its values.
import "./arranque.css";

import "./intercambio/formato-talvex";

import { render } from "preact";

import { almacenEspejo } from "./nucleo/espejo";
import { VistaOpcionesHud } from "./hud/VistaOpcionesHud";
import { VistaNotas } from "./jugadores/notas/VentanaNotasJugador";
import { elegirIdioma } from "./textos";
import { VistaInicio } from "./vista_inicio";

function leerTema(): "oscuro" | "claro" {
  try {
    return JSON.parse(almacenEspejo.getItem("talvex-tracker.tema.v1") ?? "null") === "claro" ? "claro" : "oscuro";
  } catch {
    return "oscuro";
  }
}

function editable(objetivo: EventTarget | null): boolean {
  return objetivo instanceof Element && objetivo.closest('input, textarea, [contenteditable="true"]') !== null;
}

// The interchange module registers itself as a global that the other applications' pages share.
if (!globalThis.TalvexFormato) throw new Error("No se ha cargado formato-talvex.js");
elegirIdioma();
document.documentElement.dataset.tema = leerTema();
document.addEventListener("contextmenu", (e) => {
  if (!editable(e.target)) e.preventDefault();
});

const raiz = document.getElementById("app");
if (!raiz) throw new Error("falta #app");
// Until the window router arrives: the notes and HUD options windows by their address, any other page the start
// view.
const direccion = new URLSearchParams(location.search);
const ventana = direccion.get("ventana");
const ruta = { jugador: direccion.get("jugador") || null, mano: direccion.get("mano") || null };
function vista() {
  if (ventana === "notas" && ruta.jugador) return <VistaNotas ruta={ruta} />;
  if (ventana === "opcioneshud") return <VistaOpcionesHud />;
  return <VistaInicio />;
}
render(vista(), raiz);
