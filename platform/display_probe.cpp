#include "platform/display_probe.h"

#include <charconv>
#include <string>

#include "platform/environment.h"
#include "platform/window_system.h"

namespace velatrix {

Parsed<XDisplayName> ParseXDisplayName(std::string_view name) {
  const std::size_t colon = name.rfind(':');
  if (colon == std::string_view::npos || colon + 1 == name.size()) {
    return ParseError{"no display number after a colon", name.size()};
  }
  XDisplayName parsed;
  parsed.host = std::string(name.substr(0, colon));
  const std::string_view number = name.substr(colon + 1, name.find('.', colon) - colon - 1);
  const auto [end, error] =
      std::from_chars(number.data(), number.data() + number.size(), parsed.display);
  if (error != std::errc() || end != number.data() + number.size() || parsed.display < 0 ||
      parsed.display > 59535) {
    return ParseError{"not a display number", colon + 1};
  }
  return parsed;
}

std::optional<std::string> DisplayProblem(std::chrono::milliseconds patience,
                                          bool headlessAllowed) {
  const std::string platform = EnvironmentVariable("QT_QPA_PLATFORM").value_or("");
  const std::string platformName = platform.substr(0, platform.find(':'));
  if (platformName == "offscreen" || platformName == "minimal") {
    if (headlessAllowed) {
      return std::nullopt;
    }
    return "QT_QPA_PLATFORM=" + platformName + " shows no window: unset it to use the display";
  }
  return WindowSystemProblem(platformName, patience);
}

}  // namespace velatrix
