#include "platform/code_page.h"

#include <gtest/gtest.h>

#include "support/in_locale.h"

namespace velatrix {
namespace {

// A file name's bytes that are no UTF-8 come back as themselves (on Windows, where names are
// UTF-16, an unpaired surrogate is "?" instead: tests/platform/windows/code_page_test.cpp).
TEST(CodePage, BytesThatAreNoCharactersComeBackAsThemselves) {
  const InLocale utf8("C.UTF-8");
  EXPECT_EQ(FromNarrow("a\xE9"), u"a\xDCE9");
  EXPECT_EQ(ToNarrow(u"a\xDCE9"), "a\xE9");
  EXPECT_EQ(ToNarrow(u"\xD800"), "?");
}

}  // namespace
}  // namespace velatrix
