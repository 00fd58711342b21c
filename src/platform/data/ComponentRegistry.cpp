/*
 * Finds component types and operations by name and calls an operation only once its argument has
 * been accepted.
 */
#include "platform/data/ComponentRegistry.h"

namespace tr {

bool OperationInfo::Accepts(const OperationArg& arg) const {
  using K = OperationArg::Kind;
  if (parameter == K::None) return true;  // extra arguments are ignored
  // A missing argument is accepted here and for number and bool parameters. Those also take each
  // other's kinds, so a Bool parameter accepts Int 1 but refuses the text "1".
  if (parameter == K::Text) return arg.kind == K::Text || arg.kind == K::None;
  return arg.kind != K::Text;
}

const OperationInfo* ComponentType::FindOperation(std::string_view op) const {
  for (const OperationInfo& o : operations) {
    if (o.name == op) return &o;
  }
  return nullptr;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

bool ComponentRegistry::Invoke(Component& c, std::string_view op, const OperationArg& arg) const {
  const ComponentType* type = TypeOf(c);
  if (!type) return false;
  const OperationInfo* info = type->FindOperation(op);
  if (!info || !info->Accepts(arg)) return false;
  info->call(c, arg);
  return true;
}

int ComponentRegistry::InvokeOnObject(SceneObject& object, std::string_view op, const OperationArg& arg) const {
  int calls = 0;
  // By index: an operation may add components.
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    Component& c = *object.components()[i];
    // Tested just before each call, because an earlier operation in this loop may have switched
    // the component off.
    if (!c.isActiveAndEnabled()) continue;
    if (Invoke(c, op, arg)) ++calls;
    // The operation may have destroyed its own object, so its remaining components are not called.
    if (object.destroyed()) break;
  }
  return calls;
}

}  // namespace tr
