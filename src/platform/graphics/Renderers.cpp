/*
 * Names the drawing components' data fields, registers those components under their data names,
 * and works out a mesh's colour. DrawColor asks skin() for the figure's shared material when
 * useSkin is set, and skin() remembers its one search up the parents. The rest is plain data.
 */
#include "platform/graphics/Renderers.h"

#include "platform/core/SceneObject.h"
#include "platform/graphics/Effects.h"
#include "platform/ui/Sprite.h"

namespace tr {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
  t.Field("mesh", &MeshRenderer::mesh)
      .Field("size", &MeshRenderer::size)
      .Field("offset", &MeshRenderer::offset)
      .Field("material", &MeshRenderer::material)
      .Field("color", &MeshRenderer::color)
      .Field("useSkin", &MeshRenderer::useSkin)
      .Field("accent", &MeshRenderer::accent)
      .Field("castShadows", &MeshRenderer::castShadows);
}

// Looks from the object itself upwards, so the nearest skin wins and one on the same object
// counts. The search runs once: the renderer must already sit under its figure at the first call,
// as an empty result is kept too.
SkinnedMeshRenderer* MeshRenderer::skin() const {
  if (!skin_ && !skinSearched_) {
    skinSearched_ = true;
    for (const Transform* t = &transform(); t; t = t->parent()) {
      if (auto* s = t->object().GetComponent<SkinnedMeshRenderer>()) {
        skin_ = s;
        break;
      }
    }
  }
  return skin_.get();
}

Color MeshRenderer::DrawColor() const {
  Color c = material ? material->GetColor("_Color", color) : color;
  if (useSkin) {
    // Without a skin above, or with a skin that has no material, the renderer's own colour stands.
    if (SkinnedMeshRenderer* s = skin(); s && s->material) {
      c = accent ? s->material->GetColor("_ColorHigh", s->material->GetColor("_Color"))
                 : s->material->GetColor("_Color");
    }
  }
  // Fade comes last, so it thins whichever colour was chosen: a skin alpha of 0.8 at fade 0.5
  // draws at 0.4.
  c.a *= fade;
  return c;
}

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& t) {
  t.Field("material", &SkinnedMeshRenderer::material);
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
  t.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("size", &SpriteRenderer::size)
      .Field("faceCamera", &SpriteRenderer::faceCamera);
}

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearPlane", &Camera::nearPlane)
      .Field("farPlane", &Camera::farPlane)
      .Field("skyTop", &Camera::skyTop)
      .Field("skyHorizon", &Camera::skyHorizon)
      .Field("fogColor", &Camera::fogColor)
      .Field("fogStart", &Camera::fogStart)
      .Field("fogEnd", &Camera::fogEnd);
}

void SunLight::Describe(TypeBuilder<SunLight>& t) {
  t.Field("color", &SunLight::color)
      .Field("intensity", &SunLight::intensity)
      .Field("ambient", &SunLight::ambient)
      .Field("shadows", &SunLight::shadows);
}

void RegisterGraphicsComponents(ComponentRegistry& registry) {
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  registry.Register<SpriteRenderer>("SpriteRenderer");
  registry.Register<Camera>("Camera");
  registry.Register<SunLight>("DirectionalLight");
  RegisterEffectComponents(registry);
}

}  // namespace tr
