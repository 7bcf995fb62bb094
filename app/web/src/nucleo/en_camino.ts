// The page's requests to the program on their way, for work that waits until there are none: the program
// answering them runs on the same machine.

let enCamino = 0;
let alQuedarSinPeticiones: (() => void)[] = [];

// Counts a request until the function it answers is called.
export function empezarPeticion(): () => void {
  enCamino++;
  return () => {
    if (--enCamino > 0) return;
    const esperan = alQuedarSinPeticiones;
    alQuedarSinPeticiones = [];
    for (const f of esperan) f();
  };
}

export const hayPeticionesEnCamino = () => enCamino > 0;

// Runs `f` when the last request on its way ends: at once when none is. Gives back the cancellation.
export function sinPeticionesEnCamino(f: () => void): () => void {
  if (enCamino === 0) {
    f();
    return () => undefined;
  }
  alQuedarSinPeticiones.push(f);
  return () => {
    alQuedarSinPeticiones = alQuedarSinPeticiones.filter((g) => g !== f);
  };
}
