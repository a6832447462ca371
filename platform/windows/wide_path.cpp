#include "platform/windows/wide_path.h"

#include "core/text.h"

namespace velatrix {

std::wstring WidePath(std::string_view path) {
  const std::u16string text = FromFileName(path);
  return {text.begin(), text.end()};
}

std::string NarrowPath(std::wstring_view path) {
  return ToFileName(std::u16string(path.begin(), path.end()));
}

}  // namespace velatrix
