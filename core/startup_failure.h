#pragma once

#include <string>

namespace velatrix {

// The text of the box that tells a failure to start:
// "Exception <kind> in module <module> at <address>." and the message on the next line,
// with the full-stop rule applied to the message.
std::string StartupFailureText(const std::string& kind, const std::string& module,
                               const void* address, const std::string& message);

}  // namespace velatrix
