// ComponentRegistry: the component types that data may create, each with its factory, its fields (read
// from JSON, defaults from code) and the operations that data may call by name.
//
//   registry.Register<CharacterController>("CharacterController");   // calls T::Describe(builder) if present
//   static void Describe(TypeBuilder<CharacterController>& t) {
//     t.Field("maxSpeed", &CharacterController::maxSpeed).Operation("Move", &CharacterController::Move);
//     t.Check([](const CharacterController& c, const ReadContext& ctx) {
//       if (c.maxSpeed < 0.0f) ctx.Nested("maxSpeed").Error("must be 0 or more (units/s)");
//     });
//   }
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldReaders.h"
#include "platform/data/Operation.h"

namespace tr {

// The objects one scene or template file built, for rules that look beyond one component.
struct BuiltFile {
  std::vector<SceneObject*> roots;
  bool scene = false;  // a scene file (else a template, whose rules cannot see the scene it will join)

  // Every component of type C on the file's objects and their descendants, active or not.
  template <class C>
  std::vector<const C*> All() const {
    std::vector<const C*> out;
    std::vector<const SceneObject*> stack(roots.begin(), roots.end());
    while (!stack.empty()) {
      const SceneObject* o = stack.back();
      stack.pop_back();
      for (const auto& c : o->components()) {
        if (const C* typed = dynamic_cast<const C*>(c.get())) out.push_back(typed);
      }
      for (const Transform* child : o->transform().children()) stack.push_back(&child->object());
    }
    return out;
  }
};

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::function<bool(Component&, const Json& fields, ReadContext&)> readFields;  // all keys but "type"/"enabled"
  std::function<bool(Component&, const std::string& field, const Json&, ReadContext&)> readField;
  // The type's data rules over its read fields (see TypeBuilder::Check); reports through the context.
  std::function<void(const Component&, const ReadContext&)> check;
  // Rules that need the whole file built (see TypeBuilder::CheckBuilt); empty when the type has none.
  std::function<void(const Component&, const BuiltFile&, const ReadContext&)> checkBuilt;
  std::vector<OperationInfo> operations;

  const OperationInfo* FindOperation(std::string_view op) const;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

  // Also takes fields declared in a base class of T.
  template <class M, class B>
  requires std::is_base_of_v<B, T> TypeBuilder& Field(std::string name, M B::*member) {
    table_.Field(std::move(name), member);
    return *this;
  }
  TypeBuilder& Operation(std::string name, void (T::*op)()) {
    return Add(std::move(name), OperationArg::Kind::None, [op](T& t, const OperationArg&) { (t.*op)(); });
  }
  TypeBuilder& Operation(std::string name, void (T::*op)(int)) {
    return Add(std::move(name), OperationArg::Kind::Int, [op](T& t, const OperationArg& a) { (t.*op)(a.i); });
  }
  TypeBuilder& Operation(std::string name, void (T::*op)(float)) {
    return Add(std::move(name), OperationArg::Kind::Float, [op](T& t, const OperationArg& a) { (t.*op)(a.f); });
  }
  TypeBuilder& Operation(std::string name, void (T::*op)(bool)) {
    return Add(std::move(name), OperationArg::Kind::Bool, [op](T& t, const OperationArg& a) { (t.*op)(a.b); });
  }
  TypeBuilder& Operation(std::string name, void (T::*op)(const std::string&)) {
    return Add(std::move(name), OperationArg::Kind::Text, [op](T& t, const OperationArg& a) { (t.*op)(a.s); });
  }

  // A data rule that needs the fields together or a range the reader cannot know (a period above 0, at
  // least two points). It runs once the component's fields are read, and again after a template
  // instance's "set" overrides, and reports through `ctx` (file, object, component type): a broken rule
  // fails the load like a wrong value does.
  TypeBuilder& Check(std::function<void(const T&, const ReadContext&)> rule) {
    checks_.push_back(std::move(rule));
    return *this;
  }
  void RunChecks(const T& target, const ReadContext& ctx) const {
    for (const auto& rule : checks_) rule(target, ctx);
  }

  // A data rule about what the component finds around it (its children, the paths of its scene). It runs
  // once every object of the file (scene or template) exists, before any creation hook.
  TypeBuilder& CheckBuilt(std::function<void(const T&, const BuiltFile&, const ReadContext&)> rule) {
    builtChecks_.push_back(std::move(rule));
    return *this;
  }
  bool HasBuiltChecks() const { return !builtChecks_.empty(); }
  void RunBuiltChecks(const T& target, const BuiltFile& file, const ReadContext& ctx) const {
    for (const auto& rule : builtChecks_) rule(target, file, ctx);
  }

  FieldTable<T>& table() { return table_; }

 private:
  TypeBuilder& Add(std::string name, OperationArg::Kind kind, std::function<void(T&, const OperationArg&)> fn) {
    type_.operations.push_back({std::move(name), kind, [fn = std::move(fn)](Component& c, const OperationArg& a) {
                                  fn(static_cast<T&>(c), a);
                                }});
    return *this;
  }
  ComponentType& type_;
  FieldTable<T> table_;
  std::vector<std::function<void(const T&, const ReadContext&)>> checks_;
  std::vector<std::function<void(const T&, const BuiltFile&, const ReadContext&)>> builtChecks_;
};

class ComponentRegistry {
 public:
  template <class T>
  void Register(const std::string& name) {
    auto type = std::make_unique<ComponentType>();
    type->name = name;
    type->create = [] { return std::make_unique<T>(); };
    auto builder = std::make_shared<TypeBuilder<T>>(*type);
    if constexpr (requires(TypeBuilder<T> & b) { T::Describe(b); }) T::Describe(*builder);
    type->readFields = [builder](Component& c, const Json& fields, ReadContext& ctx) {
      return builder->table().ReadAll(static_cast<T&>(c), fields, ctx, {"type", "enabled"});
    };
    type->readField = [builder](Component& c, const std::string& field, const Json& v, ReadContext& ctx) {
      return builder->table().ReadOne(static_cast<T&>(c), field, v, ctx);
    };
    type->check = [builder](const Component& c, const ReadContext& ctx) {
      builder->RunChecks(static_cast<const T&>(c), ctx);
    };
    if (builder->HasBuiltChecks()) {
      type->checkBuilt = [builder](const Component& c, const BuiltFile& file, const ReadContext& ctx) {
        builder->RunBuiltChecks(static_cast<const T&>(c), file, ctx);
      };
    }
    types_[name] = std::move(type);
  }

  const ComponentType* Find(std::string_view name) const;
  const ComponentType* TypeOf(const Component& c) const { return Find(c.typeName()); }

  // Calls `op` on `c`; false when its type has no such operation or the argument does not fit.
  bool Invoke(Component& c, std::string_view op, const OperationArg& arg) const;
  // Calls `op` on every enabled component of `object` that offers it; returns how many did.
  int InvokeOnObject(SceneObject& object, std::string_view op, const OperationArg& arg) const;

 private:
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
};

}  // namespace tr
