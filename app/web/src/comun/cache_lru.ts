// The pages' cache of back-end results: least recently used first out, entries older than their age limit
// count as absent. Callers empty it when an import reaches the phase "guardado".

export const kEdadResultados = 600_000;

export class CacheLru<V> {
  private readonly entradas = new Map<string, { valor: V; hora: number }>();

  constructor(
    private readonly tamano: number,
    private readonly edadMaxima: number = kEdadResultados,
    private readonly reloj: () => number = Date.now,
  ) {}

  // A hit becomes the newest entry; an entry too old is removed when met.
  get(clave: string): V | undefined {
    const entrada = this.entradas.get(clave);
    if (entrada === undefined) return undefined;
    this.entradas.delete(clave);
    if (this.reloj() - entrada.hora > this.edadMaxima) return undefined;
    this.entradas.set(clave, entrada);
    return entrada.valor;
  }

  set(clave: string, valor: V): void {
    this.entradas.delete(clave);
    this.entradas.set(clave, { valor, hora: this.reloj() });
    for (const vieja of this.entradas.keys()) {
      if (this.entradas.size <= this.tamano) break;
      this.entradas.delete(vieja);
    }
  }

  // A request that failed goes, so that it is asked again.
  delete(clave: string): void {
    this.entradas.delete(clave);
  }

  clear(): void {
    this.entradas.clear();
  }

  get size(): number {
    return this.entradas.size;
  }
}
