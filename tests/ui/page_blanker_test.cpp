#include "ui/page_blanker.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "support/test_profile.h"

namespace velatrix {
namespace {

using std::chrono::milliseconds;

// A view that has loaded `html` to the end.
class LoadedView {
 public:
  explicit LoadedView(const QString& html) : page_(TestProfile()) {
    view_.setPage(&page_);
    bool loaded = false;
    QObject::connect(&page_, &QWebEnginePage::loadFinished, &view_, [&loaded] { loaded = true; });
    // With about:blank as its base, as the program's own pages have: Chromium 102 stops the process
    // at a check when a page set with a web address as its base is left, once sites are isolated.
    page_.setHtml(html, QUrl(QStringLiteral("about:blank")));
    view_.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return loaded; }, 20000));
    QObject::disconnect(&page_, nullptr, &view_, nullptr);
  }

  QWebEnginePage& page() { return page_; }

 private:
  QWebEnginePage page_;
  QWebEngineView view_;
};

TEST(PageBlanker, SaysItIsDoneOnceTheBlankPageHasLoaded) {
  LoadedView view(QStringLiteral("<title>page</title>"));
  PageBlanker blanker(&view.page(), milliseconds(60000), nullptr);
  QString titleWhenDone;
  blanker.Blank([&] { titleWhenDone = view.page().title(); });
  EXPECT_TRUE(blanker.Blanking());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !blanker.Blanking(); }, 20000));
  // The page's own document was gone by then: the engine had shown the blank one.
  EXPECT_EQ(titleWhenDone, "about:blank");
}

TEST(PageBlanker, APageThatNeverYieldsHoldsItUpOnlyOnce) {
  LoadedView view(
      QStringLiteral("<title>loop</title><script>setTimeout(() => { for (;;) {} })</script>"));
  QTest::qWait(200);
  PageBlanker blanker(&view.page(), milliseconds(300), nullptr);
  int done = 0;
  blanker.Blank([&] { ++done; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return done == 1; }, 10000));
  // The engine is stuck with the page: the next blanking does not wait, but neither does it run
  // its answer from within the call.
  QElapsedTimer waited;
  waited.start();
  blanker.Blank([&] { ++done; });
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return done == 2; }, 10000));
  EXPECT_LT(waited.elapsed(), 300);
}

}  // namespace
}  // namespace velatrix
