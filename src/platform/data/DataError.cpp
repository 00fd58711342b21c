/*
 * Formats data errors for display, leaving out an empty object or field and ending each error of a
 * collection with a newline.
 */
#include "platform/data/DataError.h"

namespace tr {

std::string DataError::ToString() const {
  std::string out = file.empty() ? std::string("<data>") : file;
  if (!object.empty()) out += ": object \"" + object + "\"";
  if (!field.empty()) out += ": field \"" + field + "\"";
  out += ": " + message;
  return out;
}

std::string DataErrors::ToString() const {
  std::string out;
  for (const DataError& e : errors_) {
    out += e.ToString();
    out += '\n';
  }
  return out;
}

}  // namespace tr
