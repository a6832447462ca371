#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace velatrix {

// Sizes an X11 window back to the screen as soon as another client makes it larger, from a thread
// and a connection of its own. The toolkit's thread hears of such a size only once it has drawn
// the frame it is at, and that frame is drawn at the size the X server holds: Mesa's software
// renderer writes past its tiles beyond 16384 pixels, and ends the program. Watches nothing where
// no second connection to the display can be had.
class X11SizeWatch {
 public:
  // `display` names the X display as DISPLAY does; empty is the default one.
  X11SizeWatch(std::uint32_t window, const std::string& display);
  ~X11SizeWatch();
  X11SizeWatch(const X11SizeWatch&) = delete;
  X11SizeWatch& operator=(const X11SizeWatch&) = delete;
  X11SizeWatch(X11SizeWatch&&) = delete;
  X11SizeWatch& operator=(X11SizeWatch&&) = delete;

 private:
  struct Watch;
  std::unique_ptr<Watch> watch_;
};

}  // namespace velatrix
