#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "scheme/local_file_response.h"

namespace velatrix {

// Where a script's directive prologue ends: after a leading "#!" line, comments, and string
// statements such as "use strict";. Code put there runs first and leaves the script's own
// directives in force.
std::size_t DirectivePrologueEnd(std::string_view script);

// A worker's script with `preamble` run before its own code, on its first line of code, so that
// the script's line numbers stay as they are. `preamble` must be one line.
std::string WithPreamble(std::string_view script, std::string_view preamble);

// Whether a MIME type is one the engine runs as JavaScript.
bool IsJavaScriptType(std::u16string_view mimeType);

// Puts `preamble` in front of a worker's script served as `response`; any other answer, and a
// script too large to hold in memory, stays as it is.
void AddWorkerPreamble(LocalFileResponse& response, std::string_view preamble);

// A script as one line: lines that are only a comment go, the rest are joined with spaces. For
// scripts written for it: no comment after code, no template text across lines.
std::string OneLine(std::string_view script);

}  // namespace velatrix
