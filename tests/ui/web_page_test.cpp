#include "ui/web_page.h"

#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QStringList>
#include <QTest>

#include "support/test_profile.h"

namespace velatrix {
namespace {

QStringList* logged = nullptr;

void Keep(QtMsgType /*type*/, const QMessageLogContext& /*context*/, const QString& message) {
  logged->append(message);
}

TEST(WebPage, KeepsThePagesConsoleOffStandardError) {
  QStringList messages;
  logged = &messages;
  const QtMessageHandler previous = qInstallMessageHandler(Keep);
  const auto restore = qScopeGuard([&] {
    qInstallMessageHandler(previous);
    logged = nullptr;
  });
  WebPage page(TestProfile(), nullptr);
  // The engine tells of console messages and of the title in the order the page made them.
  page.setHtml(
      QStringLiteral("<script>console.error('page error text'); console.warn('page warning text');"
                     " console.log('page log text'); document.title = 'told';</script>"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return page.title() == QStringLiteral("told"); }, 10000));
  for (const QString& message : messages) {
    EXPECT_FALSE(message.contains(QStringLiteral("page "))) << message.toStdString();
  }
}

}  // namespace
}  // namespace velatrix
