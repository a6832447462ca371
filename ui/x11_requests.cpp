#include "ui/x11_requests.h"

#include <array>

namespace velatrix {

bool ResizeWithin(xcb_connection_t* connection, xcb_window_t window, WindowSize size,
                  WindowSize minimum, WindowSize maximum) {
  const WindowSize held = FitWindowSize(size, minimum, maximum);
  if (held == size) {
    return false;
  }
  const std::array<std::uint32_t, 2> values{static_cast<std::uint32_t>(held.width),
                                            static_cast<std::uint32_t>(held.height)};
  xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       values.data());
  xcb_flush(connection);
  return true;
}

}  // namespace velatrix
