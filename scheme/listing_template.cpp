#include "scheme/listing_template.h"

#include "listing_page.h"

namespace velatrix {
namespace {

// The character set is filled in where the placeholder stands.
constexpr std::string_view kCharsetPlaceholder = "@CHARSET@";
// The script lines follow the page inside the element that holds them, which the page leaves open.
constexpr std::string_view kLinesEnd = "</noscript>";
static_assert(kListingPage.find(kCharsetPlaceholder) != std::string_view::npos);
static_assert(kListingPage.find(kLinesEnd) != std::string_view::npos);

}  // namespace

std::string ListingTemplate(std::string_view charset) {
  std::string page(kListingPage.substr(0, kListingPage.find(kLinesEnd)));
  page.replace(page.find(kCharsetPlaceholder), kCharsetPlaceholder.size(), charset);
  page += '\n';
  return page;
}

}  // namespace velatrix
