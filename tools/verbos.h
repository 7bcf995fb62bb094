#pragma once

#include <span>
#include <string_view>

namespace talvex::dev {

// Every verb takes the arguments after its own name and returns the process's exit code.
using Verbo = int (*)(std::span<const std::string_view> args);

// cmd [--elegir RUTA] COMANDO ['JSON']: start-up on the program's data folder, then one command through the
// dispatcher; the answer on the standard output (exit 0) or the error text (exit 1), the events on the
// error stream. With --elegir every file dialog answers RUTA and prints its filter and proposed name there.
int cmd(std::span<const std::string_view> args);
// actualizar --endpoint URL --clave PUBKEY --ca PEM [--version-actual V] [--instalar CARPETA]: one update
// attempt as the program makes it (its failure line and events on the error stream), then
// estado_actualizacion on the standard output (exit 1 when the attempt failed); with --instalar, the held
// update installed over CARPETA and the program restarted from there.
int actualizar(std::span<const std::string_view> args);
int evaluar_todo(std::span<const std::string_view> args);
// filtro [--condiciones|--sql] 'JSON': reads and converts a hand filter; the engine filter, or with --sql its
// compiled text and values, as one JSON line (exit 0), or the text a filter command would answer (exit 1).
int filtro(std::span<const std::string_view> args);
// generar --manos N [--semilla S] CARPETA: a synthetic corpus of hand histories.
int generar(std::span<const std::string_view> args);
// importar --db ARCHIVO RUTA...: imports files and folders into a database file, printing the progress
// events and the import summary.
int importar(std::span<const std::string_view> args);
// leer [--progreso] ARCHIVO|CARPETA...: reads through the reader batch; one JSON line per hand, summary,
// failure, unreadable file and unbalanced hand, then the counts; with --progreso the "lectura" events too.
int leer(std::span<const std::string_view> args);
// filas ARCHIVO...: per hand and seat, what the statistics row holds.
int filas(std::span<const std::string_view> args);
// sql --db ARCHIVO "SQL": the rows of one statement's result.
int sql(std::span<const std::string_view> args);

}  // namespace talvex::dev
