#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace velatrix {

// The system's part of DisplayProblem: why its window system cannot show the window of Qt's
// platform `platformName` (empty for Qt's choice), asked for at most `patience`; nothing when it
// can.
std::optional<std::string> WindowSystemProblem(std::string_view platformName,
                                               std::chrono::milliseconds patience);

}  // namespace velatrix
