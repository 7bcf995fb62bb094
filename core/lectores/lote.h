#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/mano.h"
#include "core/progreso.h"
#include "core/torneo.h"

namespace talvex {

// What an error stands for, so that a report tells the player's losses from what is not his game.
enum class ClaseError : std::uint8_t {
  fallo,         // a hand the reader rejected, or the whole text of a file
  ilegible,      // a file that could not be read
  desconocido,   // a file that is no history of a room the program reads
  otro_juego,    // a hand of another game than No-Limit Hold'em
  sin_terminar,  // a game the text of its file ends inside
  resumen,       // a tournament summary that the reader rejected
  no_jugada,     // a game fewer than two players took part in
  // A finisher's line left out of a summary that is kept: the tournament is stored without that player.
  jugador_omitido,
};

// "fallo", "ilegible", "desconocido", "otro_juego", "sin_terminar", "resumen", "no_jugada",
// "jugador_omitido".
std::string_view palabra_clase(ClaseError clase);

struct ErrorArchivo {
  std::filesystem::path ruta;  // as given in the input
  std::string mensaje;         // final wording
  ClaseError clase = ClaseError::fallo;
};

// One pot finding of `comprobar_bote`.
struct Descuadre {
  std::uint64_t codigo = 0;
  std::int64_t valor_a = 0;
  std::int64_t valor_b = 0;
};

// The findings codes: what does not add up, and what `valor_a` / `valor_b` hold.
inline constexpr std::uint64_t kListasDesiguales = 0;       // a per-player list has another length
inline constexpr std::uint64_t kAportadoNoEsBote = 1;       // put in minus returned / pot
inline constexpr std::uint64_t kGanadoNoEsBote = 2;         // won / pot minus rake
inline constexpr std::uint64_t kAportadoSobreStack = 3;     // player index
inline constexpr std::uint64_t kDevueltoSobreAportado = 4;  // player index
inline constexpr std::uint64_t kAccionesNoSonAportado = 5;  // player index

struct ManoDescuadrada {
  std::filesystem::path ruta;
  std::string id_mano;
  std::vector<Descuadre> descuadres;  // at least one, in the order found
};

struct ResultadoLectura {
  std::vector<Mano> manos;               // read and kept, in reading order
  std::vector<ResumenTorneo> resumenes;  // in reading order
  std::vector<PasoPorMesa> pasos;        // the table sessions of iPoker tournaments without a number
  std::vector<ErrorArchivo> errores;     // unreadable files, unknown formats, rejected hands and summaries
  std::vector<std::filesystem::path> ilegibles;  // files that could not be read at all
  std::vector<ManoDescuadrada> descuadres;       // kept hands with pot findings
  std::uint64_t archivos = 0;                    // paths handled
  std::uint64_t repetidas = 0;                   // hands dropped because their key repeated in the batch
  std::uint64_t otros_juegos = 0;                // hands of other games, each one of `errores`
  // Games that the text of their file ends inside (a session its client is still writing, a file cut
  // short), read once the file is complete; each one of `errores`.
  std::uint64_t sin_terminar = 0;
  std::uint64_t no_jugadas = 0;  // games nobody played, each one of `errores`
  // Per hand of `manos`, the index in the input list of the file it was read from (for the tools that
  // show where each hand came from).
  std::vector<std::size_t> archivo_de_mano;
};

// Reads every file, whatever its format, and reports progress under "lectura". Never fails as a whole:
// every failure is inside the result. A hand seen twice in the batch (same room and number) is kept once.
ResultadoLectura leer_historiales(std::vector<std::filesystem::path> rutas, EmisorProgreso& emisor);

// What one slice (tanda) of a long list may hold: the next file starts another slice once the slice's hands
// or its files' bytes would pass either bound. A file is never split: one above a bound is a slice alone.
// The bytes bound closes no slice that holds fewer than `manos_minimas` hands.
struct LimitesTanda {
  std::uint64_t manos = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t bytes = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t manos_minimas = 0;
};

// Reads a list of files in consecutive slices, each one read as `leer_historiales` reads a list (a hand
// repeated inside a slice is kept once; `archivos` counts the slice's files, `archivo_de_mano` indexes the
// whole list), while "lectura" counts the files of the whole list. Files are read ahead on worker
// threads only a few files and megabytes past the slice being built, so what is held is about one slice.
class LecturaPorTandas {
 public:
  LecturaPorTandas(std::vector<std::filesystem::path> rutas, EmisorProgreso& emisor);
  ~LecturaPorTandas();
  LecturaPorTandas(const LecturaPorTandas&) = delete;
  LecturaPorTandas& operator=(const LecturaPorTandas&) = delete;

  // The next slice; once every file has been handed out, an empty one.
  ResultadoLectura siguiente_tanda(LimitesTanda limites);
  // Whether every file has been handed out in a slice.
  bool terminada() const;

 private:
  struct Estado;
  std::unique_ptr<Estado> estado_;
};

// What a file holds, told by its first line (or its XML root).
enum class Formato {
  desconocido,
  sesion_xml,
  resumen_pt4,
  ipoker_texto,
  pokerstars,
  resumen_winamax,
  winamax
};

Formato detectar_formato(std::string_view texto);

// Whether the hand's amounts add up; the findings in the order they were found, none when it does.
std::vector<Descuadre> comprobar_bote(const Mano& mano);

}  // namespace talvex
