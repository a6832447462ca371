#pragma once

#include <string>

namespace velatrix {

// Stops start-up as root without the sandbox switch: the line on standard error at once, and
// for a user who started the program from a launcher, a box where a display answers. Returns the
// exit code.
int StopAsRoot(char* programPath);

// Ends start-up when the engine cannot start, for the reason EngineProblem() gives: the start-up
// failure text on standard error, and in a box where there is a display. Returns the exit code.
int FailStartup(const std::string& problem);

}  // namespace velatrix
