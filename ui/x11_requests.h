#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#include "core/frame_geometry.h"

namespace velatrix {

// What the window code and the size watch ask of X11 alike.

// A reply of xcb, which the caller frees.
template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// Configures the window to `size` held between `minimum` and `maximum`, in device pixels; false
// where the size is within them already and nothing was sent.
bool ResizeWithin(xcb_connection_t* connection, xcb_window_t window, WindowSize size,
                  WindowSize minimum, WindowSize maximum);

}  // namespace velatrix
