#include <gtest/gtest.h>

#include "core/error_text.h"
#include "core/startup_failure.h"

namespace velatrix {
namespace {

TEST(WithFullStop, AddsAFullStopAfterCharactersAboveIt) {
  EXPECT_EQ(WithFullStop(u""), u"");
  EXPECT_EQ(WithFullStop(u"Failed"), u"Failed.");
  EXPECT_EQ(WithFullStop(u"Failed."), u"Failed.");
  EXPECT_EQ(WithFullStop(u"Failed!"), u"Failed!");  // '!' lies below '.'
  EXPECT_EQ(WithFullStop(u"Failed-"), u"Failed-");
  EXPECT_EQ(WithFullStop(u"Code 5"), u"Code 5.");
  EXPECT_EQ(WithFullStop(u"失败"), u"失败.");
}

TEST(StartupFailureText, NamesTheErrorModuleAndAddress) {
  EXPECT_EQ(StartupFailureText("EEngineError", "velatrix", reinterpret_cast<const void*>(0x1234),
                               "Invalid CEF Library version"),
            "Exception EEngineError in module velatrix at 0000000000001234.\n"
            "Invalid CEF Library version.");
  // Unlike the error box of a running program, the start-up box ends every text in a full stop.
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {{"Failed!", "Failed!."}, {"Failed-", "Failed-."}, {"Failed.", "Failed."}, {"", "."}};
  for (const auto& c : cases) {
    const std::string text = StartupFailureText("EEngineError", "velatrix",
                                                reinterpret_cast<const void*>(0x1), c.message);
    EXPECT_EQ(text.substr(text.find('\n') + 1), c.shown) << c.message;
  }
}

}  // namespace
}  // namespace velatrix
