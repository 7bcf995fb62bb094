import { hayPeticionesEnCamino, sinPeticionesEnCamino } from "../nucleo/en_camino";

// Work a window does for later, run when it has nothing else to do so that neither a click nor an answer waits
// behind it: when the page is idle and waits for no answer, since the program working on one shares the
// machine's cores (WebKitGTK has no idle callbacks: a short timeout there).
export function enReposo(tarea: () => void): void {
  const intentar = () => (hayPeticionesEnCamino() ? sinPeticionesEnCamino(() => enReposo(tarea)) : tarea());
  if (typeof requestIdleCallback === "function") requestIdleCallback(intentar, { timeout: 500 });
  else setTimeout(intentar, 20);
}
