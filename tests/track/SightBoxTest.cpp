// The fader's sphere test may only turn away boxes the exact slab test would turn away too: whatever it
// calls clear of both lines must not cross either of them, padded or not, however the box is turned,
// stretched or far from the origin.
#include <gtest/gtest.h>

#include <random>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "track/SightBox.h"

namespace tr {
namespace {

glm::mat4 Placed(glm::vec3 position, glm::vec3 eulerRadians = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f)) {
  return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(glm::quat(eulerRadians)) *
         glm::scale(glm::mat4(1.0f), scale);
}

TEST(SightBox, CasesAlongAndBesideTheLine) {
  const glm::vec3 eye(0.0f, 3.0f, -6.0f);
  const glm::vec3 head(0.0f, 1.65f, 0.0f);
  const glm::vec3 middle(0.0f, 0.95f, 0.0f);
  struct Case {
    const char* what;
    glm::mat4 toWorld;
    glm::vec3 size;
    bool crossesHead;        // unpadded, the line to the head
    bool crossesHeadPadded;  // padded by 0.12
    bool clear;              // SurelyClearOfBoth
  };
  const Case cases[] = {
      {"a wall half way", Placed((eye + head) * 0.5f), {3.0f, 3.0f, 0.3f}, true, true, false},
      {"a post far to the side", Placed({25.0f, 1.0f, -3.0f}), {0.5f, 2.0f, 0.5f}, false, false, true},
      {"a post just beside the line, inside the padding",
       Placed({0.3f, 2.3f, -3.0f}),
       {0.5f, 0.5f, 0.5f},
       false,
       true,
       false},
      {"a box behind the runner, past the end of the line",
       Placed({0.0f, 0.5f, 4.0f}),
       {1.0f, 1.0f, 1.0f},
       false,
       false,
       true},
      {"a turned, stretched beam across the line",
       Placed({0.0f, 2.3f, -3.0f}, {0.0f, 0.7f, 0.3f}, {4.0f, 0.2f, 0.2f}),
       {1.0f, 1.0f, 1.0f},
       true,
       true,
       false},
  };
  for (const Case& c : cases) {
    const SightBox box = MakeSightBox(c.toWorld, glm::vec3(0.0f), c.size);
    EXPECT_EQ(SegmentCrossesBox(box, eye, head, 0.0f), c.crossesHead) << c.what;
    EXPECT_EQ(SegmentCrossesBox(box, eye, head, 0.12f), c.crossesHeadPadded) << c.what;
    EXPECT_EQ(SurelyClearOfBoth(c.toWorld, glm::vec3(0.0f), c.size, SightLines(eye, head, middle), 0.12f), c.clear)
        << c.what;
  }
  // A box scaled to nothing far from the line has no axes to measure: the sphere test leaves it to the
  // exact one rather than guess.
  EXPECT_FALSE(SurelyClearOfBoth(Placed({40.0f, 0.0f, 0.0f}, {}, glm::vec3(0.0f)), glm::vec3(0.0f), glm::vec3(1.0f),
                                 SightLines(eye, head, middle), 0.12f));
}

TEST(SightBox, WhatTheSphereTurnsAwayNeverCrosses) {
  std::mt19937 random(7);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  auto vec = [&](float lo, float hi) { return glm::vec3(uniform(lo, hi), uniform(lo, hi), uniform(lo, hi)); };
  int turnedAway = 0;
  int crossed = 0;
  for (int i = 0; i < 60000; ++i) {
    // Far from the origin, as a late stretch of a long course is, with a parent's uneven scale under a turn
    // (a sheared frame) now and then.
    const glm::vec3 site = vec(-400.0f, 400.0f);
    const glm::vec3 eye = site + vec(-2.0f, 2.0f);
    const glm::vec3 head = eye + vec(-9.0f, 9.0f);
    const glm::vec3 middle = head + glm::vec3(0.0f, -0.7f, 0.0f);
    glm::mat4 toWorld = Placed(glm::vec3(0.0f), vec(-3.2f, 3.2f), vec(0.05f, 3.0f));
    if (i % 3 == 0) toWorld = Placed(glm::vec3(0.0f), vec(-3.2f, 3.2f), vec(0.2f, 2.0f)) * toWorld;
    const glm::vec3 size = vec(0.01f, 4.0f);
    const glm::vec3 offset = vec(-1.0f, 1.0f);
    // Put the box's centre near one of the lines, about as far from it as its bounding sphere reaches, where
    // the two tests come closest to disagreeing.
    const glm::vec3 onLine = eye + (((i & 1) ? head : middle) - eye) * uniform(-0.2f, 1.2f);
    const float reach = glm::length(glm::vec3(toWorld * glm::vec4(size * 0.5f, 0.0f)));
    const glm::vec3 centre = onLine + glm::normalize(vec(-1.0f, 1.0f) + glm::vec3(1e-3f)) * reach * uniform(0.2f, 2.5f);
    toWorld[3] = glm::vec4(centre - glm::vec3(toWorld * glm::vec4(offset, 0.0f)), 1.0f);
    const float padding = (i % 4 == 0) ? 0.0f : uniform(0.0f, 0.5f);

    const SightBox box = MakeSightBox(toWorld, offset, size);
    const bool crosses = SegmentCrossesBox(box, eye, head, 0.0f) || SegmentCrossesBox(box, eye, head, padding) ||
                         SegmentCrossesBox(box, eye, middle, padding);
    crossed += crosses ? 1 : 0;
    if (!SurelyClearOfBoth(toWorld, offset, size, SightLines(eye, head, middle), padding)) continue;
    ++turnedAway;
    ASSERT_FALSE(crosses) << "case " << i;
  }
  EXPECT_GT(turnedAway, 6000) << "the sphere test turns boxes away at all";
  EXPECT_GT(crossed, 6000) << "the cases come near the lines";
}

}  // namespace
}  // namespace tr
