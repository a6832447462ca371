#include "scheme/local_access.h"

#include <gtest/gtest.h>

#include <string>

namespace velatrix {
namespace {

TEST(MayServeLocalRequest, ServesADrivesOwnPagesAndOthersOnlyFromChosenFolders) {
  const struct {
    const char* name;
    std::u16string initiator;
    bool wholeDisk;  // under the default map
    bool chosen;     // under a map the launcher gave
  } cases[] = {
      {"the program itself", u"", true, true},
      {"a page of the same drive", u"local1://c", true, true},
      {"a page of the same drive, other case", u"LOCAL1://C", true, true},
      {"a page of another drive", u"local1://d", false, true},
      {"a drive whose name begins the same", u"local1://cc", false, true},
      {"a web page", u"http://127.0.0.1:8765", false, true},
      {"a secure web page", u"https://example.org", false, true},
      {"a file page", u"file://", false, true},
      {"an opaque origin", u"null", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MayServeLocalRequest(c.initiator, u"c", false), c.wholeDisk);
    EXPECT_EQ(MayServeLocalRequest(c.initiator, u"c", true), c.chosen);
  }
  EXPECT_FALSE(MayServeLocalRequest(u"local1://", u"", false));
}

}  // namespace
}  // namespace velatrix
