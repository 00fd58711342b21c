/*
 * Assembles the GLSL text of five programs (mesh, depth, sky, sprite, interface) as plain strings,
 * one function for each stage. Two shared chunks are pasted in front of the stages that need them:
 * the mesh transform goes into both the mesh and depth vertex stages, the fog into the mesh and
 * sprite fragment stages. Within a pair, each `in` of the fragment stage must match an `out` of
 * its vertex stage by name and type. The slot numbers written in the mesh transform repeat the
 * constants in the header, so both change together.
 */
#include "platform/window/ShaderSources.h"

namespace tr::shaders {

namespace {

// World position and normal of a mesh instance's vertex. Normals go through the inverse
// transpose, which for rotation * scale is model * scale^-2. Capsules move their round ends so
// that they keep the radius of the X/Z scale whatever the Y scale does.
const char* kMeshTransform = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColour;
uniform int uCapsule;

void MeshWorld(out vec3 world, out vec3 normal) {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  mat3 m = mat3(model);
  vec3 scale2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-10));
  vec3 p = aPosition;
  vec3 n = aNormal;
  if (uCapsule != 0) {
    float ratio = sqrt(max(scale2.x, scale2.z) / scale2.y);
    float side = p.y >= 0.0 ? 1.0 : -1.0;
    float core = side * max(1.0 - 0.5 * ratio, 0.0);
    p.y = core + (p.y - side * 0.5) * ratio;
    n.y /= ratio;
  }
  world = (model * vec4(p, 1.0)).xyz;
  normal = m * (n / scale2);
}
)";

// Also declares uCameraPosition, which the including stages use for their distances and must not
// declare again. With start 50 and end 100, a distance of 75 gives half fog; z = 0 turns it off.
// The 1e-3 floor avoids dividing by zero when start equals end.
const char* kFog = R"(
uniform vec3 uCameraPosition;
uniform vec3 uFogColour;
uniform vec3 uFogRange;  // start, end, 1 when on

vec3 ApplyFog(vec3 colour, float distance) {
  float amount = uFogRange.z * clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
  return mix(colour, uFogColour, amount);
}
)";

}  // namespace

std::string MeshVertex() {
  return std::string(kMeshTransform) + R"(
uniform mat4 uViewProjection;
uniform mat4 uNearLightViewProjection;
uniform mat4 uFarLightViewProjection;
uniform vec2 uShadowNormalOffset;  // per cascade: near, far
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
out vec3 vNearShadow;
out vec3 vFarShadow;

void main() {
  vec3 world;
  vec3 normal;
  MeshWorld(world, normal);
  vWorld = world;
  vNormal = normal;
  vColour = aColour;
  // Looking the shadow up a little off the surface (by the cascade's texel) keeps lit faces free of
  // shadow acne.
  vec3 unit = normalize(normal);
  vNearShadow = (uNearLightViewProjection * vec4(world + unit * uShadowNormalOffset.x, 1.0)).xyz * 0.5 + 0.5;
  vFarShadow = (uFarLightViewProjection * vec4(world + unit * uShadowNormalOffset.y, 1.0)).xyz * 0.5 + 0.5;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";
}

// Lit returns 1 for full light and 0 for full shadow; with uShadowStrength 0.6 a shadowed face
// keeps 0.4 of its direct light. With uShadowFade 50, shadows weaken from distance 40 and are gone
// at 50. The lookup vector holds x, y, layer, then the depth to compare. Back faces flip their
// normal so both sides are lit correctly.
std::string MeshFragment() {
  return std::string(kFog) + R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
in vec3 vNearShadow;
in vec3 vFarShadow;
out vec4 oColour;

uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform vec3 uSkyTop;
uniform int uShadows;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform float uShadowFade;  // distance from the camera where shadows have faded out
uniform sampler2DArrayShadow uShadowMap;  // layer 0 the near cascade, layer 1 the far one
uniform vec4 uNearShadowArea;  // where each layer may be read: min x, min y, max x, max y
uniform vec4 uFarShadowArea;

bool InMap(vec3 at, vec4 area) {
  return all(greaterThanEqual(at, vec3(area.xy, 0.0))) && all(lessThanEqual(at, vec3(area.zw, 1.0)));
}

float Lit(float distance) {
  if (uShadows == 0) return 1.0;
  // Past the fade nothing shows a shadow: the taps would be thrown away.
  float fade = smoothstep(uShadowFade * 0.8, uShadowFade, distance);
  if (fade >= 1.0) return 1.0;
  // The near map wherever it holds the point, else the far one.
  vec4 at;
  if (InMap(vNearShadow, uNearShadowArea)) {
    at = vec4(vNearShadow.xy, 0.0, vNearShadow.z);
  } else if (InMap(vFarShadow, uFarShadowArea)) {
    at = vec4(vFarShadow.xy, 1.0, vFarShadow.z);
  } else {
    return 1.0;
  }
  // Two bilinear compare taps half a texel apart on the diagonal: an edge about two texels soft. Each
  // tap is a large share of the shading of a pixel on a CPU renderer, and four taps look no softer.
  vec4 diagonal = vec4(0.5, 0.5, 0.0, 0.0) * uShadowTexel;
  float sum = texture(uShadowMap, at - diagonal) + texture(uShadowMap, at + diagonal);
  return mix(sum * 0.5, 1.0, fade);
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toCamera = uCameraPosition - vWorld;
  float distance = length(toCamera);
  toCamera /= max(distance, 1e-6);
  // A face turned away from the light gets no direct light, so it needs no shadow either.
  float facing = max(dot(n, uToLight), 0.0);
  float direct = facing > 0.0 ? facing * mix(1.0 - uShadowStrength, 1.0, Lit(distance)) : 0.0;
  // Faces turned up see the sky, faces turned down a darker bounce from the ground.
  vec3 ambient = uAmbient * mix(0.78, 1.08, n.y * 0.5 + 0.5);
  vec3 colour = vColour.rgb * (ambient + uLightColour * direct);
  // A soft rim of sky light keeps dark runners readable against the track.
  float edge = 1.0 - max(dot(n, toCamera), 0.0);
  colour += uSkyTop * (edge * edge * edge) * 0.18;
  oColour = vec4(ApplyFog(colour, distance), vColour.a);
}
)";
}

// Sharing MeshWorld gives shadows the same shape as the drawn mesh, stretched capsules included,
// so uCapsule must be set for this program too.
std::string DepthVertex() {
  return std::string(kMeshTransform) + R"(
uniform mat4 uLightViewProjection;

void main() {
  vec3 world;
  vec3 normal;
  MeshWorld(world, normal);
  gl_Position = uLightViewProjection * vec4(world, 1.0);
}
)";
}

// The body is empty because rasterization writes the depth by itself and there is no colour to
// output.
std::string DepthFragment() {
  return R"(
void main() {}
)";
}

// Takes its corners from uOutline by vertex index, so a draw starts at vertex 0 and uses at most
// 8. Depth comes out as exactly 1.0: over a buffer cleared to 1, the depth test must accept equal
// values or the sky vanishes.
std::string SkyVertex() {
  return R"(
uniform vec2 uOutline[8];  // the part of the screen with sky to draw, a convex polygon drawn as a fan
uniform mat4 uInverseViewProjection;  // of the camera's rotation only
out vec4 vFar;

void main() {
  vec2 ndc = uOutline[gl_VertexID];
  // Linear across the screen (w is the same everywhere), so it can be interpolated.
  vFar = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
  gl_Position = vec4(ndc, 1.0, 1.0);  // on the far plane: drawn only where nothing nearer stands
}
)";
}

// Directions below the horizon clamp to height 0 and get the plain horizon colour; the top colour
// is reached at height 0.75. The sun is a tight disc (power 600) inside a wide glow (power 12): at
// a cosine of 0.99 the disc adds about 0.002 and the glow about 0.16.
std::string SkyFragment() {
  return R"(
in vec4 vFar;
out vec4 oColour;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uToLight;
uniform vec3 uLightColour;

void main() {
  vec3 direction = normalize(vFar.xyz / vFar.w);
  float height = clamp(direction.y, 0.0, 1.0);
  vec3 colour = mix(uSkyHorizon, uSkyTop, pow(smoothstep(0.0, 0.75, height), 0.8));
  float sun = max(dot(direction, uToLight), 0.0);
  colour += uLightColour * (pow(sun, 600.0) * 0.8 + pow(sun, 12.0) * 0.18);
  oColour = vec4(colour, 1.0);
}
)";
}

// Positions arrive already in world space, so there is no model matrix; vWorld is passed on for
// the fog distance.
std::string SpriteVertex() {
  return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColour;

void main() {
  vWorld = aPosition;
  vUv = aUv;
  vColour = aColour;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";
}

// Nearly clear pixels are discarded so they leave no trace in the depth buffer either. Fog changes
// the colour but not the alpha.
std::string SpriteFragment() {
  return std::string(kFog) + R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColour;
out vec4 oColour;
uniform sampler2D uSprite;

void main() {
  vec4 colour = texture(uSprite, vUv) * vColour;
  if (colour.a < 0.004) discard;
  oColour = vec4(ApplyFog(colour.rgb, length(vWorld - uCameraPosition)), colour.a);
}
)";
}

// Y is flipped because clip space points up: on a 1080 x 1920 surface, pixel (540, 480) becomes
// (0, 0.5).
std::string InterfaceVertex() {
  return R"(
layout(location = 0) in vec2 aPosition;   // px, origin top-left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aLocal;      // px from the centre of the whole rect
layout(location = 4) in vec4 aShape;      // half size (px), corner radius (px), 1 for glyphs
uniform vec2 uSurfaceSize;
out vec2 vUv;
out vec4 vColour;
out vec2 vLocal;
out vec4 vShape;

void main() {
  vUv = aUv;
  vColour = aColour;
  vLocal = aLocal;
  vShape = aShape;
  gl_Position = vec4(aPosition.x / uSurfaceSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uSurfaceSize.y * 2.0, 0.0, 1.0);
}
)";
}

// Glyphs take their coverage from the red channel. Rounded corners use a signed distance in
// pixels, negative inside: with half size (50, 20) and radius 10, the point (50, 0) gives distance
// 0 and half coverage, while the corner (50, 20) gives about 4.1 and disappears. Radius 0 skips
// this and leaves the corners square.
std::string InterfaceFragment() {
  return R"(
in vec2 vUv;
in vec4 vColour;
in vec2 vLocal;
in vec4 vShape;
out vec4 oColour;
uniform sampler2D uSprite;
uniform sampler2D uGlyphs;

void main() {
  vec4 colour = vColour;
  if (vShape.w > 0.5) {
    colour.a *= texture(uGlyphs, vUv).r;
  } else {
    colour *= texture(uSprite, vUv);
  }
  float radius = vShape.z;
  if (radius > 0.0) {
    vec2 q = abs(vLocal) - vShape.xy + vec2(radius);
    float distance = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - radius;
    colour.a *= clamp(0.5 - distance, 0.0, 1.0);
  }
  if (colour.a < 0.002) discard;
  oColour = colour;
}
)";
}

}  // namespace tr::shaders
