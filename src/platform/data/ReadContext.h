// ReadContext: where a value being read from authored data comes from (file, object, field) and where
// references found in it are queued until every object of the file exists.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/data/DataError.h"

namespace tr {

class Assets;
class SceneObject;

// Collects "@id" references of one file (or one template instance) and resolves them once all of its
// objects exist. "@id/Child/Grandchild" names a descendant of the object with that id.
class RefResolver {
 public:
  using Assign = std::function<bool(SceneObject& target, std::string& why)>;

  void Define(const std::string& id, SceneObject& object) { ids_[id] = &object; }
  bool IsDefined(const std::string& id) const { return ids_.count(id) != 0; }
  void Queue(std::string token, DataError where, Assign assign) {
    pending_.push_back({std::move(token), std::move(where), std::move(assign)});
  }
  // Resolves every queued reference; each failure is one error.
  void ResolveAll(DataErrors& errors);
  SceneObject* Find(const std::string& token) const;

 private:
  struct Pending {
    std::string token;
    DataError where;
    Assign assign;
  };
  std::map<std::string, SceneObject*> ids_;
  std::vector<Pending> pending_;
};

// "[i]", the part of a field path that names a list element.
inline std::string IndexPart(std::size_t i) {
  std::string part = "[";
  part += std::to_string(i);
  part += ']';
  return part;
}

struct ReadContext {
  Assets* assets = nullptr;
  DataErrors* errors = nullptr;
  RefResolver* refs = nullptr;                        // nullptr: references are only checked for syntax
  std::vector<std::string>* templatesSeen = nullptr;  // template paths met while reading
  std::string file;
  std::string object;
  std::string field;

  void Error(std::string message) const {
    if (errors) errors->Add({file, object, field, std::move(message)});
  }
  DataError Where() const { return {file, object, field, {}}; }
  // The same context for a nested field ("spawnPoints[3]", "range.first").
  ReadContext Nested(const std::string& part) const {
    ReadContext c = *this;
    if (part.empty() || part.front() == '[') {
      c.field += part;
    } else {
      c.field = c.field.empty() ? part : c.field + "." + part;
    }
    return c;
  }
};

}  // namespace tr
