/*
 * Works out where the cached template checks live and which content they are valid for, then opens
 * the record with both. OpenTemplateCheckRecord runs the chain: a folder from ResolveCacheFolder,
 * then an identity from ContentIdentity, which joins the build id, the executable's own stamp and
 * the assets digest. An empty result at either step ends it with a default-constructed record. The
 * assets digest has a small cache of its own in the same folder, so unchanged assets need not be
 * digested again at each start.
 */
#include "app/TemplateCheckCache.h"

#if defined(__linux__)
#include <elf.h>
#include <link.h>
#endif

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>

#include "app/BuildId.h"

namespace tr {

namespace fs = std::filesystem;

namespace {

// Turns a value that is set but empty into an unset one, so that ResolveCacheFolder falls through
// to its next candidate.
std::optional<std::string> NonEmpty(std::optional<std::string> value) {
  if (value && value->empty()) return std::nullopt;
  return value;
}

#if defined(__linux__)
// The linker's build id of the running executable (a digest of its code and data), as hex.
int NoteBuildId(dl_phdr_info* info, std::size_t, void* out) {
  std::string& id = *static_cast<std::string*>(out);
  for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_NOTE) continue;
    // p_vaddr is relative to where the object was loaded, so the load address is added to reach
    // the bytes in memory.
    const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + segment.p_vaddr);
    const unsigned char* end = at + segment.p_memsz;
    while (at + sizeof(ElfW(Nhdr)) <= end) {
      ElfW(Nhdr) note;
      std::memcpy(&note, at, sizeof note);
      const unsigned char* name = at + sizeof note;
      // Name and descriptor are each padded to four bytes: a size of 5 gives (5 + 3) & ~3 = 8,
      // while 4 stays 4.
      const unsigned char* desc = name + ((note.n_namesz + 3u) & ~3u);
      at = desc + ((note.n_descsz + 3u) & ~3u);
      // Checked before name and desc are read, since the sizes come from the note itself and may
      // reach past the segment.
      if (at > end) break;
      // The name size of 4 counts the terminating NUL of "GNU", which memcmp compares too.
      if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
        static constexpr char kHex[] = "0123456789abcdef";
        for (ElfW(Word) b = 0; b < note.n_descsz; ++b) {
          id += kHex[desc[b] >> 4];
          id += kHex[desc[b] & 15];
        }
        return 1;
      }
    }
  }
  return 1;  // the executable comes first: the libraries do not name it
}
#endif

// What tells this executable from another build of the same tree, or "" where the system does not say.
std::string ExecutableStamp() {
  std::string id;
#if defined(__linux__)
  dl_iterate_phdr(NoteBuildId, &id);
#endif
  return id;
}

}  // namespace

fs::path ResolveCacheFolder(const Options& options, const EnvironmentLookup& environment) {
  if (options.noCache) return {};
  if (auto given = NonEmpty(options.cacheDir)) return *given;
  if (auto cacheHome = NonEmpty(environment("XDG_CACHE_HOME"))) {
    // A relative path here is passed over and HOME is tried next.
    const fs::path folder(*cacheHome);
    if (folder.is_absolute()) return folder / "tumblerun";
  }
  if (auto home = NonEmpty(environment("HOME"))) return fs::path(*home) / ".cache" / "tumblerun";
  return {};
}

std::string ContentIdentity(const fs::path& assetsFolder, const fs::path& cacheFolder) {
  const std::string executable = ExecutableStamp();
  if (executable.empty()) return "";
  // Files older than two seconds are past any file system's clock tick.
  const std::string digest =
      AssetsDigestThroughStamp(assetsFolder, cacheFolder, static_cast<std::int64_t>(std::time(nullptr)) - 2);
  if (digest.empty()) return "";
  return "build " + BuildId() + " exe " + executable + " assets " + digest;
}

std::string AssetsDigestThroughStamp(const fs::path& assetsFolder, const fs::path& cacheFolder,
                                     std::int64_t settledBefore) {
  if (cacheFolder.empty()) return AssetsDigest(assetsFolder);
  // Taken before the digest: if a file is written in between, the note holds the older stamp,
  // which the next start will not match.
  const std::string stamp = AssetsStamp(assetsFolder, settledBefore);
  if (stamp.empty()) return AssetsDigest(assetsFolder);
  // "<stamp>\n<digest>\n<stamp and digest checksum>\n": the digest the assets had when they last had this stamp.
  const fs::path file = cacheFolder / "assets-digest";
  const auto checksum = [](const std::string& text) {
    // 64-bit FNV-1a, wrapping on overflow. The cast to unsigned char keeps bytes above 127 from
    // sign-extending into the upper bits of the hash.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 0x100000001b3ull;
    }
    return std::to_string(hash);
  };
  {
    std::ifstream in(file, std::ios::binary);
    std::string seen, digest, sum;
    if (in && std::getline(in, seen) && std::getline(in, digest) && std::getline(in, sum) && seen == stamp &&
        !digest.empty() && sum == checksum(seen + "\n" + digest)) {
      return digest;
    }
  }
  const std::string digest = AssetsDigest(assetsFolder);
  if (digest.empty()) return "";
  std::error_code ec;
  // The error is not looked at here: without the folder the stream below fails to open, and the
  // flush check catches that.
  fs::create_directories(cacheFolder, ec);
  // Written under a name with the process id and renamed afterwards, so two games starting
  // together do not share a temporary file and a reader does not meet a half-written note.
  fs::path temp = file;
  temp += "." + std::to_string(::getpid()) + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << stamp << "\n" << digest << "\n" << checksum(stamp + "\n" + digest) << "\n";
    if (!out.flush()) {
      out.close();
      fs::remove(temp, ec);
      return digest;
    }
  }
  fs::rename(temp, file, ec);
  if (ec) fs::remove(temp, ec);
  return digest;
}

TemplateCheckRecord OpenTemplateCheckRecord(const Options& options, const fs::path& assetsFolder) {
#if TR_WEB_PAGE || defined(__EMSCRIPTEN__)
  // A page's storage is synced by hand and its assets come with the page: it checks every start.
  (void)options;
  (void)assetsFolder;
  return {};
#else
  const fs::path folder = ResolveCacheFolder(options, [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  });
  if (folder.empty()) return {};
  const std::string identity = ContentIdentity(assetsFolder, folder);
  if (identity.empty()) return {};
  return TemplateCheckRecord::Open(folder / "checked-templates", identity);
#endif
}

}  // namespace tr
