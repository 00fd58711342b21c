// ReplayInputPhase: an engine system that calls back in the input phase of every frame, after the systems
// added before it — the interface's among them, which applies the window's queued input. The recorder learns
// there that a frame's input is over; the player plays there what was recorded with the window's input.
#pragma once

#include <functional>
#include <utility>

#include "platform/engine/EngineSystem.h"

namespace tr {

class ReplayInputPhase final : public EngineSystem {
 public:
  explicit ReplayInputPhase(std::function<void()> call) : call_(std::move(call)) {}
  const char* name() const override { return "replay input"; }
  void DispatchInput() override { call_(); }

 private:
  std::function<void()> call_;
};

}  // namespace tr
