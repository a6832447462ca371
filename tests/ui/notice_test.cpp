#include "ui/notice.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

namespace velatrix {
namespace {

using std::chrono::milliseconds;

TEST(Notice, AWarningStaysForItsWholeTimeAndTheLatestOtherMessageFollows) {
  QWidget window;
  window.resize(600, 400);
  Notice notice(&window, milliseconds(300));
  window.show();
  notice.Show(QStringLiteral("first"));
  notice.Show(QStringLiteral("second"));
  EXPECT_EQ(notice.text(), QStringLiteral("second"));

  notice.ShowWarning(QStringLiteral("Press Esc"));
  notice.Show(QStringLiteral("download 1"));
  notice.Show(QStringLiteral("download 2"));
  EXPECT_EQ(notice.text(), QStringLiteral("Press Esc"));
  EXPECT_TRUE(notice.isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return notice.text() == QStringLiteral("download 2"); }, 5000));
  EXPECT_TRUE(notice.isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !notice.isVisible(); }, 5000));
  // Nothing waits once the warning is gone.
  notice.Show(QStringLiteral("later"));
  EXPECT_EQ(notice.text(), QStringLiteral("later"));
}

}  // namespace
}  // namespace velatrix
