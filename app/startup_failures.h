#pragma once

#include <QIcon>
#include <string>

namespace velatrix {

// The window icon, from the icon theme's pictures.
QIcon ProgramIcon();

// Stops start-up as root without the sandbox switch: the line on standard error at once, and
// for a user who started the program from a launcher, a box where a display answers. Returns the
// exit code.
int StopAsRoot(char* programPath);

// Ends start-up when the engine cannot start, for the reason EngineProblem() gives, as the
// runtime's error box does: the report on standard error, and in a box where there is a display.
// Returns the exit code.
int FailStartup(const std::string& problem);

}  // namespace velatrix
