#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace talvex {

// The lines a report lists; past them it only counts. A few thousand lines are more than anyone reads,
// and a folder of 100,000 broken hands keeps a report of a few hundred kilobytes.
inline constexpr std::size_t kLineasInforme = 2000;
// Of them, the lines of what the player lost nothing by (hands of other games, games nobody played): a folder
// of Omaha sessions still leaves room for the failures after it.
inline constexpr std::size_t kLineasAviso = kLineasInforme / 2;

// One line of a report: the hand (or line) and the reason, and whether it tells of no loss.
struct LineaInforme {
  std::string texto;
  bool aviso = false;
};

// What a report lists of one file.
struct ArchivoConFallos {
  std::string ruta;  // the whole path, as text
  std::vector<LineaInforme> lineas;
};

// The whole outcome of one import, beside its summary: each thing apart, and each thing it left out under its
// file.
struct InformeImportacion {
  std::uint64_t archivos = 0;
  std::uint64_t nuevas = 0;
  std::uint64_t repetidas = 0;
  std::uint64_t torneos_nuevos = 0;
  std::uint64_t otros_juegos = 0;            // hands of other games than No-Limit Hold'em
  std::uint64_t otras_salas = 0;             // files that are no history of a room the program reads
  std::uint64_t fallidas = 0;                // hands that failed, hands whose amounts do not add up
  std::uint64_t resumenes_fallidos = 0;      // tournament summaries refused whole
  std::uint64_t jugadores_omitidos = 0;      // finishers' lines left out of summaries that were stored
  std::uint64_t resumenes_con_omitidos = 0;  // the summaries they were left out of
  std::uint64_t ilegibles = 0;               // files that could not be read
  std::uint64_t sin_terminar = 0;            // games a file ends inside: read once it is complete
  std::uint64_t no_jugadas = 0;              // games fewer than two players took part in
  std::vector<ArchivoConFallos> fallos;      // within the bounds, file by file
  std::uint64_t fallos_omitidos = 0;         // the lines past them

  // One more line under the file; a line of the file the last one was about joins it. A line is listed while
  // the list has room, a line of no loss while it also has room among the kLineasAviso.
  void anadir_fallo(const std::string& ruta, std::string linea);
  void anadir_aviso(const std::string& ruta, std::string linea);
  // Adds another import's report (a later batch of the same pass): its counts, and its lines within the
  // bounds.
  void sumar(InformeImportacion otro);

 private:
  void anadir(const std::string& ruta, LineaInforme linea);

  std::size_t listadas_ = 0;         // lines in `fallos`
  std::size_t avisos_listados_ = 0;  // of them, those of no loss
};

// {"archivos","nuevas","repetidas","torneosNuevos","otrosJuegos","otrasSalas","fallidas","resumenesFallidos",
// "jugadoresOmitidos","resumenesConOmitidos","ilegibles","sinTerminar","noJugadas",
// "fallos":[{"archivo","lineas"}],"fallosOmitidos"}, in this order; each line is its text.
nlohmann::ordered_json json_informe(const InformeImportacion& informe);

}  // namespace talvex
