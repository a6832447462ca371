#pragma once

#include <string>
#include <string_view>

namespace velatrix {

// The system's narrow code page: the character set of the user's locale (UTF-8 on most systems;
// the plain C locale counts as UTF-8).
// Characters it cannot represent become its substitute character "?"; a byte it cannot read
// becomes the unpaired surrogate U+DC00 + byte, which converts back to that byte, so that a file
// name that is not valid in the code page comes back to its own bytes.
std::string ToNarrow(std::u16string_view text);
std::u16string FromNarrow(std::string_view bytes);

// The narrow code page's name, as a document declares it ("UTF-8", "GB18030", ...).
std::string NarrowCharsetName();

}  // namespace velatrix
