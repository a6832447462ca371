#pragma once

#include <string>
#include <string_view>

namespace velatrix {

// The page a folder listing begins with, declaring `charset`, the character set of the script
// lines that follow it. It defines start(location) and addRow(name, url, isdir, size, date).
std::string ListingTemplate(std::string_view charset);

}  // namespace velatrix
