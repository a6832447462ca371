#include "core/launch_message.h"

#include <gtest/gtest.h>

namespace velatrix {
namespace {

using Progress = LaunchMessageReader::Progress;

TEST(LaunchMessage, ArgumentsComeThroughWholeEvenByteByByte) {
  const std::vector<std::vector<std::u16string>> cases = {
      {},
      {u""},
      {u"示例appexe{aurl:'local1://c/ui/index.html',atype:0}"},
      {u"a", u"\U0001F600 and an unpaired \xD800 surrogate", u""},
  };
  for (const auto& arguments : cases) {
    const std::string message = EncodeLaunchMessage(arguments);
    LaunchMessageReader whole;
    EXPECT_EQ(whole.Add(message), Progress::kComplete);
    EXPECT_EQ(whole.Arguments(), arguments);

    LaunchMessageReader bytewise;
    Parsed<Progress> progress = Progress::kIncomplete;
    for (std::size_t i = 0; i < message.size(); ++i) {
      EXPECT_EQ(progress, Progress::kIncomplete) << "complete early, at byte " << i;
      progress = bytewise.Add(message.substr(i, 1));
    }
    EXPECT_EQ(progress, Progress::kComplete);
    EXPECT_EQ(bytewise.Arguments(), arguments);
  }
}

TEST(LaunchMessage, RefusesWhatIsNotOneWellFormedMessage) {
  const std::string valid = EncodeLaunchMessage({u"t"});
  const std::string tooLarge = std::string("VLX1") + std::string("\x02\x00\x10\x00", 4);
  const std::string odd = std::string("VLX1") + std::string("\x03\x00\x00\x00", 4) + "abc";
  const std::string unended = std::string("VLX1") + std::string("\x02\x00\x00\x00", 4) + "t" + '\0';
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"another program's greeting", "GET / HTTP/1.1\r\n"},
      {"a wrong first byte", "X"},
      {"more than the largest message", tooLarge},
      {"an odd length", odd},
      {"an argument not ended", unended},
      {"bytes after the message", valid + "x"},
  };
  for (const auto& c : cases) {
    LaunchMessageReader reader;
    EXPECT_FALSE(reader.Add(c.bytes)) << c.name;
    EXPECT_FALSE(reader.Add(valid)) << c.name << ": stays refused";
  }
  LaunchMessageReader later;
  EXPECT_EQ(later.Add(valid), Progress::kComplete);
  EXPECT_EQ(later.Add(""), Progress::kComplete);
  EXPECT_FALSE(later.Add("x")) << "bytes after the message, in a later read";
}

TEST(LaunchMessage, ExitCodesComeBack) {
  for (const std::int32_t code : {0, 1, 255, -1, 2147483647}) {
    EXPECT_EQ(DecodeExitCode(EncodeExitCode(code)), code);
  }
  EXPECT_FALSE(DecodeExitCode("abc"));
  EXPECT_FALSE(DecodeExitCode(""));
}

}  // namespace
}  // namespace velatrix
