/*
 * Draws a whole frame in a fixed order: the near and far shadow maps, opaque meshes, sky, blended
 * meshes, world sprites and finally the interface. Create returns a renderer only after Init has
 * built the programs, the passes and the shadow map. The steps of Render share GL state such as
 * depth writes, culling and blending, and each one changes only what differs from the step before,
 * so moving a step means checking the state it inherits. ReadPixels reads the back buffer and so
 * belongs after Render, before the buffers are swapped.
 */
#include "platform/window/GlRenderer.h"

#include "platform/render/CameraMath.h"
#include "platform/render/ShadowFrustum.h"
#include "platform/render/SkyOutline.h"
#include "platform/window/GlInterfacePass.h"
#include "platform/window/GlMeshPass.h"
#include "platform/window/GlSpritePass.h"
#include "platform/window/GlTextures.h"
#include "platform/window/ShaderSources.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace tr {

namespace {

// Units 0 and 1 belong to the sprite and glyph textures, so the shadow map keeps a unit of its
// own.
constexpr GLint kShadowUnit = 2;

// A browser answers glGetError only once its GPU process has caught up with every call before it: a stall
// of most of a frame. A GL error stays set until it is read, so a release page reads them after set-up and
// after its first frame (which creates the menu's buffers and textures) only; other builds after every frame.
#if defined(__EMSCRIPTEN__) && defined(NDEBUG)
constexpr bool kReadErrorsEveryFrame = false;
#else
constexpr bool kReadErrorsEveryFrame = true;
#endif

// glGetString returns null on an error, and a std::string must not be built from null.
std::string GlString(GLenum name) {
  const GLubyte* text = glGetString(name);
  return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string("?");
}

// The light's direction is the way it travels, so the result is reversed: (0, -2, 0) gives (0, 1,
// 0). A direction near zero cannot be normalised and falls back to straight up.
glm::vec3 ToLight(const DirectionalLight& light) {
  return glm::length(light.direction) > 1e-6f ? -glm::normalize(light.direction) : glm::vec3(0.0f, 1.0f, 0.0f);
}

}  // namespace

GlRenderer::GlRenderer(PassKey, RenderAssets& assets, const GlRendererSettings& settings)
    : assets_(assets), settings_(settings) {
  // A request for 16 texels becomes 64, and one for 100000 becomes 8192.
  settings_.shadowMapSize = std::clamp(settings_.shadowMapSize, 64, 8192);
}

// Also runs after an Init that stopped part way, so the names are tested before they are deleted.
GlRenderer::~GlRenderer() {
  interface_.reset();
  sprites_.reset();
  meshes_.reset();
  textures_.reset();
  if (shadowFramebuffers_[0] != 0) glDeleteFramebuffers(kShadowCascades, shadowFramebuffers_.data());
  if (shadowDepth_ != 0) glDeleteTextures(1, &shadowDepth_);
  if (emptyVao_ != 0) glDeleteVertexArrays(1, &emptyVao_);
  if (fillQueries_[0] != 0) glDeleteQueries(static_cast<GLsizei>(fillQueries_.size()), fillQueries_.data());
}

// On failure `error` is filled, null is returned, and the destructor releases whatever Init had
// already created.
std::unique_ptr<GlRenderer> GlRenderer::Create(RenderAssets& assets, const GlRendererSettings& settings,
                                               std::string& error) {
  auto renderer = std::make_unique<GlRenderer>(PassKey{}, assets, settings);
  if (!renderer->Init(error)) return nullptr;
  return renderer;
}

bool GlRenderer::Init(std::string& error) {
  const GlslDialect dialect = settings_.dialect;
  // Stops at the first program that fails, so `error` describes that one and no pass or texture is
  // created.
  if (!meshProgram_.Build("mesh", shaders::MeshVertex(), shaders::MeshFragment(), dialect, error) ||
      !depthProgram_.Build("shadow depth", shaders::DepthVertex(), shaders::DepthFragment(), dialect, error) ||
      !skyProgram_.Build("sky", shaders::SkyVertex(), shaders::SkyFragment(), dialect, error) ||
      !spriteProgram_.Build("sprite", shaders::SpriteVertex(), shaders::SpriteFragment(), dialect, error) ||
      !interfaceProgram_.Build("interface", shaders::InterfaceVertex(), shaders::InterfaceFragment(), dialect, error)) {
    return false;
  }
  textures_ = std::make_unique<GlTextures>();
  meshes_ = std::make_unique<GlMeshPass>();
  sprites_ = std::make_unique<GlSpritePass>();
  interface_ = std::make_unique<GlInterfacePass>();
  // The sky draw reads no vertex attributes, but a core profile still wants a vertex array bound.
  glGenVertexArrays(1, &emptyVao_);

  // One layer per cascade, each a square map of shadowMapSize texels.
  const int size = settings_.shadowMapSize;
  glGenTextures(1, &shadowDepth_);
  glBindTexture(GL_TEXTURE_2D_ARRAY, shadowDepth_);
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, size, size, kShadowCascades, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes a lookup compare a reference depth with the stored one and return 1 where the reference
  // is less or equal. With linear filtering the results of neighbouring texels are blended, which
  // softens shadow edges.
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
  glGenFramebuffers(kShadowCascades, shadowFramebuffers_.data());
  for (int layer = 0; layer < kShadowCascades; ++layer) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffers_[static_cast<std::size_t>(layer)]);
    // Each framebuffer sees a single layer, so choosing a cascade is just a matter of binding its
    // framebuffer.
    glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, shadowDepth_, 0, layer);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so colour drawing and reading are switched off before the
    // completeness check.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
      error = "shadow map framebuffer incomplete (status " + std::to_string(status) + ")";
      return false;
    }
  }

#if defined(GL_FRAGMENT_SHADER_INVOCATIONS_ARB) && !defined(__EMSCRIPTEN__)
  // The queries are created only where the driver offers this statistic.
  if (epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) {
    glGenQueries(static_cast<GLsizei>(fillQueries_.size()), fillQueries_.data());
  }
#endif

  // Sampler units are stored in the program, so setting them once here lasts. Each program must be
  // in use while its uniforms are set.
  meshProgram_.Use();
  meshProgram_.Set("uShadowMap", kShadowUnit);
  spriteProgram_.Use();
  spriteProgram_.Set("uSprite", 0);
  interfaceProgram_.Use();
  interfaceProgram_.Set("uSprite", 0);
  interfaceProgram_.Set("uGlyphs", 1);
  glUseProgram(0);
  // Empties the error flags, so that trouble during set-up is not blamed on the first frame.
  ReportGlErrors();
  return true;
}

std::string GlRenderer::Description() const {
  return GlString(GL_VENDOR) + " / " + GlString(GL_RENDERER) + " / " + GlString(GL_VERSION);
}

// Pass 0 is the shadow maps, 1 the world and 2 the interface. Only one query of this kind can be
// active at a time, so each BeginFill needs its EndFill before the next.
void GlRenderer::BeginFill(int pass) {
#if defined(GL_FRAGMENT_SHADER_INVOCATIONS_ARB) && !defined(__EMSCRIPTEN__)
  if (countFill_) glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, fillQueries_[static_cast<std::size_t>(pass)]);
#else
  (void)pass;
#endif
}

void GlRenderer::EndFill() {
#if defined(GL_FRAGMENT_SHADER_INVOCATIONS_ARB) && !defined(__EMSCRIPTEN__)
  if (countFill_) glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
#endif
}

void GlRenderer::ReadFill() {
#if defined(GL_FRAGMENT_SHADER_INVOCATIONS_ARB) && !defined(__EMSCRIPTEN__)
  if (!countFill_) return;
  std::array<GLuint64, 3> counts{};
  for (std::size_t i = 0; i < counts.size(); ++i) {
    // Asking for the result waits until the GPU has finished the pass, so counting slows the
    // frame.
    glGetQueryObjectui64v(fillQueries_[i], GL_QUERY_RESULT, &counts[i]);
  }
  fill_ = FillCounts{counts[0], counts[1], counts[2]};
#endif
}

void GlRenderer::RenderShadowMap(int cascade, const ShadowView& view, int size) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffers_[static_cast<std::size_t>(cascade)]);
  glViewport(0, 0, size, size);
  // Only the texels the view can read are cleared and drawn: on a CPU renderer the depth writes of the
  // course's large boxes were most of the pass.
  glEnable(GL_SCISSOR_TEST);
  // The scissor limits the clear as well as the draws. The width and height are held at zero or
  // more because GL rejects negative ones; an empty area then draws nothing.
  glScissor(view.usedMin.x, view.usedMin.y, std::max(view.usedMax.x - view.usedMin.x, 0),
            std::max(view.usedMax.y - view.usedMin.y, 0));
  // A depth clear obeys the depth mask, so writes must be on first.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the light, more so on steep slopes, so that surfaces do not
  // shadow themselves.
  glPolygonOffset(1.5f, 2.0f);
  depthProgram_.Use();
  depthProgram_.Set("uLightViewProjection", view.viewProjection);
  stats_.drawCalls += meshes_->DrawShadowCasters(depthProgram_);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::Render(const RenderFrame& frame) {
  stats_ = RenderStats{0, static_cast<int>(frame.meshes.size()), static_cast<int>(frame.sprites.size()),
                       static_cast<int>(frame.ui.size()), 0};
  // Needs a surface with a height above zero.
  const float aspect = static_cast<float>(surfaceSize_.x) / static_cast<float>(surfaceSize_.y);
  const RenderCamera& camera = frame.camera;
  const glm::mat4 viewProjection = ProjectionMatrix(camera, aspect) * ViewMatrix(camera);
  const glm::vec3 toLight = ToLight(frame.light);

  // Must come first: the caster test and every mesh draw below read the groups it builds.
  meshes_->Prepare(frame.meshes, camera.position);
  const bool shadows = frame.light.shadows && meshes_->HasShadowCasters();
  // Keeps its default values when shadows are off; they are still uploaded below, with uShadows
  // set to 0.
  std::array<ShadowView, kShadowCascades> cascades{};
  // The near map uses the corner of its layer that the near cascade's texels fill; in light space the
  // lookup is scaled to match.
  const int nearSize = NearCascadeSize(settings_.shadowMapSize);
  const float nearShare = static_cast<float>(nearSize) / static_cast<float>(settings_.shadowMapSize);
  // Scales x and y by nearShare and shifts them to the lower left corner. With a share of 0.5, x
  // from -1 to 1 becomes -1 to 0, which is the first half of the texture.
  const glm::mat4 toNearCorner =
      glm::mat4(glm::vec4(nearShare, 0.0f, 0.0f, 0.0f), glm::vec4(0.0f, nearShare, 0.0f, 0.0f),
                glm::vec4(0.0f, 0.0f, 1.0f, 0.0f), glm::vec4(nearShare - 1.0f, nearShare - 1.0f, 0.0f, 1.0f));
  // Opened even without shadows, so that ReadFill finds a result for each of its three queries.
  BeginFill(0);
  if (shadows) {
    cascades = FitShadowCascades(frame.light, camera, aspect, {nearSize, settings_.shadowMapSize});
    RenderShadowMap(0, cascades[0], nearSize);
    RenderShadowMap(1, cascades[1], settings_.shadowMapSize);
  }
  EndFill();

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, surfaceSize_.x, surfaceSize_.y);
  // The depth clear below has no effect while depth writes are off.
  glDepthMask(GL_TRUE);
  glClearColor(frame.sky.horizon.r, frame.sky.horizon.g, frame.sky.horizon.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // The third component is the switch for fog: 1 for on, 0 for off.
  const glm::vec3 fogRange(frame.fog.start, frame.fog.end, frame.fog.enabled ? 1.0f : 0.0f);

  BeginFill(1);
  // Opaque meshes, then blended ones over them without writing depth.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the view mirrors Z, see ViewMatrix()
  meshProgram_.Use();
  meshProgram_.Set("uViewProjection", viewProjection);
  meshProgram_.Set("uNearLightViewProjection", toNearCorner * cascades[0].viewProjection);
  meshProgram_.Set("uFarLightViewProjection", cascades[1].viewProjection);
  // One and a half texels of each map: a texel size of 0.02 gives an offset of 0.03.
  meshProgram_.Set("uShadowNormalOffset", glm::vec2(cascades[0].texelSize, cascades[1].texelSize) * 1.5f);
  // Where each map was drawn, two texels in: a lookup there and its filter taps read only fresh texels.
  const auto readable = [this](const ShadowView& view) {
    // The near map is divided by the full layer size too, because it is only a corner of its
    // layer. With a 2048 layer, an area from 0 to 1024 gives 2/2048 to 1022/2048.
    const float texel = 1.0f / static_cast<float>(settings_.shadowMapSize);
    return glm::vec4(glm::vec2(view.usedMin + 2), glm::vec2(view.usedMax - 2)) * texel;
  };
  meshProgram_.Set("uNearShadowArea", readable(cascades[0]));
  meshProgram_.Set("uFarShadowArea", readable(cascades[1]));
  meshProgram_.Set("uCameraPosition", camera.position);
  meshProgram_.Set("uFogColour", frame.fog.colour);
  meshProgram_.Set("uFogRange", fogRange);
  meshProgram_.Set("uToLight", toLight);
  meshProgram_.Set("uLightColour", frame.light.colour);
  meshProgram_.Set("uAmbient", frame.light.ambient);
  meshProgram_.Set("uSkyTop", frame.sky.top);
  meshProgram_.Set("uShadows", shadows ? 1 : 0);
  meshProgram_.Set("uShadowStrength", std::clamp(frame.light.shadowStrength, 0.0f, 1.0f));
  meshProgram_.Set("uShadowTexel", 1.0f / static_cast<float>(settings_.shadowMapSize));
  // Shadows cannot reach past the far plane: a distance of 80 with the plane at 50 gives 50. The
  // lower limit keeps the value above zero.
  meshProgram_.Set("uShadowFade", std::max(std::min(frame.light.shadowDistance, camera.farPlane), 0.01f));
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D_ARRAY, shadowDepth_);
  glActiveTexture(GL_TEXTURE0);
  stats_.drawCalls += meshes_->DrawOpaque(meshProgram_);
  // Sky: after the opaque meshes, at the far plane, only where none of them stands — so a pixel is
  // shaded once, not first as sky and again as ground — and only over the part of the screen where it
  // is not the horizon colour the frame was cleared to.
  RenderCamera rotationOnly = camera;
  // The sky must turn with the camera but not shift as it moves, so the translation is taken out
  // of the view.
  rotationOnly.position = glm::vec3(0.0f);
  const glm::mat4 inverseSky = glm::inverse(ProjectionMatrix(camera, aspect) * ViewMatrix(rotationOnly));
  const SkyOutline sky =
      OutlineSky(inverseSky, toLight, std::max({frame.light.colour.r, frame.light.colour.g, frame.light.colour.b}));
  if (sky.count > 0) {
    // The sky lies at the same depth the buffer was cleared to, which GL_LESS would reject.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    skyProgram_.Use();
    skyProgram_.Set("uInverseViewProjection", inverseSky);
    // Uploads all corners in one call as an array, which the Set overloads do not cover.
    glUniform2fv(skyProgram_.Uniform("uOutline"), sky.count, &sky.corners[0].x);
    skyProgram_.Set("uSkyTop", frame.sky.top);
    skyProgram_.Set("uSkyHorizon", frame.sky.horizon);
    skyProgram_.Set("uToLight", toLight);
    skyProgram_.Set("uLightColour", frame.light.colour);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLE_FAN, 0, sky.count);
    glBindVertexArray(0);
    ++stats_.drawCalls;
  }
  // Undoes what the sky changed. The mesh uniforms are kept by their program, so they need no
  // second upload.
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  meshProgram_.Use();

  glEnable(GL_BLEND);
  // Alpha has its own factors so that it adds up as coverage: 0.5 drawn over 1 stays 1, where the
  // colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  stats_.drawCalls += meshes_->DrawBlended(meshProgram_);

  // World sprites: both sides visible, depth tested, not written.
  glDisable(GL_CULL_FACE);
  spriteProgram_.Use();
  spriteProgram_.Set("uViewProjection", viewProjection);
  spriteProgram_.Set("uCameraPosition", camera.position);
  spriteProgram_.Set("uFogColour", frame.fog.colour);
  spriteProgram_.Set("uFogRange", fogRange);
  stats_.drawCalls += sprites_->Draw(frame, assets_.sprites, *textures_);

  EndFill();

  // Interface on top of everything.
  BeginFill(2);
  // Without the depth test, list order alone decides what lies on top. Blending is still on from
  // the world passes.
  glDisable(GL_DEPTH_TEST);
  interfaceProgram_.Use();
  interfaceProgram_.Set("uSurfaceSize", glm::vec2(surfaceSize_));
  const GlInterfacePass::Result ui = interface_->Draw(frame.ui, assets_, *textures_);
  stats_.drawCalls += ui.drawCalls;
  stats_.glyphs = ui.glyphs;
  EndFill();
  ReadFill();

  // Leaves depth writes on and blending off for whatever draws next.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glUseProgram(0);
  if (kReadErrorsEveryFrame || !firstFrameRead_) {
    ReportGlErrors();
    firstFrameRead_ = true;
  }
}

bool GlRenderer::ReadPixels(Image& out, std::string& error) {
  out = Image(surfaceSize_.x, surfaceSize_.y);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // Rows are packed without padding, matching the row size used for the flip below.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, surfaceSize_.x, surfaceSize_.y, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  if (const GLenum code = glGetError(); code != GL_NO_ERROR) {
    error = "glReadPixels failed (GL error " + std::to_string(code) + ")";
    out = Image();
    return false;
  }
  // GL's rows start at the bottom; images here start at the top. Blending leaves alpha below 1,
  // which a screenshot must not show.
  const std::size_t row = static_cast<std::size_t>(out.width) * 4u;
  std::vector<std::uint8_t> swap(row);
  // Swaps rows in pairs from the outside in. With 5 rows, 0 and 4 trade places, then 1 and 3, and
  // row 2 stays.
  for (int y = 0; y < out.height / 2; ++y) {
    std::uint8_t* top = out.rgba.data() + static_cast<std::size_t>(y) * row;
    std::uint8_t* bottom = out.rgba.data() + static_cast<std::size_t>(out.height - 1 - y) * row;
    std::memcpy(swap.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swap.data(), row);
  }
  // Alpha is the fourth byte of each pixel, so the indices are 3, 7, 11 and so on.
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return true;
}

// Each glGetError call clears one flag, so the loop runs until none is left, even once the report
// limit has been reached.
void GlRenderer::ReportGlErrors() {
  for (GLenum code = glGetError(); code != GL_NO_ERROR; code = glGetError()) {
    // A driver that keeps failing would flood the log; the first few tell the story.
    if (errorReports_ < 8) {
      std::fprintf(stderr, "tumblerun: GL error 0x%04x while rendering\n", code);
      ++errorReports_;
    }
  }
}

}  // namespace tr
