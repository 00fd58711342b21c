// PrefsHold: this process's claim on a preference store file while it uses it, so that a second running copy
// of the game (or of its prefs command) on the same file learns that the file is taken instead of writing
// over the first copy's progress. An advisory lock (flock) on the file itself: SQLite's own locks are byte
// ranges of another kind (fcntl), which it does not touch, and it ends with the process however that ends.
// A descriptor of the file that is closed also drops this process's fcntl locks on it, so the store closes
// its hold only after its own connection is closed or idle.
#pragma once

#include <filesystem>

namespace tr {

class PrefsHold {
 public:
  enum class Outcome {
    Held,     // this process holds the file
    InUse,    // another process (or another store of this one) holds it, and kept it for the whole wait
    NotHeld,  // the path is not a regular file that can be opened for writing (the store finds out why)
  };

  // Claims `file`, creating it empty when missing (its folder must exist). Waits up to `waitMs` for a holder
  // that is about to let go (a copy that is closing).
  static PrefsHold Take(const std::filesystem::path& file, int waitMs, Outcome& outcome);

  PrefsHold() = default;
  PrefsHold(PrefsHold&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  PrefsHold& operator=(PrefsHold&& other) noexcept;
  PrefsHold(const PrefsHold&) = delete;
  PrefsHold& operator=(const PrefsHold&) = delete;
  ~PrefsHold() { Release(); }

  bool IsHeld() const { return fd_ >= 0; }
  void Release();

 private:
  explicit PrefsHold(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace tr
