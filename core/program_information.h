#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velatrix {

// The program's title: Qt's application name, the caption of its error boxes, the logo's name.
inline constexpr char16_t kApplicationTitle[] = u"Velatrix2.0";

// The versions "--version" names: the program's and those of the engine it runs on.
struct ProgramVersions {
  std::string_view program;
  std::string_view qtWebEngine;
  std::string_view chromium;
  std::string_view chromiumSecurityPatch;
};

// What "--help" or "--version" asks for, when it is the only argument and spelled exactly so.
// A launcher's argument always holds "appexe", so nothing a launcher sends is taken for either.
std::optional<std::string> ProgramInformation(const std::vector<std::u16string>& arguments,
                                              const ProgramVersions& versions);

}  // namespace velatrix
