// The OpenGL 3.3 core renderer (shaders in the ES 3.0 subset): shadow map, sky and fog, lit
// instanced meshes, world sprites, then the interface. Needs a current GL context (Window makes
// one); it draws into the default framebuffer and never presents.
#pragma once

#include "platform/render/RenderAssets.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShadowFrustum.h"
#include "platform/window/GlProgram.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace tr {

class GlMeshPass;
class GlSpritePass;
class GlInterfacePass;
class GlTextures;

// Fragments shaded in one frame, pass by pass, as the driver's pipeline statistics count them (one a
// pixel a primitive covers, whatever the multisampling).
struct FillCounts {
  std::uint64_t shadow = 0;     // both shadow cascades
  std::uint64_t scene = 0;      // meshes, sky, blended meshes, world sprites
  std::uint64_t interface = 0;  // the interface on top
  std::uint64_t Total() const { return shadow + scene + interface; }
};

struct GlRendererSettings {
  int shadowMapSize = 1024;  // texels per side of each cascade's square depth map
  GlslDialect dialect = GlslDialect::Desktop330;
};

class GlRenderer final : public Renderer {
  struct PassKey {};  // only Create() constructs

 public:
  // Builds programs and buffers in the current context. `assets` must outlive the renderer.
  static std::unique_ptr<GlRenderer> Create(RenderAssets& assets, const GlRendererSettings& settings,
                                            std::string& error);
  GlRenderer(PassKey, RenderAssets& assets, const GlRendererSettings& settings);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void Render(const RenderFrame& frame) override;
  glm::ivec2 SurfaceSize() const override { return surfaceSize_; }
  bool ReadPixels(Image& out, std::string& error) override;
  RenderStats Stats() const override { return stats_; }

  // The window reports its drawable size here whenever it may have changed.
  void SetSurfaceSize(glm::ivec2 size) { surfaceSize_ = glm::max(size, glm::ivec2(1)); }

  // "vendor / renderer / version" of the GL driver, for logs.
  std::string Description() const;

  // Whether the driver counts fragments (desktop GL with pipeline statistics; WebGL has none).
  bool CanCountFill() const { return fillQueries_[0] != 0; }
  // While on, each frame counts its fragments and waits for the count at its end, which stalls the
  // pipeline: for measuring only. Off (the default) the frame makes no query at all.
  void SetFillCounting(bool on) { countFill_ = on && CanCountFill(); }
  // The counts of the last frame drawn while counting.
  const FillCounts& LastFill() const { return fill_; }

 private:
  bool Init(std::string& error);
  // Draws the casters into a layer's lower-left size x size texels.
  void RenderShadowMap(int cascade, const ShadowView& view, int size);
  void ReportGlErrors();
  // Counting fragments for one pass of the frame (0 shadow, 1 scene, 2 interface), when counting is on.
  void BeginFill(int pass);
  void EndFill();
  void ReadFill();

  RenderAssets& assets_;
  GlRendererSettings settings_;
  glm::ivec2 surfaceSize_{540, 960};
  RenderStats stats_;
  int errorReports_ = 0;
  bool countFill_ = false;
  FillCounts fill_;
  std::array<GLuint, 3> fillQueries_{};  // none where the driver cannot count
  bool firstFrameRead_ = false;          // GL errors read after the first frame

  GlProgram meshProgram_;
  GlProgram depthProgram_;
  GlProgram skyProgram_;
  GlProgram spriteProgram_;
  GlProgram interfaceProgram_;
  std::unique_ptr<GlTextures> textures_;
  std::unique_ptr<GlMeshPass> meshes_;
  std::unique_ptr<GlSpritePass> sprites_;
  std::unique_ptr<GlInterfacePass> interface_;
  GLuint emptyVao_ = 0;  // core profile draws need a bound VAO even without attributes
  std::array<GLuint, kShadowCascades> shadowFramebuffers_{};  // one per layer of shadowDepth_
  GLuint shadowDepth_ = 0;                                    // a depth array, a layer per cascade
};

}  // namespace tr
