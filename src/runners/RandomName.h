// RandomName: renames its object to a name drawn from a text of names, one per line ("Names.txt").
#pragma once

#include <string>
#include <vector>

#include "platform/data/Assets.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

class RandomName : public Component {
 public:
  std::shared_ptr<const TextAsset> textFile;  // when unset, the resource "Names.txt"
  std::vector<std::string> names;

  static void Describe(TypeBuilder<RandomName>& t);

 protected:
  void OnCreate() override;
};

// One name per line: split at line feeds, a carriage return ending a line dropped (CRLF files), lines that
// are empty or only blanks skipped; names are not trimmed otherwise ("a\r\n\n b\n" -> "a", " b").
std::vector<std::string> SplitNames(const std::string& text);

}  // namespace tr
