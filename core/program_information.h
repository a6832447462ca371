#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velatrix {

// What "--help" or "--version" asks for, when it is the only argument and spelled exactly so.
// A launcher's argument always holds "appexe", so nothing a launcher sends is taken for either.
std::optional<std::string> ProgramInformation(const std::vector<std::u16string>& arguments,
                                              std::string_view version);

}  // namespace velatrix
