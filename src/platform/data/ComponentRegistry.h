// ComponentRegistry: the component types that data may create, each with its factory, its fields (read
// from JSON, defaults from code) and the operations that data may call by name.
//
//   registry.Register<CharacterController>("CharacterController");   // calls T::Describe(builder) if present
//   static void Describe(TypeBuilder<CharacterController>& t) {
//     t.Field("maxSpeed", &CharacterController::maxSpeed).Operation("Move", &CharacterController::Move);
//   }
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/FieldReaders.h"
#include "platform/data/Operation.h"

namespace tr {

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::function<bool(Component&, const Json& fields, ReadContext&)> readFields;  // all keys but "type"/"enabled"
  std::function<bool(Component&, const std::string& field, const Json&, ReadContext&)> readField;
  std::vector<OperationInfo> operations;

  const OperationInfo* FindOperation(std::string_view op) const;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

  // Also takes fields declared in a base class of T.
  template <class M, class B>
    requires std::is_base_of_v<B, T>
  TypeBuilder& Field(std::string name, M B::*member) {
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

  FieldTable<T>& table() { return table_; }

 private:
  TypeBuilder& Add(std::string name, OperationArg::Kind kind, std::function<void(T&, const OperationArg&)> fn) {
    type_.operations.push_back(
        {std::move(name), kind, [fn = std::move(fn)](Component& c, const OperationArg& a) { fn(static_cast<T&>(c), a); }});
    return *this;
  }
  ComponentType& type_;
  FieldTable<T> table_;
};

class ComponentRegistry {
 public:
  template <class T>
  void Register(const std::string& name) {
    auto type = std::make_unique<ComponentType>();
    type->name = name;
    type->create = [] { return std::make_unique<T>(); };
    auto builder = std::make_shared<TypeBuilder<T>>(*type);
    if constexpr (requires(TypeBuilder<T>& b) { T::Describe(b); }) T::Describe(*builder);
    type->readFields = [builder](Component& c, const Json& fields, ReadContext& ctx) {
      return builder->table().ReadAll(static_cast<T&>(c), fields, ctx, {"type", "enabled"});
    };
    type->readField = [builder](Component& c, const std::string& field, const Json& v, ReadContext& ctx) {
      return builder->table().ReadOne(static_cast<T&>(c), field, v, ctx);
    };
    types_[name] = std::move(type);
  }

  const ComponentType* Find(std::string_view name) const;
  const ComponentType* TypeOf(const Component& c) const { return Find(c.typeName()); }
  std::vector<std::string> TypeNames() const;

  // Calls `op` on `c`; false when its type has no such operation or the argument does not fit.
  bool Invoke(Component& c, std::string_view op, const OperationArg& arg) const;
  // Calls `op` on every enabled component of `object` that offers it; returns how many did.
  int InvokeOnObject(SceneObject& object, std::string_view op, const OperationArg& arg) const;

 private:
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
};

}  // namespace tr
