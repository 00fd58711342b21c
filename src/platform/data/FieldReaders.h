// Reading typed field values out of authored JSON. Every reader reports a wrong value through the
// context (file, object, field) and leaves the field at its default.
//
// Supported field types: bool, int (32-bit), float, std::string, glm::vec2/vec3/vec4 (colours are vec4
// RGBA in 0..1, written as [r,g,b], [r,g,b,a] or "#RRGGBB"/"#RRGGBBAA"), enums that declare their names
// through `EnumNames(E)`, std::vector of any of these, Ref<SceneObject> / Ref<Transform> / Ref<Component
// type> written "@id", assets written as their path (std::shared_ptr<const T>), and plain records that
// describe their fields with `static void Describe(FieldTable<R>&)`.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Assets.h"
#include "platform/data/FieldWording.h"
#include "platform/data/ReadContext.h"

namespace tr {

using Json = nlohmann::json;
using Color = glm::vec4;

// The fields of a record or component type, by JSON key.
template <class R>
class FieldTable {
 public:
  using Reader = std::function<bool(R&, const Json&, ReadContext&)>;

  template <class M, class B>
  requires std::is_base_of_v<B, R> FieldTable& Field(std::string name, M B::*member);

  // Reads every key of `object` into `target`; unknown keys are errors. `skip` keys are left alone.
  bool ReadAll(R& target, const Json& object, ReadContext& ctx,
               std::initializer_list<std::string_view> skip = {}) const {
    bool ok = true;
    for (auto it = object.begin(); it != object.end(); ++it) {
      bool skipped = false;
      for (std::string_view s : skip) skipped = skipped || it.key() == s;
      if (skipped) continue;
      ok = ReadOne(target, it.key(), it.value(), ctx) && ok;
    }
    return ok;
  }

  bool ReadOne(R& target, const std::string& key, const Json& value, ReadContext& ctx) const {
    for (const auto& f : fields_) {
      if (f.first == key) {
        ReadContext nested = ctx.Nested(key);
        return f.second(target, value, nested);
      }
    }
    ReadContext nested = ctx.Nested(key);
    nested.Error(wording::UnknownField(KnownNames()));
    return false;
  }

  std::string KnownNames() const {
    std::string out;
    for (const auto& f : fields_) out += (out.empty() ? "" : ", ") + f.first;
    return out.empty() ? std::string("none") : out;
  }

 private:
  std::vector<std::pair<std::string, Reader>> fields_;
};

// --- scalars -----------------------------------------------------------------------------------------

inline bool ReadValue(const Json& v, bool& out, ReadContext& ctx) {
  if (!v.is_boolean()) {
    ctx.Error(wording::ExpectedBool(v));
    return false;
  }
  out = v.get<bool>();
  return true;
}

inline bool ReadValue(const Json& v, int& out, ReadContext& ctx) {
  constexpr std::int64_t kMin = std::numeric_limits<int>::min();
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  // Signed and unsigned apart: a number beyond 63 bits must not wrap into range.
  if (v.is_number_unsigned()) {
    if (v.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)) {
      out = static_cast<int>(v.get<std::uint64_t>());
      return true;
    }
  } else if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (i >= kMin && i <= kMax) {
      out = static_cast<int>(i);
      return true;
    }
  } else if (v.is_number_float()) {
    const double d = v.get<double>();
    if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 2.0e9) {
      out = static_cast<int>(d);
      return true;
    }
  }
  ctx.Error(wording::ExpectedWholeNumber(kMin, kMax, v));
  return false;
}

inline bool ReadValue(const Json& v, float& out, ReadContext& ctx) {
  constexpr double kLargest = 1.0e30;  // a float holds more, but no length, speed or time of a game does
  if (!v.is_number()) {
    ctx.Error(wording::ExpectedNumber(v));
    return false;
  }
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::abs(d) > kLargest) {
    ctx.Error(wording::NumberOutOfRange(-kLargest, kLargest, v));
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

inline bool ReadValue(const Json& v, std::string& out, ReadContext& ctx) {
  if (!v.is_string()) {
    ctx.Error(wording::ExpectedText(v));
    return false;
  }
  out = v.get<std::string>();
  return true;
}

bool ReadValue(const Json& v, glm::vec2& out, ReadContext& ctx);
bool ReadValue(const Json& v, glm::vec3& out, ReadContext& ctx);
bool ReadValue(const Json& v, glm::vec4& out, ReadContext& ctx);

// --- enums: declare `constexpr std::array<std::string_view, N> EnumNames(E) { ... }` beside the enum ----

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  EnumNames(e);
};

template <NamedEnum E>
bool ReadValue(const Json& v, E& out, ReadContext& ctx) {
  const auto names = EnumNames(E{});
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] == s) {
        out = static_cast<E>(i);
        return true;
      }
    }
  } else if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (i >= 0 && static_cast<std::size_t>(i) < names.size()) {
      out = static_cast<E>(i);
      return true;
    }
  }
  std::string known;
  for (auto n : names) known += (known.empty() ? "" : ", ") + std::string(n);
  ctx.Error(wording::ExpectedOneOf(known, v));
  return false;
}

template <NamedEnum E>
std::string_view EnumName(E e) {
  const auto names = EnumNames(E{});
  const auto i = static_cast<std::size_t>(e);
  return i < names.size() ? names[i] : std::string_view("?");
}

// --- records ----------------------------------------------------------------------------------------

template <class R>
concept DescribedRecord = requires(FieldTable<R>& t) {
  R::Describe(t);
}
&&!std::is_base_of_v<Component, R>;

template <DescribedRecord R>
bool ReadValue(const Json& v, R& out, ReadContext& ctx) {
  if (!v.is_object()) {
    ctx.Error(wording::ExpectedObject(v));
    return false;
  }
  FieldTable<R> table;
  R::Describe(table);
  return table.ReadAll(out, v, ctx);
}

// --- lists ------------------------------------------------------------------------------------------

template <class T>
bool ReadValue(const Json& v, std::vector<T>& out, ReadContext& ctx);

// --- references to objects of the same file -----------------------------------------------------------

namespace detail {
bool CheckRefToken(const Json& v, ReadContext& ctx, std::string& token);
}

template <class T>
bool ReadValue(const Json& v, Ref<T>& out, ReadContext& ctx) {
  if (v.is_null()) {
    out = nullptr;
    return true;
  }
  std::string token;
  if (!detail::CheckRefToken(v, ctx, token)) return false;
  if (!ctx.refs) return true;
  // "@id:Type" picks a component by its type name (for fields that take any component).
  std::string typeName;
  if (const std::size_t colon = token.find(':'); colon != std::string::npos) {
    typeName = token.substr(colon + 1);
    token = token.substr(0, colon);
  }
  Ref<T>* slot = &out;
  ctx.refs->Queue(token, ctx.Where(), [slot, typeName](SceneObject& target, std::string& why) {
    if constexpr (std::is_same_v<T, SceneObject>) {
      *slot = &target;
    } else if constexpr (std::is_same_v<T, Transform>) {
      *slot = &target.transform();
    } else {
      T* c = nullptr;
      for (const auto& candidate : target.components()) {
        if (!typeName.empty() && candidate->typeName() != typeName) continue;
        if ((c = dynamic_cast<T*>(candidate.get()))) break;
      }
      if (!c) {
        why = "object \"" + target.name() + "\" has no component " +
              (typeName.empty() ? std::string("of the type this field needs") : "\"" + typeName + "\"");
        return false;
      }
      *slot = c;
    }
    return true;
  });
  return true;
}

// --- assets, by path --------------------------------------------------------------------------------

template <class T>
bool ReadValue(const Json& v, std::shared_ptr<const T>& out, ReadContext& ctx) {
  if (v.is_null()) {
    out = nullptr;
    return true;
  }
  if (!v.is_string()) {
    ctx.Error("expected an asset path, got " + wording::Shown(v));
    return false;
  }
  if (!ctx.assets) return true;
  const std::string path = v.get<std::string>();
  const std::size_t before = ctx.errors ? ctx.errors->size() : 0;
  DataErrors local;
  out = ctx.assets->Load<T>(path, ctx.errors ? *ctx.errors : local);
  if (!out) {
    if (ctx.errors && ctx.errors->size() == before) ctx.Error("cannot load asset \"" + path + "\"");
    if (ctx.errors && ctx.errors->size() > before) {
      // Say where the broken asset was referenced from, too.
      ctx.Error("refers to an asset that failed to load: \"" + path + "\"");
    }
    return false;
  }
  if constexpr (requires { T::kIsTemplate; }) {
    if (ctx.templatesSeen) ctx.templatesSeen->push_back(path);
  }
  return true;
}

// --- implementation of the templates above -------------------------------------------------------------

template <class T>
bool ReadValue(const Json& v, std::vector<T>& out, ReadContext& ctx) {
  if (!v.is_array()) {
    ctx.Error(wording::ExpectedList(v));
    return false;
  }
  out.clear();
  out.resize(v.size());
  bool ok = true;
  for (std::size_t i = 0; i < v.size(); ++i) {
    ReadContext nested = ctx.Nested(IndexPart(i));
    ok = ReadValue(v[i], out[i], nested) && ok;
  }
  return ok;
}

template <class R>
template <class M, class B>
requires std::is_base_of_v<B, R> FieldTable<R>
&FieldTable<R>::Field(std::string name, M B::*member) {
  fields_.emplace_back(std::move(name), [member](R& target, const Json& v, ReadContext& ctx) {
    return ReadValue(v, static_cast<B&>(target).*member, ctx);
  });
  return *this;
}

}  // namespace tr
