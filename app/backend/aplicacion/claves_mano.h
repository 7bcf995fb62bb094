#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace talvex::app {

// The hand key of each hand window's label, so that two keys with one label form get windows of their own.
class ClavesMano {
 public:
  std::optional<std::string> de(std::string_view etiqueta) {
    std::lock_guard cerrojo(mutex_);
    const auto it = claves_.find(etiqueta);
    if (it == claves_.end()) return std::nullopt;
    return it->second;
  }
  void recordar(std::string etiqueta, std::string clave) {
    std::lock_guard cerrojo(mutex_);
    claves_.insert_or_assign(std::move(etiqueta), std::move(clave));
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::string, std::less<>> claves_;
};

}  // namespace talvex::app
