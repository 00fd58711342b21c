/*
 * Maps "@id" tokens to scene objects and hands each queued reference its target, turning failures
 * into errors at the place of use.
 */
#include "platform/data/ReadContext.h"

#include "platform/core/SceneObject.h"

namespace tr {

SceneObject* RefResolver::Find(const std::string& token) const {
  // "@car/Body/Wheel" splits into id "car" and child path "Body/Wheel".
  std::string body = token.size() > 1 && token[0] == '@' ? token.substr(1) : token;
  const std::size_t slash = body.find('/');
  const std::string id = body.substr(0, slash);
  auto it = ids_.find(id);
  if (it == ids_.end()) return nullptr;
  if (slash == std::string::npos) return it->second;
  return it->second->FindChild(body.substr(slash + 1));
}

void RefResolver::ResolveAll(DataErrors& errors) {
  std::vector<Pending> pending;
  // The queue is emptied first, so a reference queued by an assign callback waits for the next
  // call instead of disturbing this loop.
  pending.swap(pending_);
  for (Pending& p : pending) {
    SceneObject* target = Find(p.token);
    if (!target) {
      DataError e = p.where;
      e.message = "reference \"" + p.token + "\" names no object of this file (give the object an \"id\")";
      errors.Add(std::move(e));
      continue;
    }
    std::string why;
    if (!p.assign(*target, why)) {
      DataError e = p.where;
      e.message = "reference \"" + p.token + "\": " + why;
      errors.Add(std::move(e));
    }
  }
}

}  // namespace tr
