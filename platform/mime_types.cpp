/*
 * Builds tables from file extensions to MIME types and looks extensions up in them. Keys are
 * stored in lower case without the dot, and a lookup brings its argument to the same form. The
 * first entry for an extension stays, since try_emplace never overwrites; Load therefore reads the
 * file before it adds the built-in pairs, which only fill gaps.
 */
#include "platform/mime_types.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "core/text.h"

namespace velatrix {
namespace {

constexpr std::pair<std::string_view, std::string_view> kWebEssentials[] = {
    {"html", "text/html"},     {"htm", "text/html"},         {"css", "text/css"},
    {"js", "text/javascript"}, {"mjs", "text/javascript"},   {"json", "application/json"},
    {"svg", "image/svg+xml"},  {"png", "image/png"},         {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},    {"gif", "image/gif"},         {"webp", "image/webp"},
    {"ico", "image/x-icon"},   {"wasm", "application/wasm"}, {"woff", "font/woff"},
    {"woff2", "font/woff2"},   {"ttf", "font/ttf"},          {"mp4", "video/mp4"},
    {"webm", "video/webm"},    {"mp3", "audio/mpeg"},        {"ogg", "audio/ogg"},
    {"wav", "audio/wav"},      {"txt", "text/plain"},        {"avif", "image/avif"},
};

}  // namespace

ContentTypes ContentTypes::Load(const std::string& path) {
  ContentTypes table;
  std::ifstream file(path);
  std::string line;
  // A file that did not open fails the first getline, which leaves the built-in pairs alone in the
  // table.
  while (std::getline(file, line)) {
    if (line.empty() || line.front() == '#') {
      continue;
    }
    std::istringstream words(line);
    std::string type;
    std::string extension;
    // A line "image/jpeg jpeg jpg" makes two entries of one type; a type with no extension after
    // it makes none.
    words >> type;
    while (words >> extension) {
      table.types_.try_emplace(AsciiLower(extension), type);
    }
  }
  table.AddWebEssentials();
  return table;
}

ContentTypes ContentTypes::WebEssentials() {
  ContentTypes table;
  table.AddWebEssentials();
  return table;
}

void ContentTypes::AddWebEssentials() {
  for (const auto& [extension, type] : kWebEssentials) {
    types_.try_emplace(std::string(extension), type);
  }
}

std::optional<std::string> ContentTypes::ForExtension(std::string_view extension) const {
  // A lone "." or a name without the dot is never listed; ".HTML" is sought as "html".
  if (extension.size() < 2 || extension.front() != '.') {
    return std::nullopt;
  }
  const auto found = types_.find(AsciiLower(extension.substr(1)));
  if (found == types_.end()) {
    return std::nullopt;
  }
  return found->second;
}

}  // namespace velatrix
