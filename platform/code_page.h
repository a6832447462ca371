#pragma once

#include <string>
#include <string_view>

namespace velatrix {

// The system's narrow code page: the character set of the user's locale (UTF-8 on most POSIX
// systems, the plain C locale counting as UTF-8; on Windows the ANSI code page).
// Characters it cannot represent become its substitute character ("?"), never a look-alike.
// Where file names are bytes (POSIX), a byte the code page cannot read becomes the unpaired
// surrogate U+DC00 + byte, which converts back to that byte, so that a file name that is not
// valid in the code page comes back to its own bytes. Where they are UTF-16 (Windows), no byte
// needs that: the system reads such a byte as its replacement character, and an unpaired
// surrogate becomes the substitute character like any other.
std::string ToNarrow(std::u16string_view text);
std::u16string FromNarrow(std::string_view bytes);

// The narrow code page's name, as a document declares it ("UTF-8", "GB18030", ...).
std::string NarrowCharsetName();

}  // namespace velatrix
