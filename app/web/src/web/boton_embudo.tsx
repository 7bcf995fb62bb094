// A small funnel button: its user gives the tooltip and accessible name, and the action of the click.
export function BotonEmbudo({ titulo, onpulsar }: { titulo: string; onpulsar: () => void }) {
  return (
    <button type="button" class="embudo" title={titulo} aria-label={titulo} onClick={onpulsar}>
      <svg viewBox="0 0 16 16" width="13" height="13" aria-hidden="true">
        <path fill="currentColor" d="M1 2h14l-5.5 6.5V14l-3-1.5v-4z" />
      </svg>
    </button>
  );
}
