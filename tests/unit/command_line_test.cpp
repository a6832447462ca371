#include "ui/command_line.h"

#include <gtest/gtest.h>

namespace velatrix {
namespace {

using Args = std::vector<std::u16string>;

TEST(SplitCommandLine, SplitsTheWayTheLauncherQuotes) {
  const struct {
    std::u16string text;
    Args expected;
  } cases[] = {
      {u"", {}},
      {u"   \t\r\n", {}},
      {u"one", {u"one"}},
      {u"one two", {u"one", u"two"}},
      {u"\x01one\x1f two ", {u"one", u"two"}},
      // A quoted stretch keeps its blanks; the quotes are dropped.
      {u"\"a b\"", {u"a b"}},
      {u"x\"a b\"y z", {u"xa by", u"z"}},
      // An unclosed quote runs to the end.
      {u"\"a b", {u"a b"}},
      // Pairs of empty quotes in front of an argument are skipped.
      {u"\"\" a", {u"a"}},
      {u"\"\"\"\"a", {u"a"}},
      {u"\"\"", {}},
      {u"a \"\"", {u"a"}},
      // No escape character: a backslash is a plain character.
      {u"a\\\"b c\"", {u"a\\b c"}},
      // A NUL ends the text.
      {std::u16string(u"a\0b c", 5), {u"a"}},
      {u"示例appexe{aurl:'x'}", {u"示例appexe{aurl:'x'}"}},
      {u"\"示 例appexe{aurl:\"x\"}\"", {u"示 例appexe{aurl:x}"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitCommandLine(c.text), c.expected) << std::string(c.text.begin(), c.text.end());
  }
}

}  // namespace
}  // namespace velatrix
