#pragma once

#include <unistd.h>

#include <utility>

namespace talvex {

// A file descriptor closed when it goes out of scope; -1 holds none.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(Descriptor&& otro) noexcept : fd_(std::exchange(otro.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& otro) noexcept {
    std::swap(fd_, otro.fd_);
    return *this;
  }
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valido() const { return fd_ >= 0; }
  // Closes now, so that a failing close is seen.
  int cerrar() { return ::close(std::exchange(fd_, -1)); }

 private:
  int fd_;
};

}  // namespace talvex
