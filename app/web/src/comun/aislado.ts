// A name from outside (a nick, a table) inside plain text (a tooltip, a list option, a window title), between
// the isolate controls that do in text what `<bdi>` does in the page: right-to-left text or an unclosed direction
// control in it never reorders the words around it.
export const aislado = (nombre: string) => `\u2068${nombre}\u2069`;
