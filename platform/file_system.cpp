#include "platform/file_system.h"

#include "platform/path_names.h"

namespace velatrix {

bool LastNameBeginsWithDot(std::string_view path) {
  if (path.size() > 1 && IsPathSeparator(path.back())) {
    path.remove_suffix(1);
  }
  std::size_t start = path.size();
  while (start > 0 && !IsPathSeparator(path[start - 1])) {
    --start;
  }
  return start < path.size() && path[start] == '.';
}

bool HasHiddenNameBelow(std::string_view path, std::string_view base) {
  if (!base.empty() && IsPathSeparator(base.back())) {
    base.remove_suffix(1);
  }
  if (path.starts_with(base) &&
      (path.size() == base.size() || IsPathSeparator(path[base.size()]))) {
    path.remove_prefix(base.size());
  }
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '.' && (i == 0 || IsPathSeparator(path[i - 1]))) {
      return true;
    }
  }
  return false;
}

}  // namespace velatrix
