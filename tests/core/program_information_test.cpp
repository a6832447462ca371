#include "core/program_information.h"

#include <gtest/gtest.h>

namespace velatrix {
namespace {

const ProgramVersions kVersions{"1.2.3", "6.10.2", "134.0.6998.208", "144.0.7559.132"};

TEST(ProgramInformation, AnswersOnlyTheExactSwitchAlone) {
  EXPECT_EQ(ProgramInformation({u"--version"}, kVersions),
            "velatrix 1.2.3\nQt WebEngine 6.10.2\nChromium 134.0.6998.208\n"
            "Chromium security patch level 144.0.7559.132\n");
  const std::optional<std::string> help = ProgramInformation({u"--help"}, kVersions);
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->starts_with("Usage: velatrix")) << *help;
  EXPECT_NE(help->find("VELATRIX_DRIVES"), std::string::npos);

  const std::vector<std::vector<std::u16string>> launches = {
      {},
      {u"--help", u"--version"},
      {u"--HELP"},
      {u"-h"},
      {u"--help "},
      {u"--helpappexe{aurl:'about:blank'}"},
      {u"x", u"--version"},
  };
  for (const auto& arguments : launches) {
    EXPECT_EQ(ProgramInformation(arguments, kVersions), std::nullopt)
        << (arguments.empty() ? "none" : std::string(arguments[0].begin(), arguments[0].end()));
  }
}

}  // namespace
}  // namespace velatrix
