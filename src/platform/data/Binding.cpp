/*
 * Turns a JSON value into an operation argument whose kind follows the JSON type, and sends event
 * bindings to their targets through the registry.
 */
#include "platform/data/Binding.h"

#include "platform/data/ComponentRegistry.h"

namespace tr {

bool ReadValue(const Json& v, OperationArg& out, ReadContext& ctx) {
  if (v.is_boolean()) {
    out = OperationArg::Bool(v.get<bool>());
  } else if (v.is_number_integer()) {
    int i = 0;
    if (!ReadValue(v, i, ctx)) return false;
    out = OperationArg::Int(i);
  } else if (v.is_number()) {
    float f = 0;
    if (!ReadValue(v, f, ctx)) return false;
    out = OperationArg::Float(f);
  } else if (v.is_string()) {
    out = OperationArg::Text(v.get<std::string>());
  } else if (v.is_null()) {
    out = OperationArg{};
  } else {
    ctx.Error("expected a number, true/false or a text as the argument");
    return false;
  }
  return true;
}

bool Binding::Fire(const ComponentRegistry& registry) const {
  SceneObject* t = target.get();
  if (!t) return false;
  if (component.empty()) return registry.InvokeOnObject(*t, operation, arg) > 0;
  for (std::size_t i = 0; i < t->components().size(); ++i) {
    Component& c = *t->components()[i];
    // The first active component of this type decides the result: if it refuses the operation or
    // argument, later ones of the same type are not tried.
    if (c.typeName() == component && c.isActiveAndEnabled()) return registry.Invoke(c, operation, arg);
  }
  return false;
}

void FireAll(const std::vector<Binding>& bindings, const ComponentRegistry& registry) {
  // Copy: a call may load a scene or destroy the object that holds the list.
  const std::vector<Binding> copy = bindings;
  for (const Binding& b : copy) b.Fire(registry);
}

}  // namespace tr
