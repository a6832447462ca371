#include "core/whole_number.h"

#include <gtest/gtest.h>

namespace velatrix {
namespace {

TEST(ParseWholeNumber, ReadsDecimalAndHexadecimal) {
  const struct {
    std::u16string text;
    std::int32_t expected;
  } cases[] = {
      {u"800", 800},
      {u"  800", 800},
      {u"+800", 800},
      {u"-800", -800},
      {u"007", 7},
      {u"2147483647", 2147483647},
      {u"-2147483648", -2147483647 - 1},
      {u"$320", 800},
      {u"x320", 800},
      {u"X320", 800},
      {u"0x320", 800},
      {u"0X320", 800},
      {u"$fF", 255},
      {u"-$10", -16},
      {u"$7FFFFFFF", 2147483647},
      {u"$80000000", -2147483647 - 1},
      {u"$FFFFFFFF", -1},
      {u"$000000001", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseWholeNumber(c.text), c.expected) << std::string(c.text.begin(), c.text.end());
  }
}

TEST(ParseWholeNumber, RefusesWhatIsNotAWholeNumber) {
  for (const std::u16string text :
       {u"", u" ", u"800 ", u"800.0", u"8e2", u"+", u"-", u"$", u"0x", u"x", u"$G", u"1a", u"\t800",
        u"2147483648", u"-2147483649", u"$100000000", u"+-1", u"0x-1", u"８００"}) {
    EXPECT_FALSE(ParseWholeNumber(text).HasValue()) << std::string(text.begin(), text.end());
  }
}

}  // namespace
}  // namespace velatrix
