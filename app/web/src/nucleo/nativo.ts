// The shell's own operations: the native dialogs (main window) and the page's own window (secondary
// windows). The bridge refuses them in windows whose permission set lacks them.
import { invocarNativo } from "./puente";

export interface OpcionesDialogo {
  directory?: boolean;
  title?: string;
  multiple?: boolean;
}

export function abrirDialogo(opciones: OpcionesDialogo = {}): Promise<string | null> {
  return invocarNativo<string | null>("dialogo_abrir", { opciones: Object.freeze({ ...opciones }) });
}

export type Botones =
  | string
  | { ok: string; cancel: string }
  | { yes: string; no: string; cancel: string }
  | { ok: string };

export interface OpcionesMensaje {
  title?: string;
  kind?: "info" | "warning" | "error";
  buttons?: Botones;
}

// The labels of the buttons, in order, the one that cancels last.
function etiquetasBotones(botones: Botones | undefined): string[] {
  if (botones === undefined) return ["Ok"];
  if (typeof botones === "string") {
    const estandar: Record<string, string[]> = {
      Ok: ["Ok"],
      OkCancel: ["Ok", "Cancel"],
      YesNo: ["Yes", "No"],
      YesNoCancel: ["Yes", "No", "Cancel"],
    };
    return estandar[botones] ?? ["Ok"];
  }
  if ("yes" in botones) return [botones.yes, botones.no, botones.cancel];
  if ("cancel" in botones) return [botones.ok, botones.cancel];
  return [botones.ok];
}

// The label of the button pressed.
export function mostrarMensaje(mensaje: string, opciones: OpcionesMensaje = {}): Promise<string> {
  return invocarNativo<string>("dialogo_mensaje", {
    mensaje,
    titulo: opciones.title ?? null,
    tipo: opciones.kind ?? "info",
    botones: etiquetasBotones(opciones.buttons),
  });
}

export interface OpcionesPregunta {
  title?: string;
  kind?: "info" | "warning" | "error";
  okLabel?: string;
  cancelLabel?: string;
}

export async function preguntar(mensaje: string, opciones: string | OpcionesPregunta = {}): Promise<boolean> {
  const o: OpcionesPregunta = typeof opciones === "string" ? { title: opciones } : opciones;
  const propios = o.okLabel !== undefined || o.cancelLabel !== undefined;
  const ok = propios ? (o.okLabel ?? "Yes") : "Yes";
  const botones: Botones = propios ? { ok, cancel: o.cancelLabel ?? "No" } : "YesNo";
  const pulsado = await mostrarMensaje(mensaje, { title: o.title, kind: o.kind, buttons: botones });
  return pulsado === ok;
}

// The box behind window.alert: asked for and not waited for; nothing comes back.
export function avisar(mensaje: string): void {
  invocarNativo("dialogo_avisar", { mensaje }).catch((error: unknown) => console.error("alert", error));
}

// The box behind window.confirm: true only when it was answered with OK (a box that could not be shown, or
// a window that may not show one, counts as cancelled).
export function confirmar(mensaje: string): Promise<boolean> {
  return invocarNativo<unknown>("dialogo_confirmar", { mensaje }).then(
    (r) => r === true,
    () => false,
  );
}

export function cerrarVentana(): Promise<null> {
  return invocarNativo<null>("ventana_cerrar");
}

export function destruirVentana(): Promise<null> {
  return invocarNativo<null>("ventana_destruir");
}

export function fijarTituloVentana(titulo: string): Promise<null> {
  return invocarNativo<null>("ventana_titulo", { titulo });
}
