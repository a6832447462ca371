#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "scheme/directive_prologue.h"
#include "scheme/worker_script.h"

// A served worker script is anyone's: the fetch script goes in where its directives end, and the
// script's own text stays as it was.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  const std::size_t end = velatrix::DirectivePrologueEnd(script);
  if (end > script.size()) {
    std::abort();
  }
  constexpr std::string_view kPreamble = "preamble()";
  std::string expected(script.substr(0, end));
  expected.append(";").append(kPreamble).append(";").append(script.substr(end));
  if (velatrix::WithPreamble(script, kPreamble) != expected) {
    std::abort();
  }
  // Never inside a "#!" line, which is a comment to its line's end.
  const std::size_t start = script.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  if (script.substr(start).starts_with("#!")) {
    const std::size_t lineEnd =
        std::min({script.find('\n', start), script.find('\r', start),
                  script.find("\xE2\x80\xA8", start), script.find("\xE2\x80\xA9", start)});
    if (lineEnd == std::string_view::npos ? end != script.size() : end <= lineEnd) {
      std::abort();
    }
  }
  return 0;
}
