#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/locale_format.h"

namespace velatrix {

// What an entry of a folder listing is, as its line tells the page (resources/pages/listing.js).
enum class ListingKind {
  kFile,        // a file, a link to one, or anything else there (a device, a dangling link)
  kFolder,      // a folder or a link to one
  kParent,      // "..", a folder the page shows as the parent directory
  kUnreadable,  // what cannot be read: a file of no size written when Windows' time began
};

// One entry of a folder listing.
struct ListingEntry {
  std::u16string name;
  ListingKind kind = ListingKind::kFile;
  std::int64_t size = 0;      // in bytes
  std::int64_t modified = 0;  // the last write, in seconds since 1970-01-01 UTC
};

// Folders and the parent are listed first, and the page links them as folders.
bool IsFolder(ListingKind kind);

// How a listing writes its entries, in the locale's formats as read once for the whole listing.
class ListingFormat {
 public:
  explicit ListingFormat(LocaleFormats locale) : locale_(std::move(locale)) {}

  // "1.5 kB" and the like, with the locale's decimal separator.
  [[nodiscard]] std::u16string DisplaySize(std::int64_t size) const;
  // The locale's short date and long time of the last write, in local time as in force when the
  // formats were read; the date alone at midnight.
  [[nodiscard]] std::u16string DisplayDate(std::int64_t modified) const;
  // The script line that adds an entry's row to the listing: addRow(name, url, isdir, size,
  // date), which launchers' templates read too.
  [[nodiscard]] std::u16string Line(const ListingEntry& entry) const;

 private:
  LocaleFormats locale_;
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

// The listing page of a folder given by its Windows-form path, with the entries read from it,
// in the user's locale; a drive's root folder lists no parent.
Listing BuildListing(std::u16string_view folderPath, const std::vector<FolderEntry>& entries,
                     bool driveRoot);

}  // namespace velatrix
