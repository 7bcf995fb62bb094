// Work a window does for later, run when it has nothing else to do so that neither a click nor an answer waits
// behind it (WebKitGTK has no idle callbacks: a short timeout there).
export function enReposo(tarea: () => void): void {
  if (typeof requestIdleCallback === "function") requestIdleCallback(tarea, { timeout: 500 });
  else setTimeout(tarea, 20);
}
