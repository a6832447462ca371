#include "core/lenient_json.h"

#include <gtest/gtest.h>

#include <string>

namespace velatrix {
namespace {

std::string Narrow(std::u16string_view text) {
  std::string out;
  for (const char16_t c : text) {
    out += c < 0x80 ? static_cast<char>(c) : '?';
  }
  return out;
}

TEST(ReadLenientObject, GivesEachMemberAsText) {
  const struct {
    std::u16string object;
    std::u16string name;
    std::u16string expected;
  } cases[] = {
      {u"{\"a\":\"x\"}", u"a", u"x"},
      {u"{'a':'x'}", u"a", u"x"},
      {u"{a:'x'}", u"a", u"x"},
      {u"{ a:'x'}", u"a", u"x"},
      // Blanks before the colon belong to a bare name.
      {u"{a :'x'}", u"a ", u"x"},
      {u"{a :'x'}", u"a", u""},
      {u"{'a' :'x'}", u"a", u"x"},
      // Names are compared exactly.
      {u"{A:'x'}", u"a", u""},
      {u"{a:'x',b:'y'}", u"b", u"y"},
      {u"{a:'x'}", u"missing", u""},
      // A quote of the other kind is part of the string.
      {u"{a:'say \"hi\"'}", u"a", u"say \"hi\""},
      {u"{a:\"it's\"}", u"a", u"it's"},
      // Escapes.
      {u"{a:'\\b\\f\\n\\r\\t'}", u"a", u"\b\f\n\r\t"},
      {u"{a:'\\u793a\\x41'}", u"a", u"示A"},
      {u"{a:'\\q\\'\\\\\\/'}", u"a", u"q'\\/"},
      // Numbers: whole numbers are written back as their digits, others keep their point or
      // exponent.
      {u"{a:800}", u"a", u"800"},
      {u"{a:-12}", u"a", u"-12"},
      {u"{a:007}", u"a", u"7"},
      {u"{a:-0}", u"a", u"0"},
      {u"{a:800.0}", u"a", u"800.0"},
      {u"{a:8e2}", u"a", u"8e2"},
      {u"{a:1.5E-3}", u"a", u"1.5E-3"},
      {u"{a:99999999999999999999}", u"a", u"99999999999999999999"},
      {u"{a:true}", u"a", u"true"},
      {u"{a:false }", u"a", u"false"},
      {u"{a:null/*c*/}", u"a", u"null"},
      // A keyword that does not stand alone is bare text.
      {u"{a:trueish}", u"a", u"trueish"},
      {u"{a:true x}", u"a", u"true x"},
      {u"{a:True}", u"a", u"True"},
      // Bare values run to the next comma or closing brace, without trailing blanks.
      {u"{a:800}", u"a", u"800"},
      {u"{a:local1://c/docs/ , b:1}", u"a", u"local1://c/docs/"},
      {u"{a:+5}", u"a", u"+5"},
      {u"{a:$320}", u"a", u"$320"},
      {u"{a:x y\r\n}", u"a", u"x y"},
      {u"{a:x // not a comment\n}", u"a", u"x // not a comment"},
      {u"{a:,b:1}", u"a", u""},
      {u"{a:,b:1}", u"b", u"1"},
      // Nested values come back as compact JSON.
      {u"{a:{b:1,'c':'x'}}", u"a", u"{\"b\":1,\"c\":\"x\"}"},
      {u"{a:[1, 'x', y , true, [], {}]}", u"a", u"[1,\"x\",\"y\",true,[],{}]"},
      {u"{a:{b:'q\"\\n'}}", u"a", u"{\"b\":\"q\\\"\\n\"}"},
      {u"{a:{b:1,b:2}}", u"a", u"{\"b\":2}"},
      // The last of duplicate names wins.
      {u"{a:1,a:2}", u"a", u"2"},
      // Comments wherever blanks may stand.
      {u"/*x*/{/*y*/a/*z*/:1}", u"a/*z*/", u"1"},
      {u"{ // line\n a:1 /* b */ , b:2}", u"a", u"1"},
      {u"{'a'/*z*/:1}", u"a", u"1"},
      // Whatever follows the closing brace is ignored.
      {u"{a:1} trailing {", u"a", u"1"},
      {u"{a:1}}}", u"a", u"1"},
      {u"{a:1} /* never closed", u"a", u"1"},
  };
  for (const auto& c : cases) {
    const Parsed<JsonMembers> result = ReadLenientObject(c.object);
    ASSERT_TRUE(result) << Narrow(c.object) << ": " << result.Error().reason;
    EXPECT_EQ(result->Text(c.name), c.expected)
        << Narrow(c.object) << " [" << Narrow(c.name) << "]";
  }
}

TEST(ReadLenientObject, NonObjectsHaveNoMembers) {
  for (const std::u16string text :
       {u"", u"   ", u"/* only */", u"12", u"word", u"'text'", u"[1,2]", u"true", u"12 junk"}) {
    const Parsed<JsonMembers> result = ReadLenientObject(text);
    ASSERT_TRUE(result) << Narrow(text);
    EXPECT_TRUE(result->All().empty()) << Narrow(text);
  }
}

TEST(ReadLenientObject, ReportsWhatCannotBeRead) {
  const struct {
    std::u16string text;
    std::size_t position;
  } cases[] = {
      {u"{", 1},          // never closed
      {u"{a:1", 4},       // never closed
      {u"{a:1 b:2}", 5},  // no comma
      {u"{a}", 1},        // member without a colon
      {u"{'a' 1}", 1},    // quoted name without a colon
      {u"{a:'x}", 3},     // unterminated string
      {u"{a:}", 3},       // value expected
      {u"{a:1,}", 5},     // a name cannot begin with a brace
      {u"{,a:1}", 1},     {u"{.a:1}", 1},        {u"{a:'\\u12G4'}", 4},  // bad escape
      {u"{a:'\\x4'}", 4}, {u"{a:1.}", 3},                                // bad number
      {u"{a:-}", 3},      {u"{a:1e}", 3},        {u"{a:0x320}", 4},  // a number followed by more
      {u"{a:[1 2]}", 6},  {u"/* open {a:1}", 0}, {u"'open", 0},
  };
  for (const auto& c : cases) {
    const Parsed<JsonMembers> result = ReadLenientObject(c.text);
    ASSERT_FALSE(result) << Narrow(c.text);
    EXPECT_EQ(result.Error().position, c.position)
        << Narrow(c.text) << ": " << result.Error().reason;
  }
}

std::u16string Nested(int levels, std::u16string_view innermost) {
  std::u16string text;
  for (int i = 0; i < levels - 1; ++i) {
    text += u"{a:";
  }
  text += innermost;
  text.append(static_cast<std::size_t>(levels - 1), u'}');
  return text;
}

TEST(ReadLenientObject, TheThirtySecondLevelMustBeEmpty) {
  EXPECT_TRUE(ReadLenientObject(Nested(32, u"{}")));
  EXPECT_TRUE(ReadLenientObject(Nested(32, u"[ ]")));
  EXPECT_TRUE(ReadLenientObject(Nested(31, u"{a:1}")));
  EXPECT_FALSE(ReadLenientObject(Nested(32, u"{a:1}")));
  EXPECT_FALSE(ReadLenientObject(Nested(32, u"[1]")));
  EXPECT_FALSE(ReadLenientObject(Nested(40, u"{}")));
  // Deep input fails cleanly instead of exhausting the stack.
  EXPECT_FALSE(ReadLenientObject(std::u16string(100000, u'[')));
}

}  // namespace
}  // namespace velatrix
