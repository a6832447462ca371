#pragma once

#include <string>

namespace velatrix {

// The text an error box shows for an error's message: a full stop is added when the message is
// not empty and its last character has a code above that of the full stop.
std::u16string WithFullStop(std::u16string message);

// The text of the start-up failure box for an error's message: a full stop is added whenever the
// message does not end in one.
std::u16string EndingInFullStop(std::u16string message);

}  // namespace velatrix
