#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ui/message_box.h"
#include "ui/mnemonic_label.h"
#include "ui/qt_shapes.h"

namespace velatrix {
namespace {

SkinnedMessageBox* OpenBox() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* box = dynamic_cast<SkinnedMessageBox*>(widget); box != nullptr && box->isVisible()) {
      return box;
    }
  }
  return nullptr;
}

// Shows a box and, once it is up, looks at it and closes it with `act`.
bool ShowAndAct(MessageBoxButtons buttons, const std::function<void(SkinnedMessageBox&)>& act,
                const QString& text = QStringLiteral("Hello")) {
  QPointer<SkinnedMessageBox> seen;
  QTimer::singleShot(0, [&] {
    seen = OpenBox();
    ASSERT_NE(seen, nullptr);
    act(*seen);
  });
  const bool result = ShowMessageBox(nullptr, QStringLiteral("提示"), text, buttons);
  // The box frees itself once it has closed.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(seen.isNull());
  EXPECT_EQ(OpenBox(), nullptr);
  return result;
}

QPushButton* Button(SkinnedMessageBox& box, const char* name) {
  return box.findChild<QPushButton*>(name);
}

TEST(MessageBox, OneButtonBoxHasItsSkinAndACentredOk) {
  ShowAndAct(MessageBoxButtons::kOk, [](SkinnedMessageBox& box) {
    EXPECT_EQ(box.size(), QSize(351, 207));
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The page waits for the box, but no window is blocked: the program can always be closed.
    EXPECT_FALSE(box.isModal());
    EXPECT_EQ(box.palette().color(QPalette::Window), QColor(0x02, 0x9B, 0xDE));
    const auto* panel = box.findChild<QWidget*>("panel");
    EXPECT_EQ(panel->geometry(), QRect(1, 1, 349, 205));
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(box.mask(), RoundRectRegion(351, 207, 15));
    EXPECT_EQ(Button(box, "okButton")->geometry(), QRect(138, 156, 75, 25));
    EXPECT_EQ(Button(box, "okButton")->text(), QStringLiteral("确定"));
    EXPECT_EQ(Button(box, "cancelButton")->width(), 0);
    EXPECT_EQ(box.findChild<MnemonicLabel*>("title")->Text(), QStringLiteral("提示"));
    EXPECT_EQ(box.findChild<MnemonicLabel*>("text")->Text(), QStringLiteral("Hello"));
    Button(box, "okButton")->click();
  });
}

TEST(MessageBox, AnswersTrueForOkAndFalseOtherwise) {
  const auto press = [](const char* name) {
    return [name](SkinnedMessageBox& box) { Button(box, name)->click(); };
  };
  EXPECT_TRUE(ShowAndAct(MessageBoxButtons::kOk, press("okButton")));
  EXPECT_TRUE(ShowAndAct(MessageBoxButtons::kOkCancel, press("okButton")));
  EXPECT_FALSE(ShowAndAct(MessageBoxButtons::kOkCancel, press("cancelButton")));
  EXPECT_FALSE(ShowAndAct(MessageBoxButtons::kOkCancel, [](SkinnedMessageBox& box) {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&box, &escape);
  }));
  EXPECT_FALSE(ShowAndAct(MessageBoxButtons::kOk, [](SkinnedMessageBox& box) { box.close(); }));
  // Enter presses the button that has the focus.
  const auto enterOn = [](const char* name, Qt::Key key) {
    return [name, key](SkinnedMessageBox& box) {
      Button(box, name)->setFocus();
      QTest::keyClick(Button(box, name), key);
    };
  };
  EXPECT_TRUE(ShowAndAct(MessageBoxButtons::kOkCancel, enterOn("okButton", Qt::Key_Return)));
  EXPECT_FALSE(ShowAndAct(MessageBoxButtons::kOkCancel, enterOn("cancelButton", Qt::Key_Return)));
  EXPECT_TRUE(ShowAndAct(MessageBoxButtons::kOk, enterOn("okButton", Qt::Key_Enter)));
}

TEST(MessageBox, TwoButtonsKeepTheirPlacesAndTakeTheCallersCaptions) {
  QTimer::singleShot(0, [] {
    SkinnedMessageBox* box = OpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Button(*box, "okButton")->geometry(), QRect(58, 156, 75, 25));
    EXPECT_EQ(Button(*box, "cancelButton")->geometry(), QRect(203, 156, 75, 25));
    EXPECT_EQ(Button(*box, "okButton")->text(), QStringLiteral("&Yes"));
    EXPECT_EQ(Button(*box, "cancelButton")->text(), QStringLiteral("&No"));
    EXPECT_EQ(box->findChild<MnemonicLabel*>("title")->Text(), QStringLiteral("A && B"));
    Button(*box, "cancelButton")->click();
  });
  EXPECT_FALSE(ShowMessageBox(nullptr, QStringLiteral("A && B"), QStringLiteral("text"),
                              MessageBoxButtons::kOkCancel, QStringLiteral("&Yes"),
                              QStringLiteral("&No")));
}

TEST(MessageBox, KeepsItsTextInsideTheTextArea) {
  ShowAndAct(
      MessageBoxButtons::kOk,
      [](SkinnedMessageBox& box) {
        const auto* text = box.findChild<MnemonicLabel*>("text");
        EXPECT_EQ(text->geometry(), QRect(26, 76, 295, 53));
        // The title label sizes itself to its text.
        const auto* title = box.findChild<MnemonicLabel*>("title");
        EXPECT_EQ(title->size(), title->sizeHint());
        box.close();
      },
      QString(2000, QChar(u'长')));
  ShowAndAct(
      MessageBoxButtons::kOk,
      [](SkinnedMessageBox& box) {
        EXPECT_EQ(box.findChild<MnemonicLabel*>("text")->Text(), QString());
        box.close();
      },
      QString());
}

}  // namespace
}  // namespace velatrix
