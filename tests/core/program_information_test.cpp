#include "core/program_information.h"

#include <gtest/gtest.h>

namespace velatrix {
namespace {

TEST(ProgramInformation, AnswersOnlyTheExactSwitchAlone) {
  EXPECT_EQ(ProgramInformation({u"--version"}, "1.2.3"), "velatrix 1.2.3\n");
  const std::optional<std::string> help = ProgramInformation({u"--help"}, "1.2.3");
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
    EXPECT_EQ(ProgramInformation(arguments, "1.2.3"), std::nullopt)
        << (arguments.empty() ? "none" : std::string(arguments[0].begin(), arguments[0].end()));
  }
}

}  // namespace
}  // namespace velatrix
