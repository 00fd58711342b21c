#include "app/BuildId.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "BuildCommit.h"
#include "app/Version.h"

namespace tr {

namespace fs = std::filesystem;

namespace {

class Fnv1a64 {
 public:
  void Add(const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      hash_ ^= static_cast<unsigned char>(data[i]);
      hash_ *= 0x100000001b3ull;
    }
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::string BuildId() {
  const std::string commit = kBuildCommit;
  return commit.empty() ? std::string(kVersion) : std::string(kVersion) + "+" + commit;
}

std::string AssetsDigest(const fs::path& folder) {
  std::error_code ec;
  std::vector<std::string> files;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string rel = fs::relative(it->path(), folder, ec).generic_string();
    // The font only draws text; the installed game carries it in the assets folder, the source tree does not.
    if (ec || rel.starts_with("fonts/")) continue;
    files.push_back(rel);
  }
  if (ec) return "";
  std::sort(files.begin(), files.end());
  Fnv1a64 hash;
  std::vector<char> bytes;
  for (const std::string& rel : files) {
    std::ifstream in(folder / rel, std::ios::binary);
    if (!in) return "";
    // Sized read rather than stream iterators: GCC 12 at -O3 misreports those as null dereferences.
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    if (length < 0) return "";
    bytes.resize(static_cast<std::size_t>(length));
    in.seekg(0, std::ios::beg);
    if (length > 0 && !in.read(bytes.data(), static_cast<std::streamsize>(length))) return "";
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
