// The text a failed call shows: the bridge rejects with the back end's message, the page's own faults are Errors.

export function textoError(error: unknown): string {
  return typeof error === "string" ? error : error instanceof Error ? error.message : String(error);
}
