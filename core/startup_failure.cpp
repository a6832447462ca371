#include "core/startup_failure.h"

#include <cstdio>

#include "core/error_text.h"
#include "core/text.h"

namespace velatrix {

std::string StartupFailureText(const std::string& kind, const std::string& module,
                               const void* address, const std::string& message) {
  char where[2 * sizeof(void*) + 1];
  std::snprintf(where, sizeof where, "%0*zX", static_cast<int>(2 * sizeof(void*)),
                reinterpret_cast<std::size_t>(address));
  return "Exception " + kind + " in module " + module + " at " + where + ".\n" +
         ToUtf8(EndingInFullStop(FromUtf8(message)));
}

}  // namespace velatrix
