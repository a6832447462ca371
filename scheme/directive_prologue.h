#pragma once

#include <cstddef>
#include <string_view>

namespace velatrix {

// Where the directive prologue of a script in UTF-8 ends: after a byte order mark, a "#!" line,
// and the statements that are a string alone, such as 'use strict', with their semicolon if one
// follows, else where the parser puts one in. Code put there runs first and leaves the script's
// own directives in force. resources/engine/blob_workers.js follows the same rule for blob workers;
// tests/scheme/directive_prologue_cases.json holds the cases both are tested against.
std::size_t DirectivePrologueEnd(std::string_view script);

}  // namespace velatrix
