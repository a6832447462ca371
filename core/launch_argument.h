#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/parse_result.h"

namespace velatrix {

// What the launcher asks of the browser window, read from its single argument:
// a title, the marker "appexe" and a JSON object with aurl, awidth, aheight and atype.
struct LaunchArgument {
  std::u16string title;                         // also the window's caption
  std::u16string url;                           // aurl; empty when missing
  std::optional<std::int32_t> width;            // awidth, when it is a whole number
  std::optional<std::int32_t> height;           // aheight, when it is a whole number
  std::optional<std::uint32_t> titleBarColour;  // 0xBBGGRR for a known atype code
  std::optional<ParseError> error;  // the object could not be read: only the title applies
};

inline constexpr std::u16string_view kLaunchMarker = u"appexe";

// Reads the launch argument when there is exactly one argument and it contains the marker;
// otherwise there is nothing to apply and the window keeps its design values.
std::optional<LaunchArgument> ReadLaunchArgument(const std::vector<std::u16string>& arguments);

// The title-bar colour for an atype code, compared as exact text.
std::optional<std::uint32_t> TitleBarColourForCode(std::u16string_view code);

}  // namespace velatrix
