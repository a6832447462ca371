#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velatrix {

// Splits the text of a command line that follows the program's own path into arguments,
// the way the launcher's platform does it: codes 1 to 32 separate arguments, a double quote
// opens a stretch that runs to the next double quote (or the end) and the quotes are dropped,
// pairs of empty quotes in front of an argument are skipped. There is no escape character.
// A NUL ends the text. On Linux the arguments arrive split; a Windows build would use this.
std::vector<std::u16string> SplitCommandLine(std::u16string_view text);

}  // namespace velatrix
