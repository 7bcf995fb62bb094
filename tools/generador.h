#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/resultado.h"
#include "tools/generador_formatos.h"

namespace talvex {

// One file of a synthetic corpus: a session at one table of one room, cash game or tournament.
struct ArchivoSintetico {
  std::string nombre;              // file name inside the corpus folder
  std::uint64_t semilla = 0;       // of this file alone, so that files can be written in any order
  std::uint64_t primera_mano = 0;  // index in the corpus of its first hand
  std::uint32_t indice = 0;
  std::uint32_t manos = 0;
  FormatoHistorial formato = FormatoHistorial::pokerstars;
  std::uint8_t max_jugadores = 6;
  bool torneo = false;
};

// A corpus of synthetic, realistic hand histories, fixed by a seed and a number of hands: PokerStars,
// Winamax and iPoker (XML sessions and text), cash games and tournaments, 2 to 9 players. Every hand adds
// up: what is put in minus what goes back is the pot, and what is won is the pot minus the rake.
class CorpusSintetico {
 public:
  static constexpr std::uint32_t kMaxManosArchivo = 1600;

  CorpusSintetico(std::uint64_t semilla, std::uint64_t manos);

  const std::vector<ArchivoSintetico>& archivos() const { return archivos_; }
  std::uint64_t manos() const { return manos_; }

  // The whole text of one of its files.
  std::string texto(const ArchivoSintetico& archivo) const;

 private:
  friend class SesionSintetica;

  std::vector<ArchivoSintetico> archivos_;
  std::vector<std::string> nombres_;  // the player population; the first three are the heroes
  std::uint64_t manos_ = 0;
  std::uint64_t ranura_ = 0;  // spreads hand numbers of different seeds apart
  std::int64_t inicio_utc_ = 0;
};

// Writes every file of the corpus into carpeta (created when missing), on up to `hilos` threads
// (0: one per processor). Returns the paths in the order of the files.
Resultado<std::vector<std::filesystem::path>> escribir_corpus(const CorpusSintetico& corpus,
                                                              const std::filesystem::path& carpeta,
                                                              unsigned hilos = 0);

}  // namespace talvex
