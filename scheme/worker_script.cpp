#include "scheme/worker_script.h"

namespace velatrix {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Skips spaces and comments from `at`; with `acrossLines` false it stops at a line's end.
std::size_t SkipSpaceAndComments(std::string_view script, std::size_t at, bool acrossLines) {
  while (at < script.size()) {
    const char c = script[at];
    if (c == '\n' && !acrossLines) {
      return at;
    }
    if (IsSpace(c)) {
      ++at;
    } else if (script.substr(at, 2) == "//") {
      const std::size_t end = script.find('\n', at);
      at = end == std::string_view::npos ? script.size() : end;
    } else if (script.substr(at, 2) == "/*") {
      const std::size_t end = script.find("*/", at + 2);
      if (end == std::string_view::npos) {
        return script.size();
      }
      at = end + 2;
    } else {
      return at;
    }
  }
  return at;
}

// The end of the string literal that starts at `at`, or npos when it does not close on its line.
std::size_t StringEnd(std::string_view script, std::size_t at) {
  const char quote = script[at];
  for (std::size_t i = at + 1; i < script.size(); ++i) {
    if (script[i] == '\\') {
      ++i;
    } else if (script[i] == quote) {
      return i + 1;
    } else if (script[i] == '\n') {
      return std::string_view::npos;
    }
  }
  return std::string_view::npos;
}

}  // namespace

std::size_t DirectivePrologueEnd(std::string_view script) {
  std::size_t at = 0;
  if (script.starts_with("\xEF\xBB\xBF")) {
    at = 3;
  }
  // A "#!" line is a comment to its end, which code put after it must not join.
  if (script.substr(at, 2) == "#!") {
    const std::size_t end = script.find('\n', at);
    at = end == std::string_view::npos ? script.size() : end + 1;
  }
  std::size_t prologueEnd = at;
  for (;;) {
    at = SkipSpaceAndComments(script, at, true);
    if (at >= script.size() || (script[at] != '\'' && script[at] != '"')) {
      return prologueEnd;
    }
    const std::size_t stringEnd = StringEnd(script, at);
    if (stringEnd == std::string_view::npos) {
      return prologueEnd;
    }
    // A directive is a string alone in its statement: a semicolon, a line's end or the end
    // follows it.
    const std::size_t next = SkipSpaceAndComments(script, stringEnd, false);
    if (next < script.size() && script[next] == ';') {
      prologueEnd = next + 1;
    } else if (next >= script.size() || script[next] == '\n') {
      prologueEnd = stringEnd;
    } else {
      return prologueEnd;
    }
    at = prologueEnd;
  }
}

std::string WithPreamble(std::string_view script, std::string_view preamble) {
  const std::size_t at = DirectivePrologueEnd(script);
  std::string result;
  result.reserve(script.size() + preamble.size() + 2);
  result.append(script.substr(0, at)).append(";").append(preamble).append(";");
  result.append(script.substr(at));
  return result;
}

bool IsJavaScriptType(std::u16string_view mimeType) {
  return mimeType == u"text/javascript" || mimeType == u"application/javascript" ||
         mimeType == u"application/x-javascript";
}

void AddWorkerPreamble(LocalFileResponse& response, std::string_view preamble) {
  constexpr std::int64_t kLargestScript = 16LL << 20;
  if (preamble.empty() || response.status != kOkStatus || !IsJavaScriptType(response.mimeType) ||
      response.body->Size() > kLargestScript) {
    return;
  }
  std::string script(static_cast<std::size_t>(response.body->Size()), '\0');
  std::size_t filled = 0;
  while (filled < script.size()) {
    const std::size_t got = response.body->Read(script.data() + filled, script.size() - filled);
    if (got == 0) {
      break;
    }
    filled += got;
  }
  script.resize(filled);
  response.body = std::make_unique<MemoryStream>(WithPreamble(script, preamble));
}

std::string OneLine(std::string_view script) {
  std::string result;
  std::size_t start = 0;
  while (start < script.size()) {
    std::size_t end = script.find('\n', start);
    if (end == std::string_view::npos) {
      end = script.size();
    }
    std::string_view line = script.substr(start, end - start);
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first != std::string_view::npos && !line.substr(first).starts_with("//")) {
      if (!result.empty()) {
        result += ' ';
      }
      result.append(line.substr(first));
      if (result.back() == '\r') {
        result.pop_back();
      }
    }
    start = end + 1;
  }
  return result;
}

}  // namespace velatrix
