export { idiomaActual, traducir } from "./traducir";
export { cambiarIdioma, type EleccionIdioma, elegirIdioma, kEleccionesIdioma, leerEleccionIdioma } from "./idioma";
export {
  claseSigno,
  formatoEntero,
  formatoFechaHora,
  formatoImporte,
  formatoImporteUnidad,
  formatoNumero,
  kSinValor,
  partirCartas,
  type UnidadImporte,
} from "./formatos";
export { type Idioma, kIdiomas } from "./tipos";
