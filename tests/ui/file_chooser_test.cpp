#include "ui/file_chooser.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QStringList>

namespace velatrix {
namespace {

// The patterns of the first filter, when there is one besides all files.
QStringList AcceptedPatterns(const QStringList& accepted) {
  const QStringList filters = NameFilters(accepted);
  EXPECT_EQ(filters.last(), QFileDialog::tr("All Files (*)"));
  return filters.size() == 2 ? filters.first().split(QLatin1Char(' ')) : QStringList();
}

TEST(FileChooser, OffersTheAcceptedTypesThenAllFiles) {
  EXPECT_EQ(NameFilters({}), QStringList{QFileDialog::tr("All Files (*)")});
  EXPECT_EQ(AcceptedPatterns({QStringLiteral(".txt"), QStringLiteral(".PDF")}),
            (QStringList{QStringLiteral("*.txt"), QStringLiteral("*.pdf")}));
  EXPECT_TRUE(AcceptedPatterns({QStringLiteral("image/png")}).contains(QStringLiteral("*.png")));
  const QStringList images = AcceptedPatterns({QStringLiteral("image/*")});
  EXPECT_TRUE(images.contains(QStringLiteral("*.png")) && images.contains(QStringLiteral("*.jpg")));
  EXPECT_FALSE(images.contains(QStringLiteral("*.txt")));
  // One pattern once, from an extension and from a MIME type alike.
  EXPECT_EQ(AcceptedPatterns({QStringLiteral(".txt"), QStringLiteral("text/plain")})
                .count(QStringLiteral("*.txt")),
            1);
}

TEST(FileChooser, WhatThePageAcceptsMakesNoOtherFilter) {
  // Each of these would end the filter, start another, or match more than the page said.
  const QStringList hostile = {
      QStringLiteral(".a b"),         QStringLiteral(".x;;*"),  QStringLiteral(".txt)(*"),
      QStringLiteral(".*"),           QStringLiteral("../etc"), QStringLiteral(".[ab]"),
      QStringLiteral("no/such-type"), QStringLiteral("."),      QStringLiteral("")};
  for (const QString& accepted : hostile) {
    SCOPED_TRACE(accepted.toStdString());
    EXPECT_EQ(NameFilters({accepted}), QStringList{QFileDialog::tr("All Files (*)")});
  }
  // A page that lists thousands of types gets a filter of a bounded size.
  QStringList many;
  for (int i = 0; i < 5000; ++i) {
    many += QStringLiteral(".e%1").arg(i);
  }
  EXPECT_LE(AcceptedPatterns(many).size(), 64);
}

}  // namespace
}  // namespace velatrix
