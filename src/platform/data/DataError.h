// DataError: one problem in authored data, named by file, object and field so an author can fix it.
// Loaders collect them in DataErrors and the caller decides (the game stops cleanly, the checker lists them).
#pragma once

#include <string>
#include <vector>

namespace tr {

struct DataError {
  std::string file;     // asset path relative to the assets folder
  std::string object;   // scene object name, empty when not about an object
  std::string field;    // dotted field path, empty when about the whole file
  std::string message;  // what is wrong, and how to fix it where that is not obvious

  std::string ToString() const;
};

class DataErrors {
 public:
  void Add(DataError e) { errors_.push_back(std::move(e)); }
  bool empty() const { return errors_.empty(); }
  std::size_t size() const { return errors_.size(); }
  const std::vector<DataError>& all() const { return errors_; }
  // All errors, one per line.
  std::string ToString() const;
  void Clear() { errors_.clear(); }

 private:
  std::vector<DataError> errors_;
};

}  // namespace tr
