#include "platform/cache_folder.h"

#include <gtest/gtest.h>

namespace velatrix {
namespace {

TEST(NameWithoutLastExtension, DropsOnlyTheLastExtension) {
  EXPECT_EQ(NameWithoutLastExtension("preview.exe"), "preview");
  EXPECT_EQ(NameWithoutLastExtension("a.b.exe"), "a.b");
  EXPECT_EQ(NameWithoutLastExtension("velatrix"), "velatrix");
  EXPECT_EQ(NameWithoutLastExtension(".hidden"), "");
}

}  // namespace
}  // namespace velatrix
