#include "runners/RandomName.h"

#include <cstdio>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace tr {

void RandomName::Describe(TypeBuilder<RandomName>& t) { t.Field("textFile", &RandomName::textFile); }

std::vector<std::string> SplitNames(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t lf = text.find('\n', start);
    if (lf == std::string::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, lf - start));
    start = lf + 1;
  }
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
  const int i = world().random().Range(0, static_cast<int>(names.size()));
  object().SetName(names[static_cast<std::size_t>(i)]);
}

}  // namespace tr
