#pragma once

#include <string>
#include <string_view>

// How paths are spelled on the system the program runs on; for the platform layer itself.
namespace velatrix {

// The separator the system joins names with.
char PathSeparator();
// Whether `c` separates names in a path of the system.
bool IsPathSeparator(char c);
// The drive map in force when the launcher sets none.
std::string DefaultDriveSetting();

// Whether the last name of a path (a trailing separator left out) begins with ".".
bool LastNameBeginsWithDot(std::string_view path);

}  // namespace velatrix
