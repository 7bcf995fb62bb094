#pragma once

// The two file operations that must never block on what a user points them at nor leave a file half
// written: reading a regular file up to a limit, and replacing a file whole.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace talvex {

// Why a file was not read.
enum class MotivoArchivo : std::uint8_t {
  no_existe,
  no_regular,        // a folder, a pipe, a device, a socket
  demasiado_grande,  // larger than the limit, seen before reading or while reading
  sistema,           // any other failure of the system
};

struct FalloArchivo {
  MotivoArchivo motivo;
  std::string descripcion;  // the system's words for the failure
};

// The whole content of a file, or why it was not read.
struct ArchivoLeido {
  std::string texto;
  std::optional<FalloArchivo> error;
};

// Reads a regular file of at most `limite` bytes. The file is opened without waiting (a pipe with no
// writer opens at once) and refused by its fstat unless it is a regular file, so nothing blocks on a
// pipe or reads a device for ever; a file larger than the limit is refused before a byte is read, and
// at most limite + 1 bytes are read from one that grows meanwhile. With `seguir_enlace` false, a
// symbolic link in the last step is refused as not regular instead of being followed.
ArchivoLeido leer_archivo_regular(const std::filesystem::path& ruta, std::uint64_t limite,
                                  bool seguir_enlace = true);

// Writes the text to a temporary file of a unique name in the destination's folder, flushes it to the
// disk and renames it over the destination: a reader sees the old file or the new one, never a part,
// and a failed write leaves the old file as it was and no temporary behind. The new file gets
// `permisos` less the process's umask. The failure is the system's description.
std::optional<std::string> escribir_atomico(const std::filesystem::path& destino, std::string_view texto,
                                            mode_t permisos = 0666);

}  // namespace talvex
