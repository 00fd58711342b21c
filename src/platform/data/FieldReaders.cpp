/*
 * Reads vectors and colours from JSON and checks the form of reference tokens. The vector readers
 * share one float-list reader that fills a local array, and copy it to the field only on success,
 * so a bad second element cannot leave a half-changed vector.
 */
#include "platform/data/FieldReaders.h"

namespace tr {

namespace {

template <int N>
bool ReadFloats(const Json& v, float* out, ReadContext& ctx, int minCount) {
  if (!v.is_array() || static_cast<int>(v.size()) < minCount || static_cast<int>(v.size()) > N) {
    ctx.Error(minCount == N
                  ? "expected a list of " + std::to_string(N) + " numbers"
                  : "expected a list of " + std::to_string(minCount) + " to " + std::to_string(N) + " numbers");
    return false;
  }
  // Stops at the first bad element, with the earlier ones already written to the array.
  for (std::size_t i = 0; i < v.size(); ++i) {
    ReadContext nested = ctx.Nested(IndexPart(i));
    if (!ReadValue(v[i], out[i], nested)) return false;
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool ReadValue(const Json& v, glm::vec2& out, ReadContext& ctx) {
  float f[2]{out.x, out.y};
  if (!ReadFloats<2>(v, f, ctx, 2)) return false;
  out = {f[0], f[1]};
  return true;
}

bool ReadValue(const Json& v, glm::vec3& out, ReadContext& ctx) {
  float f[3]{out.x, out.y, out.z};
  if (!ReadFloats<3>(v, f, ctx, 3)) return false;
  out = {f[0], f[1], f[2]};
  return true;
}

bool ReadValue(const Json& v, glm::vec4& out, ReadContext& ctx) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float c[4]{0, 0, 0, 1};
      bool ok = true;
      // Each step reads the two digits after position i: "#FF8000" gives 255, 128 and 0, so about
      // 1, 0.502 and 0. With six digits the loop ends before alpha, which stays 1.
      for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = HexDigit(s[i + 1]), lo = HexDigit(i + 2 < s.size() ? s[i + 2] : 'x');
        if (hi < 0 || lo < 0) ok = false;
        c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (ok) {
        out = {c[0], c[1], c[2], c[3]};
        return true;
      }
    }
    ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return false;
  }
  // Alpha starts at 1 rather than at the field's default, so [1, 0, 0] is opaque.
  float f[4]{out.x, out.y, out.z, 1.0f};
  if (!ReadFloats<4>(v, f, ctx, 3)) return false;
  if (v.size() == 3) f[3] = 1.0f;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

namespace detail {

bool CheckRefToken(const Json& v, ReadContext& ctx, std::string& token) {
  // The type test comes first because get throws on a non-string. A lone "@" is refused as it
  // names no object.
  if (!v.is_string() || v.get<std::string>().size() < 2 || v.get<std::string>()[0] != '@') {
    ctx.Error("expected a reference \"@id\" to an object of this file");
    return false;
  }
  token = v.get<std::string>();
  return true;
}

}  // namespace detail

}  // namespace tr
