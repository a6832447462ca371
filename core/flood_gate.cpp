#include "core/flood_gate.h"

namespace velatrix {

bool FloodGate::Admit(Clock::time_point now) {
  if (now < closedUntil_) {
    return false;
  }
  while (!admitted_.empty() && now - admitted_.front() >= window_) {
    admitted_.pop_front();
  }
  if (admitted_.size() >= count_) {
    closedUntil_ = now + pause_;
    return false;
  }
  admitted_.push_back(now);
  return true;
}

}  // namespace velatrix
