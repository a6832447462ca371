#include "core/launch_argument.h"

#include "core/lenient_json.h"
#include "core/whole_number.h"

namespace velatrix {

std::optional<std::uint32_t> TitleBarColourForCode(std::u16string_view code) {
  if (code == u"0") {
    return 0xCF8720;
  }
  if (code == u"1") {
    return 0x57A157;
  }
  if (code == u"3") {
    return 0xB77736;
  }
  return std::nullopt;
}

std::optional<LaunchArgument> ReadLaunchArgument(const std::vector<std::u16string>& arguments) {
  if (arguments.size() != 1) {
    return std::nullopt;
  }
  const std::u16string_view text = arguments.front();
  const std::size_t marker = text.find(kLaunchMarker);
  if (marker == std::u16string_view::npos) {
    return std::nullopt;
  }
  LaunchArgument launch;
  launch.title = text.substr(0, marker);
  const Parsed<JsonMembers> object = ReadLenientObject(text.substr(marker + kLaunchMarker.size()));
  if (!object) {
    launch.error = object.Error();
    return launch;
  }
  const JsonMembers& members = *object;
  launch.url = members.Text(u"aurl");
  launch.width = ParseWholeNumber(members.Text(u"awidth")).AsOptional();
  launch.height = ParseWholeNumber(members.Text(u"aheight")).AsOptional();
  launch.titleBarColour = TitleBarColourForCode(members.Text(u"atype"));
  return launch;
}

}  // namespace velatrix
