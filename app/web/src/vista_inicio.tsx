// Until the main window's views arrive: the database state and the import events, through the bridge.
import { useSignal } from "@preact/signals";
import { useEffect } from "preact/hooks";

import { api } from "./nucleo/api";
import { escuchar, type Quitar } from "./nucleo/puente";

const kEventosImportacion = ["importacion-progreso", "importacion-auto-inicio", "importacion-auto-fin"];

export function VistaInicio() {
  const estado = useSignal("...");
  const eventos = useSignal<string[]>([]);

  useEffect(() => {
    api.estadoBase().then(
      (r) => (estado.value = JSON.stringify(r, null, 2)),
      (error: unknown) => (estado.value = String(error)),
    );
    const quitar: Promise<Quitar | null>[] = kEventosImportacion.map((nombre) =>
      escuchar(nombre, (e) => (eventos.value = [...eventos.value, nombre + " " + JSON.stringify(e.payload)])).catch(
        () => null,
      ),
    );
    return () => {
      for (const q of quitar) void q.then((f) => f?.());
    };
  }, []);

  return (
    <main class="inicio">
      <h1>Talvex Tracker</h1>
      <p>Estado de la base de datos:</p>
      <pre id="estado">{estado.value}</pre>
      <p>Eventos:</p>
      <pre id="eventos">{eventos.value.join("\n")}</pre>
    </main>
  );
}
