#include "core/lectores/lote.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <iterator>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "core/archivo.h"
#include "core/capturar.h"
#include "core/codificacion.h"
#include "core/lectores/ipoker.h"
#include "core/lectores/ipoker_xml.h"
#include "core/lectores/pokerstars.h"
#include "core/lectores/resumenes.h"
#include "core/lectores/winamax.h"
#include "core/resultado.h"
#include "core/texto.h"

namespace talvex {
namespace {

constexpr std::string_view kDemasiadoGrande = "archivo demasiado grande";
// The longest error line: a file's text it quotes never makes the import's answer long.
constexpr std::size_t kLargoError = 400;
// Far above any real history; a file past it is refused before anything is
// allocated for it.
constexpr std::size_t kTamanoMaximo = std::size_t{512} << 20;

// The whole file as UTF-8 text (each byte that is not UTF-8 is Windows-1252), or
// the description of why it cannot be read. Only regular files are read: a pipe would block the import for
// ever and a device such as /dev/zero would never end, so they fail like any other file that cannot be read.
Resultado<std::string> leer_texto(const std::filesystem::path& ruta) {
  ArchivoLeido leido = leer_archivo_regular(ruta, kTamanoMaximo);
  if (leido.error) {
    if (leido.error->motivo == MotivoArchivo::demasiado_grande) return Fallo{std::string(kDemasiadoGrande)};
    return Fallo{std::move(leido.error->descripcion)};
  }
  return texto_de_historial(std::move(leido.texto));
}

std::string_view sin_prefijos_feff_y_espacio(std::string_view texto) {
  while (texto.starts_with(kMarcaOrden)) texto.remove_prefix(kMarcaOrden.size());
  return recortar_inicio(texto);
}

std::string texto_error(const ErrorLectura& error) {
  std::string texto;
  if (error.id_mano) {
    texto = "mano " + *error.id_mano + ", ";
  } else if (error.id_torneo) {
    texto = "torneo " + *error.id_torneo + ", ";
  }
  return extracto(texto + "linea " + std::to_string(error.linea) + ": " + error.mensaje, kLargoError);
}

__extension__ typedef __int128 Ancho;

// Clamps a wide sum to what a finding can carry; it only matters for amounts
// that no real hand reaches.
std::int64_t acotar(Ancho valor) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(std::clamp<Ancho>(valor, kMin, kMax));
}

// Every reader has one shape for the batch: a file's text to its entries, in
// file order, the games the text ends inside that it left out, and the finishers' lines left out of a summary
// that it kept.
using Entrada = std::variant<Mano, ResumenTorneo, PasoPorMesa, ErrorLectura>;
struct Entradas {
  std::vector<Entrada> entradas;
  std::vector<ErrorLectura> sin_terminar;
  std::vector<ErrorLectura> jugadores_omitidos;
};

template <typename... T>
Entrada como_entrada(std::variant<T...>&& leido) {
  return std::visit([](auto&& valor) -> Entrada { return std::move(valor); }, std::move(leido));
}

// A summary file holds one tournament.
template <auto leer>
Entradas uno(std::string_view texto) {
  Entradas entradas;
  entradas.entradas.push_back(como_entrada(leer(texto)));
  return entradas;
}

template <auto leer>
Entradas cada_uno(std::string_view texto) {
  Entradas entradas;
  for (auto& leida : leer(texto)) entradas.entradas.push_back(como_entrada(std::move(leida)));
  return entradas;
}

// For the readers that take one block of lines per hand; a hand's header always starts a new one, so that a
// hand cut short never swallows the hands after it.
template <auto leer, auto es_cabecera>
Entradas por_bloques(std::string_view texto) {
  Entradas entradas;
  for (const auto& bloque : partir_bloques(texto, es_cabecera))
    entradas.entradas.push_back(como_entrada(leer(bloque)));
  return entradas;
}

Entradas sesion_xml(std::string_view texto) {
  auto sesion = leer_sesion_ipoker_xml(texto);
  Entradas entradas;
  for (auto& resumen : sesion.resumenes) entradas.entradas.emplace_back(std::move(resumen));
  for (auto& paso : sesion.pasos) entradas.entradas.emplace_back(std::move(paso));
  for (auto& mano : sesion.manos) entradas.entradas.push_back(como_entrada(std::move(mano)));
  entradas.sin_terminar = std::move(sesion.sin_terminar);
  return entradas;
}

// A PokerTracker 4 summary is kept with the finishers it could read; each finisher's line left out is an
// error of its file, apart from a summary refused whole.
Entradas resumen_pt4(std::string_view texto) {
  Entradas entradas;
  auto leido = leer_resumen_pt4(texto);
  if (auto* error = std::get_if<ErrorLectura>(&leido)) {
    entradas.entradas.emplace_back(std::move(*error));
    return entradas;
  }
  ResumenPt4& resumen = std::get<ResumenPt4>(leido);
  entradas.entradas.emplace_back(std::move(resumen.resumen));
  entradas.jugadores_omitidos = std::move(resumen.omitidos);
  return entradas;
}

struct Lector {
  Formato formato;
  Entradas (*leer)(std::string_view texto);
  // The first line of a hand, for the formats of text hands (whose last hand may be cut short).
  bool (*es_cabecera)(std::string_view linea);
  ClaseError invalida;  // what a fault the file's reader refuses is: a hand's, or a summary's
};

constexpr Lector kLectores[] = {
    {Formato::sesion_xml, sesion_xml, nullptr, ClaseError::fallo},
    {Formato::resumen_pt4, resumen_pt4, nullptr, ClaseError::resumen},
    {Formato::resumen_winamax, uno<leer_resumen_winamax>, nullptr, ClaseError::resumen},
    {Formato::pokerstars, cada_uno<leer_mano_pokerstars>, es_cabecera_pokerstars, ClaseError::fallo},
    {Formato::ipoker_texto, por_bloques<leer_mano_ipoker, es_cabecera_ipoker>, es_cabecera_ipoker,
     ClaseError::fallo},
    {Formato::winamax, por_bloques<leer_mano_winamax, es_cabecera_winamax>, es_cabecera_winamax,
     ClaseError::fallo},
};

// Line ends as "\r\n", "\n" or a lone "\r".
std::uint64_t finales_de_linea(std::string_view texto) {
  std::uint64_t finales = 0;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\n' || (texto[i] == '\r' && (i + 1 == texto.size() || texto[i + 1] != '\n'))) ++finales;
  }
  return finales;
}

// Whether the text ends inside the hand of this error: the error is on the text's last line that holds
// anything, and no empty line follows it (the rooms end every hand they finish with one); the error names its
// hand, or that line starts one (its header cut short). The readers number lines by "\n" alone: in a file of
// lone "\r" line ends, which they read as one line, no error is on its last.
bool termina_dentro(std::string_view texto, const ErrorLectura& error,
                    bool (*es_cabecera)(std::string_view)) {
  const std::string_view cuerpo = recortar_final(texto);
  if (finales_de_linea(texto.substr(cuerpo.size())) > 1 || error.linea != finales_de_linea(cuerpo) + 1) {
    return false;
  }
  const auto fin_anterior = cuerpo.find_last_of("\r\n");
  std::string_view ultima = cuerpo.substr(fin_anterior == std::string_view::npos ? 0 : fin_anterior + 1);
  quitar_prefijo(ultima, kMarcaOrden);
  return error.id_mano || es_cabecera(ultima);
}

// The last entry when it is an error of a hand that the text ends inside.
const ErrorLectura* mano_cortada(std::string_view texto, const std::vector<Entrada>& entradas,
                                 bool (*es_cabecera)(std::string_view)) {
  const ErrorLectura* ultima = entradas.empty() ? nullptr : std::get_if<ErrorLectura>(&entradas.back());
  if (ultima == nullptr || ultima->rechazo == Rechazo::OtroJuego ||
      !termina_dentro(texto, *ultima, es_cabecera)) {
    return nullptr;
  }
  return ultima;
}

// What one file gave, read on a worker thread; the batch merges the files in
// their order.
struct LeidoArchivo {
  std::vector<Mano> manos;
  std::vector<std::vector<Descuadre>> descuadres;  // per hand of `manos`
  std::vector<ResumenTorneo> resumenes;
  std::vector<PasoPorMesa> pasos;
  std::vector<ErrorArchivo> errores;
  std::uint64_t otros_juegos = 0;
  std::uint64_t sin_terminar = 0;
  std::uint64_t no_jugadas = 0;
  bool ilegible = false;
  std::uint64_t bytes = 0;  // of the file's text
};

class LecturaArchivo {
 public:
  // A file that fails half way (out of memory, say) leaves nothing of what it
  // gave behind: it is one unreadable file, and the rest of the batch goes on.
  static LeidoArchivo leer(const std::filesystem::path& ruta) {
    LecturaArchivo lectura(ruta);
    auto leido = capturar_fallo([&] { return lectura.interpretar(); });
    if (leido) return std::move(lectura.leido_);
    LeidoArchivo ilegible;
    ilegible.ilegible = true;
    ilegible.errores.push_back({ruta, "no se puede leer: " + leido.error(), ClaseError::ilegible});
    return ilegible;
  }

 private:
  explicit LecturaArchivo(const std::filesystem::path& ruta) : ruta_(ruta) {}

  // Reads the file and notes what it holds; the failure is only that of reading
  // its bytes.
  Resultado<void> interpretar() {
    const auto texto = leer_texto(ruta_);
    if (!texto) return Fallo{texto.error()};
    leido_.bytes = texto->size();
    const auto formato = detectar_formato(*texto);
    const auto lector = std::ranges::find(kLectores, formato, &Lector::formato);
    if (lector == std::ranges::end(kLectores)) {
      leido_.errores.push_back({ruta_, "formato de historial desconocido", ClaseError::desconocido});
      return {};
    }
    auto leidas = lector->leer(*texto);
    const ErrorLectura* cortada =
        lector->es_cabecera ? mano_cortada(*texto, leidas.entradas, lector->es_cabecera) : nullptr;
    for (auto& entrada : leidas.entradas) {
      if (auto* mano = std::get_if<Mano>(&entrada)) {
        leido_.descuadres.push_back(comprobar_bote(*mano));
        leido_.manos.push_back(std::move(*mano));
      } else if (auto* resumen = std::get_if<ResumenTorneo>(&entrada)) {
        leido_.resumenes.push_back(std::move(*resumen));
      } else if (auto* paso = std::get_if<PasoPorMesa>(&entrada)) {
        leido_.pasos.push_back(std::move(*paso));
      } else {
        const auto& error = std::get<ErrorLectura>(entrada);
        anotar_error(error, &error == cortada ? ClaseError::sin_terminar : clase_de(error, lector->invalida));
      }
    }
    for (const ErrorLectura& juego : leidas.sin_terminar) anotar_error(juego, ClaseError::sin_terminar);
    for (const ErrorLectura& linea : leidas.jugadores_omitidos)
      anotar_error(linea, ClaseError::jugador_omitido);
    return {};
  }

  // What the reader's kind of refusal makes of an error; a fault is the hand's or the summary's.
  static ClaseError clase_de(const ErrorLectura& error, ClaseError invalida) {
    switch (error.rechazo) {
      case Rechazo::OtroJuego:
        return ClaseError::otro_juego;
      case Rechazo::NoJugada:
        return ClaseError::no_jugada;
      case Rechazo::Invalida:
        break;
    }
    return invalida;
  }

  void anotar_error(const ErrorLectura& error, ClaseError clase) {
    if (clase == ClaseError::sin_terminar) ++leido_.sin_terminar;
    if (clase == ClaseError::otro_juego) ++leido_.otros_juegos;
    if (clase == ClaseError::no_jugada) ++leido_.no_jugadas;
    leido_.errores.push_back({ruta_, texto_error(error), clase});
  }

  const std::filesystem::path& ruta_;
  LeidoArchivo leido_;
};

// Reads the files on a pool of threads, each taking the next file not yet
// taken, and hands them out in their order as soon as each is read. The
// threads keep at most a few files and megabytes ahead of the file handed out
// last, so a caller that stops to write what it took holds no more than that.
class LecturaEnParalelo {
 public:
  explicit LecturaEnParalelo(const std::vector<std::filesystem::path>& rutas)
      : rutas_(rutas), leidos_(rutas.size()) {
    const std::size_t hilos =
        std::min<std::size_t>(rutas.size(), std::max(1u, std::thread::hardware_concurrency()));
    archivos_por_delante_ = 4 * hilos;
    for (std::size_t h = 0; h < hilos; ++h) {
      try {
        hilos_.emplace_back([this] { trabajar(); });
      } catch (const std::system_error&) {
        break;  // fewer threads; with none, siguiente() reads each file itself
      }
    }
  }

  ~LecturaEnParalelo() {
    siguiente_.store(rutas_.size());
    {
      std::lock_guard cerrojo(mutex_);
      parar_ = true;
    }
    aviso_.notify_all();
    for (auto& h : hilos_) h.join();
  }

  // What file i gave; files are asked for in order.
  LeidoArchivo siguiente(std::size_t i) {
    if (hilos_.empty()) return LecturaArchivo::leer(rutas_[i]);
    std::unique_lock cerrojo(mutex_);
    aviso_.wait(cerrojo, [&] { return leidos_[i].has_value(); });
    LeidoArchivo leido = std::move(*leidos_[i]);
    leidos_[i].reset();
    bytes_por_delante_ -= leido.bytes;
    entregados_ = i + 1;
    aviso_.notify_all();
    return leido;
  }

 private:
  // The file asked for next is always read, so the caller never waits on a
  // thread that waits for room.
  void trabajar() {
    for (std::size_t i = siguiente_.fetch_add(1); i < rutas_.size(); i = siguiente_.fetch_add(1)) {
      {
        std::unique_lock cerrojo(mutex_);
        aviso_.wait(cerrojo, [&] {
          return parar_ || i <= entregados_ ||
                 (i < entregados_ + archivos_por_delante_ && bytes_por_delante_ < kBytesPorDelante);
        });
        if (parar_) return;
      }
      LeidoArchivo leido = LecturaArchivo::leer(rutas_[i]);
      std::lock_guard cerrojo(mutex_);
      bytes_por_delante_ += leido.bytes;
      leidos_[i] = std::move(leido);
      aviso_.notify_all();
    }
  }

  static constexpr std::uint64_t kBytesPorDelante = std::uint64_t{64} << 20;

  const std::vector<std::filesystem::path>& rutas_;
  std::vector<std::optional<LeidoArchivo>> leidos_;
  std::size_t archivos_por_delante_ = 0;
  std::atomic<std::size_t> siguiente_{0};
  std::mutex mutex_;
  std::condition_variable aviso_;
  // Under the mutex:
  std::size_t entregados_ = 0;           // files handed out
  std::uint64_t bytes_por_delante_ = 0;  // of the files read and not handed out
  bool parar_ = false;
  std::vector<std::thread> hilos_;
};

}  // namespace

std::string_view palabra_clase(ClaseError clase) {
  switch (clase) {
    case ClaseError::fallo:
      return "fallo";
    case ClaseError::ilegible:
      return "ilegible";
    case ClaseError::desconocido:
      return "desconocido";
    case ClaseError::otro_juego:
      return "otro_juego";
    case ClaseError::sin_terminar:
      return "sin_terminar";
    case ClaseError::resumen:
      return "resumen";
    case ClaseError::no_jugada:
      return "no_jugada";
    case ClaseError::jugador_omitido:
      return "jugador_omitido";
  }
  return "fallo";
}

Formato detectar_formato(std::string_view texto) {
  quitar_prefijo(texto, kMarcaOrden);
  std::string_view raiz = sin_prefijos_feff_y_espacio(texto);
  if (raiz.starts_with("<?xml")) {
    const auto cierre = raiz.find("?>", 5);
    raiz = cierre == std::string_view::npos ? std::string_view{} : recortar_inicio(raiz.substr(cierre + 2));
  }
  if (raiz.starts_with("<session")) return Formato::sesion_xml;

  std::string_view linea;
  while (linea.empty() && !texto.empty()) {
    const auto fin = texto.find('\n');
    linea = recortar(texto.substr(0, fin));
    texto = fin == std::string_view::npos ? std::string_view{} : texto.substr(fin + 1);
  }
  if (linea == "PokerTracker 4 Tournament Summary") return Formato::resumen_pt4;
  if (linea.starts_with("GAME #")) return Formato::ipoker_texto;
  if (linea.starts_with("PokerStars ")) return Formato::pokerstars;
  if (linea.starts_with("Winamax Poker - Tournament summary : ")) return Formato::resumen_winamax;
  if (linea.starts_with("Winamax Poker - ")) return Formato::winamax;
  return Formato::desconocido;
}

std::vector<Descuadre> comprobar_bote(const Mano& mano) {
  const std::size_t n = mano.jugadores.size();
  if (!listas_por_jugador_completas(mano)) return {{kListasDesiguales, 0, 0}};
  // Sums are taken 128 bits wide: the amounts come from outside and their sum
  // may leave 64 bits.
  std::vector<Ancho> por_acciones(n, 0);
  for (const auto& accion : mano.acciones) {
    if (accion.jugador < n) por_acciones[accion.jugador] += accion.importe;
  }
  std::vector<Descuadre> descuadres;
  Ancho aportado = 0, devuelto = 0, ganado = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const auto indice = static_cast<std::int64_t>(i);
    if (mano.aportado[i] > mano.jugadores[i].stack) descuadres.push_back({kAportadoSobreStack, indice, 0});
    if (mano.devuelto[i] > mano.aportado[i]) descuadres.push_back({kDevueltoSobreAportado, indice, 0});
    if (por_acciones[i] != mano.aportado[i]) descuadres.push_back({kAccionesNoSonAportado, indice, 0});
    aportado += mano.aportado[i];
    devuelto += mano.devuelto[i];
    ganado += mano.ganado[i];
  }
  const Ancho puesto = aportado - devuelto;
  if (puesto != mano.bote) descuadres.push_back({kAportadoNoEsBote, acotar(puesto), mano.bote});
  const Ancho repartible = static_cast<Ancho>(mano.bote) - mano.rake;
  if (ganado != repartible) descuadres.push_back({kGanadoNoEsBote, acotar(ganado), acotar(repartible)});
  return descuadres;
}

struct LecturaPorTandas::Estado {
  Estado(std::vector<std::filesystem::path> r, EmisorProgreso& e)
      : rutas(std::move(r)), emisor(e), lectura(rutas) {}

  std::vector<std::filesystem::path> rutas;
  EmisorProgreso& emisor;
  LecturaEnParalelo lectura;
  std::size_t siguiente = 0;             // the next file to put in a slice
  std::optional<LeidoArchivo> apartado;  // file `siguiente`, read but left for the next slice
  bool empezada = false;
  bool terminada = false;
};

LecturaPorTandas::LecturaPorTandas(std::vector<std::filesystem::path> rutas, EmisorProgreso& emisor)
    : estado_(std::make_unique<Estado>(std::move(rutas), emisor)) {}

LecturaPorTandas::~LecturaPorTandas() = default;

bool LecturaPorTandas::terminada() const { return estado_->terminada; }

ResultadoLectura LecturaPorTandas::siguiente_tanda(LimitesTanda limites) {
  Estado& e = *estado_;
  ResultadoLectura resultado;
  if (e.terminada) return resultado;
  const std::uint64_t total = e.rutas.size();
  if (!e.empezada) {
    e.empezada = true;
    e.emisor.emitir_progreso("lectura", 0, total);
  }
  std::unordered_set<std::string> claves;
  std::uint64_t manos = 0;
  std::uint64_t bytes = 0;
  for (; e.siguiente < total; ++e.siguiente) {
    const std::size_t i = e.siguiente;
    if (!e.apartado) {
      if (i > 0) e.emisor.emitir_progreso("lectura", i, total);
      e.apartado = e.lectura.siguiente(i);
    }
    LeidoArchivo& leido = *e.apartado;
    const auto pasa = [](std::uint64_t llevados, std::uint64_t mas, std::uint64_t limite) {
      return llevados >= limite || mas > limite - llevados;
    };
    if (resultado.archivos > 0 &&
        (pasa(manos, leido.manos.size(), limites.manos) ||
         (manos >= limites.manos_minimas && pasa(bytes, leido.bytes, limites.bytes)))) {
      return resultado;
    }
    manos += leido.manos.size();
    bytes += leido.bytes;
    ++resultado.archivos;
    if (leido.ilegible) resultado.ilegibles.push_back(e.rutas[i]);
    // A hand seen in an earlier file, or earlier in this one, is a repeat.
    for (std::size_t k = 0; k < leido.manos.size(); ++k) {
      Mano& mano = leido.manos[k];
      if (!claves.insert(clave_mano(mano)).second) {
        ++resultado.repetidas;
        continue;
      }
      if (!leido.descuadres[k].empty()) {
        resultado.descuadres.push_back({e.rutas[i], mano.id_mano, std::move(leido.descuadres[k])});
      }
      resultado.manos.push_back(std::move(mano));
      resultado.archivo_de_mano.push_back(i);
    }
    std::move(leido.resumenes.begin(), leido.resumenes.end(), std::back_inserter(resultado.resumenes));
    std::move(leido.pasos.begin(), leido.pasos.end(), std::back_inserter(resultado.pasos));
    std::move(leido.errores.begin(), leido.errores.end(), std::back_inserter(resultado.errores));
    resultado.otros_juegos += leido.otros_juegos;
    resultado.sin_terminar += leido.sin_terminar;
    resultado.no_jugadas += leido.no_jugadas;
    e.apartado.reset();
  }
  e.terminada = true;
  e.emisor.emitir_progreso("lectura", total, total);
  return resultado;
}

ResultadoLectura leer_historiales(std::vector<std::filesystem::path> rutas, EmisorProgreso& emisor) {
  return LecturaPorTandas(std::move(rutas), emisor).siguiente_tanda({});
}

}  // namespace talvex
