#include "scheme/directive_prologue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/lenient_json.h"
#include "core/text.h"

namespace velatrix {
namespace {

// The cases resources/engine/blob_workers.js is tested against too (directive_prologue_test.mjs).
TEST(DirectivePrologueEnd, FollowsTheSharedCases) {
  std::ifstream file(VELATRIX_SCHEME_TEST_DATA "/directive_prologue_cases.json", std::ios::binary);
  ASSERT_TRUE(file) << "the cases are missing";
  std::stringstream text;
  text << file.rdbuf();
  const Parsed<JsonMembers> cases = ReadLenientObject(FromUtf8(text.str()));
  ASSERT_TRUE(cases) << cases.Error().reason;
  ASSERT_FALSE(cases->All().empty());
  for (const auto& [name, fields] : cases->All()) {
    SCOPED_TRACE(ToUtf8(name));
    const Parsed<JsonMembers> parsedRow = ReadLenientObject(fields);
    ASSERT_TRUE(parsedRow) << parsedRow.Error().reason;
    const JsonMembers& row = *parsedRow;
    const std::string script = ToUtf8(row.Text(u"script"));
    const std::string prologue = ToUtf8(row.Text(u"prologue"));
    ASSERT_TRUE(script.starts_with(prologue));
    EXPECT_EQ(script.substr(0, DirectivePrologueEnd(script)), prologue);
  }
}

TEST(DirectivePrologueEnd, TakesMalformedUtf8AsNoSpace) {
  const struct {
    const char* row;
    std::string_view script;
    std::size_t end;
  } cases[] = {
      {"a lone lead byte", "'a'\xC2;", 0},
      {"a no-break space spelt long", "'a'\xE0\x82\xA0;", 0},
      {"a line separator cut short", "'a'\xE2\x80\nf();", 0},
      {"a no-break space", "'a'\xC2\xA0;", 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(DirectivePrologueEnd(c.script), c.end);
  }
}

}  // namespace
}  // namespace velatrix
