/*
 * Maps each template path to the paths that checking it led on to, and keeps that map as text: a
 * fixed first line, the key, one tab-separated line per template and a closing checksum line.
 * Open() takes entries from a file only when first line, key and checksum all match, so a new key
 * drops earlier results. Find() and Add() touch memory alone; Save() writes what Text() lays out,
 * and ReadRecord() must parse that same layout.
 */
#include "platform/data/TemplateCheckRecord.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace tr {

namespace {

constexpr const char* kFirstLine = "tumblerun template checks 1";
constexpr std::uintmax_t kMaxFileBytes = 1u << 20;  // a real record is a few kilobytes

// 64-bit FNV-1a over the first `length` bytes, as 16 hex digits. It reveals damage and cuts,
// nothing stronger.
std::string Checksum(const std::string& text, std::size_t length) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (std::size_t i = 0; i < length; ++i) {
    hash ^= static_cast<unsigned char>(text[i]);
    hash *= 0x100000001b3ull;
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
  return out;
}

// Paths go one to a line, tab-separated: a name that holds either cannot be written and is never kept.
bool Writable(const std::string& text) { return !text.empty() && text.find_first_of("\t\n") == std::string::npos; }

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    // Without a further tab the count is huge and substr stops at the end of the line. "a\t\tb"
    // gives "a", "" and "b"; the empty part makes ReadRecord() refuse the record.
    parts.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return parts;
    start = tab + 1;
  }
}

// The lines between the key and the checksum, or false when the text is not a whole record of `key`.
bool ReadRecord(const std::string& text, const std::string& key,
                std::map<std::string, std::vector<std::string>>& checked) {
  if (text.empty() || text.back() != '\n') return false;
  // The last line is "end <checksum of everything before it>".
  const std::size_t lastStart = text.rfind('\n', text.size() - 2);
  if (lastStart == std::string::npos) return false;
  // Leaves out the newlines on both sides: "K\nend x\n" has size 8 and lastStart 1, so substr(2,
  // 5) gives "end x".
  const std::string last = text.substr(lastStart + 1, text.size() - lastStart - 2);
  if (last != "end " + Checksum(text, lastStart + 1)) return false;
  const std::string head = std::string(kFirstLine) + "\n" + key + "\n";
  // The size test keeps the head from running into the checksum line.
  if (text.compare(0, head.size(), head) != 0 || head.size() > lastStart + 1) return false;
  std::size_t at = head.size();
  while (at < lastStart + 1) {
    const std::size_t end = text.find('\n', at);
    std::vector<std::string> parts = SplitTabs(text.substr(at, end - at));
    at = end + 1;
    for (const std::string& p : parts) {
      // Earlier lines may already be in `checked` here, so the caller must clear it on false.
      if (p.empty()) return false;
    }
    std::string path = std::move(parts.front());
    parts.erase(parts.begin());
    checked[std::move(path)] = std::move(parts);
  }
  return true;
}

}  // namespace

TemplateCheckRecord TemplateCheckRecord::Open(std::filesystem::path file, std::string key) {
  TemplateCheckRecord record;
  if (file.empty() || !Writable(key)) return record;
  // Set before reading, so a record that fails to load can still be filled and saved to this file.
  record.file_ = std::move(file);
  record.key_ = std::move(key);
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(record.file_, ec);
  if (ec || size > kMaxFileBytes) return record;
  std::ifstream in(record.file_, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  if (!in || !in.read(text.data(), static_cast<std::streamsize>(size))) return record;
  if (!ReadRecord(text, record.key_, record.checked_)) record.checked_.clear();
  return record;
}

const std::vector<std::string>* TemplateCheckRecord::Find(const std::string& path) const {
  const auto it = checked_.find(path);
  return it == checked_.end() ? nullptr : &it->second;
}

void TemplateCheckRecord::Add(const std::string& path, std::vector<std::string> leadsTo) {
  if (!keeps() || !Writable(path)) return;
  for (const std::string& p : leadsTo) {
    // One unwritable name drops the whole entry: a shortened list would hide a template that still
    // needs its own check.
    if (!Writable(p)) return;
  }
  checked_[path] = std::move(leadsTo);
  changed_ = true;
}

std::string TemplateCheckRecord::Text() const {
  std::string text = std::string(kFirstLine) + "\n" + key_ + "\n";
  for (const auto& [path, leadsTo] : checked_) {
    text += path;
    for (const std::string& p : leadsTo) text += "\t" + p;
    text += "\n";
  }
  return text + "end " + Checksum(text, text.size()) + "\n";
}

void TemplateCheckRecord::Save() {
  if (!changed_ || !keeps()) return;
  // Cleared before the write, so a failed save is not tried again until another Add().
  changed_ = false;
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  // Written beside and renamed over: a start running at the same time reads the old record or the new one.
  std::filesystem::path temp = file_;
  // The process id keeps two running processes from writing the same temporary file.
  temp += "." + std::to_string(::getpid()) + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    const std::string text = Text();
    // Flushing here brings out late write errors before the rename can replace the old record.
    if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush()) {
      out.close();
      std::filesystem::remove(temp, ec);
      return;
    }
  }
  std::filesystem::rename(temp, file_, ec);
  if (ec) std::filesystem::remove(temp, ec);
}

}  // namespace tr
