#include "ui/mnemonic_label.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace velatrix {
namespace {

TEST(MnemonicLabel, DrawsAmpersandsTheWindowsWay) {
  QWidget parent;
  MnemonicLabel single(QStringLiteral("A&B"), &parent);
  MnemonicLabel plain(QStringLiteral("AB"), &parent);
  MnemonicLabel doubled(QStringLiteral("A&&B"), &parent);
  MnemonicLabel withAmpersand(QStringLiteral("A&B"), &parent);
  withAmpersand.SetText(QStringLiteral("A&&B"));
  EXPECT_EQ(single.width(), plain.width());
  EXPECT_EQ(doubled.width(), parent.fontMetrics().horizontalAdvance(QStringLiteral("A&B")));
  EXPECT_GT(doubled.width(), plain.width());
  EXPECT_EQ(withAmpersand.size(), doubled.size());
}

}  // namespace
}  // namespace velatrix
