// ScreenEffects: what a moment does to the whole picture — a short camera shake, a coloured flash that
// fades, and a fade to a colour and back over a scene change. Game code asks for them; the scene renderer
// applies them to its frame (shake to the camera, flash and fade over everything). Without a renderer
// nobody asks: headless runs have none of this.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/RenderFrame.h"

namespace tr {

class ScreenEffects {
 public:
  // Shakes the camera by up to `amplitude` units, dying out over `seconds`. A stronger shake wins.
  void Shake(float amplitude, float seconds);
  // A full-screen flash of `colour` (its alpha is the peak) fading out over `seconds`.
  void Flash(glm::vec4 colour, float seconds);
  // Covers the picture with `colour` over `seconds` (a scene change), until FadeIn.
  void FadeOut(glm::vec4 colour, float seconds);
  // Uncovers it over `seconds`.
  void FadeIn(float seconds);

  void Update(float delta);
  // The camera's offset now, units.
  glm::vec3 ShakeOffset() const;
  // The flash and the fade as rects over a `surface` px picture, on top of everything.
  void AddOverlays(glm::vec2 surface, std::vector<UiElement>& out) const;

  float fadeAmount() const { return fade_; }
  float flashAmount() const { return flashLeft_ > 0.0f && flashLength_ > 0.0f ? flashLeft_ / flashLength_ : 0.0f; }

 private:
  float shakeAmplitude_ = 0.0f;
  float shakeLeft_ = 0.0f;
  float shakeLength_ = 0.0f;
  float shakeClock_ = 0.0f;
  glm::vec4 flashColour_{1.0f};
  float flashLeft_ = 0.0f;
  float flashLength_ = 0.0f;
  glm::vec4 fadeColour_{0.0f, 0.0f, 0.0f, 1.0f};
  float fade_ = 0.0f;       // 0 clear .. 1 covered
  float fadeSpeed_ = 0.0f;  // per s; negative uncovers
};

}  // namespace tr
