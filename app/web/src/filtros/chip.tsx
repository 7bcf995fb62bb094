// A condition of the filter shown as a chip whose "×" takes it out.
import { traducir } from "../textos";

export function Chip({ texto, onquitar }: { texto: string; onquitar: () => void }) {
  return (
    <span class="chip" role="group" aria-label={texto}>
      <span>{texto}</span>
      <button type="button" title={traducir("filtros.quitar")} aria-label={traducir("filtros.quitar")} onClick={onquitar}>
        ×
      </button>
    </span>
  );
}

// A native choice labelled by the heading above it.
export function Campo(p: { titulo: string; ayuda?: string; children: preact.ComponentChildren }) {
  return (
    <div class="campo-barra" title={p.ayuda}>
      <span class="titulo-campo">{p.titulo}</span>
      {p.children}
    </div>
  );
}
