#pragma once

#include <string_view>

namespace velatrix {

// Whether Chromium takes `url` for one of its debugging actions (chrome://gpucrash, chrome://kill,
// chrome://hang and the rest), which it carries out on a load before any navigation rule sees the
// address: they crash or hang the program or its page. Read as the engine reads an address:
// spaces and control characters around it and tabs and line breaks in it go, letters in any case,
// "\" for "/", escapes in the host, and a user name or port beside it.
bool IsEngineDebuggingAction(std::u16string_view url);

}  // namespace velatrix
