#include "core/flood_gate.h"

#include <gtest/gtest.h>

namespace velatrix {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(FloodGate, AdmitsAFewInAWhileAndThenPauses) {
  FloodGate gate(3, seconds(2), seconds(10));
  const FloodGate::Clock::time_point start{};
  EXPECT_TRUE(gate.Admit(start + seconds(100)));
  EXPECT_TRUE(gate.Admit(start + seconds(100) + milliseconds(300)));
  EXPECT_TRUE(gate.Admit(start + seconds(101)));
  // The fourth within two seconds is a flood: it and all for ten seconds are refused.
  EXPECT_FALSE(gate.Admit(start + seconds(101) + milliseconds(500)));
  EXPECT_FALSE(gate.Admit(start + seconds(105)));
  EXPECT_FALSE(gate.Admit(start + seconds(111)));
  EXPECT_TRUE(gate.Admit(start + seconds(112)));
}

TEST(FloodGate, NeverStopsEventsSpreadOverTime) {
  FloodGate gate(3, seconds(2), seconds(10));
  const FloodGate::Clock::time_point start{};
  for (int i = 1; i <= 20; ++i) {
    EXPECT_TRUE(gate.Admit(start + milliseconds(700) * i)) << i;
  }
}

TEST(FloodGate, WithoutAPauseOnlyTheWindowCounts) {
  FloodGate gate(2, seconds(5), seconds(0));
  const FloodGate::Clock::time_point start{};
  EXPECT_TRUE(gate.Admit(start + seconds(10)));
  EXPECT_TRUE(gate.Admit(start + seconds(11)));
  EXPECT_FALSE(gate.Admit(start + seconds(12)));
  EXPECT_FALSE(gate.Admit(start + seconds(14)));
  EXPECT_TRUE(gate.Admit(start + seconds(15)));
}

}  // namespace
}  // namespace velatrix
