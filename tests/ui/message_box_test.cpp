#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ui/Ushowmessage.h"
#include "ui/mnemonic_label.h"
#include "ui/qt_shapes.h"

namespace velatrix {
namespace {

Tfrmshowmessage* OpenBox() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* box = dynamic_cast<Tfrmshowmessage*>(widget); box != nullptr && box->isVisible()) {
      return box;
    }
  }
  return nullptr;
}

// Shows a box and, once it is up, looks at it and closes it with `act`.
int ShowAndAct(int buttons, const std::function<void(Tfrmshowmessage&)>& act,
               const std::u16string& text = u"Hello") {
  QPointer<Tfrmshowmessage> seen;
  QTimer::singleShot(0, [&] {
    seen = OpenBox();
    ASSERT_NE(seen, nullptr);
    act(*seen);
  });
  const int result = ShowMessageBox(u"提示", text, buttons, u"确定", u"取消");
  // The box frees itself once it has closed.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(seen.isNull());
  EXPECT_EQ(OpenBox(), nullptr);
  return result;
}

QPushButton* Button(Tfrmshowmessage& box, const char* name) {
  return box.findChild<QPushButton*>(name);
}

TEST(MessageBox, OneButtonBoxHasItsSkinAndACentredOk) {
  ShowAndAct(1, [](Tfrmshowmessage& box) {
    EXPECT_EQ(box.size(), QSize(351, 207));
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The page waits for the box, but no window is blocked: the program can always be closed.
    EXPECT_FALSE(box.isModal());
    EXPECT_EQ(box.palette().color(QPalette::Window), QColor(0x02, 0x9B, 0xDE));
    const auto* panel = box.findChild<QWidget*>("rzpnlmain");
    EXPECT_EQ(panel->geometry(), QRect(1, 1, 349, 205));
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(box.mask(), RoundRectRegion(351, 207, 15));
    EXPECT_EQ(Button(box, "btnok")->geometry(), QRect(138, 156, 75, 25));
    EXPECT_EQ(Button(box, "btnok")->text(), QStringLiteral("确定"));
    EXPECT_EQ(Button(box, "btncancel")->width(), 0);
    EXPECT_EQ(box.findChild<MnemonicLabel*>("lbltitle")->text(), QStringLiteral("提示"));
    EXPECT_EQ(box.findChild<MnemonicLabel*>("lblcontext")->text(), QStringLiteral("Hello"));
    Button(box, "btnok")->click();
  });
}

TEST(MessageBox, AnswersOneForOkAndZeroOtherwise) {
  const auto press = [](const char* name) {
    return [name](Tfrmshowmessage& box) { Button(box, name)->click(); };
  };
  EXPECT_EQ(ShowAndAct(1, press("btnok")), 1);
  EXPECT_EQ(ShowAndAct(2, press("btnok")), 1);
  EXPECT_EQ(ShowAndAct(2, press("btncancel")), 0);
  EXPECT_EQ(ShowAndAct(2,
                       [](Tfrmshowmessage& box) {
                         QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                         QApplication::sendEvent(&box, &escape);
                       }),
            0);
  EXPECT_EQ(ShowAndAct(1, [](Tfrmshowmessage& box) { box.close(); }), 0);
  // Enter presses the button that has the focus.
  const auto enterOn = [](const char* name, Qt::Key key) {
    return [name, key](Tfrmshowmessage& box) {
      Button(box, name)->setFocus();
      QTest::keyClick(Button(box, name), key);
    };
  };
  EXPECT_EQ(ShowAndAct(2, enterOn("btnok", Qt::Key_Return)), 1);
  EXPECT_EQ(ShowAndAct(2, enterOn("btncancel", Qt::Key_Return)), 0);
  EXPECT_EQ(ShowAndAct(1, enterOn("btnok", Qt::Key_Enter)), 1);
}

TEST(MessageBox, TwoButtonsKeepTheirPlacesAndTakeTheCallersCaptions) {
  QTimer::singleShot(0, [] {
    Tfrmshowmessage* box = OpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Button(*box, "btnok")->geometry(), QRect(58, 156, 75, 25));
    EXPECT_EQ(Button(*box, "btncancel")->geometry(), QRect(203, 156, 75, 25));
    EXPECT_EQ(Button(*box, "btnok")->text(), QStringLiteral("&Yes"));
    EXPECT_EQ(Button(*box, "btncancel")->text(), QStringLiteral("&No"));
    EXPECT_EQ(box->findChild<MnemonicLabel*>("lbltitle")->text(), QStringLiteral("A && B"));
    Button(*box, "btncancel")->click();
  });
  EXPECT_EQ(ShowMessageBox(u"A && B", u"text", 2, u"&Yes", u"&No"), 0);
}

TEST(MessageBox, KeepsItsTextInsideTheTextArea) {
  ShowAndAct(
      1,
      [](Tfrmshowmessage& box) {
        const auto* text = box.findChild<MnemonicLabel*>("lblcontext");
        EXPECT_EQ(text->geometry(), QRect(26, 76, 295, 53));
        // The title label sizes itself to its text.
        const auto* title = box.findChild<MnemonicLabel*>("lbltitle");
        EXPECT_EQ(title->size(), title->sizeHint());
        box.close();
      },
      std::u16string(2000, u'长'));
  ShowAndAct(
      1,
      [](Tfrmshowmessage& box) {
        EXPECT_EQ(box.findChild<MnemonicLabel*>("lblcontext")->text(), QString());
        box.close();
      },
      u"");
}

}  // namespace
}  // namespace velatrix
