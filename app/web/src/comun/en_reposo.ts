import { hayPeticionesEnCamino, sinPeticionesEnCamino } from "../nucleo/en_camino";

// Work a window does for later, run when it has nothing else to do so that neither a click nor an answer waits
// behind it: when the page is idle and waits for no answer, since the program working on one shares the
// machine's cores (WebKitGTK has no idle callbacks: a short timeout there). Gives back the cancellation, which
// the view or window that asked for the work calls when it goes away, whether the task waits for an idle moment
// or for the requests on their way.
export function enReposo(tarea: () => void): () => void {
  let cancelar = programar();
  function programar(): () => void {
    if (typeof requestIdleCallback === "function") {
      const id = requestIdleCallback(intentar, { timeout: 500 });
      return () => cancelIdleCallback(id);
    }
    const id = setTimeout(intentar, 20);
    return () => clearTimeout(id);
  }
  function intentar(): void {
    if (hayPeticionesEnCamino()) {
      cancelar = sinPeticionesEnCamino(() => (cancelar = programar()));
      return;
    }
    cancelar = () => undefined;
    tarea();
  }
  return () => cancelar();
}
