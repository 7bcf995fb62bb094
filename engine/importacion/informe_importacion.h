#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace talvex {

// The failures a report lists; past them it only counts. A few thousand lines are more than anyone reads,
// and a folder of 100,000 broken hands keeps a report of a few hundred kilobytes.
inline constexpr std::size_t kLineasInforme = 2000;

// The failures of one file, as the report lists them: each the hand (or line) and the reason.
struct ArchivoConFallos {
  std::string ruta;  // the whole path, as text
  std::vector<std::string> lineas;
};

// The whole outcome of one import, beside its summary: each thing apart, and every failure under its file.
struct InformeImportacion {
  std::uint64_t archivos = 0;
  std::uint64_t nuevas = 0;
  std::uint64_t repetidas = 0;
  std::uint64_t torneos_nuevos = 0;
  std::uint64_t otros_juegos = 0;        // hands of other games than No-Limit Hold'em: counted, never listed
  std::uint64_t otras_salas = 0;         // files that are no history of a room the program reads
  std::uint64_t fallidas = 0;            // hands that failed, hands whose amounts do not add up
  std::uint64_t resumenes_fallidos = 0;  // tournament summaries, or finishers' lines of one, that failed
  std::uint64_t ilegibles = 0;           // files that could not be read
  std::uint64_t sin_terminar = 0;        // games a file ends inside: read once it is complete
  std::uint64_t no_jugadas = 0;          // games fewer than two players took part in: counted, never listed
  std::vector<ArchivoConFallos> fallos;  // the first kLineasInforme lines, file by file
  std::uint64_t fallos_omitidos = 0;     // the lines past them

  // One more line under the file; a line of the file the last one was about joins it.
  void anadir_fallo(const std::string& ruta, std::string linea);
  // Adds another import's report (a later batch of the same pass): its counts, and its lines within the
  // bound.
  void sumar(InformeImportacion otro);
};

// {"archivos","nuevas","repetidas","torneosNuevos","otrosJuegos","otrasSalas","fallidas","resumenesFallidos",
// "ilegibles","sinTerminar","noJugadas","fallos":[{"archivo","lineas"}],"fallosOmitidos"}, in this order.
nlohmann::ordered_json json_informe(const InformeImportacion& informe);

}  // namespace talvex
