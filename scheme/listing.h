#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace velatrix {

// One entry of a folder listing.
class ListingEntry {
 public:
  ListingEntry(std::u16string entryName, std::int64_t entrySize, std::int64_t entryDate,
               std::uint32_t entryAttributes)
      : name(std::move(entryName)), size(entrySize), date(entryDate), attr(entryAttributes) {}

  // "1.5 kB" and the like, with the locale's decimal separator.
  [[nodiscard]] std::u16string DisplaySize() const;
  // The locale's short date and long time of the last write, in local time as in force now.
  [[nodiscard]] std::u16string DisplayDate() const;
  // The script line that adds this entry's row to the listing.
  [[nodiscard]] std::u16string Display() const;

  std::u16string name;
  std::int64_t size;
  std::int64_t date;  // 100-nanosecond units since 1601-01-01 UTC
  std::uint32_t attr;
};

// The size text for a size in bytes, with `decimalSeparator` between units and tenths.
std::u16string DisplaySize(std::int64_t size, std::u16string_view decimalSeparator);

// Makes a text safe inside a double-quoted script string in an HTML script element.
std::u16string JsStringEscape(std::u16string_view text);

// Folders first, then names without case for a to z; negative, zero or positive.
int CompareEntries(const ListingEntry& a, const ListingEntry& b);

struct Listing {
  std::u16string path;   // the folder's path with a trailing backslash
  std::string document;  // the listing page, in the narrow code page
};

// The listing page of a folder given by its Windows-form path, with the entries read from it;
// a drive's root folder lists no parent.
Listing BuildListing(std::u16string_view folderPath, const std::vector<FolderEntry>& entries,
                     bool driveRoot);

}  // namespace velatrix
