// The main script: runs once the settings mirror has its values.
import "./intercambio/formato-talvex";

import { render } from "preact";

import { preferencias } from "./ajustes";
import { aplicarTemaAlDocumento } from "./ajustes/tema_documento";
import { limitarCaracteres } from "./comun/limite_caracteres";
import { cargarNotasRapidas } from "./jugadores/notas/estado_notas";
import { Enrutador } from "./principal/enrutador";
import { registrarVistasAreas } from "./principal/registro_areas";
import { elegirIdiomaDelDocumento, seguirIdiomaDeOtraVentana } from "./textos/idioma_documento";

function editable(objetivo: EventTarget | null): boolean {
  return objetivo instanceof Element && objetivo.closest('input, textarea, [contenteditable="true"]') !== null;
}

// The interchange module registers itself as a global that the other applications' pages share.
if (!globalThis.TalvexFormato) throw new Error("No se ha cargado formato-talvex.js");
elegirIdiomaDelDocumento();
seguirIdiomaDeOtraVentana();
// In the language just chosen: a first start stores the built-in quick notes in it.
cargarNotasRapidas();
aplicarTemaAlDocumento(preferencias);
registrarVistasAreas();
limitarCaracteres(document);
document.addEventListener("contextmenu", (e) => {
  if (!editable(e.target)) e.preventDefault();
});

const raiz = document.getElementById("app");
if (!raiz) throw new Error("falta #app");
render(<Enrutador busqueda={location.search} />, raiz);
