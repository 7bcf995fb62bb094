/*
 * Reads a regular file whole up to a limit, and replaces a file through a temporary and a rename.
 * The reader opens first and then judges the open descriptor, so the file it checks is the one it
 * reads. The writer takes a fresh name beside the destination, writes, flushes, closes and only
 * then renames; that order keeps a partial text from reaching the destination's name. Failures
 * come back as values carrying the system's message for the errno.
 */
#include "core/archivo.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <system_error>

#include "core/descriptor.h"

namespace talvex {
namespace {

std::string descripcion(int numero) { return std::generic_category().message(numero); }

ArchivoLeido fallo(MotivoArchivo motivo, int numero) {
  return {{}, FalloArchivo{motivo, descripcion(numero)}};
}

// A name no other write uses: the process, a counter and random bits. It ends in ".tmp", so a folder
// reader that looks for its own extension never takes a leftover for an entry.
std::filesystem::path ruta_temporal(const std::filesystem::path& destino) {
  static std::atomic<std::uint64_t> contador{0};
  std::uint64_t azar = 0;
  // Without random bits the name still differs by process and counter, and O_EXCL in
  // escribir_atomico refuses a name already taken.
  if (::getrandom(&azar, sizeof azar, 0) != static_cast<ssize_t>(sizeof azar)) azar = 0;
  char sufijo[64];
  std::snprintf(sufijo, sizeof sufijo, ".%d-%llu-%016llx.tmp", static_cast<int>(::getpid()),
                static_cast<unsigned long long>(contador++), static_cast<unsigned long long>(azar));
  std::filesystem::path temporal = destino;
  // Appends to the file name itself, so the temporary lies in the destination's folder; rename
  // cannot cross file systems.
  temporal += sufijo;
  return temporal;
}

}  // namespace

ArchivoLeido leer_archivo_regular(const std::filesystem::path& ruta, std::uint64_t limite,
                                  bool seguir_enlace) {
  const auto no_regular = [] {
    return ArchivoLeido{{}, FalloArchivo{MotivoArchivo::no_regular, "no es un archivo normal"}};
  };
  Descriptor fd(::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (seguir_enlace ? 0 : O_NOFOLLOW)));
  if (fd.get() < 0) {
    // With O_NOFOLLOW, open reports a link in the last step as ELOOP. When links are followed the
    // same error means a loop of links, and stays a system failure.
    if (errno == ELOOP && !seguir_enlace) return no_regular();
    return fallo(errno == ENOENT ? MotivoArchivo::no_existe : MotivoArchivo::sistema, errno);
  }
  struct stat datos {};
  if (::fstat(fd.get(), &datos) != 0) return fallo(MotivoArchivo::sistema, errno);
  if (S_ISDIR(datos.st_mode)) return fallo(MotivoArchivo::no_regular, EISDIR);
  if (!S_ISREG(datos.st_mode)) return no_regular();
  const auto demasiado_grande = [] {
    return ArchivoLeido{{}, FalloArchivo{MotivoArchivo::demasiado_grande, descripcion(EFBIG)}};
  };
  if (static_cast<std::uint64_t>(datos.st_size) > limite) return demasiado_grande();

  // Reading stops one byte past the limit, which shows a file that grew past it.
  const std::uint64_t tope = limite < std::numeric_limits<std::uint64_t>::max() ? limite + 1 : limite;
  ArchivoLeido leido;
  // The spare byte lets read tell the end from growth: a file of 1,000 bytes fills 1,000 of 1,001,
  // and the next read, asking for one byte, returns 0.
  leido.texto.resize(static_cast<std::size_t>(datos.st_size) + 1);
  std::size_t total = 0;
  while (true) {
    // The byte past the size fstat gave shows a file that grows: it is read on, up to the stop.
    if (total == leido.texto.size()) {
      if (total >= tope) return demasiado_grande();
      // Roughly doubles, capped at the stop: with a limit of 100 and 11 bytes read, min(101, 4118)
      // gives 101.
      leido.texto.resize(std::min<std::uint64_t>(tope, std::uint64_t{total} * 2 + 4096));
    }
    const ssize_t n = ::read(fd.get(), leido.texto.data() + total, leido.texto.size() - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fallo(MotivoArchivo::sistema, errno);
    }
    if (n == 0) break;
    total += static_cast<std::size_t>(n);
  }
  // Drops the spare room, and the tail if the file shrank after fstat.
  leido.texto.resize(total);
  return leido;
}

std::optional<std::string> escribir_atomico(const std::filesystem::path& destino, std::string_view texto,
                                            mode_t permisos) {
  const auto temporal = ruta_temporal(destino);
  Descriptor fd(::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permisos));
  if (fd.get() < 0) return descripcion(errno);
  // Takes the errno by value, since unlink may change it before the message is made.
  const auto fallar = [&](int numero) -> std::optional<std::string> {
    ::unlink(temporal.c_str());
    return descripcion(numero);
  };
  // A write may take part of the text, so each turn goes on from what was written. An empty text
  // skips the loop and still yields an empty file.
  for (std::size_t escritos = 0; escritos < texto.size();) {
    const ssize_t n = ::write(fd.get(), texto.data() + escritos, texto.size() - escritos);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fallar(errno);
    }
    escritos += static_cast<std::size_t>(n);
  }
  // Flushed before the rename, so that a crash cannot leave the destination's name on data that
  // never reached the disk.
  if (::fsync(fd.get()) != 0) return fallar(errno);
  // Closed by hand because an error at close must stop the rename too.
  if (fd.cerrar() != 0) return fallar(errno);
  if (::rename(temporal.c_str(), destino.c_str()) != 0) return fallar(errno);
  return std::nullopt;
}

}  // namespace talvex
