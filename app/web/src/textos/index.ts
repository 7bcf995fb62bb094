export { idiomaActual, traducir } from "./traducir";
export { type Idioma, kIdiomas } from "./tipos";
