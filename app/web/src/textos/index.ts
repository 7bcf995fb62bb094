export { idiomaActual, traducir, traducirCantidad } from "./traducir";
export { type EleccionIdioma, kEleccionesIdioma, leerEleccionIdioma } from "./idioma";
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
