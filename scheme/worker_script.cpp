#include "scheme/worker_script.h"

#include "scheme/directive_prologue.h"

namespace velatrix {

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
  if (preamble.empty() || response.status != kOkStatus || !IsJavaScriptType(response.mimeType) ||
      response.body->Size() > kLargestWorkerScript) {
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
