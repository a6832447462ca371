#pragma once

#include <string>
#include <string_view>

#include "core/parse_result.h"

namespace velatrix {

// local1://c/docs/a%20b.txt gives c:\docs\a b.txt: the first segment after the two slashes is
// the drive, the other slashes become backslashes, and escapes are decoded in the narrow code
// page. An error when the URL does not have that form or holds a malformed escape.
Parsed<std::u16string> ParseLocalUrl(std::u16string_view url);

// Decodes %XX escapes (and "%%" and "+") in the narrow code page; an error, at
// the escape's byte in that code page, for a malformed one.
Parsed<std::u16string> PercentDecode(std::u16string_view text);

// A name as a URL's path names it: its bytes in the narrow code page, escaped but for letters,
// digits and "-._~", which PercentDecode reads back as the same name, also where it is not valid
// in the code page.
std::u16string PercentEncode(std::u16string_view name);

}  // namespace velatrix
