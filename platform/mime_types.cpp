#include "platform/mime_types.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "platform/text.h"

namespace velatrix {
namespace {

using Table = std::unordered_map<std::string, std::string>;

Table Load(const std::string& path) {
  Table table;
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line.front() == '#') {
      continue;
    }
    std::istringstream words(line);
    std::string type;
    std::string extension;
    words >> type;
    while (words >> extension) {
      table.try_emplace(AsciiLower(extension), type);
    }
  }
  return table;
}

}  // namespace

std::optional<std::string> ContentTypeForExtension(std::string_view extension) {
  if (extension.size() < 2 || extension.front() != '.') {
    return std::nullopt;
  }
  // Read once, on first use, from whichever thread asks first.
  static const Table table = Load("/etc/mime.types");
  const auto found = table.find(AsciiLower(extension.substr(1)));
  if (found == table.end()) {
    return std::nullopt;
  }
  return found->second;
}

}  // namespace velatrix
