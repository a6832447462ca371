#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "scheme/local_file_response.h"

namespace velatrix {

// The largest worker script that is given the preamble, in bytes; a larger one starts as it is.
// app/local_fetch.cpp writes the same number into the page's script, which counts UTF-16 units.
inline constexpr std::int64_t kLargestWorkerScript = 16LL << 20;

// A worker's script with `preamble` run before its own code, where its directive prologue ends
// (scheme/directive_prologue.h), on its first line of code, so that the script's line numbers stay
// as they are. `preamble` must be one line.
std::string WithPreamble(std::string_view script, std::string_view preamble);

// Whether a MIME type is one the engine runs as JavaScript.
bool IsJavaScriptType(std::u16string_view mimeType);

// Puts `preamble` in front of a worker's script served as `response`; any other answer, and a
// script larger than kLargestWorkerScript, stays as it is.
void AddWorkerPreamble(LocalFileResponse& response, std::string_view preamble);

// A script as one line: lines that are only a comment go, the rest are joined with spaces. For
// scripts written for it: no comment after code, no template text across lines.
std::string OneLine(std::string_view script);

}  // namespace velatrix
