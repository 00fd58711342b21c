#include "app/BuildId.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "BuildCommit.h"
#include "app/Version.h"

namespace tr {

namespace fs = std::filesystem;

namespace {

class Fnv1a64 {
 public:
  void Add(const char* data, std::size_t size) {
    std::uint64_t h = hash_;
    std::size_t i = 0;
    // Eight bytes a load: the same byte-by-byte hash, with fewer loads and loop tests.
    for (; std::endian::native == std::endian::little && i + 8 <= size; i += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, data + i, 8);
      for (int b = 0; b < 8; ++b) {
        h ^= (word >> (8 * b)) & 0xffu;
        h *= 0x100000001b3ull;
      }
    }
    for (; i < size; ++i) {
      h ^= static_cast<unsigned char>(data[i]);
      h *= 0x100000001b3ull;
    }
    hash_ = h;
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// The whole file into `bytes`; false when it cannot be read.
bool ReadFile(const std::string& file, std::vector<char>& bytes) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && info.st_size >= 0;
  if (ok) bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    ok = got > 0;
    if (ok) done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  return ok;
}

// Adds the regular files below `base`/`below` (links to files count, links to folders are not entered) to
// `files` as paths relative to `base`; false when a folder cannot be read.
bool ListFiles(const std::string& base, const std::string& below, std::vector<std::string>& files) {
  const std::string folder = below.empty() ? base : base + "/" + below;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return false;
  bool ok = true;
  while (ok) {
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) {
      ok = errno == 0;
      break;
    }
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string rel = below.empty() ? name : below + "/" + name;
    unsigned char type = entry->d_type;
    if (type == DT_UNKNOWN || type == DT_LNK) {
      struct stat info {};
      if (::lstat((base + "/" + rel).c_str(), &info) != 0) continue;
      if (S_ISLNK(info.st_mode)) {
        type = ::stat((base + "/" + rel).c_str(), &info) == 0 && S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
      } else {
        type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
      }
    }
    if (type == DT_DIR) {
      ok = ListFiles(base, rel, files);
    } else if (type == DT_REG && !rel.starts_with("fonts/")) {
      // The font only draws text; the installed game carries it in the assets folder, the source tree
      // does not.
      files.push_back(rel);
    }
  }
  ::closedir(dir);
  return ok;
}

}  // namespace

std::string BuildId() {
  const std::string commit = kBuildCommit;
  return commit.empty() ? std::string(kVersion) : std::string(kVersion) + "+" + commit;
}

std::string AssetsStamp(const fs::path& folder, std::int64_t settledBefore) {
  std::string base = folder.native();
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  std::vector<std::string> files;
  if (!ListFiles(base, "", files)) return "";
  std::sort(files.begin(), files.end());
  Fnv1a64 hash;
  hash.Add(base.c_str(), base.size() + 1);
  for (const std::string& rel : files) {
    struct stat info {};
    if (::stat((base + "/" + rel).c_str(), &info) != 0) return "";
    // A file written a moment ago could be written again within the clock's tick and keep its times.
    if (info.st_ctim.tv_sec >= settledBefore || info.st_mtim.tv_sec >= settledBefore) return "";
    // The change time too: no tool sets it back, so a file written since cannot keep its old stamp.
    const std::int64_t fields[] = {static_cast<std::int64_t>(info.st_size),
                                   static_cast<std::int64_t>(info.st_dev),
                                   static_cast<std::int64_t>(info.st_ino),
                                   info.st_mtim.tv_sec,
                                   info.st_mtim.tv_nsec,
                                   info.st_ctim.tv_sec,
                                   info.st_ctim.tv_nsec};
    hash.Add(rel.c_str(), rel.size() + 1);
    hash.Add(reinterpret_cast<const char*>(fields), sizeof fields);
  }
  char text[32];
  std::snprintf(text, sizeof text, "stat:%016llx", static_cast<unsigned long long>(hash.value()));
  return text;
}

std::string AssetsDigest(const fs::path& folder) {
  // Runs at every start (it names the content the record of checked templates holds for), so it walks and
  // reads with plain system calls rather than a path object per entry.
  std::string base = folder.native();
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  std::vector<std::string> files;
  if (!ListFiles(base, "", files)) return "";
  std::sort(files.begin(), files.end());
  Fnv1a64 hash;
  std::vector<char> bytes;
  for (const std::string& rel : files) {
    if (!ReadFile(base + "/" + rel, bytes)) return "";
    // Name, size, bytes: so that one file's end cannot pass for the next one's name.
    const std::string size = std::to_string(bytes.size());
    hash.Add(rel.c_str(), rel.size() + 1);
    hash.Add(size.c_str(), size.size() + 1);
    hash.Add(bytes.data(), bytes.size());
  }
  char text[32];
  std::snprintf(text, sizeof text, "fnv1a64:%016llx", static_cast<unsigned long long>(hash.value()));
  return text;
}

}  // namespace tr
