// Binding: a call that data wires to an event (a button press, a pointer going down): an operation by
// name on a component of a target object, with an optional argument written in the data.
//   {"target": "@touch", "component": "PlayerInputUI", "operation": "Move", "arg": true}
#pragma once

#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/data/FieldReaders.h"
#include "platform/data/Operation.h"

namespace tr {

class ComponentRegistry;

bool ReadValue(const Json& v, OperationArg& out, ReadContext& ctx);

struct Binding {
  Ref<SceneObject> target;
  std::string component;  // type name; empty: every component of the target that offers the operation
  std::string operation;
  OperationArg arg;

  static void Describe(FieldTable<Binding>& t) {
    t.Field("target", &Binding::target)
        .Field("component", &Binding::component)
        .Field("operation", &Binding::operation)
        .Field("arg", &Binding::arg);
  }

  // Calls the operation; false when the target is gone or offers no such operation.
  bool Fire(const ComponentRegistry& registry) const;
};

// Fires each binding in order.
void FireAll(const std::vector<Binding>& bindings, const ComponentRegistry& registry);

}  // namespace tr
