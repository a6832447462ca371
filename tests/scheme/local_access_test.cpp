#include "scheme/local_access.h"

#include <gtest/gtest.h>

#include <string>

namespace velatrix {
namespace {

TEST(MayServeLocalRequest, ServesADrivesOwnPagesAndOthersOnlyFromChosenFolders) {
  const struct {
    const char* name;
    std::u16string initiator;
    bool wholeDisk;  // embedded or read under the default map
    bool chosen;     // embedded or read under a map the launcher gave
    bool document;   // opened in a frame, under either map
  } cases[] = {
      {"the program itself", u"", true, true, true},
      {"a page of the same drive", u"local1://c", true, true, true},
      {"a page of the same drive, other case", u"LOCAL1://C", true, true, true},
      {"a page of another drive", u"local1://d", false, true, true},
      {"a drive whose name begins the same", u"local1://cc", false, true, true},
      {"a web page", u"http://127.0.0.1:8765", false, true, false},
      {"a secure web page", u"https://example.org", false, true, false},
      {"a web page named like a drive", u"https://local1", false, true, false},
      {"a file page", u"file://", false, true, false},
      {"an opaque origin", u"null", false, true, false},
      {"a local1 origin without a drive", u"local1://", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MayServeLocalRequest({c.initiator, u"c"}, false), c.wholeDisk);
    EXPECT_EQ(MayServeLocalRequest({c.initiator, u"c"}, true), c.chosen);
    for (const bool chosen : {false, true}) {
      EXPECT_EQ(MayServeLocalRequest({c.initiator, u"c", true}, chosen), c.document);
    }
  }
  EXPECT_FALSE(MayServeLocalRequest({u"local1://", u""}, false));
}

}  // namespace
}  // namespace velatrix
