/*
 * Plans a synthetic corpus from a seed and writes it to disk. The constructor draws the values
 * shared by the corpus and the player names, then cuts the hands into consecutive runs, one per
 * file, each with its own format, table size and derived seed. `escribir_corpus` later asks the
 * corpus for the text of each planned file and lets several threads write them. Nothing is written
 * during planning, and the plan depends on the order of the random draws.
 */
#include "tools/generador.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_set>

#include "tools/generador_azar.h"

namespace talvex {
namespace {

// `crear_poblacion` loops until it has this many different names, so the number must stay below
// what its patterns can form. Changing it also shifts the draws that follow for the same seed.
constexpr std::size_t kPoblacion = 20000;

std::string_view extension(FormatoHistorial formato) {
  return formato == FormatoHistorial::ipoker_xml ? ".xml" : ".txt";
}

// Both iPoker formats give the same name; the extension tells them apart.
std::string_view sala(FormatoHistorial formato) {
  switch (formato) {
    case FormatoHistorial::pokerstars:
      return "pokerstars";
    case FormatoHistorial::winamax:
      return "winamax";
    case FormatoHistorial::ipoker_xml:
    case FormatoHistorial::ipoker_texto:
      return "ipoker";
  }
  return "";
}

// Nicknames in the style of the rooms: syllables, capitals, digits, an underscore or a dot, now and then
// a letter outside ASCII. None contains a space, a colon, brackets or a character XML must escape, so no
// history line becomes ambiguous.
std::vector<std::string> crear_poblacion(Azar& azar) {
  // The draws pick by position, so adding, removing or reordering entries changes the names that a
  // seed gives.
  static constexpr std::string_view kSilabas[] = {"ka", "ro",  "mi",  "lo",  "ve",  "ta",  "ri",  "no",  "sa",
                                                  "de", "pe",  "lu",  "chi", "mar", "tin", "ber", "gon", "fe",
                                                  "xi", "zu",  "al",  "el",  "an",  "or",  "ix",  "ul",  "bo",
                                                  "da", "gra", "stu", "qui", "jo",  "ne",  "pa"};
  static constexpr std::string_view kAdornos[] = {"é", "ñ", "ö", "ç", "ø"};
  std::vector<std::string> nombres;
  std::unordered_set<std::string> vistos;
  nombres.reserve(kPoblacion);
  while (nombres.size() < kPoblacion) {
    std::string nombre;
    const auto silabas = azar.entre(2, 3);
    for (std::int64_t k = 0; k < silabas; ++k) nombre += kSilabas[azar.hasta(std::size(kSilabas))];
    // Every syllable starts with a lowercase ASCII letter, so the subtraction yields its capital:
    // 'k' becomes 'K'.
    if (azar.por_mil(700)) nombre[0] = static_cast<char>(nombre[0] - 'a' + 'A');
    if (azar.por_mil(40)) nombre += kAdornos[azar.hasta(std::size(kAdornos))];
    // Bands of the draw: 40% end in a number below 100, 10% in an underscore and a syllable, 8% in
    // a year, 5% in a dot and a syllable, and 37% get no ending.
    const auto r = azar.hasta(100);
    if (r < 40) {
      nombre += std::to_string(azar.hasta(100));
    } else if (r < 50) {
      nombre += '_';
      nombre += kSilabas[azar.hasta(std::size(kSilabas))];
    } else if (r < 58) {
      nombre += std::to_string(azar.entre(1960, 2005));
    } else if (r < 63) {
      nombre += '.';
      nombre += kSilabas[azar.hasta(std::size(kSilabas))];
    }
    // A repeated name is dropped and the loop tries again. The set takes a copy, so the name can
    // still be moved into the list.
    if (vistos.insert(nombre).second) nombres.push_back(std::move(nombre));
  }
  return nombres;
}

Resultado<void> escribir_archivo(const std::filesystem::path& ruta, const std::string& texto) {
  std::FILE* f = std::fopen(ruta.c_str(), "wb");
  if (f == nullptr) return Fallo{"no se puede escribir " + ruta.string() + ": " + std::strerror(errno)};
  const bool escrito = std::fwrite(texto.data(), 1, texto.size(), f) == texto.size();
  // `fclose` may overwrite errno, so the cause of a short write is kept before closing.
  const int error = errno;
  // `fclose` comes first in the condition so that the file is closed even after a short write. Its
  // own result counts too, since buffered data may fail to reach the disk only then.
  if (std::fclose(f) != 0 || !escrito) {
    return Fallo{"no se puede escribir " + ruta.string() + ": " + std::strerror(escrito ? errno : error)};
  }
  return {};
}

}  // namespace

// The order of the draws is part of the result: swapping two of them gives another corpus for the
// same seed.
CorpusSintetico::CorpusSintetico(std::uint64_t semilla, std::uint64_t manos) : manos_(manos) {
  Azar azar(semilla);
  ranura_ = azar.hasta(9000);
  inicio_utc_ = segundos_de_fecha(2023, 1, 1) + static_cast<std::int64_t>(azar.hasta(365)) * 86400;
  nombres_ = crear_poblacion(azar);

  // Files of a third of to a whole maximum; the maximum shrinks for small corpora so that the first
  // eight files, which go through every room format in cash and tournament, exist even then.
  const std::uint64_t mayor = std::clamp<std::uint64_t>(manos / 8, 1, kMaxManosArchivo);
  // With 10,000 hands the largest file has 1,250 and the smallest 416. The floor of 1 matters when
  // the maximum is 1 or 2, where a third rounds to 0 and a file could come out empty.
  const std::uint64_t menor = std::max<std::uint64_t>(1, mayor / 3);
  std::uint64_t asignadas = 0;
  while (asignadas < manos) {
    ArchivoSintetico a;
    a.indice = static_cast<std::uint32_t>(archivos_.size());
    // Index 6, for example, gives 6 % 4 = 2, an iPoker XML file, and as 6 >= 4 a tournament.
    if (a.indice < 8) {
      a.formato = static_cast<FormatoHistorial>(a.indice % 4);
      a.torneo = a.indice >= 4;
    } else {
      const auto r = azar.hasta(100);
      a.formato = r < 45   ? FormatoHistorial::pokerstars
                  : r < 70 ? FormatoHistorial::winamax
                  : r < 88 ? FormatoHistorial::ipoker_xml
                           : FormatoHistorial::ipoker_texto;
      a.torneo = azar.por_mil(300);
    }
    // Of ten equal draws, one gives a table of 2, five a table of 6 and four a table of 9.
    const auto mesa = azar.hasta(10);
    a.max_jugadores = mesa == 0 ? 2 : mesa < 6 ? 6 : 9;
    // The cut to the hands still unassigned makes the files add up to exactly `manos`.
    a.manos = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(manos - asignadas, menor + azar.hasta(mayor - menor + 1)));
    a.primera_mano = asignadas;
    // The index is shifted by one because 0 would leave the seed unchanged, and the first file
    // would then share the corpus's own stream.
    a.semilla = derivar_semilla(semilla, a.indice + 1);
    char numero[16];
    // The running number makes each name unique: index 6 gives "00007-ipoker-torneo.xml".
    std::snprintf(numero, sizeof numero, "%05u-", a.indice + 1);
    a.nombre = numero;
    a.nombre += sala(a.formato);
    if (a.torneo) a.nombre += "-torneo";
    a.nombre += extension(a.formato);
    asignadas += a.manos;
    archivos_.push_back(std::move(a));
  }
}

Resultado<std::vector<std::filesystem::path>> escribir_corpus(const CorpusSintetico& corpus,
                                                              const std::filesystem::path& carpeta,
                                                              unsigned hilos) {
  std::error_code error;
  std::filesystem::create_directories(carpeta, error);
  if (error) return Fallo{"no se puede crear la carpeta " + carpeta.string() + ": " + error.message()};

  const auto& archivos = corpus.archivos();
  std::vector<std::filesystem::path> rutas;
  rutas.reserve(archivos.size());
  for (const auto& a : archivos) rutas.push_back(carpeta / a.nombre);

  // `hardware_concurrency` may return 0 when the count is unknown, hence the floor of 1.
  if (hilos == 0) hilos = std::max(1u, std::thread::hardware_concurrency());
  hilos = static_cast<unsigned>(std::min<std::size_t>(hilos, archivos.size()));
  std::atomic<std::size_t> siguiente{0};
  std::mutex cerrojo;
  std::optional<Fallo> primer_fallo;
  // Each worker claims the next index with one atomic step, so no file is written twice, and a
  // slow file doesn't hold up the others.
  auto trabajar = [&] {
    for (std::size_t k; (k = siguiente.fetch_add(1)) < archivos.size();) {
      auto escrito = escribir_archivo(rutas[k], corpus.texto(archivos[k]));
      if (!escrito) {
        std::lock_guard bloqueo(cerrojo);
        if (!primer_fallo) primer_fallo = std::move(escrito).fallo();
        // Moving the counter to the end stops workers from claiming more files; those already
        // begun are finished.
        siguiente = archivos.size();
      }
    }
  };
  std::vector<std::jthread> trabajadores;
  // Starts at 1 because the calling thread works too. With an empty corpus `hilos` is 0, no thread
  // starts and the call below finds nothing to do.
  for (unsigned h = 1; h < hilos; ++h) trabajadores.emplace_back(trabajar);
  trabajar();
  // Destroying the threads joins them, so the failure can be read without the lock and the
  // captured locals outlive their users.
  trabajadores.clear();
  if (primer_fallo) return std::move(*primer_fallo);
  return rutas;
}

}  // namespace talvex
