#include <cstdlib>
#include <string_view>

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
  // Never inside a "#!" line, which is a comment to its end.
  const std::string_view body = script.starts_with("\xEF\xBB\xBF") ? script.substr(3) : script;
  if (body.starts_with("#!")) {
    const std::size_t lineEnd = script.find('\n');
    if (lineEnd == std::string_view::npos ? end != script.size() : end <= lineEnd) {
      std::abort();
    }
  }
  return 0;
}
