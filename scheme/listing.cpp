#include "scheme/listing.h"

#include <algorithm>

#include "core/text.h"
#include "platform/calendar_time.h"
#include "platform/code_page.h"
#include "platform/locale_format.h"
#include "scheme/listing_template.h"
#include "scheme/local_url.h"

namespace velatrix {
namespace {

std::u16string Ascii(std::string_view text) {
  return {text.begin(), text.end()};
}

char16_t UpperAscii(char16_t c) {
  return c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c;
}

// The times a listing has always shown, from the year -27627 to 30828 (what a signed 64-bit
// count of 100-ns units since 1601 holds); a time beyond shows as the nearest end.
constexpr std::int64_t kEarliestShown = -933'981'677'284;
constexpr std::int64_t kLatestShown = 910'692'730'084;

// An entry that cannot be read shows as a file of no size written at 1601-01-01 00:00 UTC, as
// Windows shows a time it does not know.
constexpr std::int64_t kTimeOfUnreadableEntry = -11'644'473'600;

ListingEntry ToListingEntry(const FolderEntry& entry) {
  const FileMetadata& metadata = entry.metadata;
  std::u16string name = FromFileName(entry.name);
  if (metadata.status != FileMetadata::Status::kFound) {
    return {std::move(name), ListingKind::kUnreadable};
  }
  ListingKind kind = ListingKind::kFile;
  if (entry.name == "..") {
    kind = ListingKind::kParent;
  } else if (metadata.kind == FileKind::kFolder) {
    kind = ListingKind::kFolder;
  }
  return {std::move(name), kind, metadata.size, metadata.modified};
}

}  // namespace

std::u16string DisplaySize(std::int64_t size, std::u16string_view decimalSeparator) {
  static constexpr const char* kUnits[] = {"kB", "MB", "GB", "TB", "PB"};
  if (size < 1024) {
    return Ascii(std::to_string(size) + " B");
  }
  std::int64_t unit = 1024;
  for (const char* name : kUnits) {
    if (size < unit * 1024) {
      // Tenths of the unit, a half going up, in integers: no binary rounding can creep in.
      const std::int64_t tenths = size / unit * 10 + (size % unit * 20 + unit) / (2 * unit);
      return Ascii(std::to_string(tenths / 10)) + std::u16string(decimalSeparator) +
             Ascii(std::to_string(tenths % 10) + " " + name);
    }
    unit *= 1024;
  }
  return u"big";
}

std::u16string ListingFormat::DisplaySize(std::int64_t size) const {
  return velatrix::DisplaySize(size, locale_.decimalSeparator);
}

std::u16string ListingFormat::DisplayDate(std::int64_t modified) const {
  const std::int64_t local =
      std::clamp(modified, kEarliestShown, kLatestShown) + locale_.utcOffsetSeconds;
  const CalendarTime calendar = CalendarTimeOf(local);
  const bool midnight = calendar.hour == 0 && calendar.minute == 0 && calendar.second == 0;
  return FormatDateTime(calendar, locale_, !midnight);
}

std::u16string ListingFormat::Line(const ListingEntry& entry) const {
  const bool unreadable = entry.kind == ListingKind::kUnreadable;
  // The link names the file's own bytes, which the name shown may not.
  return u"<script>addRow(\"" + JsStringEscape(entry.name) + u"\",\"" +
         JsStringEscape(PercentEncode(entry.name)) + u"\"," + (IsFolder(entry.kind) ? u"1" : u"0") +
         u",\"" + DisplaySize(unreadable ? 0 : entry.size) + u"\",\"" +
         DisplayDate(unreadable ? kTimeOfUnreadableEntry : entry.modified) + u"\");</script>\r\n";
}

std::u16string JsStringEscape(std::u16string_view text) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string out;
  out.reserve(text.size());
  for (const char16_t c : text) {
    // Besides characters above U+00FF, control characters and the angle brackets are written
    // as escapes too, so that no name can end the string or the script element around it.
    if (c > 0xFF || c < 0x20 || c == u'<' || c == u'>') {
      out += u"\\u";
      out += kHex[(c >> 12) & 0xF];
      out += kHex[(c >> 8) & 0xF];
      out += kHex[(c >> 4) & 0xF];
      out += kHex[c & 0xF];
    } else if (c == u'"' || c == u'\\') {
      out += u'\\';
      out += c;
    } else {
      out += c;
    }
  }
  return out;
}

bool IsFolder(ListingKind kind) {
  return kind == ListingKind::kFolder || kind == ListingKind::kParent;
}

int CompareEntries(const ListingEntry& a, const ListingEntry& b) {
  if (IsFolder(a.kind) != IsFolder(b.kind)) {
    return IsFolder(a.kind) ? -1 : 1;
  }
  const std::size_t common = std::min(a.name.size(), b.name.size());
  for (std::size_t i = 0; i < common; ++i) {
    const char16_t x = UpperAscii(a.name[i]);
    const char16_t y = UpperAscii(b.name[i]);
    if (x != y) {
      return x < y ? -1 : 1;
    }
  }
  return a.name.size() < b.name.size() ? -1 : (a.name.size() > b.name.size() ? 1 : 0);
}

Listing BuildListing(std::u16string_view folderPath, const std::vector<FolderEntry>& entries,
                     bool driveRoot) {
  Listing listing;
  listing.path = folderPath;
  if (listing.path.empty() || listing.path.back() != u'\\') {
    listing.path += u'\\';
  }
  listing.document = ListingTemplate(NarrowCharsetName());
  listing.document +=
      ToNarrow(u"<script>start(\"" + JsStringEscape(listing.path) + u"\");</script>\r\n");

  std::vector<ListingEntry> infos;
  infos.reserve(entries.size());
  for (const FolderEntry& entry : entries) {
    if (driveRoot && entry.name == "..") {
      continue;
    }
    infos.push_back(ToListingEntry(entry));
  }
  std::sort(infos.begin(), infos.end(),
            [](const ListingEntry& a, const ListingEntry& b) { return CompareEntries(a, b) < 0; });
  const ListingFormat format(CurrentLocaleFormats());
  for (const ListingEntry& info : infos) {
    listing.document += ToNarrow(format.Line(info));
  }
  return listing;
}

}  // namespace velatrix
