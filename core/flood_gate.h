#pragma once

#include <chrono>
#include <cstddef>
#include <deque>

namespace velatrix {

// Lets a page do something a few times in a short while and refuses the rest, so that no page
// can flood the user with boxes or the desktop with browsers: once `count` events were admitted
// within `window`, the next one is refused and so is everything for `pause` after it.
class FloodGate {
 public:
  using Clock = std::chrono::steady_clock;

  FloodGate(std::size_t count, Clock::duration window, Clock::duration pause)
      : count_(count), window_(window), pause_(pause) {}

  // Whether an event at `now` may happen.
  bool Admit(Clock::time_point now);

 private:
  std::size_t count_;
  Clock::duration window_;
  Clock::duration pause_;
  std::deque<Clock::time_point> admitted_;
  Clock::time_point closedUntil_{};
};

}  // namespace velatrix
