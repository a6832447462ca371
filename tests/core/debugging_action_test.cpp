#include "core/debugging_action.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text.h"

namespace velatrix {
namespace {

TEST(IsEngineDebuggingAction, KnowsTheEnginesActionsInEveryFormTheEngineReads) {
  for (const std::u16string url : {
           u"chrome://gpucrash",
           u"chrome://inducebrowsercrashforrealz/",
           u"chrome://kill",
           u"chrome://hang",
           u"chrome://crash/cfg",
           u"chrome://memory-exhaust/",
           u"CHROME://GPUCRASH",
           u"  chrome://kill  ",
           u"\x01"
           u"chrome://kill\x1f",
           u"chrome://gpu\tcr\nash\r",
           u"chrome:gpucrash",
           u"chrome:///gpucrash",
           u"chrome:\\\\gpucrash",
           u"chrome://%67pucrash",
           u"chrome://%47PUCRASH",
           u"chrome://user:secret@gpucrash",
           u"chrome://gpucrash:80/",
           u"chrome://hang?x#y",
       }) {
    EXPECT_TRUE(IsEngineDebuggingAction(url)) << ToUtf8(url);
  }
  for (const std::u16string url : {
           u"chrome://gpu",
           u"chrome://version",
           u"chrome://qt",
           u"chrome://gpucrashes",
           u"chrome://killer",
           u"chrome://%zz",
           u"chrome://%67%",
           u"chrome://%6",
           u"chrome://",
           u"chrome:",
           u"https://gpucrash/",
           u"https://example.org/chrome://gpucrash",
           u"view-source:https://example.org/",
           u"chromes://gpucrash",
           u"",
       }) {
    EXPECT_FALSE(IsEngineDebuggingAction(url)) << ToUtf8(url);
  }
}

}  // namespace
}  // namespace velatrix
