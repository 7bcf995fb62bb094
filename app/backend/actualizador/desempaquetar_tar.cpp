#include "app/backend/actualizador/desempaquetar_tar.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/descriptor.h"

namespace talvex::app {
namespace {

constexpr std::size_t kBloque = 512;

// The fields of a ustar header that the unpacking reads: offset and width.
struct Campo {
  std::size_t inicio;
  std::size_t ancho;
};
constexpr Campo kNombre{0, 100};
constexpr Campo kModo{100, 8};
constexpr Campo kTamano{124, 12};
constexpr Campo kSuma{148, 8};
constexpr Campo kTipo{156, 1};
constexpr Campo kEnlace{157, 100};
constexpr Campo kMagia{257, 6};
constexpr Campo kPrefijo{345, 155};

std::string_view campo(std::string_view cabecera, Campo c) {
  auto texto = cabecera.substr(c.inicio, c.ancho);
  return texto.substr(0, texto.find('\0'));
}

std::optional<std::uint64_t> octal(std::string_view texto) {
  while (!texto.empty() && texto.front() == ' ') texto.remove_prefix(1);
  while (!texto.empty() && texto.back() == ' ') texto.remove_suffix(1);
  if (texto.empty() || texto.size() > 11) return std::nullopt;
  std::uint64_t valor = 0;
  for (char c : texto) {
    if (c < '0' || c > '7') return std::nullopt;
    valor = valor * 8 + static_cast<std::uint64_t>(c - '0');
  }
  return valor;
}

bool suma_correcta(std::string_view cabecera) {
  const auto esperada = octal(campo(cabecera, kSuma));
  std::uint64_t suma = 0;
  for (std::size_t i = 0; i < kBloque; ++i) {
    const bool en_suma = i >= kSuma.inicio && i < kSuma.inicio + kSuma.ancho;
    suma += en_suma ? ' ' : static_cast<unsigned char>(cabecera[i]);
  }
  return esperada && *esperada == suma;
}

std::string error_sistema(const std::string& que) { return que + ": " + std::strerror(errno); }

// The steps of a member's path, "." dropped; nothing when it is absolute or climbs with "..".
std::optional<std::vector<std::string>> pasos(std::string_view ruta) {
  if (ruta.empty() || ruta.front() == '/') return std::nullopt;
  std::vector<std::string> resultado;
  while (!ruta.empty()) {
    const auto fin = ruta.find('/');
    const auto paso = ruta.substr(0, fin);
    if (paso == "..") return std::nullopt;
    if (!paso.empty() && paso != ".") resultado.emplace_back(paso);
    if (fin == std::string_view::npos) break;
    ruta.remove_prefix(fin + 1);
  }
  if (resultado.empty()) return std::nullopt;
  return resultado;
}

// The path of a member from the root, its steps joined by "/".
std::string unir(const std::vector<std::string>& pasos) {
  std::string ruta;
  for (const auto& paso : pasos) ruta += (ruta.empty() ? "" : "/") + paso;
  return ruta;
}

// The folders, by their paths from the root, that a relative link target followed from the folder
// `carpetas` passes through before its last step; nothing when it is absolute or climbs out of the root.
// The walk is lexical, so it holds only while none of those folders is itself a link of the archive:
// "y/.." with y -> "." climbs one step above where it seems to.
std::optional<std::vector<std::string>> carpetas_de_paso(std::vector<std::string> carpetas,
                                                         std::string_view objetivo) {
  if (objetivo.empty() || objetivo.front() == '/') return std::nullopt;
  std::vector<std::string> de_paso;
  while (!objetivo.empty()) {
    const auto fin = objetivo.find('/');
    const auto paso = objetivo.substr(0, fin);
    objetivo.remove_prefix(fin == std::string_view::npos ? objetivo.size() : fin + 1);
    if (paso == "..") {
      if (carpetas.empty()) return std::nullopt;
      carpetas.pop_back();
    } else if (!paso.empty() && paso != ".") {
      carpetas.emplace_back(paso);
      // Only the last step may name a link, which was checked itself.
      if (objetivo.find_first_not_of('/') != std::string_view::npos) de_paso.push_back(unir(carpetas));
    }
  }
  return de_paso;
}

// Opens (making it when missing) each folder of `carpetas` under `raiz`, never following a link.
Resultado<Descriptor> abrir_carpetas(int raiz, const std::vector<std::string>& carpetas,
                                     const std::string& miembro) {
  Descriptor actual(::dup(raiz));
  if (!actual.valido()) return Fallo{error_sistema("cannot open the update folder")};
  for (const auto& paso : carpetas) {
    const bool nueva = ::mkdirat(actual.get(), paso.c_str(), 0755) == 0;
    if (!nueva && errno != EEXIST) return Fallo{error_sistema("cannot create " + miembro)};
    Descriptor siguiente(
        ::openat(actual.get(), paso.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!siguiente.valido()) return Fallo{error_sistema("cannot open the folder of " + miembro)};
    // The umask may have cut the mode asked for; every folder of the program is 0755.
    if (nueva && ::fchmod(siguiente.get(), 0755) != 0)
      return Fallo{error_sistema("cannot set the mode of " + miembro)};
    actual = std::move(siguiente);
  }
  return actual;
}

Resultado<void> escribir_archivo(int carpeta, const std::string& nombre, std::string_view contenido,
                                 mode_t modo, const std::string& miembro) {
  Descriptor fd(
      ::openat(carpeta, nombre.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo));
  if (!fd.valido()) return Fallo{error_sistema("cannot create " + miembro)};
  while (!contenido.empty()) {
    const auto escritos = ::write(fd.get(), contenido.data(), contenido.size());
    if (escritos < 0) {
      if (errno == EINTR) continue;
      return Fallo{error_sistema("cannot write " + miembro)};
    }
    contenido.remove_prefix(static_cast<std::size_t>(escritos));
  }
  // The mode asked for at creation was cut by the umask.
  if (::fchmod(fd.get(), modo) != 0) return Fallo{error_sistema("cannot set the mode of " + miembro)};
  return {};
}

}  // namespace

Resultado<void> desempaquetar_tar(std::string_view archivo, const std::filesystem::path& destino) {
  const Fallo danado{"the update package is not a valid tar archive"};
  Descriptor raiz(::open(destino.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!raiz.valido()) return Fallo{error_sistema("cannot open " + destino.string())};
  // Every link made, by its path and with the folders its target passes through: a later link may
  // change where an earlier one leads, so they are judged together once the archive ends.
  std::set<std::string> rutas_enlaces;
  std::vector<std::pair<std::string, std::vector<std::string>>> enlaces;

  while (true) {
    if (archivo.size() < kBloque) return danado;
    const std::string_view cabecera = archivo.substr(0, kBloque);
    archivo.remove_prefix(kBloque);
    if (std::ranges::all_of(cabecera, [](char c) { return c == '\0'; })) {
      for (const auto& [nombre, de_paso] : enlaces) {
        if (std::ranges::any_of(de_paso, [&](const std::string& c) { return rutas_enlaces.contains(c); }))
          return Fallo{"the update package holds a link that leads through another link: " + nombre};
      }
      return {};
    }
    if (!campo(cabecera, kMagia).starts_with("ustar") || !suma_correcta(cabecera)) return danado;

    const auto tamano = octal(campo(cabecera, kTamano));
    const auto modo_leido = octal(campo(cabecera, kModo));
    if (!tamano || !modo_leido) return danado;
    const std::uint64_t ocupado = (*tamano + kBloque - 1) / kBloque * kBloque;
    if (ocupado > archivo.size()) return danado;
    const std::string_view contenido = archivo.substr(0, *tamano);
    archivo.remove_prefix(ocupado);

    std::string nombre(campo(cabecera, kPrefijo));
    if (!nombre.empty()) nombre += '/';
    nombre += campo(cabecera, kNombre);
    const auto ruta = pasos(nombre);
    if (!ruta) return Fallo{"the update package holds a path outside its folder: " + nombre};
    std::vector<std::string> carpetas(ruta->begin(), ruta->end() - 1);
    const std::string& hoja = ruta->back();
    // Only whether it runs is taken from the package: no set-id bit, nothing writable by others.
    const mode_t modo = (*modo_leido & 0111) != 0 ? 0755 : 0644;

    const char tipo = cabecera[kTipo.inicio];
    switch (tipo) {
      case '0':
      case '\0': {
        auto carpeta = abrir_carpetas(raiz.get(), carpetas, nombre);
        if (!carpeta.ok()) return std::move(carpeta).fallo();
        if (auto r = escribir_archivo(carpeta->get(), hoja, contenido, modo, nombre); !r.ok()) return r;
        break;
      }
      case '5': {
        carpetas.push_back(hoja);
        auto carpeta = abrir_carpetas(raiz.get(), carpetas, nombre);
        if (!carpeta.ok()) return std::move(carpeta).fallo();
        break;
      }
      case '2': {
        const std::string objetivo(campo(cabecera, kEnlace));
        auto de_paso = carpetas_de_paso(carpetas, objetivo);
        if (!de_paso) return Fallo{"the update package holds a link that leads out of its folder: " + nombre};
        auto carpeta = abrir_carpetas(raiz.get(), carpetas, nombre);
        if (!carpeta.ok()) return std::move(carpeta).fallo();
        if (::symlinkat(objetivo.c_str(), carpeta->get(), hoja.c_str()) != 0)
          return Fallo{error_sistema("cannot create " + nombre)};
        rutas_enlaces.insert(unir(*ruta));
        enlaces.emplace_back(nombre, std::move(*de_paso));
        break;
      }
      default:
        return Fallo{"the update package holds an entry that is not a file, a folder or a link: " + nombre};
    }
  }
}

}  // namespace talvex::app
