// TemplateCheckRecord: the templates already built clean in a scratch world for one content (the assets
// and the build that reads them), kept between runs in a small file so that a start does not build every
// template again. The file is only ever a hint: whatever is wrong with it means "check again".
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tr {

class TemplateCheckRecord {
 public:
  // Keeps nothing: every template is checked.
  TemplateCheckRecord() = default;

  // The record of `file` when it was written for `key` (the content's identity); another key, a damaged
  // or cut file or none at all give an empty record, which Save() then writes there.
  static TemplateCheckRecord Open(std::filesystem::path file, std::string key);

  bool keeps() const { return !file_.empty(); }

  // The templates that checking `path` led on to, when `path` was checked clean; nullptr when it was not.
  const std::vector<std::string>* Find(const std::string& path) const;

  // `path` was checked clean; checking it led on to `leadsTo` (templates it spawns, checked on their own).
  void Add(const std::string& path, std::vector<std::string> leadsTo);

  // Writes the file when something was added. A folder that cannot be made or written is no error: the
  // next start checks again.
  void Save();

  // The file's text for this record (also what Open() accepts).
  std::string Text() const;

 private:
  std::filesystem::path file_;
  std::string key_;
  std::map<std::string, std::vector<std::string>> checked_;
  bool changed_ = false;
};

}  // namespace tr
