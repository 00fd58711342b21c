// Operations that data may call by name on a component (button presses, pointer bindings, animation
// events), with at most one argument written in the data.
#pragma once

#include <functional>
#include <string>

namespace tr {

class Component;

struct OperationArg {
  enum class Kind { None, Int, Float, Bool, Text };
  Kind kind = Kind::None;
  int i = 0;
  float f = 0.0f;
  bool b = false;
  std::string s;

  static OperationArg Int(int v) { return {Kind::Int, v, static_cast<float>(v), v != 0, {}}; }
  static OperationArg Float(float v) { return {Kind::Float, static_cast<int>(v), v, v != 0.0f, {}}; }
  static OperationArg Bool(bool v) { return {Kind::Bool, v ? 1 : 0, v ? 1.0f : 0.0f, v, {}}; }
  static OperationArg Text(std::string v) { return {Kind::Text, 0, 0.0f, false, std::move(v)}; }
};

struct OperationInfo {
  std::string name;
  OperationArg::Kind parameter = OperationArg::Kind::None;  // what the operation takes
  std::function<void(Component&, const OperationArg&)> call;

  // Whether `arg` can be passed: numbers convert among int, float and bool; text only to text.
  bool Accepts(const OperationArg& arg) const;
};

}  // namespace tr
