#include "platform/prefs/PrefsHold.h"

#include <cerrno>
#include <chrono>
#include <thread>

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tr {

PrefsHold& PrefsHold::operator=(PrefsHold&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

void PrefsHold::Release() {
#if !defined(__EMSCRIPTEN__)
  if (fd_ >= 0) close(fd_);
#endif
  fd_ = -1;
}

#if defined(__EMSCRIPTEN__)

// A page has its storage to itself: there is no other copy to keep out.
PrefsHold PrefsHold::Take(const std::filesystem::path&, int, Outcome& outcome) {
  outcome = Outcome::NotHeld;
  return PrefsHold();
}

#else

namespace {

constexpr auto kRetryEvery = std::chrono::milliseconds(5);
constexpr int kReplacedTries = 3;  // the file was moved aside and replaced while we waited for it

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

PrefsHold PrefsHold::Take(const std::filesystem::path& file, int waitMs, Outcome& outcome) {
  outcome = Outcome::NotHeld;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs > 0 ? waitMs : 0);
  for (int attempt = 0; attempt < kReplacedTries; ++attempt) {
    // Non-blocking, so that a pipe in the file's place does not wait for a writer; not for reading only, so
    // that a link to a file we may not write is left to SQLite to refuse.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) return PrefsHold();
    PrefsHold hold(fd);
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) return PrefsHold();
    for (;;) {
      if (flock(fd, LOCK_EX | LOCK_NB) == 0) break;
      if (errno != EWOULDBLOCK && errno != EINTR) return PrefsHold();
      if (std::chrono::steady_clock::now() >= deadline) {
        outcome = Outcome::InUse;
        return PrefsHold();
      }
      std::this_thread::sleep_for(kRetryEvery);
    }
    // The holder we waited for may have moved a damaged file aside and started a new one under the name.
    struct stat named {};
    if (stat(file.c_str(), &named) == 0 && SameFile(opened, named)) {
      outcome = Outcome::Held;
      return hold;
    }
  }
  outcome = Outcome::InUse;
  return PrefsHold();
}

#endif

}  // namespace tr
