#include "scheme/byte_range.h"

#include <gtest/gtest.h>

#include <string>

namespace velatrix {
namespace {

TEST(PlanRange, AnswersEveryRangeOfATenByteBody) {
  const struct {
    const char* name;
    std::string header;
    std::int64_t size;
    bool satisfiable;
    std::int64_t skip;
  } cases[] = {
      {"no range", "", 10, true, 0},
      {"bounded", "bytes=2-4", 10, true, 0},
      {"open-ended", "bytes=4-", 10, true, 0},
      {"last byte", "bytes=9-9", 10, true, 0},
      {"bounded past the end", "bytes=8-100", 10, true, 0},
      {"at the end", "bytes=10-12", 10, false, 0},
      {"past the end", "bytes=20-", 10, false, 0},
      {"empty body", "bytes=0-", 0, false, 0},
      {"suffix", "bytes=-3", 10, true, 7},
      {"suffix longer than the body", "bytes=-30", 10, true, 0},
      {"suffix of an empty body", "bytes=-3", 0, true, 0},
      {"spaces and case", " Bytes = 10 - ", 10, false, 0},
      {"plus sign", "bytes=+10-", 10, false, 0},
      {"empty ranges skipped", "bytes=,10-,", 10, false, 0},
      // What the engine does not take for one range, it serves whole.
      {"several ranges", "bytes=0-1,20-", 10, true, 0},
      {"another unit", "items=20-", 10, true, 0},
      {"reversed", "bytes=5-3", 10, true, 0},
      {"negative last position", "bytes=12--2", 10, true, 0},
      {"zero suffix", "bytes=-0", 10, true, 0},
      {"negative suffix", "bytes=--5", 10, true, 0},
      {"no minus", "bytes=20", 10, true, 0},
      {"no number", "bytes=-", 10, true, 0},
      {"quoted", "bytes=\"20-\"", 10, true, 0},
      {"overflow", "bytes=99999999999999999999-", 10, true, 0},
      {"no equals sign", "bytes 20-", 10, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RangePlan plan = PlanRange(c.header, c.size);
    EXPECT_EQ(plan.satisfiable, c.satisfiable);
    EXPECT_EQ(plan.skip, c.skip);
  }
}

TEST(ParseSingleByteRange, KeepsBothEndsAndSuffixes) {
  const Parsed<ByteRange> bounded = ParseSingleByteRange("bytes=2-4");
  ASSERT_TRUE(bounded);
  EXPECT_EQ(bounded->first, 2);
  EXPECT_EQ(bounded->last, 4);
  EXPECT_EQ(bounded->suffix, -1);
  const Parsed<ByteRange> suffix = ParseSingleByteRange("bytes=-7");
  ASSERT_TRUE(suffix);
  EXPECT_EQ(suffix->first, -1);
  EXPECT_EQ(suffix->suffix, 7);
}

}  // namespace
}  // namespace velatrix
