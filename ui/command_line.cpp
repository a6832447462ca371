#include "ui/command_line.h"

namespace velatrix {
namespace {

bool IsSeparator(char16_t c) {
  return c >= 1 && c <= 32;
}

}  // namespace

std::vector<std::u16string> SplitCommandLine(std::u16string_view text) {
  if (const auto nul = text.find(u'\0'); nul != std::u16string_view::npos) {
    text = text.substr(0, nul);
  }
  std::vector<std::u16string> arguments;
  std::size_t i = 0;
  for (;;) {
    for (;;) {
      while (i < text.size() && IsSeparator(text[i])) {
        ++i;
      }
      if (i + 1 < text.size() && text[i] == u'"' && text[i + 1] == u'"') {
        i += 2;
      } else {
        break;
      }
    }
    if (i >= text.size()) {
      return arguments;
    }
    std::u16string argument;
    while (i < text.size() && !IsSeparator(text[i])) {
      if (text[i] == u'"') {
        ++i;
        while (i < text.size() && text[i] != u'"') {
          argument += text[i++];
        }
        if (i < text.size()) {
          ++i;
        }
      } else {
        argument += text[i++];
      }
    }
    arguments.push_back(std::move(argument));
  }
}

}  // namespace velatrix
