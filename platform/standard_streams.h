#pragma once

namespace velatrix {

// Gives the null device to each of standard input, output and error that the launcher left
// closed, so that the files and pipes the program opens later never take their place and nothing
// written to standard error lands in them. False when one stays closed.
bool FillClosedStandardStreams();

}  // namespace velatrix
