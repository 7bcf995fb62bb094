/*
 * Serves a small built-in page and its script from a fixed table, looked up by request path. The
 * index loads /inicio.js, which asks the backend for the database state and then appends import
 * events to the page as they arrive.
 */
#include "app/backend/paginas.h"

namespace talvex::app {
namespace {

// Until the real pages are built in, a page that shows the database state and the import events,
// through the same bridge the real pages will use.
constexpr std::string_view kIndice = R"(<!doctype html>
<html lang="es">
<head>
<meta charset="utf-8">
<title>Talvex Tracker</title>
<style>
body { font-family: sans-serif; margin: 2rem; color: #222; }
pre { background: #f4f4f4; padding: 1rem; white-space: pre-wrap; }
</style>
</head>
<body>
<h1>Talvex Tracker</h1>
<p>Las paginas de la aplicacion aun no estan incluidas. Estado de la base de datos:</p>
<pre id="estado">...</pre>
<p>Eventos:</p>
<pre id="eventos"></pre>
<script src="/inicio.js"></script>
</body>
</html>
)";

// The window's name comes from the "ventana" query parameter, or is "main" without it, and goes
// along with both the commands and the event stream. An answer with an error status is thrown as
// its text, which then appears in place of the state.
constexpr std::string_view kInicio =
    R"(const ventana = new URLSearchParams(location.search).get("ventana") || "main";

async function invocar(comando, argumentos) {
  const respuesta = await fetch("/ipc/" + comando, {
    method: "POST",
    headers: { "Content-Type": "application/json", "Talvex-Ventana": ventana },
    body: JSON.stringify(argumentos || {}),
  });
  const texto = await respuesta.text();
  if (!respuesta.ok) throw new Error(texto);
  return JSON.parse(texto);
}

invocar("estado_base").then(
  (estado) => { document.getElementById("estado").textContent = JSON.stringify(estado, null, 2); },
  (error) => { document.getElementById("estado").textContent = error.message; });

const fuente = new EventSource("/eventos?ventana=" + encodeURIComponent(ventana));
for (const nombre of ["importacion-progreso", "importacion-auto-inicio", "importacion-auto-fin"]) {
  fuente.addEventListener(nombre, (e) => {
    document.getElementById("eventos").textContent += nombre + " " + e.data + "\n";
  });
}
)";

// The views point into string literals, so pages are served without copying and stay valid for the
// life of the program.
constexpr Pagina kPaginas[] = {
    {"/", "text/html; charset=utf-8", kIndice},
    {"/inicio.js", "text/javascript; charset=utf-8", kInicio},
};

}  // namespace

// The match is exact, so a path that still carries its query, such as "/?ventana=main", finds
// nothing. The pointer refers to the static table and the caller must not free it.
const Pagina* buscar_pagina(std::string_view ruta) {
  for (const auto& pagina : kPaginas) {
    if (pagina.ruta == ruta) return &pagina;
  }
  return nullptr;
}

}  // namespace talvex::app
