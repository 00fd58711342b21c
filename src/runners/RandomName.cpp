#include "runners/RandomName.h"

#include <cstdio>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace tr {

void RandomName::Describe(TypeBuilder<RandomName>& t) { t.Field("textFile", &RandomName::textFile); }

std::vector<std::string> SplitNames(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // A file saved with CRLF line ends keeps no carriage return in its names.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Empty lines (a final line feed, a blank line between names) name nobody.
    if (line.find_first_not_of(" \t\r") != std::string::npos) out.push_back(std::move(line));
    start = end + 1;
  }
  return out;
}

void RandomName::OnCreate() {
  if (!textFile) {
    Assets* assets = world().service<Assets>();
    if (assets) {
      // A names file that cannot be read (too big, a link out of the assets folder) is reported; the
      // runner then keeps its template's name.
      DataErrors errors;
      if (auto path = assets->FindResource("Names.txt", &errors)) textFile = assets->Load<TextAsset>(*path, errors);
      if (!errors.empty()) std::fprintf(stderr, "%s", errors.ToString().c_str());
    }
  }
  if (!textFile) return;
  names = SplitNames(textFile->text);
  if (names.empty()) return;  // a text without a name: the object keeps the name it has
  const int i = world().random().Range(0, static_cast<int>(names.size()));
  object().SetName(names[static_cast<std::size_t>(i)]);
}

}  // namespace tr
