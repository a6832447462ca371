#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "core/parse_result.h"

namespace velatrix {

// The parts of an X display name ("host:display.screen"; ":0", "unix:1", "localhost:10.0").
struct XDisplayName {
  std::string host;  // empty or "unix" for the local socket
  int display = 0;
};

// An error when the name is not of that form.
Parsed<XDisplayName> ParseXDisplayName(std::string_view name);

// Why no window could be shown, as one line that names the variable to look at; nothing when a
// display answers. Qt aborts on a missing display, and waits for ever on one that never answers:
// the X server is asked once here, for at most `patience`. A Wayland socket is taken as it is;
// the offscreen and minimal platforms show nothing and count only when `headlessAllowed`.
std::optional<std::string> DisplayProblem(std::chrono::milliseconds patience, bool headlessAllowed);

}  // namespace velatrix
