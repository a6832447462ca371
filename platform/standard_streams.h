#pragma once

namespace velatrix {

// Opens /dev/null on each of standard input, output and error that the launcher left closed, so
// that the files and pipes the program opens later never take their numbers and nothing written
// to standard error lands in them. False when one stays closed.
bool FillClosedStandardDescriptors();

}  // namespace velatrix
