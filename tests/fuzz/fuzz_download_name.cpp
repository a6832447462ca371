#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "core/download_name.h"

// A download's name comes from the page or the server: what is saved is one plain name in the
// download folder, and a further one of the same name never replaces it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view suggested(reinterpret_cast<const char*>(data), size);
  const std::string name = velatrix::SafeDownloadName(suggested);
  const std::string printName = velatrix::SafePrintName(suggested);
  std::string extension =
      printName.substr(printName.size() - std::min<std::size_t>(4, printName.size()));
  std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  // A print's name is a download's name that ends in the PDF extension.
  if (velatrix::SafeDownloadName(printName) != printName || extension != ".pdf") {
    std::abort();
  }
  if (name.empty() || name.size() > velatrix::kLongestDownloadName || name.front() == '.' ||
      name.front() == ' ' || name.find_first_of("/\\\x7f") != std::string::npos ||
      std::any_of(name.begin(), name.end(), [](char c) { return c >= 0 && c < 0x20; }) ||
      name.find("\u202E") != std::string::npos || name.find("\u2066") != std::string::npos) {
    std::abort();
  }
  std::set<std::string> taken{name};
  for (int i = 0; i < 3; ++i) {
    const auto next = velatrix::UniqueDownloadName(
        name, [&taken](const std::string& candidate) { return taken.count(candidate) > 0; });
    if (!next || !taken.insert(*next).second) {
      std::abort();
    }
  }
  return 0;
}
