/*
 * Keeps a camera shake, a flash and a fade as a few numbers that requests set and Update moves on.
 * Shake and flash count seconds down to zero; the fade moves by a signed speed and stays where it
 * ends. ShakeOffset and AddOverlays only read that state, so calling them again between updates
 * gives the same result.
 */
#include "platform/graphics/ScreenEffects.h"

#include <algorithm>
#include <cmath>

namespace tr {

void ScreenEffects::Shake(float amplitude, float seconds) {
  if (seconds <= 0.0f || amplitude <= 0.0f) return;
  // Compares with what is left: 0.4 halfway through counts as 0.2, so a new 0.1 is ignored and 0.3
  // takes over.
  const float now = shakeLength_ > 0.0f ? shakeAmplitude_ * shakeLeft_ / shakeLength_ : 0.0f;
  if (amplitude < now) return;
  shakeAmplitude_ = amplitude;
  shakeLeft_ = seconds;
  shakeLength_ = seconds;
}

void ScreenEffects::Flash(glm::vec4 colour, float seconds) {
  if (seconds <= 0.0f) return;
  flashColour_ = colour;
  flashLeft_ = seconds;
  flashLength_ = seconds;
}

void ScreenEffects::FadeOut(glm::vec4 colour, float seconds) {
  fadeColour_ = colour;
  // Zero seconds gives a speed so high that the clamp in the next ordinary Update finishes the
  // fade.
  fadeSpeed_ = seconds > 0.0f ? 1.0f / seconds : 1e6f;
}

void ScreenEffects::FadeIn(float seconds) { fadeSpeed_ = seconds > 0.0f ? -1.0f / seconds : -1e6f; }

void ScreenEffects::Update(float delta) {
  if (delta <= 0.0f) return;
  shakeClock_ += delta;
  shakeLeft_ = std::max(0.0f, shakeLeft_ - delta);
  flashLeft_ = std::max(0.0f, flashLeft_ - delta);
  fade_ = std::clamp(fade_ + fadeSpeed_ * delta, 0.0f, 1.0f);
}

glm::vec3 ScreenEffects::ShakeOffset() const {
  if (shakeLeft_ <= 0.0f || shakeLength_ <= 0.0f) return glm::vec3(0.0f);
  const float k = shakeLeft_ / shakeLength_;
  // Squared, so halfway through a quarter of the amplitude remains.
  const float a = shakeAmplitude_ * k * k;
  // Three unrelated frequencies: a jitter that never repeats visibly within a shake.
  const float t = shakeClock_;
  return a * glm::vec3(std::sin(t * 61.0f), std::sin(t * 47.0f + 1.3f) * 0.8f, std::sin(t * 53.0f + 2.1f) * 0.5f);
}

void ScreenEffects::AddOverlays(glm::vec2 surface, std::vector<UiElement>& out) const {
  const PixelRect all{0.0f, 0.0f, surface.x, surface.y};
  if (const float f = flashAmount(); f > 0.0f) {
    UiRect r;
    r.rect = all;
    r.colour = glm::vec4(glm::vec3(flashColour_), flashColour_.a * f * f);
    out.emplace_back(r);
  }
  if (fade_ > 0.0f) {
    UiRect r;
    r.rect = all;
    r.colour = glm::vec4(glm::vec3(fadeColour_), fadeColour_.a * fade_);
    out.emplace_back(r);
  }
}

}  // namespace tr
