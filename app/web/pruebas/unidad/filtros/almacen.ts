// What another window's write looks like to this one: the mirror's copy changes and a "storage" event follows.
export function guardadoFuera(clave: string, valor: unknown): void {
  if (valor === undefined) localStorage.removeItem(clave);
  else localStorage.setItem(clave, typeof valor === "string" ? valor : JSON.stringify(valor));
  window.dispatchEvent(new StorageEvent("storage", { key: clave }));
}

export function almacenado(clave: string): unknown {
  const texto = localStorage.getItem(clave);
  return texto === null ? null : JSON.parse(texto);
}
